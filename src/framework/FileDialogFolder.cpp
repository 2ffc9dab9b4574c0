/*
 * Keeps a single folder in the settings store and reads it afresh on each call, with no copy in
 * the object.
 */
#include "framework/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString kKey = QStringLiteral("File Dialogs/Folder");

}  // namespace

FileDialogFolder::FileDialogFolder(QString organization, QString application, Recordable recordable)
    : organization_(std::move(organization)),
      application_(std::move(application)),
      recordable_(std::move(recordable)) {}

QString FileDialogFolder::Folder() const {
    const QString folder = QSettings(organization_, application_).value(kKey).toString();
    // A stored folder that no longer exists is passed over but not erased, so it is used again if
    // it returns.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void FileDialogFolder::Record(const QString& chosenPath) const {
    const QString folder = QFileInfo(chosenPath).absolutePath();
    // An empty `recordable` lets every folder through.
    if (recordable_ && !recordable_(folder)) {
        return;
    }
    QSettings(organization_, application_).setValue(kKey, folder);
}
