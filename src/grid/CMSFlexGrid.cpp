/*
 * Puts a grid that counts its header row and label column on top of a QTableView: grid cell (r, c)
 * is model index (r - 1, c - 1), while row 0 and column 0 go to the headers and the corner button.
 * Moves made through setCurrentIndex pass the grid's own selection model, which raises the cell
 * events unless cellEventsBlocked_ is set. Whole-row selection first moves the current cell
 * without touching the selection, then selects from rowAnchor_. Editing uses the view's persistent
 * editors: editedIndex_ remembers the one cell being edited, and CommitEditor and CloseEditor are
 * separate steps that the caller puts in order.
 */
#include "grid/CMSFlexGrid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

#include "document/ChannelTable.h"
#include "grid/CellEditorDelegate.h"

// Raises LeaveCell and EnterCell around every change of the current cell, whoever makes it.
class CMSFlexGrid::CellSelectionModel : public QItemSelectionModel {
public:
    CellSelectionModel(QAbstractItemModel* model, CMSFlexGrid* grid)
        : QItemSelectionModel(model, grid), grid_(grid) {}

    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override {
        // Gaining a first current cell or losing the last one raises no events, since one side of
        // the move would have no cell. Choosing the same cell again raises none either, but is
        // still passed on because its command may change the selection.
        if (grid_->cellEventsBlocked_ || !index.isValid() || !currentIndex().isValid() ||
            index == currentIndex()) {
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        // Handlers run before the base call, so Row, Col and Text still describe the cell being
        // left, and an open editor can be committed into it.
        emit grid_->LeaveCell();
        QItemSelectionModel::setCurrentIndex(index, command);
        emit grid_->EnterCell();
    }

private:
    CMSFlexGrid* grid_;
};

// The label column: a label shows as chosen only while its whole row is selected, not for the
// current cell's row.
class CMSFlexGrid::RowLabels : public QHeaderView {
public:
    explicit RowLabels(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // The base class also marks a label when the selection merely touches its row, as a single
        // selected cell does; those states are taken off again.
        if (selectionModel() != nullptr && !selectionModel()->isRowSelected(logicalIndex)) {
            option->state &= ~(QStyle::State_On | QStyle::State_Sunken);
        }
    }
};

CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QTableView(parent), table_(new ChannelTable(0, this)) {
    setVerticalHeader(new RowLabels(this));
    // One data row to start with, so Rows() is 2 and there is a cell to make current.
    table_->SetRowCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        // Both headers start out inert with fixed sections; the label column gets its clicks and
        // highlighting back below.
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    // The labels select rows, and show which are selected.
    QHeaderView* labels = verticalHeader();
    labels->setSectionsClickable(true);
    labels->setHighlightSections(true);
    labels->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(labels, &QHeaderView::sectionPressed, this, &CMSFlexGrid::OnLabelPressed);
    connect(labels, &QHeaderView::sectionEntered, this, &CMSFlexGrid::OnLabelEntered);
    connect(labels, &QHeaderView::customContextMenuRequested, this,
            &CMSFlexGrid::OnLabelContextMenu);
    // Every column, the label column included, starts at the header's default section size.
    verticalHeader()->setFixedWidth(horizontalHeader()->defaultSectionSize());
    // Rows as tight as a line of the grid's font allows, like the fixed-row grids users know.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);

    // QTableView has no accessor for its corner button, so it is looked up as the first button
    // among the children. No editor has been added at this point that could bring a button of its
    // own.
    corner_ = findChild<QAbstractButton*>();
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });

    // Although table_ is already set, the view has no model yet, so this call does not return
    // early and installs the selection model and the connections.
    SetTable(table_);
}

