#pragma once

#include <QString>
#include <QStringList>
#include <deque>

#include "framework/FileDialog.h"

// Stands in for the file dialogs while it lives: each dialog takes the next queued path (an empty
// one cancels). A dialog with nothing queued fails the test and counts as cancelled.
class ScriptedFileDialogService : public FileDialogService {
public:
    ScriptedFileDialogService();
    ~ScriptedFileDialogService() override;

    void Queue(const QString& path) { paths_.push_back({path, {}}); }
    // For a save dialog: `path`, with the type whose filter is `chosenFilter` chosen.
    void Queue(const QString& path, const QString& chosenFilter) {
        paths_.push_back({path, chosenFilter});
    }
    // The suggested names the save dialogs were given, in order.
    const QStringList& SuggestedNames() const { return suggested_; }

    QString GetOpenFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& folder) override;
    QString GetSaveFileName(QWidget* owner, const QString& caption, const QString& filter,
                            const QString& suggestedName, QString* selectedFilter) override;

    // The caption and the filter the last dialog was given, the folder the last open dialog
    // started in, and the type the last save dialog showed first.
    const QString& LastCaption() const { return lastCaption_; }
    const QString& LastFilter() const { return lastFilter_; }
    const QString& LastFolder() const { return lastFolder_; }
    const QString& LastOfferedFilter() const { return lastOffered_; }

private:
    struct Answer {
        QString path;
        QString chosenFilter;  // empty: the type offered first stays chosen
    };
    Answer Next();

    std::deque<Answer> paths_;
    QStringList suggested_;
    QString lastCaption_;
    QString lastFilter_;
    QString lastFolder_;
    QString lastOffered_;
    FileDialogService* previous_;
};
