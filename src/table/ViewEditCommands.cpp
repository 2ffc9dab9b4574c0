/*
 * Carries out a channel table's edit commands, whether they come from the view's command hooks, a
 * key pressed in the table or the context menu. A handler that changes the table asks Begin first,
 * then works out which records it acts on, and hands a function over the rows to Apply, which has
 * the document run it as a named step and shows a refusal. Undo and Redo go straight to the
 * document's history. The grid counts its heading as row 0, so the code converts between grid rows
 * and record numbers wherever the two meet. Moving the selection or the current cell comes after
 * Apply, and only when it succeeded.
 */
#include "table/ViewEditCommands.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>
#include <QUndoStack>
#include <array>

#include "dialogs/CFillDlg.h"
#include "dialogs/CSortDlg.h"
#include "files/ChannelClipboardText.h"
#include "framework/CCmdTarget.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CommandIds.h"
#include "framework/DialogRunner.h"
#include "framework/MessageBox.h"
#include "grid/CMSFlexGrid.h"
#include "image/RowCommands.h"
#include "transfer/RunningTransfer.h"

namespace {

// One command with its key combinations, since a command may have more than one, as Redo does.
struct CommandKeys {
    int id;
    QList<QKeySequence> keys;
};

// The table's keys. Copy is Ctrl+C alone: the platform's Copy list also holds Ctrl+Insert, which
// inserts a row here.
const std::array<CommandKeys, 10>& TableKeys() {
    // Built at the first call and shared by all views. The array size has to match the list: an
    // entry beyond it does not compile, and a missing one would leave a command with id 0 and no
    // keys. Sorting and filling have no key.
    static const std::array<CommandKeys, 10> keys = {{
        {Cmd::EditUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {Cmd::EditRedo,
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}},
        {Cmd::EditCut, {QKeySequence(Qt::CTRL | Qt::Key_X)}},
        {Cmd::EditCopy, {QKeySequence(Qt::CTRL | Qt::Key_C)}},
        {Cmd::EditPaste, {QKeySequence(Qt::CTRL | Qt::Key_V)}},
        {Cmd::EditClear, {QKeySequence(Qt::Key_Delete)}},
        {Cmd::InsertRow, {QKeySequence(Qt::CTRL | Qt::Key_Insert)}},
        {Cmd::DeleteRow, {QKeySequence(Qt::CTRL | Qt::Key_Delete)}},
        {Cmd::MoveRowsUp, {QKeySequence(Qt::CTRL | Qt::Key_Up)}},
        {Cmd::MoveRowsDown, {QKeySequence(Qt::CTRL | Qt::Key_Down)}},
    }};
    return keys;
}

// The context menu's items in order; 0 stands for a separator.
constexpr int kContextItems[] = {
    Cmd::EditUndo,   Cmd::EditRedo,     0, Cmd::EditCut,   Cmd::EditCopy,
    Cmd::EditPaste,  Cmd::EditClear,    0, Cmd::InsertRow, Cmd::DeleteRow,
    Cmd::MoveRowsUp, Cmd::MoveRowsDown, 0, Cmd::SortRows,  Cmd::FillColumn};

// Gives "1 Row" for 1 and "3 Rows" for 3. The result goes into step names, so it shows up again in
// the Undo and Redo captions.
QString RowCount(std::size_t count) {
    return count == 1 ? QStringLiteral("1 Row") : QStringLiteral("%1 Rows").arg(count);
}

QString Header(ChannelColumn column) {
    return QString::fromLatin1(kChannelHeaderTexts[column]);
}

QString RowName(int record) {
    return QString::fromStdString(ChannelRowName(record));
}

// A step's name inside a caption, where "&" marks the mnemonic.
QString AsCaption(QString text) {
    // "A&B" becomes "A&&B", which a menu shows as "A&B"; a single "&" would vanish and underline
    // the B. The text is taken by value, so the caller's string keeps its form.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

ViewEditCommands::ViewEditCommands(QWidget* view, CMSFlexGrid& grid, CLumaretDoc& document,
                                   const ToneNameTable& tones)
    : view_(view), grid_(grid), document_(document), tones_(tones), contextMenu_(new QMenu(&grid)) {
    // The menu is a child of the grid and is deleted with it. It is still empty here;
    // ShowContextMenu fills it when it is first needed.
    connect(&grid_, &CMSFlexGrid::ContextMenu, this, &ViewEditCommands::ShowContextMenu);
    // Prompts of the context menu's items go to the main window's message pane too.
    connect(contextMenu_, &QMenu::hovered, this, [this](QAction* action) {
        if (CMDIFrameWnd* frame = MainFrameOf(view_)) {
            frame->SetMessageText(action->statusTip());
        }
    });
    // Without this the last item's prompt would stay in the message pane after the menu has
    // closed.
    connect(contextMenu_, &QMenu::aboutToHide, this, [this] {
        if (CMDIFrameWnd* frame = MainFrameOf(view_)) {
            frame->SetMessageText(QString());
        }
    });
    AddShortcuts();
}

// The result only says whether the id belongs here. A command that was refused or found nothing to
// do still counts as handled, so true does not mean that the table changed.
bool ViewEditCommands::OnCommand(int id) {
    switch (id) {
        case Cmd::EditUndo:
            OnEditUndo();
            return true;
        case Cmd::EditRedo:
            OnEditRedo();
            return true;
        case Cmd::EditCut:
            OnEditCut();
            return true;
        case Cmd::EditCopy:
            OnEditCopy();
            return true;
        case Cmd::EditPaste:
            OnEditPaste();
            return true;
        case Cmd::EditClear:
            OnEditClear();
            return true;
        case Cmd::InsertRow:
            OnInsertRow();
            return true;
        case Cmd::DeleteRow:
            OnDeleteRow();
            return true;
        case Cmd::MoveRowsUp:
            // The sign gives the direction: -1 moves towards the top of the table, 1 towards its
            // end.
            OnMoveRows(-1);
            return true;
        case Cmd::MoveRowsDown:
            OnMoveRows(1);
            return true;
        case Cmd::SortRows:
            OnSortRows();
            return true;
        case Cmd::FillColumn:
            OnFillColumn();
            return true;
        default:
            return false;
    }
}

bool ViewEditCommands::OnUpdateCommand(CCmdUI& ui) const {
    const QUndoStack& history = document_.UndoStack();
    switch (ui.Id()) {
        case Cmd::EditUndo:
            // Only the history decides here, not a running transfer; that is checked when the
            // command runs. After three rows were deleted the caption reads "Undo Delete 3 Rows",
            // and with nothing to undo it is plain "Undo".
            ui.Enable(history.canUndo());
            ui.SetText(history.canUndo()
                           ? QStringLiteral("&Undo %1").arg(AsCaption(history.undoText()))
                           : QStringLiteral("&Undo"));
            return true;
        case Cmd::EditRedo:
            ui.Enable(history.canRedo());
            ui.SetText(history.canRedo()
                           ? QStringLiteral("&Redo %1").arg(AsCaption(history.redoText()))
                           : QStringLiteral("&Redo"));
            return true;
        case Cmd::EditCut:
        case Cmd::EditCopy:
        case Cmd::EditPaste:
        case Cmd::EditClear:
        case Cmd::InsertRow:
        case Cmd::DeleteRow:
        case Cmd::MoveRowsUp:
        case Cmd::MoveRowsDown:
        case Cmd::SortRows:
        case Cmd::FillColumn:
            // Always available: a refusal comes with its reason.
            ui.Enable(true);
            return true;
        default:
            return false;
    }
}

// Handlers call this before they read the selection or open a dialog, so that a refused command
// asks nothing and changes nothing. Refuse returns true when it has turned the command down, hence
// the inverted result.
bool ViewEditCommands::Begin() {
    if (RunningTransfer::Refuse(view_)) {
        return false;
    }
    return true;
}

// Selected rows win over the current cell, even when that cell lies outside them. The list is
// empty only when no row is selected and the current row is the heading, row 0, which has no
// record; callers have to allow for that.
RowList ViewEditCommands::ChosenRecords() const {
    RowList records;
    for (const int row : grid_.SelectedRows()) {
        records.push_back(CMSFlexGrid::RecordOfRow(row));
    }
    if (records.empty() && grid_.Row() > 0) {
        records.push_back(CMSFlexGrid::RecordOfRow(grid_.Row()));
    }
    return records;
}

std::optional<RowBlock> ViewEditCommands::ChosenBlock(const QString& command) const {
    const RowList records = ChosenRecords();
    if (records.empty()) {
        return std::nullopt;
    }
    // Compares the span with the count, which relies on the records being ascending and without
    // duplicates. Records 3, 4, 5 span 5 - 3 + 1 = 3 and are three, so they form a block; 3, 4, 6
    // span 4 but are three, so they are refused. A single record always passes.
    if (records.back() - records.front() + 1 != static_cast<int>(records.size())) {
        QStringList names;
        for (const int record : records) {
            names << RowName(record);
        }
        Refuse(QStringLiteral("%1 works on one block of consecutive rows, and the selected rows "
                              "(%2) are not one. Select the rows again without gaps.")
                   .arg(command, names.join(QStringLiteral(", "))));
        // No value covers both an empty choice, which is silent, and a scattered one, which has
        // already been reported. Callers just stop and show nothing more.
        return std::nullopt;
    }
    return RowBlock::FromTo(records.front(), records.back());
}

// The one way from these handlers to a change of the rows. The name becomes the step's text in the
// history, so it is worded to follow "Undo" or "Redo". Callers that adjust the grid afterwards
// must check the result, or the selection would move although the rows did not.
bool ViewEditCommands::Apply(const QString& name, const CLumaretDoc::RowCommand& command) {
    const Status done = document_.ApplyRowCommand(name, command);
    if (!done) {
        Refuse(QString::fromStdString(done.error()));
    }
    return done.ok();
}

void ViewEditCommands::Refuse(const QString& text) const {
    MessageBoxRequest request;
    request.text = text;
    request.icon = MessageIcon::Warning;
    ShowMessageBox(request);
}

// Takes records, not grid rows, and converts both ends. The current cell goes to the block's first
// row, so it lies inside the new selection.
void ViewEditCommands::SelectRecords(RowBlock block) {
    grid_.MoveCurrentRowTo(CMSFlexGrid::RowOfRecord(block.first));
    grid_.SelectRows(CMSFlexGrid::RowOfRecord(block.first), CMSFlexGrid::RowOfRecord(block.last()));
}

void ViewEditCommands::OnEditUndo() {
    if (Begin()) {
        document_.Undo();
    }
}

void ViewEditCommands::OnEditRedo() {
    if (Begin()) {
        document_.Redo();
    }
}

void ViewEditCommands::OnEditCopy() {
    // Copy changes nothing, so a transfer does not refuse it.
    CopyRows(ChosenRecords());
}

void ViewEditCommands::CopyRows(const RowList& records) const {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(FormatClipboardRows(document_.CommittedCells(), records)));
}

void ViewEditCommands::OnEditCut() {
    if (!Begin()) {
        return;
    }
    // The rows copied are the rows emptied, so a paste elsewhere moves them.
    const RowList records = ChosenRecords();
    // Has to come before the rows are emptied, or the clipboard would receive the emptied cells.
    CopyRows(records);
    Apply(QStringLiteral("Cut %1").arg(RowCount(records.size())),
          [&records](ChannelRows& rows) { return ClearRows(rows, records); });
}

void ViewEditCommands::OnEditPaste() {
    if (!Begin()) {
        return;
    }
    const RowList records = ChosenRecords();
    if (records.empty()) {
        return;
    }
    // Only the topmost chosen record counts, as the place where the paste starts. With records 5
    // to 8 selected and two rows on the clipboard, two rows are pasted from record 5 on. The text
    // is parsed completely before the table is touched.
    const int first = records.front();
    const PastedRows pasted = ParsePastedRows(QGuiApplication::clipboard()->text().toStdString(),
                                              first, document_.Table().rowCount(), tones_);
    switch (pasted.outcome) {
        // Text that is no table at all gets only a line in the message pane; a table that cannot
        // be pasted gets a message box.
        case PastedRows::Outcome::NotTableText:
            if (CMDIFrameWnd* frame = MainFrameOf(view_)) {
                frame->SetMessageText(QString::fromStdString(pasted.message));
            }
            return;
        case PastedRows::Outcome::Refused:
            Refuse(QString::fromStdString(pasted.message));
            return;
        case PastedRows::Outcome::Rows:
            break;
    }
    if (Apply(QStringLiteral("Paste %1").arg(RowCount(pasted.rows.size())),
              [&](ChannelRows& rows) { return PasteRows(rows, first, pasted.rows); })) {
        // The selection follows the number of rows pasted, not the number selected before.
        SelectRecords({first, static_cast<int>(pasted.rows.size())});
    }
}

void ViewEditCommands::OnEditClear() {
    if (!Begin()) {
        return;
    }
    // Tests the grid's selection itself because ChosenRecords falls back to the current row.
    // Relying on that list would make Delete on a single cell empty its whole row.
    if (!grid_.SelectedRows().isEmpty()) {
        const RowList records = ChosenRecords();
        Apply(QStringLiteral("Clear %1").arg(RowCount(records.size())),
              [&records](ChannelRows& rows) { return ClearRows(rows, records); });
        return;
    }
    if (grid_.Row() == 0) {
        return;
    }
    const int record = CMSFlexGrid::RecordOfRow(grid_.Row());
    // The grid's columns are numbered like ChannelColumn, so the cast needs no table.
    const auto column = static_cast<ChannelColumn>(grid_.Col());
    Apply(QStringLiteral("Clear %1 of Channel %2").arg(Header(column), RowName(record)),
          [&](ChannelRows& rows) { return ClearCell(rows, record, column, tones_); });
}

void ViewEditCommands::OnInsertRow() {
    if (!Begin()) {
        return;
    }
    if (const std::optional<RowBlock> block = ChosenBlock(QStringLiteral("Insert Row"))) {
        // Inserts one row whatever the size of the block: with records 4 to 6 selected, a single
        // empty row goes in at 4. A selection with gaps is still refused, by ChosenBlock.
        Apply(QStringLiteral("Insert Row"),
              [&block](ChannelRows& rows) { return InsertEmptyRow(rows, block->first); });
    }
}

void ViewEditCommands::OnDeleteRow() {
    if (!Begin()) {
        return;
    }
    if (const std::optional<RowBlock> block = ChosenBlock(QStringLiteral("Delete Row"))) {
        if (Apply(QStringLiteral("Delete %1").arg(RowCount(static_cast<std::size_t>(block->count))),
                  [&block](ChannelRows& rows) { return DeleteRows(rows, *block); })) {
            // The selected row numbers outlive the rows they stood for. Left selected, they would
            // make the next command act on whatever rows are there now.
            grid_.ClearRowSelection();
        }
    }
}

void ViewEditCommands::OnMoveRows(int step) {
    if (!Begin()) {
        return;
    }
    const QString direction = step < 0 ? QStringLiteral("Up") : QStringLiteral("Down");
    const std::optional<RowBlock> block = ChosenBlock(QStringLiteral("Move ") + direction);
    if (!block) {
        return;
    }
    // ChosenBlock also returns a block for a lone current row, so this remembers whether rows were
    // really selected. Otherwise moving the current row would leave it selected as a whole, and
    // Delete would then clear the row instead of one cell.
    const bool selected = !grid_.SelectedRows().isEmpty();
    const QString name = QStringLiteral("Move %1 %2")
                             .arg(RowCount(static_cast<std::size_t>(block->count)), direction);
    const bool moved = Apply(name, [&](ChannelRows& rows) {
        return step < 0 ? MoveRowsUp(rows, *block) : MoveRowsDown(rows, *block);
    });
    if (!moved) {
        return;
    }
    // The selection and the current cell go with the rows.
    const RowBlock to{block->first + step, block->count};
    // With a block of three from record 5 moved up, the new block starts at 4 and the current row
    // drops by one as well. Pressing the key again therefore carries the same channels further.
    grid_.MoveCurrentRowTo(grid_.Row() + step);
    if (selected) {
        grid_.SelectRows(CMSFlexGrid::RowOfRecord(to.first), CMSFlexGrid::RowOfRecord(to.last()));
    }
}

void ViewEditCommands::OnSortRows() {
    if (!Begin()) {
        return;
    }
    RowList records = ChosenRecords();
    const int count = document_.Table().rowCount();
    QString scope;
    // One record is no choice worth sorting, so a single selected row, like none, means the whole
    // table except record 0. With 200 rows that is records 1 to 199.
    if (records.size() > 1) {
        scope = QStringLiteral("Sort the %1 selected rows by:").arg(records.size());
    } else {
        records = RowsOf(RowBlock::FromTo(1, count - 1));
        scope = QStringLiteral("Sort channels 1 to %1 by:").arg(RowName(count - 1));
    }
    CSortDlg dialog(scope, view_->window());
    if (RunModal(dialog) != QDialog::Accepted) {
        return;
    }
    const SortKey key = dialog.Key();
    // Serves only the step's name; the sorting itself uses the key. A key that is neither Rx nor
    // Tx is named after the name column.
    const ChannelColumn column = key == SortKey::Rx   ? ColumnRx
                                 : key == SortKey::Tx ? ColumnTx
                                                      : ColumnName;
    // Pr never moves, so a list holding it counts one row fewer.
    const std::size_t sorted =
        records.size() - static_cast<std::size_t>(std::count(records.begin(), records.end(), 0));
    // For selected records 0, 1, 2 and 3 the name says "Sort 3 Rows", while the list passed on
    // still holds all four.
    Apply(QStringLiteral("Sort %1 by %2").arg(RowCount(sorted), Header(column)),
          [&](ChannelRows& rows) { return SortRows(rows, records, key); });
}

void ViewEditCommands::OnFillColumn() {
    if (!Begin()) {
        return;
    }
    const RowList records = ChosenRecords();
    if (records.empty()) {
        return;
    }
    const QString scope = records.size() > 1
                              ? QStringLiteral("Fill the %1 selected rows:").arg(records.size())
                              : QStringLiteral("Fill row %1:").arg(RowName(records.front()));
    // The current cell's column is only what the dialog starts with. The column filled is the one
    // read back from it after it was accepted.
    CFillDlg dialog(scope, static_cast<ChannelColumn>(grid_.Col()), tones_, view_->window());
    if (RunModal(dialog) != QDialog::Accepted) {
        return;
    }
    const ChannelColumn column = dialog.Column();
    const std::string value = dialog.Value();
    Apply(QStringLiteral("Fill %1 of %2").arg(Header(column), RowCount(records.size())),
          [&](ChannelRows& rows) { return FillColumn(rows, records, column, value, tones_); });
}

void ViewEditCommands::ShowContextMenu(const QPoint& globalPos) {
    CMDIFrameWnd* frame = MainFrameOf(view_);
    if (frame == nullptr) {
        return;
    }
    // Filled once and then reused. The items are the main window's own actions, so they share its
    // captions and enabled state, and an id without an action is left out.
    if (contextMenu_->isEmpty()) {
        for (const int id : kContextItems) {
            if (id == 0) {
                contextMenu_->addSeparator();
            } else if (QAction* action = frame->CommandAction(id)) {
                contextMenu_->addAction(action);
            }
        }
    }
    // Refreshes the shared actions before the menu opens, so that the Undo and Redo captions name
    // the current steps.
    frame->UpdateCommandStates();
    contextMenu_->popup(globalPos);
}

void ViewEditCommands::AddShortcuts() {
    for (const CommandKeys& command : TableKeys()) {
        // These actions belong to the grid and are separate from the menu's; they exist only to
        // carry the keys.
        auto* action = new QAction(&grid_);
        action->setShortcuts(command.keys);
        // Only the table itself: an open editor keeps its own Ctrl+C, Delete and the rest.
        action->setShortcutContext(Qt::WidgetShortcut);
        grid_.addAction(action);
        connect(action, &QAction::triggered, this, [this, id = command.id] { Run(id); });
    }
}

// A key does not pass through a menu that could be greyed out, so the update handler is asked
// here. Ctrl+Z with an empty history thus does nothing. The states are refreshed either way, as
// the command may have changed what can be undone.
void ViewEditCommands::Run(int id) {
    CCmdUI ui(id);
    if (OnUpdateCommand(ui) && ui.IsEnabled()) {
        OnCommand(id);
    }
    if (CMDIFrameWnd* frame = MainFrameOf(view_)) {
        frame->UpdateCommandStates();
    }
}
