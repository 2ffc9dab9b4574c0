// The table's Edit commands in a channel window, through real clicks and keys: row selection, the
// clipboard, the row commands with their refusals, the context menu and the table's own keys.
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>

#include "dialogs/CSortDlg.h"
#include "framework/CommandIds.h"
#include "support/EditCommandsFixture.h"
#include "table/ViewEditCommands.h"
#include "table/ViewTransfer.h"

namespace {

// Drives the channel table with mouse and key events and compares cells, clipboard text, undo
// steps and image bytes with what is expected. The helpers here add the right button, which takes
// two events; clicks, keys, scripted boxes and the document come from the fixture. Rows count from
// 1: grid row 1 is channel Pr, and row r is record r - 1 of the image. Labels and messages show
// the record number, so row 200 appears as 199. Answers for boxes and dialogs are queued before
// the key or command that brings them up.
class EditCommandsTest : public EditCommandsFixture {
protected:
    // The right button on a cell or a label: the press, then the context-menu request the window
    // system sends after it (QTest delivers the press alone).
    void RightClick(int row, int col) {
        Click(row, col, Qt::RightButton);
        RequestContextMenu(grid->viewport(), CellRect(row, col).center());
    }
    void RightClickLabel(int row) {
        ClickLabel(row, Qt::NoModifier, Qt::RightButton);
        QHeaderView* labels = grid->verticalHeader();
        // Header sections count from 0 and grid rows from 1, hence row - 1. The point is the
        // middle of the label in the coordinates of the header's viewport, which is the widget the
        // event goes to.
        RequestContextMenu(labels->viewport(),
                           QPoint(labels->width() / 2, labels->sectionViewportPosition(row - 1) +
                                                           labels->sectionSize(row - 1) / 2));
    }
    // Sends synchronously, so the handler has run by the time this returns and the event can live
    // on the stack. The event carries the point twice: in the widget's own coordinates and on the
    // screen.
    static void RequestContextMenu(QWidget* widget, const QPoint& at) {
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
    }
};

// Lets an expected list stand inside EXPECT_EQ: the preprocessor splits a macro's arguments at
// commas within bare braces, but not at those within this call's parentheses.
QList<int> Rows(std::initializer_list<int> rows) {
    return QList<int>(rows);
}

TEST_F(EditCommandsTest, LabelsSelectRowsAsInAListAndACellClickEndsTheSelection) {
    ClickLabel(3);
    EXPECT_EQ(grid->SelectedRows(), Rows({3}));
    EXPECT_EQ(grid->Row(), 3);
    // Shift extends from row 3, the anchor set by the plain click. The Ctrl clicks below toggle
    // single rows: 4 drops out, 9 joins across the gap. The plain click on 1 then replaces the
    // whole selection.
    ClickLabel(6, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedRows(), Rows({3, 4, 5, 6}));
    ClickLabel(4, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows(), Rows({3, 5, 6}));
    ClickLabel(9, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows(), Rows({3, 5, 6, 9}));
    ClickLabel(1);
    EXPECT_EQ(grid->SelectedRows(), Rows({1})) << "row Pr is a row like the others";

    // Shift+Up and Shift+Down extend from the current row, either way.
    MakeCurrent(5, ColumnName);
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(grid->SelectedRows(), Rows({5, 6, 7}));
    EXPECT_EQ(grid->Row(), 7);
    // Four steps up from row 7 end at row 3. The anchor stays at 5, so the range first shrinks to
    // that row alone and then grows upwards to 3..5.
    for (int i = 0; i < 4; ++i) {
        Key(Qt::Key_Up, Qt::ShiftModifier);
    }
    EXPECT_EQ(grid->SelectedRows(), Rows({3, 4, 5}));

    // A plain click on a cell does two things at once: it ends the row selection and opens that
    // column's editor.
    Click(8, ColumnTx);
    EXPECT_TRUE(grid->SelectedRows().isEmpty());
    EXPECT_EQ(OpenEditor(), Editors().FreqEdit());
}

TEST_F(EditCommandsTest, CopyThenPasteGivesTheSameCellsInTheOtherRows) {
    SelectRows(2, 5);
    Key(Qt::Key_C, Qt::ControlModifier);
    // A copied row is seven cells with tabs between them and a newline after the last row too; the
    // channel label is not included. Empty cells keep their tabs: the row without a name ends in
    // "Lock", tab, newline, and empty tones stay empty instead of becoming OFF.
    EXPECT_EQ(Clipboard(), QStringLiteral("145.50000\t145.50000\t88.5\t88.5\tLow\tUnLock\tALPHA\n"
                                          "438.50000\t431.50000\tD023N\tD023N\tMiddle\tLock\tRPT\n"
                                          "145.00000\t145.00000\t\t\tHigh\tLock\tBRAVO\n"
                                          "440.00000\t440.00000\t100.0\t\tLow\tLock\t\n"));

    // One selected row is enough as a target: it marks where the paste begins, and the clipboard's
    // four lines fill rows 51 to 54, which become the selection.
    ClickLabel(51);
    Key(Qt::Key_V, Qt::ControlModifier);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(RowCells(51 + k), RowCells(2 + k)) << k;
    }
    EXPECT_EQ(grid->SelectedRows(), Rows({51, 52, 53, 54}));
    EXPECT_TRUE(TakeBoxTexts().isEmpty());

