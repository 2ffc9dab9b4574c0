#pragma once

#include <QString>

class QWidget;

// The open and save file dialogs go through one installable service, so tests can answer them.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or an empty string when the user cancelled. The dialog starts in `folder`
    // (empty: where the platform's dialog starts).
    virtual QString GetOpenFileName(QWidget* owner, const QString& filter,
                                    const QString& folder) = 0;
    virtual QString GetSaveFileName(QWidget* owner, const QString& filter,
                                    const QString& suggestedName) = 0;
};

QString GetOpenFileName(QWidget* owner, const QString& filter, const QString& folder = {});
QString GetSaveFileName(QWidget* owner, const QString& filter, const QString& suggestedName);

// Installs `service` (not owned); nullptr restores the default dialogs. Returns the previous one.
FileDialogService* InstallFileDialogService(FileDialogService* service);
