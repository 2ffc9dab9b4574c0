/*
 * Tests the grid widget alone, with no document or main window around it. The fixture connects the
 * grid's signals to lambdas that append to one shared log, noting the current cell for cell and
 * mouse events, so a test checks the order of events by comparing string lists. Moves made as
 * preparation are followed by clearing the log, which leaves just the step under test in it. Row 0
 * and column 0 are fixed, and the current cell starts at 1,1.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>

#include "grid/CMSFlexGrid.h"
#include "support/GuiAppTest.h"

namespace {

// The grid alone, with every event logged together with the current cell at that moment.
class CMSFlexGridTest : public ::testing::Test {
protected:
    CMSFlexGridTest() {
        grid.resize(600, 300);
        // One fixed row and ten ordinary ones, so the last row is 10.
        grid.SetRows(11);
        connect("Leave", &CMSFlexGrid::LeaveCell);
        connect("Enter", &CMSFlexGrid::EnterCell);
        QObject::connect(&grid, &CMSFlexGrid::MouseDown, [this](int button, int shift, int, int) {
            log << QStringLiteral("MouseDown %1 %2 at %3,%4")
                       .arg(button)
                       .arg(shift)
                       .arg(grid.Row())
                       .arg(grid.Col());
        });
        // The key is passed by reference, so a handler could change it; this one only records it.
        QObject::connect(&grid, &CMSFlexGrid::KeyPress,
                         [this](int& key) { log << QStringLiteral("Key %1").arg(key); });
        grid.show();
        QApplication::processEvents();
    }

    // Takes the signals without arguments. The name is captured as a pointer, so callers must pass
    // text that outlives the connection, such as a literal.
    void connect(const char* name, void (CMSFlexGrid::*signal)()) {
        QObject::connect(&grid, signal, [this, name] {
            log << QStringLiteral("%1 %2,%3")
                       .arg(QLatin1String(name))
                       .arg(grid.Row())
                       .arg(grid.Col());
        });
    }

    // Declared before the grid because members are initialised in this order, and a widget cannot
    // be constructed before the application object exists.
    bool applicationReady = EnsureGuiApplication();
    CMSFlexGrid grid;
    QStringList log;
};

TEST_F(CMSFlexGridTest, FixedRowAndColumnHoldTextButAreNeverCurrent) {
    EXPECT_EQ(11, grid.Rows());
    EXPECT_EQ(1, grid.Row());
    EXPECT_EQ(1, grid.Col());
    grid.SetTextMatrix(0, 0, QStringLiteral("Channel NO."));
    grid.SetTextMatrix(0, 3, QStringLiteral("QT/DQT Dec"));
    grid.SetTextMatrix(4, 0, QStringLiteral("  3"));
    grid.SetTextMatrix(4, 1, QStringLiteral("145.00000"));
    grid.SetTextMatrix(4, 7, QStringLiteral("ABC"));
    EXPECT_EQ(QStringLiteral("Channel NO."), grid.TextMatrix(0, 0));
    EXPECT_EQ(QStringLiteral("QT/DQT Dec"), grid.TextMatrix(0, 3));
    EXPECT_EQ(QStringLiteral("  3"), grid.TextMatrix(4, 0));
    EXPECT_EQ(QStringLiteral("ABC"), grid.TextMatrix(4, 7));

    // Fixed cells are refused without a change or an event, which the empty log confirms.
    grid.SetRow(0);
    grid.SetCol(0);
    EXPECT_EQ(1, grid.Row());
    EXPECT_EQ(1, grid.Col());
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
}

TEST_F(CMSFlexGridTest, AssigningRowOrColLeavesTheOldCellThenEntersTheNewBeforeReturning) {
    grid.SetRow(5);
    EXPECT_EQ((QStringList{"Leave 1,1", "Enter 5,1"}), log);
    log.clear();
    grid.SetCol(7);
    EXPECT_EQ((QStringList{"Leave 5,1", "Enter 5,7"}), log);
    log.clear();
    grid.SetCol(7);
    EXPECT_TRUE(log.isEmpty()) << "assigning the current cell again raises nothing";
}

TEST_F(CMSFlexGridTest, ClickMakesTheCellCurrentBeforeMouseDown) {
    grid.SetRow(2);
    log.clear();
    grid.SetRow(3);
    grid.SetCol(4);
    // CellRect describes the current cell, so the test moves to 3,4 to measure it and then back to
    // 2,1, to let the click cause the move.
    const QRect cell = grid.CellRect();
    grid.SetRow(2);
    grid.SetCol(1);
    log.clear();
    QTest::mouseClick(grid.viewport(), Qt::RightButton, Qt::ShiftModifier, cell.center());
    // The right button is reported as 2 and Shift as 1. Because Enter precedes MouseDown, a
    // handler can already read the clicked cell from Row and Col.
    EXPECT_EQ((QStringList{"Leave 2,1", "Enter 3,4", "MouseDown 2 1 at 3,4"}), log);
}

TEST_F(CMSFlexGridTest, TypedCharactersReachKeyPressAndMoveNothing) {
    grid.SetTextMatrix(3, 1, QStringLiteral("A"));
    grid.setFocus();
    log.clear();
    QTest::keyClick(&grid, Qt::Key_A);
    QTest::keyClick(&grid, Qt::Key_Return);
    // Key_A without Shift types a small a, code 97, and Return arrives as 13.
    EXPECT_EQ((QStringList{"Key 97", "Key 13"}), log);
    EXPECT_EQ(1, grid.Row());
    log.clear();
    QTest::keyClick(&grid, Qt::Key_Down);
    // An arrow key moves the current cell and leaves no key entry in the log.
    EXPECT_EQ((QStringList{"Leave 1,1", "Enter 2,1"}), log);
}

TEST_F(CMSFlexGridTest, ScrollFollowsTheVisiblePart) {
    grid.SetRows(201);
    int scrolls = 0;
    QObject::connect(&grid, &CMSFlexGrid::Scroll, [&scrolls] { ++scrolls; });
    // The last of 201 rows lies far below a grid 300 pixels high, so making it current has to
    // scroll. How many signals that takes is left open.
    grid.SetRow(200);
    EXPECT_GT(scrolls, 0);
}

TEST_F(CMSFlexGridTest, RowsDropTheirTextAndComeBackEmpty) {
    grid.SetTextMatrix(10, 2, QStringLiteral("145.00000"));
    grid.SetTextMatrix(10, 0, QStringLiteral("  9"));
    grid.SetRows(5);
    EXPECT_EQ(5, grid.Rows());
    // Row 10 no longer exists here, and reading it gives an empty text. Growing back to 11 rows
    // must not revive the old one.
    EXPECT_TRUE(grid.TextMatrix(10, 2).isEmpty());
    grid.SetRows(11);
    EXPECT_TRUE(grid.TextMatrix(10, 2).isEmpty());
    EXPECT_TRUE(grid.TextMatrix(10, 0).isEmpty());
}

TEST_F(CMSFlexGridTest, SizesAndTheCurrentCellRectangleArePixels) {
    const int w = grid.ColWidth(2);
    EXPECT_EQ(w, grid.ColWidth(0)) << "every column starts at the default width";
    grid.SetColWidth(0, 80);
    grid.SetColWidth(3, 125);
    grid.SetRowHeight(0, 40);
    EXPECT_EQ(80, grid.ColWidth(0));
    EXPECT_EQ(125, grid.ColWidth(3));
    EXPECT_EQ(40, grid.RowHeight(0));
    // Lets the new sizes be laid out before the cell's rectangle is read.
    QApplication::processEvents();

    grid.SetRow(1);
    grid.SetCol(3);
    // The rectangle is relative to the scrolling part, so the fixed column's 80 pixels and the
    // fixed row's 40 do not count: x is the width of columns 1 and 2, and y is 0 for row 1.
    EXPECT_EQ(QRect(grid.ColWidth(1) + grid.ColWidth(2), 0, 125, grid.RowHeight(1)),
              grid.CellRect());
}

}  // namespace
