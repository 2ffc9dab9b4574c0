#include <QPointer>

#include "image/ChannelRow.h"
#include "support/ChannelTableFixture.h"

// The grid's editors as the item view's editor contract hands them out: one widget per column,
// reused, laid over the whole cell wherever the view moves it, and left to the window's own keys.
namespace {

const QString kF = QStringLiteral("145.50000");
const QStringList kFullRow = {kF, kF, "D023N", "67.0", "Middle", "UnLock", "AB"};

class CellEditorDelegateTest : public ChannelTableFixture {
protected:
    QModelIndex IndexOf(int row, int col) const { return grid->model()->index(row - 1, col - 1); }
};

TEST_F(CellEditorDelegateTest, EachColumnsOneEditorIsReopenedFromItsCellAndNeverDeleted) {
    SetRowCells(2, kFullRow);
    SetRowCells(3, {"146.00000", "146.00000", "OFF", "OFF", "High", "Lock", "CD"});
    for (const int col : {ColumnRx, ColumnDecodeTone, ColumnPower, ColumnName}) {
        SCOPED_TRACE(col);
        Click(2, col);
        const QPointer<QWidget> editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(grid->indexWidget(IndexOf(2, col)), editor);
        Key(col == ColumnPower ? Qt::Key_Down : Qt::Key_Backspace);
        Key(Qt::Key_Escape);
        ProcessEvents();
        ASSERT_FALSE(editor.isNull());
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_EQ(grid->indexWidget(IndexOf(2, col)), nullptr);

        Click(3, col);
        EXPECT_EQ(OpenEditor(), editor.data());
        EXPECT_EQ(grid->indexWidget(IndexOf(3, col)), editor);
        const QString shown = qobject_cast<QComboBox*>(editor.data()) != nullptr
                                  ? static_cast<QComboBox*>(editor.data())->currentText()
                                  : static_cast<QLineEdit*>(editor.data())->text();
        EXPECT_EQ(shown, Cell(3, col));
        Key(Qt::Key_Escape);
    }
    EXPECT_EQ(RowCells(2), kFullRow);
}

TEST_F(CellEditorDelegateTest, AnOpenEditorFollowsItsWholeCellWhenTheColumnsBeforeItWiden) {
    SetRowCells(2, kFullRow);
    Click(2, ColumnName);
    Type("9");
    ASSERT_EQ(OpenEditor(), Editors().NameEdit());
    const QRect before = CellRect(2, ColumnName);
    grid->SetColWidth(ColumnRx, grid->ColWidth(ColumnRx) + 17);
    ProcessEvents();
    ASSERT_EQ(OpenEditor(), Editors().NameEdit());
    EXPECT_EQ(CellRect(2, ColumnName), before.translated(17, 0));
    // Grid line included, as the cell's width and height give it.
    EXPECT_EQ(Editors().NameEdit()->geometry(), CellRect(2, ColumnName));
    EXPECT_EQ(Editors().NameEdit()->text(), "9");
}

TEST_F(CellEditorDelegateTest, AnOpenEditorKeepsWhatWasTypedWhenItsCellChangesUnderneath) {
    SetRowCells(4, kFullRow);
    Click(4, ColumnName);
    Type("XY");
    // What another window on the document, or a row rule, would do to the cell.
    grid->SetTextMatrix(4, ColumnName, "ZZ");
    EXPECT_EQ(Editors().NameEdit()->text(), "XY");
    Click(9, ColumnRx);
    EXPECT_EQ(Cell(4, ColumnName), "XY");
}

TEST_F(CellEditorDelegateTest, TabTakesTheFocusToTheGridAndLeavesTheEditorOpenAndUncommitted) {
    SetRowCells(2, kFullRow);
    for (const int col : {ColumnRx, ColumnDecodeTone, ColumnPower}) {
        SCOPED_TRACE(col);
        Click(2, col);
        QWidget* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        if (col == ColumnPower) {
            Key(Qt::Key_Down);
        } else {
            Key(Qt::Key_Backspace);
            Type("146");
        }
        Key(Qt::Key_Tab);
        EXPECT_EQ(OpenEditor(), editor);
        EXPECT_EQ(RowCells(2), kFullRow);
        // The view's own edit key does not take the focus back into it either.
        ASSERT_TRUE(grid->hasFocus());
        Key(Qt::Key_F2);
        EXPECT_TRUE(grid->hasFocus());
        // Leaving the cell takes what the editor holds.
        Click(9, ColumnRx);
        EXPECT_NE(RowCells(2), kFullRow);
        SetRowCells(2, kFullRow);
    }
}

TEST_F(CellEditorDelegateTest, AnEditorHiddenWithoutClosingStaysClosedWhenTheViewLaysOut) {
    SetRowCells(2, kFullRow);
    Click(2, ColumnRx);
    ASSERT_EQ(OpenEditor(), Editors().FreqEdit());
    grid->setFocus();
    Editors().FreqEdit()->hide();
    grid->SetColWidth(ColumnRx, grid->ColWidth(ColumnRx) + 5);
    ProcessEvents();
    EXPECT_EQ(OpenEditor(), nullptr);
    Click(3, ColumnTx);
    EXPECT_EQ(OpenEditor(), Editors().FreqEdit());
    EXPECT_EQ(Editors().FreqEdit()->geometry(), CellRect(3, ColumnTx));
    EXPECT_EQ(RowCells(2), kFullRow);
}

}  // namespace
