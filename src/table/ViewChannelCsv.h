#pragma once

#include <QString>

#include "image/MemoryImage.h"

class CCmdUI;
class CLumaretDoc;
class QWidget;

// A channel view's Import Channels and Export Channels: its document's table from and to the
// channel CSV that radio users exchange. An import is summed up and asked for first, and is one
// step of the undo history; both are refused while a transfer runs, like the other commands that
// read or change the whole table.
class ViewChannelCsv {
public:
    // `view` (not owned) owns this object; `document` is the view's.
    ViewChannelCsv(QWidget* view, CLumaretDoc& document) : view_(view), document_(document) {}

    // The view's command hooks: true when the command is one of these.
    bool OnCommand(int id);
    // Always enabled: a refusal during a transfer comes with its message.
    bool OnUpdateCommand(CCmdUI& ui) const;

    void OnImportChannels();
    void OnExportChannels();

private:
    void ImportFile(const QString& path);
    void ExportFile(const QString& path);
    void Warn(const QString& caption, const QString& text, const QString& detail = {}) const;

    QWidget* view_;
    CLumaretDoc& document_;
};
