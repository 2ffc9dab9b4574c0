/*
 * Presents a QTableWidget as a grid whose row 0 and column 0 are fixed label cells. The labels
 * live in the Qt headers, so grid cell (r, c) is table item (r - 1, c - 1), and the accessors do
 * that shift; the corner has no item, so its text is a member painted through an event filter.
 * Moves of the current cell pass through the custom selection model, which raises LeaveCell and
 * EnterCell unless cellEventsBlocked_ is set. Typed characters, mouse presses and scrolling go out
 * as signals for the owner to act on.
 */
#include "table/CMSFlexGrid.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

// Raises LeaveCell and EnterCell around every change of the current cell, whoever makes it.
class CMSFlexGrid::CellSelectionModel : public QItemSelectionModel {
public:
    CellSelectionModel(QAbstractItemModel* model, CMSFlexGrid* grid)
        : QItemSelectionModel(model, grid), grid_(grid) {}

    // LeaveCell goes out while the old cell is still current, so a slot that reads Row(), Col() or
    // Text() gets the cell being left. EnterCell follows once the new cell is current. Swapping
    // the order would make an edit land in the wrong cell.
    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override {
        // With no valid cell on one side there is nothing to leave or enter, and a press on the
        // current cell is no move. The base call still runs in these cases, so the selection
        // command takes effect.
        if (grid_->cellEventsBlocked_ || !index.isValid() || !currentIndex().isValid() ||
            index == currentIndex()) {
            QItemSelectionModel::setCurrentIndex(index, command);
            return;
        }
        emit grid_->LeaveCell();
        QItemSelectionModel::setCurrentIndex(index, command);
        emit grid_->EnterCell();
    }

private:
    CMSFlexGrid* grid_;
};

// One body row and one column fewer than kColumnCount, because the headers supply the label row
// and column: Rows() starts at 2.
CMSFlexGrid::CMSFlexGrid(QWidget* parent) : QTableWidget(1, kColumnCount - 1, parent) {
    // Installed before the first setCurrentCell; the grid is its parent and deletes it.
    setSelectionModel(new CellSelectionModel(model(), this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab moves the focus to the next widget instead of moving the current cell.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->setSectionsClickable(false);
        header->setHighlightSections(false);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    // Every column, the label column included, starts at the header's default section size.
    verticalHeader()->setFixedWidth(horizontalHeader()->defaultSectionSize());
    // Rows as tight as a line of the grid's font allows, like the fixed-row grids users know.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // SetTextMatrix writes to header items without testing for null, so each section needs its
    // item from the start; SetRows does the same for rows it adds.
    for (int c = 0; c < columnCount(); ++c) {
        setHorizontalHeaderItem(c, new QTableWidgetItem);
    }
    setVerticalHeaderItem(0, new QTableWidgetItem);
    alignments_.fill(Qt::AlignLeft | Qt::AlignVCenter);

    // QTableView offers no accessor for its corner button, so it is looked up by type. Where none
    // is found, the corner text is stored but not painted.
    corner_ = findChild<QAbstractButton*>();
    if (corner_ != nullptr) {
        corner_->installEventFilter(this);
    }
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit Scroll(); });

    // From here on Row() and Col() both answer 1 until the current cell moves.
    cellEventsBlocked_ = true;
    setCurrentCell(0, 0);
    cellEventsBlocked_ = false;
}

QString CMSFlexGrid::Text() const {
    return TextMatrix(Row(), Col());
}

void CMSFlexGrid::SetText(const QString& text) {
    SetTextMatrix(Row(), Col(), text);
}

int CMSFlexGrid::Rows() const {
    return rowCount() + 1;
}

// `rows` counts the label row: 30 gives 29 body rows, and 1 or less leaves just the labels.
void CMSFlexGrid::SetRows(int rows) {
    const int oldCount = rowCount();
    const int newCount = std::max(rows, 1) - 1;
    if (newCount == oldCount) {
        return;
    }
    // Removing the current row makes Qt choose another current cell. The block keeps that, and the
    // setCurrentCell below, from raising cell events.
    cellEventsBlocked_ = true;
    setRowCount(newCount);
    for (int r = oldCount; r < newCount; ++r) {
        setVerticalHeaderItem(r, new QTableWidgetItem);
    }
    // A grid that had been emptied has no current cell, so growing it again starts at the first
    // one.
    if (newCount > 0 && !currentIndex().isValid()) {
        setCurrentCell(0, 0);
    }
    cellEventsBlocked_ = false;
}

// 0 means that there is no current cell; SetRow refuses 0, so it is never a position.
int CMSFlexGrid::Row() const {
    return currentIndex().isValid() ? currentRow() + 1 : 0;
}

// Keeps the column, or takes the first when no cell is current. Rows outside 1 to Rows() - 1 are
// ignored, and a real move raises the cell events.
void CMSFlexGrid::SetRow(int row) {
    if (row >= 1 && row < Rows()) {
        setCurrentCell(row - 1, std::max(currentColumn(), 0));
    }
}

int CMSFlexGrid::Col() const {
    return currentIndex().isValid() ? currentColumn() + 1 : 0;
}

void CMSFlexGrid::SetCol(int col) {
    if (col >= 1 && col < kColumnCount && rowCount() > 0) {
        setCurrentCell(std::max(currentRow(), 0), col - 1);
    }
}

// The end of the selected range opposite the current column. With table columns 2 to 5 selected,
// the answer is 6 when column 2 is current and 3 when column 5 is. For a single cell it equals
// Col().
int CMSFlexGrid::ColSel() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) {
        return Col();
    }
    const QTableWidgetSelectionRange& range = ranges.first();
    return (range.leftColumn() == currentColumn() ? range.rightColumn() : range.leftColumn()) + 1;
}