    // Saved, the pasted rows hold what the copied ones hold, and keep their own other bytes.
    const QByteArray saved = SaveAndRead();
    // Row r lies at (r - 1) * 16, so the source row 2 is at 16 and the target row 51 at 800. The
    // first 12 bytes hold the frequencies and tones; names lie apart, 8 bytes per record from
    // kNameSlotBase.
    for (int k = 0; k < 4; ++k) {
        const int from = (1 + k) * 16;
        const int to = (50 + k) * 16;
        EXPECT_EQ(saved.mid(to, 12), saved.mid(from, 12)) << k;
        EXPECT_EQ(saved.mid(kNameSlotBase + (50 + k) * 8, 8),
                  saved.mid(kNameSlotBase + (1 + k) * 8, 8));
        // Byte 13 has no column, so the target must still have its own value, not the source's.
        // The cast is there because a char may be signed and would compare as negative from 0x80
        // up.
        EXPECT_EQ(static_cast<std::uint8_t>(saved[to + 13]), HiddenBytes(50 + k)[1]);
    }
}

TEST_F(EditCommandsTest, PasteTakesTheChannelsListingWithItsHeaderAndLabels) {
    SetClipboard(QStringLiteral(
        "Channel NO.\tRX Freq\tTX Freq\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tCHN Lock\tChannel Name\n"
        "Pr\t145.50000\t145.50000\t\t\tHigh\tUnLock\tCALL\n"
        "  1\t146.52000\t146.52000\t\t\tHigh\tUnLock\tSIMPLX\n"
        "  2\t145.35000\t144.75000\t88.5\t88.5\tHigh\tUnLock\tRPT-A\n"));
    // No row is selected, so the paste starts in the current cell's row. The current column does
    // not shift it: the cells land from RX Freq on although TX Freq is current.
    MakeCurrent(11, ColumnTx);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(TakeBoxTexts().isEmpty());
    // The header line takes up no row and the leading label cell is dropped. The label does not
    // choose the target either: the line marked Pr lands in row 11.
    EXPECT_EQ(RowCells(11),
              QStringList({"145.50000", "145.50000", "", "", "High", "UnLock", "CALL"}));
    EXPECT_EQ(RowCells(12),
              QStringList({"146.52000", "146.52000", "", "", "High", "UnLock", "SIMPLX"}));
    EXPECT_EQ(RowCells(13),
              QStringList({"145.35000", "144.75000", "88.5", "88.5", "High", "UnLock", "RPT-A"}));
    // Four lines were on the clipboard, but the step counts the three rows written.
    EXPECT_EQ(MenuText(Cmd::EditUndo), QStringLiteral("&Undo Paste 3 Rows\tCtrl+Z"));
}

