#include "table/ViewEditing.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "core/ApplicationName.h"
#include "document/CLumaretDoc.h"
#include "framework/CCmdTarget.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMDIFrameWnd.h"
#include "framework/CommandIds.h"
#include "framework/MessageBox.h"
#include "framework/WidgetTreeFilter.h"
#include "grid/CMSFlexGrid.h"
#include "grid/CellEditorDelegate.h"
#include "grid/NameKeyFilter.h"
#include "image/ChannelRowRules.h"
#include "image/ToneNameTable.h"

namespace {

const QString kInputNumberMessage = QStringLiteral("Please input Number");
const QString kEditDataMessage = QStringLiteral("Please directly double click inside the table");
const QString kComboHint =
    QStringLiteral("Please click the CommBox to choose value\uFF0CFor help\uFF0Cplease press F1");
const QString kGridHint = QStringLiteral(
    "Please Click the cell to edit or input data\uFF0CFor help\uFF0Cplease press F1");
const QString kHelpHint = QStringLiteral("For help\uFF0Cplease press F1");

bool IsFrequencyColumn(int col) {
    return col == ColumnRx || col == ColumnTx;
}

// Accepts only the ASCII digits; QChar::isDigit would also let through digits of other scripts.
bool IsDigit(QChar ch) {
    return ch >= u'0' && ch <= u'9';
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both have to be tested.
bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// The walk starts at the object itself, so a widget counts as inside itself. A null object gives
// false, which covers the case where no widget has the focus.
bool IsInside(const QWidget* ancestor, const QObject* object) {
    for (; object != nullptr; object = object->parent()) {
        if (object == ancestor) {
            return true;
        }
    }
    return false;
}

// sendEvent delivers before it returns, so the event can live on the stack and the target has
// dealt with the key when the next line runs. The press also passes through the application's
// event filter.
void SendKey(QWidget* target, Qt::Key key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

}  // namespace

// Only stores its arguments. The editors stay null until CreateEditors, which is why OnLeaveCell
// and eventFilter test for that.
ViewEditing::ViewEditing(QWidget* view, CMSFlexGrid& grid, CLumaretDoc& document,
                         const ToneNameTable& tones, std::function<bool()> transferRunning)
    : view_(view),
      grid_(grid),
      document_(document),
      tones_(tones),
      transferRunning_(std::move(transferRunning)) {}

void ViewEditing::CreateEditors() {
    if (editors_ != nullptr) {
        return;
    }
    CMSFlexGrid& grid = Grid();
    auto* delegate = new CellEditorDelegate(document_, grid, view_->font(), tones_);
    delegate->SetCommitNotes(
        [this](QWidget* editor, const QString& text) { SayWhatIsNotStored(editor, text); });
    delegate->SetRefusalShown([](const QString& reason) { ShowMessageBox(reason); });
    grid.setItemDelegate(delegate);
    editors_ = &delegate->Editors();
    connect(&grid, &CMSFlexGrid::LeaveCell, this, &ViewEditing::OnLeaveCell);
    connect(&grid, &CMSFlexGrid::MouseDown, this, &ViewEditing::OnGridMouseDown);
    connect(&grid, &CMSFlexGrid::KeyPress, this, [this](int& key) { OnGridKeyPress(key); });
    connect(&grid, &CMSFlexGrid::Scroll, this, &ViewEditing::OnGridScroll);
    // The hints follow the pointer over the grid's cells and the view's own face, not only across
    // widget borders.
    grid.viewport()->setMouseTracking(true);
    view_->setMouseTracking(true);
    new WidgetTreeFilter(view_, this);
}

void ViewEditing::ResetEditors() {
    editors_->FreqEdit()->clear();
    if (Grid().OpenedEditor() != editors_->NameEdit()) {
        Grid().CloseEditor();
    }
}

bool ViewEditing::OnCommand(int id) {
    if (id != Cmd::EditData) {
        return false;
    }
    OnEditData();
    return true;
}

bool ViewEditing::OnUpdateCommand(CCmdUI& ui) {
    if (ui.Id() != Cmd::EditData) {
        return false;
    }
    ui.Enable(true);
    return true;
}

// The answer follows the current column, so a caller that is about to move the cell has to fetch
// the editor first.
QWidget* ViewEditing::EditorForColumn() const {
    return editors_->ForColumn(Grid().Col());
}

void ViewEditing::ShowEditorAtCell(EditorOpener opener, QChar typedChar) {
    // Editing a cell ends a selection of whole rows.
    Grid().ClearRowSelection();
    QWidget* editor = EditorForColumn();
    const int col = Grid().Col();
    const QString cellText = Grid().Text();
    const bool typed = opener == EditorOpener::TypedCharacter;
    if (typed && IsFrequencyColumn(col) && !IsDigit(typedChar)) {
        ShowMessageBox(kInputNumberMessage);
    }
    // The delegate loads it from the cell: a list opens on the cell's entry, also after Escape
    // dropped what was chosen in it.
    Grid().OpenEditor();
    if (editor != editors_->FreqEdit() && editor != editors_->NameEdit()) {
        openedWith_ = editors_->Text(editor);
    }

    if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
        const bool isName = edit == editors_->NameEdit();
        if (!typed || (isName && !NameKeyFilter::IsNameCharacter(typedChar))) {
            // A click, Enter, or a key no name can hold: the cell's text, all selected.
            edit->setText(cellText);
            edit->selectAll();
        } else {
            // The typed character alone, caret after it; a refused non-digit leaves an empty
            // frequency cell's editor empty.
            const bool refused = IsFrequencyColumn(col) && !IsDigit(typedChar);
            const QString seed = isName ? QString(typedChar).toUpper() : QString(typedChar);
            edit->setText(refused && cellText.isEmpty() ? QString() : seed);
            edit->end(false);
        }
    } else if (auto* combo = qobject_cast<QComboBox*>(editor); combo->isEditable()) {
        // The typed character goes straight into the text field; the clipboard stays the user's.
        if (typed) {
            combo->lineEdit()->setText(QString(typedChar));
            combo->lineEdit()->end(false);
        } else {
            combo->lineEdit()->selectAll();
        }
    }
    Grid().viewport()->update();
}

// The cell is read from the grid and not from the coordinates, so this relies on the grid having
// made the clicked cell current. The right button is left to the context menu.
void ViewEditing::OnGridMouseDown(int button, int shift, int x, int y) {
    (void)shift;
    (void)x;
    (void)y;
    if (button == CMSFlexGrid::kRightButton || Grid().Col() == ColumnLabel || Grid().Row() == 0) {
        return;
    }
    UpdateChannelTitle();
    ShowEditorAtCell(EditorOpener::Click);
}

void ViewEditing::OnGridKeyPress(int key) {
    // Keys do not open the lock column, though a click does, since OnGridMouseDown has no such
    // test.
    if (Grid().Col() == ColumnLabel || Grid().Row() == 0 || Grid().Col() == ColumnLock) {
        return;
    }
    if (key == '\r') {
        ShowEditorAtCell(EditorOpener::Enter);
        return;
    }
    // Other control characters open nothing.
    if (key < 0x20 || key == 0x7F) {
        return;
    }
    ShowEditorAtCell(EditorOpener::TypedCharacter, QChar(key));
}

void ViewEditing::OnGridScroll() {
    // The editor would no longer lie over its cell: what was typed is taken as leaving the cell
    // takes it. The name editor stays open where it was.
    if (EditorForColumn() != editors_->NameEdit()) {
        OnLeaveCell();
    }
}

void ViewEditing::UpdateChannelTitle() {
    CMDIFrameWnd* main = MainFrameOf(view_);
    CMDIChildWnd* frame = ChildFrameOf(view_);
    if (main == nullptr || frame == nullptr || main->MDIGetActive() != frame) {
        return;
    }
    main->SetCaption(QString::fromUtf8(kApplicationName));
    const int row = Grid().Row();
    frame->SetCaption(
        row == 1 ? QStringLiteral("Channel Information [Channel-Pr]")
                 : QStringLiteral("Channel Information [Channel-%1]").arg(Grid().CurrentRecord()));
}

void ViewEditing::SayWhatIsNotStored(QWidget* editor, const QString& text) const {
    if (editor == editors_->FreqEdit() || editor == editors_->NameEdit()) {
        return;
    }
    SayIfNotStored(editor, text);
    if (editor == editors_->ToneCombo()) {
        SayIfNoTone(text);
    }
}

void ViewEditing::SayIfNoTone(const QString& text) const {
    const QString typed = text.trimmed();
    if (!typed.isEmpty() && Grid().CurrentChannel().HasFrequency() &&
        tones_.Find(typed.toStdString()) < 0) {
        if (CMDIFrameWnd* main = MainFrameOf(view_)) {
            main->ShowNotice(
                QStringLiteral("No tone %1: %2 stored.")
                    .arg(typed, QString::fromStdString(ChannelRowRules::DefaultTone().Text())));
        }
    }
}

void ViewEditing::ReopenRefused(int row, int col, const QString& text) {
    if (Grid().Row() != row) {
        Grid().SetRow(row);
    }
    if (Grid().Col() != col) {
        Grid().SetCol(col);
    }
    Grid().ScrollToCell(row, col);
    ShowEditorAtCell(EditorOpener::Click);
    editors_->FreqEdit()->setText(text);
    editors_->FreqEdit()->selectAll();
}

void ViewEditing::SayIfNotStored(QWidget* editor, const QString& text) const {
    const QString chosen = editor == editors_->ToneCombo() ? text.trimmed() : text;
    if (chosen.isEmpty() || chosen == openedWith_ || Grid().CurrentChannel().HasFrequency()) {
        return;
    }
    if (CMDIFrameWnd* main = MainFrameOf(view_)) {
        main->ShowNotice(QStringLiteral("No frequency on row %1: the %2 is not stored.")
                             .arg(QString::fromStdString(ChannelRowName(Grid().CurrentRecord())),
                                  QString::fromLatin1(kChannelHeaderTexts[Grid().Col()])));
    }
}

void ViewEditing::OnLeaveCell() {
    const int row = Grid().Row();
    if (editors_ == nullptr || row == 0 || Grid().OpenedEditor() == nullptr) {
        return;
    }
    const bool taken = Grid().CommitEditor(CellCommit::Leave);
    Grid().CloseEditor();
    if (!taken) {
        document_.NoteEditRefused();
        // The grid may be on its way to another cell: the editor comes back once it is there.
        const int col = Grid().Col();
        const QString text = editors_->FreqEdit()->text();
        QTimer::singleShot(0, this, [this, row, col, text] { ReopenRefused(row, col, text); });
    }
}

bool ViewEditing::CommitOnEnter() {
    const bool taken = Grid().CommitEditor(CellCommit::Enter);
    if (!taken) {
        // The refused text stays in its editor, selected for retyping.
        editors_->FreqEdit()->selectAll();
        editors_->FreqEdit()->setFocus();
    }
    return taken;
}

// Ends on the RX cell of grid row 1, the first row below the header, with the grid focused and no
// editor opened.
void ViewEditing::OnEditData() {
    ShowMessageBox(kEditDataMessage);
    Grid().SetCol(ColumnRx);
    Grid().SetRow(1);
    Grid().setFocus();
}

// Enter commits the open editor and opens the next one: RX, TX, the two tones, the power, then
// the next row's RX; the lock and name editors also go on to the next row's RX. With no editor
// open it moves one cell to the right.
bool ViewEditing::TranslateEnter(QWidget* focus) {
    if (focus == &Grid()) {
        SendKey(&Grid(), Grid().Col() == ColumnLock ? Qt::Key_Tab : Qt::Key_Right);
        return true;
    }
    if (focus == editors_->FreqEdit()) {
        if (!CommitOnEnter()) {
            return true;
        }
        Grid().CloseEditor();
        Grid().SetCol(Grid().Col() + 1);
        ShowEditorAtCell(EditorOpener::Enter);
        return true;
    }
    if (focus == editors_->PowerCombo() || focus == editors_->LockCombo() ||
        focus == editors_->NameEdit()) {
        CommitOnEnter();
        Grid().CloseEditor();
        if (Grid().Row() + 1 < Grid().Rows()) {
            Grid().SetRow(Grid().Row() + 1);
            Grid().SetCol(ColumnRx);
            ShowEditorAtCell(EditorOpener::Enter);
        } else {
            SendKey(&Grid(), Qt::Key_Tab);
        }
        return true;
    }
    QComboBox* tone = editors_->ToneCombo();
    if (tone->isHidden()) {
        SendKey(focus, Qt::Key_Tab);
        return true;
    }
    CommitOnEnter();
    Grid().CloseEditor();
    Grid().SetCol(Grid().Col() + 1);
    ShowEditorAtCell(EditorOpener::Enter);
    return true;
}

QString ViewEditing::HintFor(const QObject* target) const {
    if (editors_->IsCombo(target)) {
        return kComboHint;
    }
    // The editors sit inside the grid's viewport and would pass the first test, so they have to be
    // excluded to get the general hint.
    if (IsInside(&Grid(), target) && !editors_->Contains(target)) {
        return kGridHint;
    }
    return kHelpHint;
}

bool ViewEditing::PreTranslateMessage(QObject* target, QEvent* event) {
    UpdateChannelTitle();
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (CMDIFrameWnd* main = MainFrameOf(view_)) {
                main->SetHintText(HintFor(target));
            }
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
    }
    QWidget* focus = QApplication::focusWidget();
    if (target != focus) {
        return false;  // the same key passing up to a parent
    }
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Escape && editors_->Contains(focus)) {
        // Closing drops what was typed: the next opening loads the cell again.
        Grid().CloseEditor();
        return true;
    }
    if (focus == editors_->NameEdit()) {
        if (IsEnter(key)) {
            return TranslateEnter(focus);
        }
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
            OnLeaveCell();
            return true;
        }
        return !NameKeyFilter::Accepts(key);
    }
    return IsEnter(key) && TranslateEnter(focus);
}

// The filter receives objects of any kind, so the widget test must come before the cast to
// QWidget. An event that fails one of the tests takes the default path and is not touched.
bool ViewEditing::eventFilter(QObject* watched, QEvent* event) {
    // Input to a table under transfer is the transfer's to refuse; popups are windows of their own.
    if (editors_ != nullptr && watched->isWidgetType() && IsInside(view_, watched) &&
        static_cast<QWidget*>(watched)->window() == view_->window() && !transferRunning_()) {
        return PreTranslateMessage(watched, event);
    }
    return QObject::eventFilter(watched, event);
}
