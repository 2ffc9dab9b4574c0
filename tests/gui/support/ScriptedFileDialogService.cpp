#include "ScriptedFileDialogService.h"

#include <gtest/gtest.h>

ScriptedFileDialogService::ScriptedFileDialogService()
    : previous_(InstallFileDialogService(this)) {}

ScriptedFileDialogService::~ScriptedFileDialogService() {
    InstallFileDialogService(previous_);
}

QString ScriptedFileDialogService::Next() {
    if (paths_.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return {};
    }
    QString path = paths_.front();
    paths_.pop_front();
    return path;
}

QString ScriptedFileDialogService::GetOpenFileName(QWidget* owner, const QString& caption,
                                                   const QString& filter, const QString& folder) {
    (void)owner;
    lastCaption_ = caption;
    lastFilter_ = filter;
    lastFolder_ = folder;
    return Next();
}

QString ScriptedFileDialogService::GetSaveFileName(QWidget* owner, const QString& caption,
                                                   const QString& filter,
                                                   const QString& suggestedName,
                                                   const QString& defaultSuffix) {
    (void)owner;
    (void)defaultSuffix;
    lastCaption_ = caption;
    lastFilter_ = filter;
    suggested_.append(suggestedName);
    return Next();
}
