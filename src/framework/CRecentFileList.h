#pragma once

#include <QString>
#include <QStringList>

// The recent-file list: the most recent first, at most Size() entries, kept in the settings store
// under the organisation `key` and the application `application` (group "Recent File List",
// entries File1 ...), read when constructed and written on every change.
class CRecentFileList {
public:
    CRecentFileList(const QString& key, const QString& application, int size);

    int Size() const { return size_; }
    const QStringList& Files() const { return files_; }

    // Puts `path` first, dropping an earlier entry for the same file and the oldest beyond Size().
    void Add(const QString& path);
    void Remove(const QString& path);

private:
    void Store() const;

    QString key_;
    QString application_;
    int size_;
    QStringList files_;
};
