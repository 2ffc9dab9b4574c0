/*
 * Forwards both file questions to the installed service, or to Qt's static file dialogs when there
 * is none. The choice is made anew on every call, so an installed service takes effect from the
 * next question.
 */
#include "framework/FileDialog.h"

#include <QFileDialog>

namespace {

class QtFileDialogService : public FileDialogService {
public:
    QString GetOpenFileName(QWidget* owner, const QString& filter, const QString& folder) override {
        return QFileDialog::getOpenFileName(owner, QStringLiteral("Open"), folder, filter);
    }
    QString GetSaveFileName(QWidget* owner, const QString& filter,
                            const QString& suggestedName) override {
        // The suggested name goes in as the dialog's starting path, which preselects the file.
        return QFileDialog::getSaveFileName(owner, QStringLiteral("Save As"), suggestedName,
                                            filter);
    }
};

QtFileDialogService& DefaultService() {
    static QtFileDialogService service;
    return service;
}

FileDialogService* installedService = nullptr;

FileDialogService& Service() {
    return installedService != nullptr ? *installedService : DefaultService();
}

}  // namespace

QString GetOpenFileName(QWidget* owner, const QString& filter, const QString& folder) {
    return Service().GetOpenFileName(owner, filter, folder);
}

QString GetSaveFileName(QWidget* owner, const QString& filter, const QString& suggestedName) {
    return Service().GetSaveFileName(owner, filter, suggestedName);
}

FileDialogService* InstallFileDialogService(FileDialogService* service) {
    FileDialogService* previous = installedService;
    // Only the pointer is kept, so the caller must keep the service alive until another replaces
    // it.
    installedService = service;
    return previous;
}