// Freezes only the cells; the headers are separate widgets and go on painting.
void CMSFlexGrid::SetRedraw(bool on) {
    viewport()->setUpdatesEnabled(on);
    if (on) {
        viewport()->update();
    }
}

// In viewport coordinates, so the result shifts as the grid scrolls and is empty without a current
// cell.
QRect CMSFlexGrid::CellRect() const {
    // The whole section, grid line included, as the sizes of ColWidth and RowHeight say.
    const int row = currentRow();
    const int col = currentColumn();
    if (row < 0 || col < 0) {
        return {};
    }
    return QRect(columnViewportPosition(col), rowViewportPosition(row), columnWidth(col),
                 rowHeight(row));
}

// `col` is not checked here and must lie in 0 to kColumnCount - 1.
Qt::Alignment CMSFlexGrid::AlignmentOf(int col) const {
    return alignments_[static_cast<std::size_t>(col)];
}

// The code packs two choices of three: the quotient by 3 is horizontal, the remainder vertical. 1
// is left and centred vertically, the starting value; 7 gives 7 / 3 = 2, right, and 7 % 3 = 1,
// centred.
void CMSFlexGrid::SetColAlignment(int col, int alignment) {
    if (col < 0 || col >= kColumnCount || alignment < 0 || alignment > 8) {
        return;
    }
    static constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter,
                                                    Qt::AlignRight};
    static constexpr Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    const Qt::Alignment value = kHorizontal[alignment / 3] | kVertical[alignment % 3];
    alignments_[static_cast<std::size_t>(col)] = value;
    if (col == 0) {
        verticalHeader()->setDefaultAlignment(value);
        return;
    }
    // Cells without an item yet pick up the stored alignment when SetTextMatrix creates them. The
    // column's header label keeps its own.
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* cell = item(r, col - 1)) {
            cell->setTextAlignment(value);
        }
    }
}

int CMSFlexGrid::ColWidth(int col) const {
    if (col == 0) {
        return verticalHeader()->width();
    }
    return col < kColumnCount ? columnWidth(col - 1) : 0;
}

void CMSFlexGrid::SetColWidth(int col, int width) {
    if (col == 0) {
        verticalHeader()->setFixedWidth(width);
    } else if (col < kColumnCount) {
        setColumnWidth(col - 1, width);
    }
}

// A row past the end answers the height a new row would get.
int CMSFlexGrid::RowHeight(int row) const {
    if (row == 0) {
        return horizontalHeader()->height();
    }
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
    if (row < 0 || row >= Rows() || col < 0 || col >= kColumnCount) {
        return {};
    }
    if (row == 0 && col == 0) {
        return cornerText_;
    }
    // A body cell that was never written has no item and reads as empty text.
    const QTableWidgetItem* cell = row == 0   ? horizontalHeaderItem(col - 1)
                                   : col == 0 ? verticalHeaderItem(row - 1)
                                              : item(row - 1, col - 1);
    return cell != nullptr ? cell->text() : QString();
}

void CMSFlexGrid::SetTextMatrix(int row, int col, const QString& text) {
    if (row < 0 || row >= Rows() || col < 0 || col >= kColumnCount) {
        return;
    }
    if (row == 0 && col == 0) {
        cornerText_ = text;
        if (corner_ != nullptr) {
            corner_->update();
        }
        return;
    }
    if (row == 0) {
        horizontalHeaderItem(col - 1)->setText(text);
    } else if (col == 0) {
        verticalHeaderItem(row - 1)->setText(text);
    } else if (QTableWidgetItem* cell = item(row - 1, col - 1)) {
        cell->setText(text);
    } else {
        // Items are created on first write, and setItem hands their ownership to the table.
        auto* created = new QTableWidgetItem(text);
        created->setTextAlignment(AlignmentOf(col));
        setItem(row - 1, col - 1, created);
    }
}

// Returning true keeps the button from painting itself over the corner text.
bool CMSFlexGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == corner_ && event->type() == QEvent::Paint) {
        PaintCorner(corner_);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void CMSFlexGrid::PaintCorner(QAbstractButton* corner) const {
    QStyleOptionHeader option;
    option.initFrom(corner);
    // The corner is a fixed cell like the others, not a disabled button.
    option.state |= QStyle::State_Enabled;
    option.palette = horizontalHeader()->palette();
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = corner->rect();
    option.text = cornerText_;
    option.textAlignment = AlignmentOf(0);
    option.position = QStyleOptionHeader::OnlyOneSection;
    QPainter painter(corner);
    corner->style()->drawControl(QStyle::CE_Header, &option, &painter, corner);
}

// Keys without text, such as the arrows, keep Qt's navigation. Keys with text, Enter and Escape
// among them, stop here and reach the owner only as KeyPress with the first UTF-16 unit, 65 for
// "A".
void CMSFlexGrid::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.isEmpty()) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // Characters are the view's; the grid's own type-ahead search would move the current cell.
    if (hasFocus()) {
        int key = typed.at(0).unicode();
        emit KeyPress(key);
    }
    event->accept();
}

// The base class runs first, so the pressed cell is already current, and its cell events raised,
// when MouseDown goes out.
void CMSFlexGrid::mousePressEvent(QMouseEvent* event) {
    QTableWidget::mousePressEvent(event);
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
    // A bit mask: Shift and Alt together give 1 + 4 = 5.
    const int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) |
                      (modifiers & Qt::ControlModifier ? 2 : 0) |
                      (modifiers & Qt::AltModifier ? 4 : 0);
    const QPoint at = event->position().toPoint();
    emit MouseDown(button, shift, at.x(), at.y());
}
