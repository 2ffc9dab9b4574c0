#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One running program per user: a later start with files hands them to the running one over a
// local socket that only the same user can reach.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket name of this user's program.
    static QString DefaultName();

    // Gives `paths` to the program listening on `name`; false when none listens (or it did not
    // take them), and then this process carries on by itself.
    static bool HandOver(const QString& name, const QStringList& paths);

    explicit SingleInstance(QObject* parent = nullptr);
    // Starts listening; false when the name cannot be taken.
    bool Listen(const QString& name);

signals:
    void FilesReceived(const QStringList& paths);

private:
    void Accept();

    QLocalServer server_;
};
