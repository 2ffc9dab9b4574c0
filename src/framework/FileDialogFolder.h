#pragma once

#include <QString>
#include <functional>

// The folder the program's file dialogs start in: the folder of the file last chosen in any of
// them, kept in the settings store across runs; the home folder until one was chosen. A folder
// that `recordable` turns down (the backup folder) is never recorded.
class FileDialogFolder {
public:
    using Recordable = std::function<bool(const QString& folder)>;

    FileDialogFolder(QString organization, QString application, Recordable recordable);

    QString Folder() const;
    // Records the folder of `chosenPath`, a file the user chose in a dialog.
    void Record(const QString& chosenPath) const;

private:
    QString organization_;
    QString application_;
    Recordable recordable_;
};