void CMSFlexGrid::SetTable(ChannelTable* table) {
    // Setting the same table again must not go on: it would throw away the current cell and the
    // selection.
    if (model() == table) {
        return;
    }
    disconnect(table_, nullptr, this, nullptr);
    // setModel does not delete the selection model it replaces, so the old one is remembered here
    // and deleted below. On the first call there is none, and deleting nullptr does nothing.
    QItemSelectionModel* old = selectionModel();
    setModel(table);
    table_ = table;
    // setModel made a plain selection model; cell events need ours.
    QItemSelectionModel* plain = selectionModel();
    // Replace first, delete afterwards: until this call the view and its headers still refer to
    // the plain selection model.
    setSelectionModel(new CellSelectionModel(table, this));
    delete plain;
    delete old;
    for (const auto signal :
         {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        // Connected after setModel, because slots run in the order of their connection: the view
        // has taken in the new row count before KeepCurrentCell chooses a cell.
        connect(table, signal, this, &CMSFlexGrid::KeepCurrentCell);
    }
    KeepCurrentCell();
}

void CMSFlexGrid::KeepCurrentCell() {
    if (table_->rowCount() > 0 && !currentIndex().isValid()) {
        // Without the flag this would be silent only while there is no current cell to leave; the
        // flag keeps it silent in any case.
        cellEventsBlocked_ = true;
        setCurrentIndex(table_->index(0, 0));
        cellEventsBlocked_ = false;
    }
}

QString CMSFlexGrid::Text() const {
    return TextMatrix(Row(), Col());
}

void CMSFlexGrid::SetText(const QString& text) {
    SetTextMatrix(Row(), Col(), text);
}

const Channel& CMSFlexGrid::CurrentChannel() const {
    // Needs a current cell: CurrentRecord is -1 without one, which is no index into the cells.
    return table_->Cells()[static_cast<std::size_t>(CurrentRecord())];
}

int CMSFlexGrid::CurrentRecord() const {
    return currentIndex().row();
}

int CMSFlexGrid::Rows() const {
    return table_->rowCount() + 1;
}

void CMSFlexGrid::SetRows(int rows) {
    cellEventsBlocked_ = true;
    // The header row is counted, so SetRows(5) gives the table 4 records, while SetRows(1),
    // SetRows(0) and negative values all leave it with none.
    table_->SetRowCount(std::max(rows, 1) - 1);
    cellEventsBlocked_ = false;
}

int CMSFlexGrid::Row() const {
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

void CMSFlexGrid::SetRow(int row) {
    // Row 0 and rows past the end are ignored, not clamped. The column is kept, or becomes the
    // first one when no cell is current.
    if (row >= 1 && row < Rows()) {
        setCurrentIndex(table_->index(row - 1, std::max(currentIndex().column(), 0)));
    }
}

int CMSFlexGrid::Col() const {
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}

void CMSFlexGrid::SetCol(int col) {
    if (col >= 1 && col < kColumnCount && table_->rowCount() > 0) {
        setCurrentIndex(table_->index(std::max(currentIndex().row(), 0), col - 1));
    }
}

int CMSFlexGrid::ColSel() const {
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        return Col();
    }
    // The current cell sits at one end of the range and the other end is wanted. With model column
    // 2 current, a range from 2 to 4 gives 4 + 1 = 5, and a range from 0 to 2 gives 0 + 1 = 1.
    const QItemSelectionRange& range = selection.first();
    return (range.left() == currentIndex().column() ? range.right() : range.left()) + 1;
}

QList<int> CMSFlexGrid::SelectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        rows.append(index.row() + 1);
    }
    // The selection model lists rows by its ranges, in the order they were selected, and callers
    // are promised ascending rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CMSFlexGrid::SelectRows(int first, int last) {
    SelectRowRange(first, last, false);
}

void CMSFlexGrid::ClearRowSelection() {
    // A selection of a single cell is no row selection and stays. The anchor is forgotten in both
    // cases, so the next Shift+click starts from the current row.
    if (!selectionModel()->selectedRows().isEmpty()) {
        selectionModel()->clearSelection();
    }
    rowAnchor_ = 0;
}

void CMSFlexGrid::SelectRowRange(int first, int last, bool add) {
    first = std::clamp(first, 1, Rows() - 1);
    last = std::clamp(last, 1, Rows() - 1);
    // The anchor may lie below the row clicked: 6 and 3 become rows 3 to 6.
    if (first > last) {
        std::swap(first, last);
    }
    // kColumnCount includes the label column, so the last model column is 8 - 2 = 6. The range
    // must reach it, since a row counts as selected only when all its cells are.
    const QItemSelection rows(table_->index(first - 1, 0),
                              table_->index(last - 1, kColumnCount - 2));
    // Written straight to the selection model, because the view's single selection mode limits
    // only what its own mouse and key handling selects.
    selectionModel()->select(
        rows, add ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect);
}

void CMSFlexGrid::MoveCurrentRowTo(int row) {
    const int col = std::max(currentIndex().column(), 0);
    // NoUpdate is why this does not use the view's setCurrentIndex, which would select the new
    // cell and so end the row selection.
    selectionModel()->setCurrentIndex(table_->index(row - 1, col), QItemSelectionModel::NoUpdate);
}

