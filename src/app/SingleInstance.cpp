/*
 * Passes file paths from a newly started program to one already running, over a local socket. The
 * sending side, HandOver, blocks: it connects, writes one message and waits for the
 * acknowledgement. The receiving side runs on signals: Accept takes in connections, Read checks a
 * whole message, queues its paths, answers and emits FilesWaiting, and TakeWaitingFile empties the
 * queue. Both sides share the message format, the size limit and the timeout, so these must change
 * together.
 */
#include "app/SingleInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "platform/SameUserChecks.h"

namespace {

const QByteArray kAcknowledgement = QByteArrayLiteral("ok\n");
// The message: one absolute path per line, then an empty line.
const QByteArray kMessageEnd = QByteArrayLiteral("\n\n");

// An empty variable counts the same as an unset one.
QString RuntimeFolder() {
    const QString fromEnvironment = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return fromEnvironment.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
               : fromEnvironment;
}

// Wayland goes first because a Wayland session often sets DISPLAY as well, for its X11 programs.
QString DisplayName() {
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    return wayland.isEmpty() ? qEnvironmentVariable("DISPLAY") : wayland;
}

// Two files give "/a/x\n/b/y\n\n". An empty list gives just "\n", which HandOver refuses by its
// size.
QByteArray Message(const QStringList& paths) {
    QByteArray message;
    for (const QString& path : paths) {
        // Made absolute here, since the receiver may have another working folder.
        const QByteArray line = QFileInfo(path).absoluteFilePath().toUtf8();
        // A line break inside a file name would read as two paths, so the whole hand-over is given
        // up.
        if (line.contains('\n')) {
            return {};
        }
        message += line + '\n';
    }
    return message + '\n';
}

}  // namespace

QString SingleInstance::DefaultName() {
    const QString folder = RuntimeFolder();
    if (folder.isEmpty() || !IsPrivateFolder(QFile::encodeName(folder).toStdString())) {
        return {};
    }
    // The display is percent-encoded, so no display name reaches outside the folder.
    const QString display = QString::fromLatin1(QUrl::toPercentEncoding(DisplayName()));
    // DISPLAY ":0" gives "rk350-%3A0.socket".
    return QDir(folder).filePath(QStringLiteral("rk350-%1.socket").arg(display));
}

bool SingleInstance::HandOver(const QString& name, const QStringList& paths) {
    const QByteArray message = Message(paths);
    if (message.size() <= 1 || message.size() > kMaxMessageBytes ||
        !IsOwnSocketFile(QFile::encodeName(name).toStdString())) {
        return false;
    }
    // One deadline covers all the waits below, so a slow connection leaves less time for the
    // answer.
    const QDeadlineTimer deadline(kTimeoutMs);
    const auto remaining = [&deadline] { return static_cast<int>(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(name);
    // The peer is checked before anything is written, so no path goes to a program that fails the
    // check.
    if (!socket.waitForConnected(remaining()) ||
        !PeerIsSameUser(static_cast<int>(socket.socketDescriptor()))) {
        return false;
    }
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining())) {
            return false;
        }
    }
    while (socket.bytesAvailable() < kAcknowledgement.size()) {
        if (!socket.waitForReadyRead(remaining())) {
            return false;
        }
    }
    return socket.readAll() == kAcknowledgement;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(kMaxWaiting);
    server_.setListenBacklogSize(kMaxWaiting);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::Accept);
}

bool SingleInstance::Listen(const QString& name) {
    if (server_.listen(name)) {
        return true;
    }
    // A socket left behind by a program that did not end cleanly; nobody answers on it.
    QLocalSocket probe;
    // Probing comes before removal, because removing the socket of a live program would cut it off
    // from later starts.
    probe.connectToServer(name);
    if (probe.waitForConnected(kTimeoutMs / 4)) {
        return false;
    }
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

QString SingleInstance::TakeWaitingFile() {
    return paths_.isEmpty() ? QString() : paths_.takeFirst();
}

void SingleInstance::Accept() {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (connections_ + paths_.size() >= kMaxWaiting) {
            // Unanswered, the other start opens its files itself.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        // Counted down on destruction, so every way a connection can end frees its place exactly
        // once.
        connect(socket, &QObject::destroyed, this, [this] { --connections_; });
        // The buffer stops at the limit, so a sender without end takes no more than that.
        socket->setReadBufferSize(kMaxMessageBytes);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        // The socket is the timer's context, so nothing fires once it is gone.
        QTimer::singleShot(kTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        // Data may have arrived before readyRead was connected.
        Read(socket);
    }
}

void SingleInstance::Read(QLocalSocket* socket) {
    // Peeking leaves a partial message in the buffer, so each call sees it from its start.
    const QByteArray message = socket->peek(kMaxMessageBytes);
    if (!message.endsWith(kMessageEnd)) {
        // A full buffer without the end mark can never complete, and bytes after the mark break
        // the format.
        if (message.size() >= kMaxMessageBytes || message.contains(kMessageEnd)) {
            socket->abort();
            socket->deleteLater();
        }
        return;
    }
    QStringList paths;
    for (const QByteArray& line : message.chopped(kMessageEnd.size()).split('\n')) {
        paths.append(QString::fromUtf8(line));
    }
    // Accepted whole or not at all: with 15 paths waiting, a message with two is refused.
    if (paths.contains(QString()) || paths_.size() + paths.size() > kMaxWaiting) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->readAll();
    // Queued before the answer, so "ok" is sent only for paths already held.
    paths_ += paths;
    socket->write(kAcknowledgement);
    socket->disconnectFromServer();
    emit FilesWaiting();
}