TEST_F(EditCommandsTest, ARefusedPasteSaysWhichLineAndColumnAndChangesNothing) {
    const struct {
        const char* what;
        QString text;
        int row;
        const char* starts;  // the message's beginning: where the paste was refused
    } cases[] = {
        {"a frequency off the raster",
         QStringLiteral("145.50000\t145.50000\tOFF\tOFF\tHigh\tLock\tA\n"
                        "145.00300\t145.00000\tOFF\tOFF\tHigh\tLock\tB\n"),
         5, "Line 2, column \"RX Freq\""},
        {"a tone not in the list", QStringLiteral("145.5\t145.5\tOFF\t67.1\tHigh\tLock\tA\n"), 5,
         "Line 1, column \"QT/DQT Enc\""},
        {"a power that is none", QStringLiteral("145.5\t145.5\tOFF\tOFF\tHIGH\tLock\tA\n"), 5,
         "Line 1, column \"TX Power\""},
        {"more lines than rows left",
         QStringLiteral("145.5\t145.5\tOFF\tOFF\tHigh\tLock\tA\n"
                        "145.5\t145.5\tOFF\tOFF\tHigh\tLock\tB\n"),
         200, "Line 2"},
        {"a line of six cells", QStringLiteral("145.5\t145.5\tOFF\tOFF\tHigh\tLock\n"), 5,
         "Line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken again for each case. The cases share one document, so anything a refused paste
        // left behind would also show in the undo count of those that follow.
        const State before = Now();
        SetClipboard(c.text);
        ClickLabel(c.row);
        Boxes().Answer(MessageResult::Ok);
        Key(Qt::Key_V, Qt::ControlModifier);
        const QStringList boxes = TakeBoxTexts();
        // Must be fatal, since boxes[0] is read next.
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith(QString::fromLatin1(c.starts))) << boxes[0].toStdString();
        EXPECT_EQ(Difference(Now(), before), "");
        // Equal cells are not enough: a step that changes nothing would still light up Undo and
        // mark the document as modified.
        EXPECT_EQ(document->UndoStack().count(), 0);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(EditCommandsTest, WhatIsNoTableTextOnlySaysSoInTheStatusBar) {
    const State before = Now();
    const QString notRows =
        QStringLiteral("The clipboard holds no channel rows (lines of 7 cells separated by tabs).");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The lambdas have different types, so std::function gives the array a common one. The picture
    // is captured by reference and has to outlive the loop. The four contents are nothing, an
    // image, text without tabs, and bytes without any text.
    const std::function<void()> contents[] = {
        [] { QGuiApplication::clipboard()->clear(); },
        [&picture] { QGuiApplication::clipboard()->setImage(picture); },
        [] { SetClipboard(QStringLiteral("just a sentence")); },
        [] {
            // The clipboard takes ownership of the object in setMimeData(), so it is not deleted
            // here.
            auto* binary = new QMimeData;
            // The length is given because the data starts with a zero byte; without it QByteArray
            // would stop there and be empty.
            binary->setData(QStringLiteral("application/octet-stream"), QByteArray("\0\1\2", 3));
            QGuiApplication::clipboard()->setMimeData(binary);
        },
    };
    for (const auto& fill : contents) {
        fill();
        // Emptied in each round, so that a message left by the previous content cannot pass for a
        // new one.
        main->SetMessageText(QString());
        ClickLabel(4);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(main->MessagePaneText(), notRows);
    }
    EXPECT_TRUE(TakeBoxTexts().isEmpty());
    EXPECT_EQ(Difference(Now(), before), "");
    EXPECT_EQ(document->UndoStack().count(), 0);
}

TEST_F(EditCommandsTest, RowCommandsRefusedWithOneBoxChangeNothing) {
    // The selection is a function because it needs the fixture and, in the first case, prepares a
    // cell as well. The last field is a piece of the message, with channels named by label: grid
    // rows 3 and 5 read "2, 4", rows 1 and 4 read "Pr, 3".
    const struct {
        const char* what;
        std::function<void()> select;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* contains;
    } cases[] = {
        {"insert with a channel in the last row",
         [this] {
             // A name alone makes the last row count as occupied; an insert at row 10 would push
             // it off the end of the table.
             SetRowCells(200, {"", "", "", "", "", "", "LAST"});
             ClickLabel(10);
         },
         Qt::Key_Insert, Qt::ControlModifier, "199"},
        {"move up from Pr", [this] { SelectRows(1, 2); }, Qt::Key_Up, Qt::ControlModifier, "Pr"},
        {"move down from the last row", [this] { ClickLabel(200); }, Qt::Key_Down,
         Qt::ControlModifier, "199"},
        {"move of scattered rows",
         [this] {
             ClickLabel(3);
             ClickLabel(5, Qt::ControlModifier);
         },
         Qt::Key_Down, Qt::ControlModifier, "2, 4"},
        {"delete of scattered rows",
         [this] {
             ClickLabel(2);
             ClickLabel(7, Qt::ControlModifier);
         },
         Qt::Key_Delete, Qt::ControlModifier, "1, 6"},
        {"insert with scattered rows",
         [this] {
             ClickLabel(1);
             ClickLabel(4, Qt::ControlModifier);
         },
         Qt::Key_Insert, Qt::ControlModifier, "Pr, 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShowPlan(kRecordCount);
        c.select();
        // Taken after select(), which may itself edit a row. For the same reason the undo count is
        // compared with the one found here and not with zero.
        const State before = Now();
        const int steps = document->UndoStack().count();
        Boxes().Answer(MessageResult::Ok);
        Key(c.key, c.modifiers);
        const QStringList boxes = TakeBoxTexts();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].contains(QString::fromLatin1(c.contains))) << boxes[0].toStdString();
        EXPECT_EQ(Difference(Now(), before), "");
        EXPECT_EQ(document->UndoStack().count(), steps);
    }
}

TEST_F(EditCommandsTest, MovedRowsTakeTheirNameSlotAndTheBytesTheTableDoesNotShow) {
    // A copy, not a reference: the moves change the document's image, and the comparison below
    // needs the bytes from before them.
    const MemoryImage start = document->Image();
    SelectRows(3, 4);  // records 2 and 3
    // Traced by record number: 0 1 2 3 becomes 0 2 3 1 after the first move and 2 3 0 1 after the
    // second. The second key works on the same records because the selection has followed them.
    Key(Qt::Key_Up, Qt::ControlModifier);
    Key(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(grid->SelectedRows(), Rows({1, 2})) << "the selection goes with the rows";
    EXPECT_EQ(Cell(1, ColumnName), QStringLiteral("RPT"));
    const MemoryImage& moved = document->Image();
    // Records 2 and 3 are now records 0 and 1, bytes and name slot; records 0 and 1 follow.
    const int order[] = {2, 3, 0, 1};
    for (int to = 0; to < 4; ++to) {
        const int from = order[to];
        // Compares the whole record, so the bytes that no column shows have to travel as well; the
        // next loop does the same for the name slot.
        for (std::size_t b = 0; b < kRecordSize; ++b) {
            EXPECT_EQ(moved.Record(to)[b], start.Record(from)[b]) << to << " byte " << b;
        }
        for (std::size_t b = 0; b < kNameSlotSize; ++b) {
            EXPECT_EQ(moved.NameSlot(to)[b], start.NameSlot(from)[b]) << to << " name " << b;
        }
    }
}

TEST_F(EditCommandsTest, SortMovesRowPrOnlyWhenAskedToSortItAndClearEmptiesRows) {
    // Pr selected with the others: it takes part in Clear, but Sort leaves it in place.
    SelectRows(1, 4);
    // Queued before the command, because the dialog is answered while Choose() runs. The cast is
    // unchecked and relies on the sort dialog being the one that this command opens.
    dialogs.Queue([](QDialog& dialog) {
        static_cast<CSortDlg&>(dialog).KeyButton(SortKey::Rx)->click();
        dialog.accept();
    });
    Choose(Cmd::SortRows);
    // Rows 2 to 4 held ALPHA at 145.50000, RPT at 438.50000 and BRAVO at 145.00000, so by RX they
    // become BRAVO, ALPHA, RPT. The undo text counts 3 rows although 4 were selected, since Pr
    // stayed out.
    EXPECT_EQ(Cell(1, ColumnName), QStringLiteral("CALL"));
    EXPECT_EQ(Cell(2, ColumnName), QStringLiteral("BRAVO")) << "145.00000 first";
    EXPECT_EQ(Cell(3, ColumnName), QStringLiteral("ALPHA"));
    EXPECT_EQ(Cell(4, ColumnName), QStringLiteral("RPT"));
    EXPECT_EQ(MenuText(Cmd::EditUndo), QStringLiteral("&Undo Sort 3 Rows by RX Freq\tCtrl+Z"));

    // The selection of rows 1 to 4 has survived the sort, so Delete empties whole rows, this time
    // with Pr among them.
    Key(Qt::Key_Delete);
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(RowCells(row), QStringList({"", "", "", "", "", "", ""})) << row;
    }
    // Record 1 is row 2, where the sort put BRAVO, formerly record 3. Its hidden byte came along
    // and is still there after the cells were emptied.
    EXPECT_EQ(document->Image().Record(1)[13], HiddenBytes(3)[1]) << "bytes wait for the commit";
}

TEST_F(EditCommandsTest, ClearWithoutRowsEmptiesTheCellByTheClearingRules) {
    // Clearing RX takes the decode tone with it and leaves TX and the encode tone. Clearing an
    // encode tone gives OFF, not an empty cell, while the row has its TX frequency. Clearing a
    // name touches nothing else.
    const struct {
        int row;
        int col;
        QStringList after;
    } cases[] = {
        {2, ColumnRx, {"", "145.50000", "", "88.5", "Low", "UnLock", "ALPHA"}},
        {3, ColumnEncodeTone, {"438.50000", "431.50000", "D023N", "OFF", "Middle", "Lock", "RPT"}},
        {4, ColumnName, {"145.00000", "145.00000", "", "", "High", "Lock", ""}},
    };
    for (const auto& c : cases) {
        // Makes the cell current without selecting rows; with rows selected, Delete would empty
        // those instead.
        MakeCurrent(c.row, c.col);
        Key(Qt::Key_Delete);
        EXPECT_EQ(RowCells(c.row), c.after) << c.row;
    }
    // Builds on the first case, which left row 2 with TX as its last frequency. Once that goes
    // too, the encode tone, power and lock are emptied, and the name stays.
    MakeCurrent(2, ColumnTx);
    Key(Qt::Key_Delete);
    EXPECT_EQ(RowCells(2), QStringList({"", "", "", "", "", "", "ALPHA"}))
        << "both frequencies gone: power and lock go too";
}

TEST_F(EditCommandsTest, ACommandChosenWithAnEditorOpenTakesTheEditFirst) {
    Click(8, ColumnName);
    Type(QStringLiteral("X"));
    ASSERT_EQ(OpenEditor(), Editors().NameEdit());
    Choose(Cmd::EditCopy);
    // With no rows selected, Copy takes the current row. The X in the text shows that the typed
    // name reached the cell before the copy was made.
    EXPECT_EQ(Clipboard(), QStringLiteral("433.00000\t433.00000\t\t\tHigh\tUnLock\tX\n"));
    EXPECT_EQ(OpenEditor(), nullptr);

    Click(2, ColumnRx);
    Type(QStringLiteral("150"));
    Choose(Cmd::MoveRowsDown);
    EXPECT_EQ(Cell(3, ColumnRx), QStringLiteral("150.00000")) << "the edit moved with its row";
    // The steps are the name, the frequency and the move; the copy adds none.
    EXPECT_EQ(document->UndoStack().count(), 3) << "the edit and the move are steps of their own";
}

TEST_F(EditCommandsTest, TheTablesKeysWorkOnlyWhileTheTableHasTheFocus) {
    // In the open name editor, Ctrl+C, Ctrl+V, Delete and Ctrl+Z are the editor's.
    Click(2, ColumnName);
    ASSERT_EQ(OpenEditor(), Editors().NameEdit());
    SetClipboard(QStringLiteral("unchanged"));
    // Drops the selection that the editor opens with and leaves the cursor before the last letter,
    // so Ctrl+C has nothing to copy and Delete below removes the final A.
    Key(Qt::Key_Left);
    Key(Qt::Key_C, Qt::ControlModifier);  // nothing selected: nothing copied
    EXPECT_EQ(Clipboard(), QStringLiteral("unchanged"));
    Key(Qt::Key_Delete);
    EXPECT_EQ(Editors().NameEdit()->text(), QStringLiteral("ALPH"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Editors().NameEdit()->text(), QStringLiteral("ALPHA"));
    Key(Qt::Key_Insert, Qt::ControlModifier);
    Key(Qt::Key_Up, Qt::ControlModifier);
    // The Ctrl+Z above undid typing within the editor. The document has no step yet, so neither
    // that nor the two row keys reached the table.
    EXPECT_EQ(document->UndoStack().count(), 0);
    EXPECT_EQ(Cell(3, ColumnName), QStringLiteral("RPT"));

    // Back in the table, each key is its command.
    grid->setFocus();
    ClickLabel(3);
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Clipboard().endsWith(QStringLiteral("\tRPT\n")));
    // Follow RPT through the keys: the insert pushes it from row 3 to 4, the delete of the blank
    // row brings it back to 3, the move takes it to 4, and the cut empties it there.
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Cell(4, ColumnName), QStringLiteral("RPT"));
    Key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Cell(3, ColumnName), QStringLiteral("RPT"));
    Key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Cell(4, ColumnName), QStringLiteral("RPT"));
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Cell(4, ColumnName), QString());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(4, ColumnName), QStringLiteral("RPT"));
    // The first Ctrl+Z took back the cut; these three take back the move, the delete and the
    // insert, which brings the index to 0.
    for (int i = 0; i < 3; ++i) {
        Key(Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(Cell(3, ColumnName), QStringLiteral("RPT"));
    EXPECT_EQ(document->UndoStack().index(), 0);
    Key(Qt::Key_Y, Qt::ControlModifier);
    // Ctrl+Shift+Z is a second key for Redo, so together with Ctrl+Y two steps are done again.
    Key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(document->UndoStack().index(), 2);

    // The port captions name Ctrl+C to Ctrl+F and bind nothing: Ctrl+C copied, COM1 stays chosen.
    main->RouteCommand(Cmd::ChoosePort2);
    grid->setFocus();
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_E, Qt::ControlModifier);
    // The port chosen through the command still stands after both keys.
    EXPECT_EQ(view->Transfer().PortName(), QStringLiteral("COM2"));
    EXPECT_TRUE(TakeBoxTexts().isEmpty());
}