void CMSFlexGrid::OnLabelPressed(int section) {
    const int row = section + 1;
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    // The old cell is left first, so an open editor is taken before the selection changes.
    const int anchor = rowAnchor_ > 0 ? rowAnchor_ : Row();
    // Has to come after the anchor is worked out, because Row() changes here. With no anchor and
    // row 3 current, Shift and a press on label 6 select rows 3 to 6.
    MoveCurrentRowTo(row);
    if (modifiers & Qt::ShiftModifier) {
        SelectRowRange(anchor, row, modifiers & Qt::ControlModifier);
        // The anchor stays where it was, so a further Shift+click pivots on it: after 3 to 6, a
        // press on label 1 selects 1 to 3.
        rowAnchor_ = anchor;
    } else if (modifiers & Qt::ControlModifier) {
        const QItemSelection one(table_->index(section, 0),
                                 table_->index(section, kColumnCount - 2));
        // The move above left the selection alone, so isRowSelected still tells the state before
        // the click, and the click toggles it.
        selectionModel()->select(one, selectionModel()->isRowSelected(section)
                                          ? QItemSelectionModel::Deselect
                                          : QItemSelectionModel::Select);
        rowAnchor_ = row;
    } else {
        SelectRowRange(row, row, false);
        rowAnchor_ = row;
    }
}

void CMSFlexGrid::OnLabelEntered(int section) {
    // A drag over the labels with the left button down.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton) || rowAnchor_ == 0) {
        return;
    }
    MoveCurrentRowTo(section + 1);
    // Selected anew from the anchor each time, so dragging back shrinks the range: from anchor 2,
    // going to 5 and back to 3 leaves rows 2 to 3.
    SelectRowRange(rowAnchor_, section + 1, false);
}

void CMSFlexGrid::OnLabelContextMenu(const QPoint& pos) {
    const int section = verticalHeader()->logicalIndexAt(pos);
    // Below the last label the section is -1; the menu is still asked for there, with the
    // selection unchanged.
    if (section >= 0 && !selectionModel()->isRowSelected(section)) {
        MoveCurrentRowTo(section + 1);
        SelectRowRange(section + 1, section + 1, false);
        rowAnchor_ = section + 1;
    }
    emit ContextMenu(verticalHeader()->viewport()->mapToGlobal(pos));
}

void CMSFlexGrid::ExtendRowSelection(int step) {
    const int row = Row() + step;
    if (Row() == 0 || row < 1 || row >= Rows()) {
        return;
    }
    // An anchor may be left over from a row selection that a click on a cell has ended, so it
    // counts only while rows are selected. With a stale anchor 2 and row 5 current, Shift+Down
    // selects 5 to 6.
    const int anchor = rowAnchor_ > 0 && !SelectedRows().isEmpty() ? rowAnchor_ : Row();
    MoveCurrentRowTo(row);
    SelectRowRange(anchor, row, false);
    rowAnchor_ = anchor;
}

void CMSFlexGrid::SetRedraw(bool on) {
    // Holds back the viewport and the editors inside it; the headers are separate widgets and go
    // on painting.
    viewport()->setUpdatesEnabled(on);
    if (on) {
        viewport()->update();
    }
}

QRect CMSFlexGrid::CellRect() const {
    return CellRect(currentIndex());
}

QRect CMSFlexGrid::CellRect(const QModelIndex& index) const {
    // The whole section, grid line included, as the sizes of ColWidth and RowHeight say.
    const int row = index.row();
    const int col = index.column();
    if (row < 0 || col < 0) {
        return {};
    }
    return QRect(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col),
                 rowHeight(row));
}

void CMSFlexGrid::ScrollToCell(int row, int col) {
    scrollTo(table_->index(row - 1, col - 1));
}

QWidget* CMSFlexGrid::OpenEditor() {
    // Closing hides the old editor, and the delegate loads text only into a hidden one. Opening
    // the same cell again therefore starts from the cell's text, not from what was typed before.
    CloseEditor();
    // Persistent, so that the view neither commits nor closes it when the current cell moves:
    // LeaveCell's handler does that.
    openPersistentEditor(currentIndex());
    // Kept as a persistent index, so it follows its cell when rows are inserted or removed above
    // it.
    editedIndex_ = currentIndex();
    QWidget* editor = indexWidget(editedIndex_);
    if (editor != nullptr) {
        editor->setFocus();
    }
    return editor;
}

