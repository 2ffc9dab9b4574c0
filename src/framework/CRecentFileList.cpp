/*
 * Holds the list in memory and mirrors it to numbered settings entries: the constructor reads them
 * once, and Add and Remove rewrite the whole set through Store when the list changed.
 */
#include "framework/CRecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kGroup = QStringLiteral("Recent File List");

QString EntryKey(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

QString Normalised(const QString& path) {
    return QFileInfo(path).absoluteFilePath();
}

}  // namespace

CRecentFileList::CRecentFileList(const QString& key, const QString& application, int size)
    : key_(key), application_(application), size_(size) {
    QSettings settings(key_, application_);
    settings.beginGroup(kGroup);
    for (int i = 0; i < size_; ++i) {
        const QString path = settings.value(EntryKey(i)).toString();
        // Gaps and repeats are skipped, so File1 = a and File3 = b load as a, b.
        if (!path.isEmpty() && !files_.contains(path)) {
            files_.append(path);
        }
    }
}

void CRecentFileList::Add(const QString& path) {
    const QString entry = Normalised(path);
    // The file on top already: the settings file is not written (and synced to disk) again.
    if (!files_.isEmpty() && files_.front() == entry) {
        return;
    }
    // With a size of 3, adding b to a, b, c gives b, a, c; adding d then gives d, b, a.
    files_.removeAll(entry);
    files_.prepend(entry);
    while (files_.size() > size_) {
        files_.removeLast();
    }
    Store();
}

void CRecentFileList::Remove(const QString& path) {
    if (files_.removeAll(Normalised(path)) > 0) {
        Store();
    }
}

void CRecentFileList::Store() const {
    QSettings settings(key_, application_);
    settings.beginGroup(kGroup);
    for (int i = 0; i < size_; ++i) {
        if (i < files_.size()) {
            settings.setValue(EntryKey(i), files_[i]);
        } else {
            // Clears the slots past the end; otherwise a removed file would be read back at the
            // next start.
            settings.remove(EntryKey(i));
        }
    }
}