TEST_F(EditCommandsTest, RightClickShowsTheContextMenuAndOpensNoEditor) {
    RightClick(5, ColumnPower);
    QMenu* menu = view->EditCommands().ContextMenu();
    // The menu is open while the test goes on, so it can be read and then sent keys like any other
    // widget. The click has moved the current row without opening the power editor.
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(grid->Row(), 5);
    // Separators are written as "-", so the comparison covers the grouping and the order as well
    // as the texts.
    QStringList items;
    for (const QAction* action : menu->actions()) {
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(items,
              QStringList({"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C",
                           "&Paste\tCtrl+V", "Cl&ear\tDel", "-", "&Insert Row\tCtrl+Ins",
                           "&Delete Row\tCtrl+Del", "&Move Up\tCtrl+Up", "Move Dow&n\tCtrl+Down",
                           "-", "&Sort...", "&Fill..."}));
    // Its mnemonic chooses an item: Clear empties the current cell.
    QTest::keyClick(menu, Qt::Key_E);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(Cell(5, ColumnPower), QString());

    // On a label outside the selection, the right button selects that row; inside, it keeps it.
    SelectRows(2, 3);
    RightClickLabel(7);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(grid->SelectedRows(), Rows({7}));
    // The menu has to be closed before the next right click, or isVisible() would hold for the old
    // one.
    QTest::keyClick(menu, Qt::Key_Escape);
    SelectRows(2, 3);
    RightClick(3, ColumnName);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_EQ(grid->SelectedRows(), Rows({2, 3}));
    EXPECT_EQ(OpenEditor(), nullptr);
    // A highlighted item's prompt shows in the status bar, as in the menu bar's menus.
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(main->MessagePaneText(), menu->activeAction()->statusTip());
    // N is the mnemonic of "Move Dow&n". Rows 2 and 3 move to 3 and 4, so RPT goes from row 3 to 4
    // and the selection follows.
    QTest::keyClick(menu, Qt::Key_N);
    EXPECT_EQ(Cell(4, ColumnName), QStringLiteral("RPT")) << "Move Down took both rows";
    EXPECT_EQ(grid->SelectedRows(), Rows({3, 4}));
}

}  // namespace
