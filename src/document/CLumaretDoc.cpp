#include "document/CLumaretDoc.h"

#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>

#include "files/ImageDump.h"
#include "files/plantext/PlanFile.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CView.h"
#include "framework/MessageBox.h"

namespace {

// A file that would not load or save: its name and the reason, as a warning.
void ShowFileFailure(const std::string& reason) {
    MessageBoxRequest request;
    request.text = QString::fromStdString(reason);
    request.icon = MessageIcon::Warning;
    ShowMessageBox(request);
}

// Whether image byte `address` belongs to a row: a record or a name slot.
bool IsRowByte(std::size_t address) {
    // ChangeDocument keeps changed rows in a snapshot; this test leaves only the other bytes to be
    // kept one by one.
    constexpr std::size_t recordsEnd = kRecordCount * kRecordSize;
    constexpr std::size_t slotsEnd = kNameSlotBase + kRecordCount * kNameSlotSize;
    return address < recordsEnd || (address >= kNameSlotBase && address < slotsEnd);
}

}  // namespace

CLumaretDoc::CLumaretDoc() : table_(kRecordCount) {
    table_.SetEditStep(
        [this](int record, const std::function<void()>& edit) { EditRow(record, edit); });
    connect(&table_, &ChannelTable::CellEdited, this, [this] {
        if (!inStep_) {
            SetModifiedFlag(true);
        }
    });
}

bool CLumaretDoc::TakePendingEdits() {
    editRefused_ = false;
    emit PendingEditsWanted();
    return !editRefused_;
}

Status CLumaretDoc::CommitGridToImage(int n) {
    TakePendingEdits();
    const MemoryImage before = image_;
    table_.CommitGridToImage(image_, n);
    if (image_ != before) {
        SetModifiedFlag(true);
    }
    return WriteImageDump(image_, ImageDumpMode(QFile::encodeName(PathName()).toStdString()));
}

std::span<const Channel> CLumaretDoc::CommittedCells() {
    TakePendingEdits();
    return table_.Cells();
}

MemoryImage CLumaretDoc::CommittedImage() {
    TakePendingEdits();
    MemoryImage image = image_;
    table_.CommitGridToImage(image, channelCount_);
    return image;
}

Status CLumaretDoc::ApplyRowCommand(const QString& name, const RowCommand& command) {
    TakePendingEdits();
    ChannelRows rows = Rows();
    Result<ChannelRowsSnapshot> done = command(rows);
    if (!done) {
        return Failure{done.error()};
    }
    if (!done.value().empty()) {
        const RowBlock block = done.value().Block();
        table_.NoteRecordsChanged(block.first, block.last());
        PushStep(name, std::move(done).value(), {}, channelCount_);
    }
    return {};
}

void CLumaretDoc::EditRow(int record, const std::function<void()>& edit) {
    if (!AllRows().Contains(record)) {
        edit();
        return;
    }
    ChannelRowsSnapshot before = ChannelRowsSnapshot::Take(AllRows(), {record, 1});
    {
        const QScopedValueRollback inStep(inStep_, true);
        edit();
    }
    if (!before.Matches(AllRows())) {
        PushStep(
            QStringLiteral("Edit Channel %1").arg(QString::fromStdString(ChannelRowName(record))),
            std::move(before), {}, channelCount_);
    }
}

void CLumaretDoc::ChangeDocument(const QString& name, const std::function<bool()>& change) {
    TakePendingEdits();
    MemoryImage imageBefore = image_;
    const std::span<const Channel> cells = table_.AllCells();
    std::vector<Channel> cellsBefore(cells.begin(), cells.end());
    const int countBefore = channelCount_;
    bool isStep = false;
    {
        const QScopedValueRollback inStep(inStep_, true);
        isStep = change();
    }
    if (!isStep) {
        return;
    }
    int first = -1;
    int last = -1;
    for (int r = 0; r < static_cast<int>(cellsBefore.size()); ++r) {
        if (cells[r] != cellsBefore[r] ||
            ChannelRowBytes::Read(imageBefore, r) != ChannelRowBytes::Read(image_, r)) {
            first = first < 0 ? r : first;
            last = r;
        }
    }
    std::vector<DocumentStep::ImageByte> bytes;
    for (std::size_t address = 0; address < kImageSize; ++address) {
        if (!IsRowByte(address) && imageBefore[address] != image_[address]) {
            bytes.push_back({static_cast<std::uint16_t>(address), imageBefore[address]});
        }
    }
    if (first < 0 && bytes.empty() && countBefore == channelCount_) {
        return;
    }
    ChannelRowsSnapshot rows;
    if (first >= 0) {
        rows = ChannelRowsSnapshot::Take(ChannelRows(cellsBefore, imageBefore),
                                         RowBlock::FromTo(first, last));
    }
    PushStep(name, std::move(rows), std::move(bytes), countBefore);
}

