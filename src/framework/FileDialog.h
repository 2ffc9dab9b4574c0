#pragma once

#include <QString>

class QWidget;

// The open and save file dialogs go through one installable service, so tests can answer them.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or an empty string when the user cancelled. The dialog is titled `caption`
    // and starts in `folder` (empty: where the platform's dialog starts).
    virtual QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                                    const QString& folder) = 0;
    // `filter` may list several types (";;" between them); `selectedFilter`, when given, names
    // the one shown first and receives the one chosen.
    virtual QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                                    const QString& suggestedName, QString* selectedFilter) = 0;
};

class FileDialogFolder;

// Without a `folder`, the open dialog starts in the installed FileDialogFolder and records the
// folder of the file chosen; a dialog given its own folder (Open Backup) does neither. The save
// dialog starts a `suggestedName` without a folder in the FileDialogFolder and records the
// chosen file's folder.
QString GetOpenFileName(QWidget* owner, const QString& filter, const QString& folder = {},
                        const QString& caption = QStringLiteral("Open"));
QString GetSaveFileName(QWidget* owner, const QString& filter, const QString& suggestedName,
                        const QString& caption = QStringLiteral("Save As"),
                        QString* selectedFilter = nullptr);

// Installs the folder memory of the dialogs (not owned; nullptr: none).
void InstallFileDialogFolder(const FileDialogFolder* folder);

// Installs `service` (not owned); nullptr restores the default dialogs. Returns the previous one.
FileDialogService* InstallFileDialogService(FileDialogService* service);
