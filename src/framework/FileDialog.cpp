/*
 * Sends the open and save dialogs through one replaceable service and adds the folder memory
 * around it. The free functions work out where the dialog starts, ask Service() and record the
 * answer, so the memory also works with an installed service. Both installed objects are held as
 * bare pointers and must stay alive until they are replaced.
 */
#include "framework/FileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include "framework/FileDialogFolder.h"

namespace {

class QtFileDialogService : public FileDialogService {
public:
    QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& folder) override {
        return QFileDialog::getOpenFileName(owner, caption, folder, filter);
    }
    // A name typed without a suffix gets the one of the type shown before the dialog asks
    // whether to replace an existing file, so the question names the file that is saved.
    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& suggestedName, QString* selectedFilter) override {
        QFileDialog dialog(owner, caption, suggestedName, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (selectedFilter != nullptr && !selectedFilter->isEmpty()) {
            dialog.selectNameFilter(*selectedFilter);
        }
        // Set once by hand, because filterSelected reports only later changes of the type.
        dialog.setDefaultSuffix(SuffixOf(dialog.selectedNameFilter()));
        QObject::connect(
            &dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog](const QString& shown) { dialog.setDefaultSuffix(SuffixOf(shown)); });
        if (dialog.exec() != QDialog::Accepted) {
            return {};
        }
        // Written only after acceptance; a cancelled dialog leaves the caller's filter as it was.
        if (selectedFilter != nullptr) {
            *selectedFilter = dialog.selectedNameFilter();
        }
        return dialog.selectedFiles().value(0);
    }

private:
    // "Channel CSV (*.csv)": "csv".
    static QString SuffixOf(const QString& nameFilter) {
        // Takes the first "*." pattern up to a space, semicolon, star or closing bracket: "Data
        // (*.tar.gz *.tgz)" gives "tar.gz". "All files (*)" does not match and gives an empty
        // suffix, so nothing is added to the name.
        static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;)*]+))"));
        return pattern.match(nameFilter).captured(1);
    }
};

QtFileDialogService& DefaultService() {
    static QtFileDialogService service;
    return service;
}

FileDialogService* installedService = nullptr;
const FileDialogFolder* installedFolder = nullptr;

FileDialogService& Service() {
    return installedService != nullptr ? *installedService : DefaultService();
}

}  // namespace

QString GetOpenFileName(QWidget* owner, const QString& filter, const QString& folder,
                        const QString& caption) {
    const bool remembered = folder.isEmpty() && installedFolder != nullptr;
    const QString path = Service().GetOpenFileName(owner, caption, filter,
                                                   remembered ? installedFolder->Folder() : folder);
    if (remembered && !path.isEmpty()) {
        installedFolder->Record(path);
    }
    return path;
}

QString GetSaveFileName(QWidget* owner, const QString& filter, const QString& suggestedName,
                        const QString& caption, QString* selectedFilter) {
    // An absolute suggestion, such as the path of a file in a known folder, keeps its own folder.
    // A bare "run.csv" with the remembered folder /data is offered as /data/run.csv.
    const bool remembered = installedFolder != nullptr && QFileInfo(suggestedName).isRelative();
    const QString path = Service().GetSaveFileName(
        owner, caption, filter,
        remembered ? QDir(installedFolder->Folder()).filePath(suggestedName) : suggestedName,
        selectedFilter);
    // Tests the installed folder and not `remembered`, so a choice made from an absolute
    // suggestion is recorded too.
    if (installedFolder != nullptr && !path.isEmpty()) {
        installedFolder->Record(path);
    }
    return path;
}

void InstallFileDialogFolder(const FileDialogFolder* folder) {
    installedFolder = folder;
}

FileDialogService* InstallFileDialogService(FileDialogService* service) {
    FileDialogService* previous = installedService;
    installedService = service;
    return previous;
}
