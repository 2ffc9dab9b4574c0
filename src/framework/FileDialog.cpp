#include "framework/FileDialog.h"

#include <QFileDialog>

namespace {

class QtFileDialogService : public FileDialogService {
public:
    QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& folder) override {
        return QFileDialog::getOpenFileName(owner, caption, folder, filter);
    }
    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& suggestedName, const QString& defaultSuffix) override {
        QFileDialog dialog(owner, caption, suggestedName, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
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

QString GetOpenFileName(QWidget* owner, const QString& filter, const QString& folder,
                        const QString& caption) {
    return Service().GetOpenFileName(owner, caption, filter, folder);
}

QString GetSaveFileName(QWidget* owner, const QString& filter, const QString& suggestedName,
                        const QString& defaultSuffix, const QString& caption) {
    return Service().GetSaveFileName(owner, caption, filter, suggestedName, defaultSuffix);
}

FileDialogService* InstallFileDialogService(FileDialogService* service) {
    FileDialogService* previous = installedService;
    installedService = service;
    return previous;
}
