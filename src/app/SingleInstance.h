#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One running program per user and display: a later start with files hands them to the running
// one over a local socket in the user's private runtime folder. The listener only reads a short
// message, answers and keeps the paths until the program takes them; nothing is opened from
// inside the socket's signals.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The longest hand-over message, its closing empty line included.
    static constexpr qsizetype kMaxMessageBytes = 64 * 1024;
    // How many hand-overs may wait at once, being read or not yet taken; later ones are refused.
    static constexpr int kMaxWaiting = 16;
    // How long a hand-over may take, on either side.
    static constexpr int kTimeoutMs = 2000;

    // The socket of this user's program on this display, in the runtime folder (XDG_RUNTIME_DIR,
    // else Qt's default) when that is a real folder of the user with mode 0700; empty otherwise,
    // and then there is no hand-over.
    static QString DefaultName();

    // Gives `paths` to the program listening on the socket file `name`; false when none of this
    // user listens there or it did not answer in time, and then this process carries on by
    // itself.
    static bool HandOver(const QString& name, const QStringList& paths);

    explicit SingleInstance(QObject* parent = nullptr);
    // Starts listening; false when the name cannot be taken.
    bool Listen(const QString& name);

    bool HasWaitingFiles() const { return !paths_.isEmpty(); }
    // The oldest path handed over and not yet taken.
    QString TakeWaitingFile();

signals:
    // Paths were handed over: take them with TakeWaitingFile.
    void FilesWaiting();

private:
    void Accept();
    void Read(QLocalSocket* socket);

    int connections_ = 0;
    QStringList paths_;
    QLocalServer server_;
};
