/*
 * Answers the program's file dialogs from a queue and remembers what each dialog was given.
 * Construction installs the object as the current service and destruction puts the earlier one
 * back, so nested instances must end in reverse order. Both dialog kinds draw from the same queue,
 * so answers must be queued in the order the dialogs open.
 */
#include "ScriptedFileDialogService.h"

#include <gtest/gtest.h>

ScriptedFileDialogService::ScriptedFileDialogService()
    : previous_(InstallFileDialogService(this)) {}

ScriptedFileDialogService::~ScriptedFileDialogService() {
    InstallFileDialogService(previous_);
}

ScriptedFileDialogService::Answer ScriptedFileDialogService::Next() {
    if (paths_.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return {};
    }
    Answer answer = paths_.front();
    paths_.pop_front();
    return answer;
}

QString ScriptedFileDialogService::GetOpenFileName(QWidget* owner, const QString& caption,
                                                   const QString& filter, const QString& folder) {
    (void)owner;
    lastCaption_ = caption;
    lastFilter_ = filter;
    lastFolder_ = folder;
    return Next().path;
}

QString ScriptedFileDialogService::GetSaveFileName(QWidget* owner, const QString& caption,
                                                   const QString& filter,
                                                   const QString& suggestedName,
                                                   QString* selectedFilter) {
    (void)owner;
    lastCaption_ = caption;
    lastFilter_ = filter;
    // `selectedFilter` carries the offered type in and the chosen type out, so it is read before
    // the answer can overwrite it.
    lastOffered_ = selectedFilter != nullptr ? *selectedFilter : QString();
    suggested_.append(suggestedName);
    const Answer answer = Next();
    if (selectedFilter != nullptr && !answer.chosenFilter.isEmpty()) {
        *selectedFilter = answer.chosenFilter;
    }
    return answer.path;
}
