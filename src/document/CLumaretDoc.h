#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "core/Result.h"
#include "document/ChannelTable.h"
#include "document/DocumentStep.h"
#include "framework/CDocument.h"
#include "image/ChannelRows.h"
#include "image/ChannelRowsSnapshot.h"
#include "image/MemoryImage.h"

// One open radio image: the MemoryImage, the number of channel rows its table shows, and the
// channel table itself, the rows every window on the document shows and edits. The image
// changes with a commit of the table, the settings dialogs and a read; the table with the fills,
// the edits and the row commands. Every change a user can take back goes through one of the
// step entry points below and becomes one step of the undo history.
class CLumaretDoc : public CDocument {
    Q_OBJECT
public:
    // A row command on the shown rows: what it changed as it was, or why it refused.
    using RowCommand = std::function<Result<ChannelRowsSnapshot>(ChannelRows&)>;
    // Rows of the table by record.
    using RecordRows = std::vector<std::pair<int, Channel>>;

    CLumaretDoc();

    MemoryImage& Image() { return image_; }
    const MemoryImage& Image() const { return image_; }
    int ChannelCount() const { return channelCount_; }
    void SetChannelCount(int count) { channelCount_ = count; }

    ChannelTable& Table() { return table_; }
    // The shown rows over the image, as the row commands take them.
    ChannelRows Rows() { return {table_.Cells(), image_}; }
    // Every row the table holds, shown or not, over the image: what an undo step keeps.
    ChannelRows AllRows() { return {table_.AllCells(), image_}; }

    // The table's rows and labels for n channel rows (the cells of rows kept stay).
    void SetChannelRows(int n) { table_.SetChannelRows(n); }
    // SetChannelRows(n), then every row decoded from the image.
    void FillGridFromImage(int n) { table_.FillGridFromImage(image_, n); }
    // Table rows first to last decoded from their records.
    void FillRowsFromImage(int first, int last) { table_.FillRowsFromImage(image_, first, last); }
    // The open edits taken, rows 1 to n of the table encoded into the image, then the image dump
    // written. A change of the image marks the document modified. Fails with the reason when the
    // dump could not be written (the image is committed all the same).
    Status CommitGridToImage(int n);

    // What reads the whole table as the user sees it (a copy, an export, an import's placement)
    // reads it here, with the open edits taken first: the shown rows, and the image as a commit
    // of them would make it (the document's own image stays as it is).
    std::span<const Channel> CommittedCells();
    MemoryImage CommittedImage();
    // The open edits taken alone, where a window hands the whole document to work that is no step
    // yet: a transfer, when its dialog opens and when it starts. False when a window refused the
    // text of its open editor (it said why and opens the editor again): the work that asked
    // must not run.
    bool TakePendingEdits();
    // A window's answer to PendingEditsWanted: its open edit was refused.
    void NoteEditRefused() { editRefused_ = true; }

    // The step entry points, each of which takes the open edits first (PendingEditsWanted). The
    // caller refuses them while a transfer runs.
    //
    // Runs `command` on the shown rows; a change becomes one step named `name`. Fails with the
    // command's reason, and then nothing changed.
    Status ApplyRowCommand(const QString& name, const RowCommand& command);
    // Runs `change`, which may change the image, ChannelCount and the table; when it returns true
    // and changed anything, that is one step named `name`. A change it returns false for stands
    // without a step (Model Information cancelled still sets the rows).
    void ChangeDocument(const QString& name, const std::function<bool()>& change);
    // The entry point of an import: sets the cells of each listed record as one step named
    // `name` ("Import plan.csv"); the rows keep their bytes until the next commit. Refused,
    // changing nothing, when a record is no row of the table. A window calls it after
    // RunningTransfer::Refuse, as its other table commands do.
    Status SetRowsAsOneStep(const QString& name, const RecordRows& rows);

    // Undoes or redoes one step.
    void Undo();
    void Redo();

    // Off: OnOpenDocument takes the file without "Do you rewrite data?" (printing from the command
    // line). On by default.
    void SetAskBeforeOpen(bool ask) { askBeforeOpen_ = ask; }

    bool OnNewDocument() override;
    bool OnOpenDocument(const QString& path) override;
    // Takes the open edits, commits the table with the dump, then writes the file in the form its
    // name gives (.toml: the plan text). The first save over a plan text that held comments says
    // in the status bar that they are gone.
    bool OnSaveDocument(const QString& path) override;

signals:
    // Each window on the document connects how it takes an edit still open in one of its cell
    // editors into the table; the document asks before anything reads or changes the whole table,
    // so no command has to remember it.
    void PendingEditsWanted();

private:
    friend class DocumentStep;

    // Runs `edit`, which changes cells of record `record` only (a cell's commit through the
    // table's setData with what it changes in its row), as one step "Edit Channel N".
    void EditRow(int record, const std::function<void()>& edit);
    void PushStep(const QString& name, ChannelRowsSnapshot rows,
                  std::vector<DocumentStep::ImageByte> bytes, int channelCount);
    // After a step put `block` back: the rows follow ChannelCount, the grids the cells.
    void NoteRowsRestored(RowBlock block, bool countChanged);

    void NoteCommentsDropped(const QString& name) const;

    bool editRefused_ = false;

    MemoryImage image_;
    int channelCount_ = kRecordCount;
    ChannelTable table_;
    bool askBeforeOpen_ = true;
    // The plan text this document was opened from, while its comments are still in the file.
    QString commentsToDrop_;
    // Set while a step's change is made: its cell edits are the step's, not changes of their own.
    bool inStep_ = false;
};