Status CLumaretDoc::SetRowsAsOneStep(const QString& name, const RecordRows& rows) {
    return ApplyRowCommand(name, [&rows](ChannelRows& table) -> Result<ChannelRowsSnapshot> {
        if (rows.empty()) {
            return ChannelRowsSnapshot();
        }
        int first = rows.front().first;
        int last = first;
        for (const auto& [record, row] : rows) {
            if (!table.Contains(record)) {
                return Failure{"Row " + ChannelRowName(record) + " is not a row of this table."};
            }
            first = std::min(first, record);
            last = std::max(last, record);
        }
        ChannelRowsSnapshot before =
            ChannelRowsSnapshot::Take(table, RowBlock::FromTo(first, last));
        for (const auto& [record, row] : rows) {
            table.At(record) = row;
        }
        return before.Matches(table) ? ChannelRowsSnapshot() : std::move(before);
    });
}

void CLumaretDoc::Undo() {
    TakePendingEdits();
    UndoStack().undo();
}

void CLumaretDoc::Redo() {
    TakePendingEdits();
    UndoStack().redo();
}

void CLumaretDoc::PushStep(const QString& name, ChannelRowsSnapshot rows,
                           std::vector<DocumentStep::ImageByte> bytes, int channelCount) {
    // The change is already made here; the step receives what stood before it, and the stack takes
    // ownership of the step.
    UndoStack().push(
        new DocumentStep(*this, name, std::move(rows), std::move(bytes), channelCount));
}

void CLumaretDoc::NoteRowsRestored(RowBlock block, bool countChanged) {
    // The row count is set first, so the restored cells are announced to a table that already has
    // its rows.
    if (countChanged) {
        table_.SetChannelRows(channelCount_);
    }
    if (!block.empty()) {
        table_.NoteRecordsChanged(block.first, block.last());
    }
}

void CLumaretDoc::NoteCommentsDropped(const QString& name) const {
    if (CView* view = LastActiveView()) {
        if (CMDIFrameWnd* main = MainFrameOf(view)) {
            main->ShowNotice(
                QStringLiteral("Comments in %1 are not kept when it is saved.").arg(name));
        }
    }
}

bool CLumaretDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) {
        return false;
    }
    image_ = MemoryImage::NewImage();
    channelCount_ = kRecordCount;
    FillGridFromImage(channelCount_);
    return true;
}

bool CLumaretDoc::OnOpenDocument(const QString& path) {
    const Result<LoadedPlan> loaded =
        LoadPlan(QFile::encodeName(path).toStdString(), FileKinds::RegularOnly);
    if (!loaded) {
        ShowFileFailure(loaded.error());
        return false;
    }
    image_ = loaded.value().contents.image;
    channelCount_ = loaded.value().contents.channelCount;
    commentsToDrop_ = loaded.value().holdsComments ? QFileInfo(path).absoluteFilePath() : QString();
    if (askBeforeOpen_) {
        MessageBoxRequest request;
        request.text = QStringLiteral("Do you rewrite data?");
        request.caption = QStringLiteral("Prompt");
        request.buttons = MessageButtons::OkCancel;
        request.icon = MessageIcon::Warning;
        if (ShowMessageBox(request) != MessageResult::Ok) {
            return false;
        }
    }
    FillGridFromImage(channelCount_);
    return CDocument::OnOpenDocument(path);
}

bool CLumaretDoc::OnSaveDocument(const QString& path) {
    // A refused edit: the user retypes it first.
    if (!TakePendingEdits()) {
        return false;
    }
    // The commit takes every window's open edit: it belongs to what the user saves. The image dump
    // is a diagnostic only: the save goes on without it.
    if (const Status committed = CommitGridToImage(channelCount_); !committed) {
        qWarning("%s", committed.error().c_str());
    }
    const Status saved = SavePlanFile(QFile::encodeName(path).toStdString(), image_);
    if (!saved) {
        ShowFileFailure(saved.error());
        return false;
    }
    if (!commentsToDrop_.isEmpty() && QFileInfo(path).absoluteFilePath() == commentsToDrop_) {
        NoteCommentsDropped(QFileInfo(path).fileName());
        commentsToDrop_.clear();
    }
    return CDocument::OnSaveDocument(path);
}
