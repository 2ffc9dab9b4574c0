#pragma once

#include "core/Result.h"
#include "document/ChannelTable.h"
#include "framework/CDocument.h"
#include "image/MemoryImage.h"

// One open radio image: the MemoryImage, the number of channel rows its table shows, and the
// channel table itself, the cell texts every window on the document shows and edits. The image
// changes with a commit of the table, the settings dialogs and a read; the table with the fills,
// the edits and the row commands.
class CLumaretDoc : public CDocument {
    Q_OBJECT
public:
    CLumaretDoc();

    MemoryImage& Image() { return image_; }
    const MemoryImage& Image() const { return image_; }
    int ChannelCount() const { return channelCount_; }
    void SetChannelCount(int count) { channelCount_ = count; }

    ChannelTable& Table() { return table_; }
    const ChannelTable& Table() const { return table_; }

    // The table's rows and labels for n channel rows (the cells of rows kept stay).
    void SetChannelRows(int n) { table_.SetChannelRows(n); }
    // SetChannelRows(n), then every row decoded from the image.
    void FillGridFromImage(int n) { table_.FillGridFromImage(image_, n); }
    // Table rows first to last decoded from their records.
    void FillRowsFromImage(int first, int last) { table_.FillRowsFromImage(image_, first, last); }
    // Rows 1 to n of the table encoded into the image, then the image dump written. A change of
    // the image marks the document modified. Fails with the reason when the dump could not be
    // written (the image is committed all the same).
    Status CommitGridToImage(int n);

    // Asks every window on the document to take an edit still open in a cell editor into the
    // table, before something reads or changes the whole table.
    void TakeOpenEdits() { emit OpenEditsWanted(); }

    // Off: OnOpenDocument takes the file without "Do you rewrite data?" (printing from the command
    // line). On by default.
    void SetAskBeforeOpen(bool ask) { askBeforeOpen_ = ask; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    // Takes the open edits, commits the table with the dump, then writes the file.
    bool OnSaveDocument(const QString& path) override;

signals:
    void OpenEditsWanted();

private:
    MemoryImage image_;
    int channelCount_ = kRecordCount;
    ChannelTable table_;
    bool askBeforeOpen_ = true;
};
