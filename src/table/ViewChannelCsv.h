#pragma once

#include <QString>
#include <functional>

class CCmdUI;
class ChannelCells;
class CLumaretDoc;
class QWidget;

// A channel view's Import Channels and Export Channels: its table from and to the channel CSV
// that radio users exchange. An import is summed up and asked for first; both are refused while a
// transfer runs, like the other commands that read or change the whole table.
class ViewChannelCsv {
public:
    // `view` (not owned) owns this object; `cells` and `document` are the view's; `takeOpenEdit`
    // takes an open cell edit into the cells.
    ViewChannelCsv(QWidget* view, ChannelCells& cells, CLumaretDoc& document,
                   std::function<void()> takeOpenEdit);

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
    ChannelCells& cells_;
    CLumaretDoc& document_;
    std::function<void()> takeOpenEdit_;
};
