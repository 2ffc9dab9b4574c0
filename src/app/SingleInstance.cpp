#include "app/SingleInstance.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

#include "platform/UserIdentity.h"

namespace {

constexpr int kTimeoutMs = 2000;
const QByteArray kAcknowledgement = QByteArrayLiteral("ok\n");

}  // namespace

QString SingleInstance::DefaultName() {
    // The user's runtime folder is theirs alone (mode 0700): no other user can put a socket of
    // that name there first and take the files handed over.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty()) {
        return folder + QStringLiteral("/rk350.socket");
    }
    return QStringLiteral("rk350-%1").arg(QString::fromStdString(CurrentUserTag()));
}

bool SingleInstance::HandOver(const QString& name, const QStringList& paths) {
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kTimeoutMs)) {
        return false;
    }
    QByteArray message;
    for (const QString& path : paths) {
        message += QFileInfo(path).absoluteFilePath().toUtf8() + '\n';
    }
    message += '\n';
    socket.write(message);
    if (!socket.waitForBytesWritten(kTimeoutMs)) {
        return false;
    }
    while (socket.bytesAvailable() < kAcknowledgement.size()) {
        if (!socket.waitForReadyRead(kTimeoutMs)) {
            return false;
        }
    }
    return socket.readAll() == kAcknowledgement;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

bool SingleInstance::Listen(const QString& name) {
    if (server_.listen(name)) {
        return true;
    }
    // A socket left behind by a program that did not end cleanly; nobody answers on it.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kTimeoutMs / 4)) {
        return false;
    }
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // The message ends with an empty line.
            if (!socket->peek(socket->bytesAvailable()).endsWith("\n\n")) {
                return;
            }
            QStringList paths;
            for (const QByteArray& line : socket->readAll().split('\n')) {
                if (!line.isEmpty()) {
                    paths.append(QString::fromUtf8(line));
                }
            }
            socket->write(kAcknowledgement);
            socket->flush();
            emit FilesReceived(paths);
        });
    }
}
