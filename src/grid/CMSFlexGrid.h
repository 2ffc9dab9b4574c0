#pragma once

#include <QPersistentModelIndex>
#include <QString>
#include <QTableView>
#include <array>

#include "image/Channel.h"

class ChannelTable;
class QAbstractButton;
enum class CellCommit;

// The channel table's grid: 8 columns, a fixed header row 0 and a fixed label column 0, sizes and
// positions in pixels. Row 0 is the horizontal header and column 0 the vertical one, so they stay
// in view and are never current; Row and Col count from 1 for the data cells. The rows live in a
// ChannelTable: the grid's own until SetTable gives it one that other grids show too. Setting a
// data cell's text (SetText, SetTextMatrix) is a user's edit of it, as the table's setData takes
// one.
//
// Events: assigning Row or Col (or any move of the current cell by keys or clicks) raises
// LeaveCell while the old cell is still current, then EnterCell with the new one current, both
// before the change returns. A click makes its cell current before MouseDown. KeyPress carries
// each character typed while the grid itself has the focus. Scroll follows every move of the
// visible part. The grid's own editing is off.
//
// Whole rows are selected by clicks on their labels (Shift+click extends the selection from the
// row clicked last, Ctrl+click adds or removes one row, a drag over the labels selects the rows
// passed) and by Shift+Up and Shift+Down from the current row. A click on a cell or a move of the
// current cell by the keys ends the row selection. A right click on a cell or a label asks for
// the context menu (ContextMenu); inside the row selection it keeps it, on a label outside it
// selects that row.
//
// In-place editing goes through the view's editor contract with a CellEditorDelegate: at most one
// editor is open, over the current cell; it is open exactly while it is visible, so one hidden
// by other means counts as closed. The grid opens, commits and closes it only when asked.
class CMSFlexGrid : public QTableView {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 8;
    // ColAlignment codes: column (left, centre, right) × 3 + row (top, centre, bottom).
    static constexpr int kAlignCenterCenter = 4;
    // MouseDown's button codes.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;

    explicit CMSFlexGrid(QWidget* parent = nullptr);

    // Shows `table` (not owned; it outlives the grid) instead of the grid's own texts. The
    // current cell goes to row 1, column 1 without cell events.
    void SetTable(ChannelTable* table);
    ChannelTable& Table() const { return *table_; }

    // Text of the current cell.
    QString Text() const;
    void SetText(const QString& text);
    // The row of the current cell as a value, and its record; only while the grid has data rows.
    const Channel& CurrentChannel() const;
    int CurrentRecord() const;

    // Number of rows, header row included (at least 1).
    int Rows() const;
    // Rows added start empty; rows beyond `rows` are dropped with their text. Raises no cell event.
    void SetRows(int rows);

    // The current cell; 1 to Rows() - 1 and 1 to 7 while the grid has data rows, else 0.
    int Row() const;
    void SetRow(int row);
    int Col() const;
    void SetCol(int col);
    // Column at the far end of the selection.
    int ColSel() const;

    // Off: changes are not painted until it is switched on again.
    void SetRedraw(bool on);

    // The current cell's rectangle in the viewport's coordinates, where the editors live.
    QRect CellRect() const;
    // The rectangle of the cell at `index`, grid line included.
    QRect CellRect(const QModelIndex& index) const;
    // Scrolls until the cell at (row, col) is in view.
    void ScrollToCell(int row, int col);

    // Opens the delegate's editor of the current cell over it, with the focus, loaded from the
    // cell; an editor still open elsewhere is closed first without a commit. Returns it.
    QWidget* OpenEditor();
    // The open editor, or nullptr.
    QWidget* OpenedEditor() const;
    // Takes the open editor's text into its cell through the delegate; false when it was refused
    // and nothing changed. True when no editor is open.
    bool CommitEditor(CellCommit how);
    // Closes the open editor without a commit; the grid keeps the focus it had there.
    void CloseEditor();

    void SetColAlignment(int col, int alignment);
    Qt::Alignment AlignmentOf(int col) const;
    int ColWidth(int col) const;
    void SetColWidth(int col, int width);
    int RowHeight(int row) const;
    void SetRowHeight(int row, int height);

    // The grid rows selected whole, ascending; empty when none is.
    QList<int> SelectedRows() const;
    // Selects rows first to last (grid rows) instead of what was selected.
    void SelectRows(int first, int last);
    void ClearRowSelection();
    // Makes grid row `row` current in the current column, keeping the selection (cell events
    // are raised as for SetRow).
    void MoveCurrentRowTo(int row);

    // Text of any cell, fixed cells included; empty outside the grid.
    QString TextMatrix(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    // The document's record shown on data row `row` and back: row 1 holds record 0.
    static int RecordOfRow(int row) { return row - 1; }
    static int RowOfRecord(int record) { return record + 1; }
    // The grid column of a model index: the label column is the vertical header.
    static int ColOfIndex(const QModelIndex& index) { return index.column() + 1; }

signals:
    void LeaveCell();
    void EnterCell();
    // button kLeftButton, kRightButton or kMiddleButton; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in
    // the viewport.
    void MouseDown(int button, int shift, int x, int y);
    void KeyPress(int& key);
    void Scroll();
    // The right button on a cell or a label, at `globalPos`.
    void ContextMenu(const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The view's own edit triggers (F2, double click, a click on an edited cell) open and focus
    // nothing: editors open only through OpenEditor.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void updateEditorGeometries() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    class CellSelectionModel;
    friend class CellSelectionModel;
    class RowLabels;

    void PaintCorner(QAbstractButton* corner) const;
    // Makes row 1, column 1 current without cell events when the grid has rows but no current
    // cell (after its table gained rows, or lost the current one).
    void KeepCurrentCell();
    void OnLabelPressed(int section);
    void OnLabelEntered(int section);
    void OnLabelContextMenu(const QPoint& pos);
    // Selects rows first to last (grid rows), adding them to what is selected or replacing it.
    void SelectRowRange(int first, int last, bool add);
    // Shift+Up or Shift+Down: the row selection from its anchor to the row one up or down.
    void ExtendRowSelection(int step);
    // Forgets an editor that was hidden without closing, so that the view does not show it again.
    void DropHiddenEditor();

    ChannelTable* table_;
    QString cornerText_;
    QAbstractButton* corner_ = nullptr;
    Qt::Alignment labelAlignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    bool cellEventsBlocked_ = false;
    // Where Shift extends the row selection from: the row chosen last, 0 when none.
    int rowAnchor_ = 0;
    // The cell whose editor is registered with the view, invalid when none is.
    QPersistentModelIndex editedIndex_;
};