QWidget* CMSFlexGrid::OpenedEditor() const {
    QWidget* editor = indexWidget(editedIndex_);
    // isHidden rather than !isVisible: an editor inside a window that is itself hidden still
    // counts as open.
    return editor != nullptr && !editor->isHidden() ? editor : nullptr;
}

bool CMSFlexGrid::CommitEditor(CellCommit how) {
    QWidget* editor = OpenedEditor();
    auto* delegate = qobject_cast<CellEditorDelegate*>(itemDelegateForIndex(editedIndex_));
    if (editor == nullptr || delegate == nullptr) {
        return true;
    }
    // Commits to the cell that was opened, whichever is current by now. The editor stays open
    // whether the text is taken or refused; closing it is the caller's step.
    return delegate->Commit(editor, editedIndex_, how);
}

void CMSFlexGrid::CloseEditor() {
    const QPersistentModelIndex index = editedIndex_;
    // Cleared before the focus moves and the editor closes, so that a call arriving in between
    // finds no open editor. The local copy still names the cell to close.
    editedIndex_ = QPersistentModelIndex();
    QWidget* editor = indexWidget(index);
    if (editor == nullptr) {
        return;
    }
    // Hiding the focused editor would make the view pick a new current cell.
    if (editor->isAncestorOf(QApplication::focusWidget()) ||
        editor == QApplication::focusWidget()) {
        setFocus();
    }
    closePersistentEditor(index);
}

void CMSFlexGrid::DropHiddenEditor() {
    if (QWidget* editor = indexWidget(editedIndex_); editor != nullptr && editor->isHidden()) {
        CloseEditor();
    }
}

bool CMSFlexGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    (void)index;
    (void)trigger;
    (void)event;
    // OpenEditor is unaffected, because openPersistentEditor does not go through edit.
    return false;
}

void CMSFlexGrid::updateEditorGeometries() {
    // Has to run first: the base call shows registered editors again while it places them.
    DropHiddenEditor();
    QTableView::updateEditorGeometries();
}

Qt::Alignment CMSFlexGrid::AlignmentOf(int col) const {
    if (col == 0) {
        return labelAlignment_;
    }
    return table_->ColumnAlignment(col - 1);
}

void CMSFlexGrid::SetColAlignment(int col, int alignment) {
    if (col < 0 || col >= kColumnCount || alignment < 0 || alignment > 8) {
        return;
    }
    static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                    Qt::AlignRight};
    static constexpr Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The quotient picks the column part, the remainder the row part: 4 gives 1 and 1, centred
    // both ways; 7 gives 2 and 1, right and vertically centred.
    const Qt::Alignment value = kHorizontal[alignment / 3] | kVertical[alignment % 3];
    if (col == 0) {
        labelAlignment_ = value;
        verticalHeader()->setDefaultAlignment(value);
        return;
    }
    // The cells' alignment lives with their texts, as every grid on the table shows them.
    table_->SetColumnAlignment(col - 1, value);
}

int CMSFlexGrid::ColWidth(int col) const {
    if (col == 0) {
        return verticalHeader()->width();
    }
    // Columns past the last one have no width, so sums over too many columns stay right.
    return col < kColumnCount ? columnWidth(col - 1) : 0;
}

void CMSFlexGrid::SetColWidth(int col, int width) {
    if (col == 0) {
        verticalHeader()->setFixedWidth(width);
    } else if (col < kColumnCount) {
        setColumnWidth(col - 1, width);
    }
}

int CMSFlexGrid::RowHeight(int row) const {
    if (row == 0) {
        return horizontalHeader()->height();
    }
    // A row that does not exist yet answers with the height it would get when added.
    return row < Rows() ? rowHeight(row - 1) : verticalHeader()->defaultSectionSize();
}

void CMSFlexGrid::SetRowHeight(int row, int height) {
    if (row == 0) {
        horizontalHeader()->setFixedHeight(height);
    } else if (row < Rows()) {
        setRowHeight(row - 1, height);
    }
}

QString CMSFlexGrid::TextMatrix(int row, int col) const {
    // Data rows end at Rows() - 1, so row == Rows() is already outside, and col 8 likewise.
    if (row < 0 || row >= Rows() || col < 0 || col >= kColumnCount) {
        return {};
    }
    if (row == 0 && col == 0) {
        return cornerText_;
    }
    if (row == 0) {
        return table_->headerData(col - 1, Qt::Horizontal).toString();
    }
    if (col == 0) {
        return table_->headerData(row - 1, Qt::Vertical).toString();
    }
    return table_->data(table_->index(row - 1, col - 1)).toString();
}

void CMSFlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= kColumnCount) {
        return;
    }
    if (row == 0 && col == 0) {
        // The corner belongs to neither header, so its text lives in the grid and needs a repaint
        // asked for by hand.
        cornerText_ = text;
        if (corner_ != nullptr) {
            corner_->update();
        }
        return;
    }
    if (row == 0) {
        table_->setHeaderData(col - 1, Qt::Horizontal, text);
    } else if (col == 0) {
        table_->setHeaderData(row - 1, Qt::Vertical, text);
    } else {
        // Written with the default edit role, so the table may refuse the text; the outcome is not
        // reported to the caller.
        table_->setData(table_->index(row - 1, col - 1), text);
    }
}

bool CMSFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        PaintCorner(corner_);
        // Returning true keeps the button from painting itself over the header cell just drawn.
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void CMSFlexGrid::PaintCorner(QAbstractButton* corner) const {
    QStyleOptionHeader option;
    option.initFrom(corner);
    // The corner is a fixed cell like the others, not a disabled button.
    option.state |= QStyle::State_Enabled;
    option.palette = horizontalHeader()->palette();
    // Keeps the corner's colours the same when the window is inactive.
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner->rect();
    option.text = cornerText_;
    option.textAlignment = AlignmentOf(0);
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

void CMSFlexGrid::keyPressEvent(QKeyEvent* event) {
    // Exactly Shift: with Ctrl or Alt held as well, the key goes on to the handling below.
    if (event->modifiers() == Qt::ShiftModifier &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        ExtendRowSelection(event->key() == Qt::Key_Up ? -1 : 1);
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Arrows, Page Up and other keys without a character stay with the view, which moves the
    // current cell.
    if (typed.isEmpty()) {
        QTableView::keyPressEvent(event);
        return;
    }
    // Characters are the view's; the grid's own type-ahead search would move the current cell.
    if (hasFocus()) {
        // Control characters have text too, so Return arrives here as 13. A key that an editor
        // passed up to the grid is swallowed without a signal, as the grid itself has no focus
        // then.
        int key = typed.at(0).unicode();
        emit KeyPress(key);
    }
    event->accept();
}

void CMSFlexGrid::mousePressEvent(QMouseEvent* event) {
    // The base class makes the clicked cell current, with its cell events, so MouseDown handlers
    // already see the new Row and Col.
    QTableView::mousePressEvent(event);
    int button = 0;
    switch (event->button()) {
        case Qt::LeftButton:
            button = kLeftButton;
            break;
        case Qt::RightButton:
            button = kRightButton;
            break;
        case Qt::MiddleButton:
            button = kMiddleButton;
            break;
        default:
            break;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // The bits add up: Shift with Ctrl gives 1 + 2 = 3.
    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) |
                      (modifiers & Qt::ControlModifier ? 2 : 0) |
                      (modifiers & Qt::AltModifier ? 4 : 0);
    const QPoint at = event->position().toPoint();
    emit MouseDown(button, shift, at.x(), at.y());
}

void CMSFlexGrid::contextMenuEvent(QContextMenuEvent* event) {
    // Selects nothing itself: for a mouse click, the press has already been through
    // mousePressEvent and selectionCommand.
    emit ContextMenu(event->globalPos());
    event->accept();
}

QItemSelectionModel::SelectionFlags CMSFlexGrid::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const {
    // The right button inside the row selection keeps it for the context menu.
    const bool rightButton = event != nullptr &&
                             (event->type() == QEvent::MouseButtonPress ||
                              event->type() == QEvent::MouseButtonRelease) &&
                             static_cast<const QMouseEvent*>(event)->button() == Qt::RightButton;
    // Only the selection is spared; the clicked cell still becomes current. Outside the selected
    // rows the right button selects as usual.
    if (rightButton && index.isValid() && selectionModel()->isRowSelected(index.row())) {
        return QItemSelectionModel::NoUpdate;
    }
    return QTableView::selectionCommand(index, event);
}
