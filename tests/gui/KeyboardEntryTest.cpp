/*
 * Enters channels by keyboard and checks after each step which editor is open, where the grid
 * stands, what the cells hold and, for the first test, which bytes are saved. Columns count from
 * 1: RX, TX, decode tone, encode tone, power, lock, name. Leaving an editor by Enter, Tab or a
 * click elsewhere takes its text into the cell, while Escape drops it. Expected boxes are
 * announced before the key that raises them and collected afterwards.
 */
#include <QClipboard>
#include <QHeaderView>

#include "core/ApplicationName.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CommandIds.h"
#include "support/ChannelTableFixture.h"

namespace {

// The form in which the table shows a typed 145.5, with five decimals; it serves as the frequency
// wherever a test needs a filled row.
const QString kF = QStringLiteral("145.50000");

// Adds one check to the fixture: that a given editor is open on a given cell, ready to be typed
// over.
class KeyboardEntryTest : public ChannelTableFixture {
protected:
    // Returns null for a list without a text field, as lineEdit() does for a combo that is not
    // editable. ExpectOpen() relies on this to tell the power and lock lists from the tone combo.
    QLineEdit* TextFieldOf(QWidget* editor) {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            return combo->lineEdit();
        }
        return qobject_cast<QLineEdit*>(editor);
    }

    // The open editor, its cell and, where it has a text field, the text all selected.
    void ExpectOpen(QWidget* editor, int row, int col, const QString& text) {
        // A fatal failure leaves this helper but not the calling test, which goes on with its next
        // key.
        ASSERT_EQ(OpenEditor(), editor) << "at " << row << "," << col;
        EXPECT_EQ(grid->Row(), row);
        EXPECT_EQ(grid->Col(), col);
        if (QLineEdit* field = TextFieldOf(editor)) {
            EXPECT_EQ(field->text(), text);
            // With everything selected, the next typed character replaces the old value. For an
            // empty cell both strings are empty and this holds as well.
            EXPECT_EQ(field->selectedText(), text);
        } else {
            // Reached when the editor has no text field, so it must be a plain combo; the cast
            // does not check that.
            EXPECT_EQ(static_cast<QComboBox*>(editor)->currentText(), text);
        }
    }
};

TEST_F(KeyboardEntryTest, ChannelsAreEnteredAlongTheEnterChainAndSaved) {
    // Byte 12 of records 0 and 1, kept from before the typing, because the save may change just
    // some of its bits.
    const std::uint8_t flags0 = document->Image()[12];
    const std::uint8_t flags1 = document->Image()[16 + 12];
    // The program starts with the grid focused on the first RX cell.
    ASSERT_EQ(grid->Row(), 1);
    ASSERT_EQ(grid->Col(), 1);
    // No click comes first: typing on the focused grid opens the editor of the current cell.
    Type("145.5");
    Enter();
    // One RX frequency fills the rest of an empty row: the same TX, both tones OFF, High and Lock.
    // The name stays empty.
    EXPECT_EQ(RowCells(1), QStringList({kF, kF, "OFF", "OFF", "High", "Lock", ""}));
    ExpectOpen(Editors().FreqEdit(), 1, 2, kF);
    // The chain runs RX, TX, decode tone, encode tone, power and then RX of the next row, passing
    // over lock and name. Going through without typing leaves the values as they are.
    Enter();
    ExpectOpen(Editors().ToneCombo(), 1, 3, "OFF");
    Enter();
    ExpectOpen(Editors().ToneCombo(), 1, 4, "OFF");
    Enter();
    ExpectOpen(Editors().PowerCombo(), 1, 5, "High");
    Enter();
    ExpectOpen(Editors().FreqEdit(), 2, 1, "");
    EXPECT_EQ(RowCells(1), QStringList({kF, kF, "OFF", "OFF", "High", "Lock", ""}));

    // The second channel: its own TX, tones typed, a lower power.
    Type("438.5");
    Enter();
    Type("431.1");
    Enter();
    Type("67.0");
    Enter();
    Type("d023n");
    Enter();
    // Two steps down the power list from High: Middle, then Low.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Enter();
    ExpectOpen(Editors().FreqEdit(), 3, 1, "");
    EXPECT_EQ(RowCells(2),
              QStringList({"438.50000", "431.10000", "67.0", "D023N", "Low", "Lock", ""}));
    EXPECT_TRUE(Boxes().Texts().isEmpty());

    const QByteArray saved = SaveAndRead();
    ASSERT_EQ(saved.size(), 8192);
    // A frequency is stored as decimal digits, two per byte, lowest pair first: 145.50000 is 14 55
    // 00 00 and is saved as 00 00 55 14. RX comes first, then TX, then two bytes for each tone,
    // with ff ff for OFF.
    EXPECT_EQ(saved.mid(0, 12).toHex(),
              "00005514"
              "00005514"
              "ffffffff");
    // The mask 0x38 covers the bits that entering a channel sets: 0x28 for High with Lock here,
    // 0x08 for Low with Lock below. The others must be what they were before.
    EXPECT_EQ(static_cast<std::uint8_t>(saved[12]), (flags0 & ~0x38) | 0x28);
    // The tones are stored low byte first as well: 67.0 is 0670 and becomes 70 06, while D023N
    // becomes 23 80.
    EXPECT_EQ(saved.mid(16, 12).toHex(),
              "00008543"
              "00001143"
              "7006"
              "2380");
    EXPECT_EQ(static_cast<std::uint8_t>(saved[16 + 12]), (flags1 & ~0x38) | 0x08);
}

TEST_F(KeyboardEntryTest, RefusedFrequencyOnEnterStillMovesOn) {
    SetRowCells(2, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    Click(2, 1);
    Key(Qt::Key_Backspace);
    Type("700");
    // Has to be announced before Enter, since the box comes up while that key is being handled.
    ExpectBox(QString::fromUtf8("Error Data Format\uFF0CPlease input again"));
    Enter();
    EXPECT_EQ(TakeBoxTexts(),
              QStringList{QString::fromUtf8("Error Data Format\uFF0CPlease input again")});
    // The refused value does not give way to the old one: RX ends up empty and its decode tone
    // goes with it, while TX and the encode tone stay. The chain still goes on to TX.
    EXPECT_EQ(RowCells(2), QStringList({"", kF, "", "OFF", "High", "Lock", ""}));
    ExpectOpen(Editors().FreqEdit(), 2, 2, kF);
}

TEST_F(KeyboardEntryTest, EnterInTheGridMovesRightAndActsAsTabInTheLockColumn) {
    // Without an open editor, Enter just moves the current cell one column to the right. Row and
    // column are set afresh in each round, so every step is checked on its own.
    for (int col = 1; col <= 5; ++col) {
        grid->SetRow(3);
        grid->SetCol(col);
        Enter();
        EXPECT_EQ(grid->Col(), col + 1);
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(OpenEditor(), nullptr);
    }
    // From the lock column Enter does not go on to the name.
    grid->SetCol(6);
    Enter();
    EXPECT_EQ(grid->Col(), 6);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(OpenEditor(), nullptr);
    // The table is the form's only control, so Tab leaves the focus where it is.
    EXPECT_TRUE(grid->hasFocus()) << Focus()->metaObject()->className();
}

TEST_F(KeyboardEntryTest, EnterInTheListEditorsOpensTheNextRowsRxExceptOnTheLastRow) {
    SetRowCells(5, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    Click(5, 6);
    // One step down from Lock is UnLock. Enter takes it and goes to the next row, not to the name
    // beside it.
    Key(Qt::Key_Down);
    Enter();
    EXPECT_EQ(Cell(5, 6), "UnLock");
    ExpectOpen(Editors().FreqEdit(), 6, 1, "");

    // Rows() is 201 because it counts the header row, so the last channel is row 200. There is no
    // row to go on to, so Enter takes the value, closes the list and gives the focus back to the
    // table.
    const int last = grid->Rows() - 1;
    ASSERT_EQ(last, 200);
    SetRowCells(last, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    Click(last, 5);
    Key(Qt::Key_Down);
    Enter();
    EXPECT_EQ(Cell(last, 5), "Middle");
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(grid->Row(), last);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(KeyboardEntryTest, NameEditorTakesOnlyTheCharactersOfANameAndTheEditingKeys) {
    // One key stroke. When ch is set, the character is sent and key is ignored, so a keypad key
    // differs from the main one by its modifier alone.
    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        char ch;  // the character the key produces, 0 for none
    };
    const auto ch = [](char c, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return Press{Qt::Key_unknown, m, c};
    };
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return Press{k, m, 0};
    };
    // Each case lists the strokes, the text they leave and the cursor position. "arrows and
    // Delete" goes abc, two steps left to position 1, Delete removes b, one step right gives AC
    // with the cursor at 2. The main minus is taken and the keypad's is not. After x, Home must
    // not move the cursor, so it stays at 1.
    const struct {
        const char* name;
        std::vector<Press> presses;
        QString text;
        int cursor;
    } cases[] = {
        {"letters in upper case", {ch('a'), ch('B', Qt::ShiftModifier)}, "AB", 2},
        {"main digits", {ch('1'), ch('0')}, "10", 2},
        {"keypad digits", {Press{Qt::Key_7, Qt::KeypadModifier, '7'}}, "7", 1},
        {"minus and underscore", {ch('-'), ch('_', Qt::ShiftModifier)}, "-_", 2},
        {"space, point, comma, slash", {ch(' '), ch('.'), ch(','), ch('/')}, "", 0},
        {"Shift with 1 gives !", {ch('!', Qt::ShiftModifier)}, "", 0},
        {"keypad minus and point",
         {Press{Qt::Key_Minus, Qt::KeypadModifier, '-'},
          Press{Qt::Key_Period, Qt::KeypadModifier, '.'}},
         "",
         0},
        {"Home, End, Insert, F2 do nothing",
         {ch('x'), key(Qt::Key_Home), key(Qt::Key_End), key(Qt::Key_Insert), key(Qt::Key_F2)},
         "X",
         1},
        {"Backspace", {ch('a'), ch('b'), key(Qt::Key_Backspace)}, "A", 1},
        {"arrows and Delete",
         {ch('a'), ch('b'), ch('c'), key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Delete),
          key(Qt::Key_Right)},
         "AC",
         2},
        {"six characters at most",
         {ch('a'), ch('b'), ch('c'), ch('d'), ch('e'), ch('f'), ch('g')},
         "ABCDEF",
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fills the row again so that the name of the previous case is gone. The row needs its
        // frequency too, or the name would not be kept on leaving.
        SetRowCells(4, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
        Click(4, 7);
        QLineEdit* name = Editors().NameEdit();
        ASSERT_EQ(Focus(), name);
        for (const Press& p : c.presses) {
            if (p.ch != 0) {
                QTest::keyClick(Focus(), p.ch, p.modifiers);
            } else {
                QTest::keyClick(Focus(), p.key, p.modifiers);
            }
        }
        // A refused key must not slip through to the table or close the editor, so focus,
        // visibility and column are checked as well as the text.
        EXPECT_EQ(Focus(), name);
        EXPECT_TRUE(name->isVisible());
        EXPECT_EQ(name->text(), c.text);
        EXPECT_EQ(name->cursorPosition(), c.cursor);
        EXPECT_EQ(grid->Col(), 7);
        // Leaving by a click commits the name, which shows that the cell gets just what the editor
        // displayed.
        Click(5, 1);
        EXPECT_EQ(Cell(4, 7), c.text);
    }
}

TEST_F(KeyboardEntryTest, EnterInTheNameEditorTakesTheNameAndOpensTheNextRowsRx) {
    SetRowCells(4, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    Click(4, 7);
    Type("home");
    Enter();
    EXPECT_EQ(RowCells(4), QStringList({kF, kF, "OFF", "OFF", "High", "Lock", "HOME"}));
    ExpectOpen(Editors().FreqEdit(), 5, 1, "");

    // A row without a frequency keeps no name, as leaving the cell keeps none.
    grid->setFocus();
    Click(6, 7);
    Type("x");
    Enter();
    EXPECT_EQ(Cell(6, 7), "");
    // Dropping the name does not stop the chain; RX of the next row opens all the same.
    ExpectOpen(Editors().FreqEdit(), 7, 1, "");

    // On the last row Enter takes the name and leaves the focus on the table.
    const int last = grid->Rows() - 1;
    SetRowCells(last, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    Click(last, 7);
    Type("end");
    Enter();
    EXPECT_EQ(Cell(last, 7), "END");
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(grid->Row(), last);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(KeyboardEntryTest, TabInTheNameEditorTakesTheNameAndLeavesTheFocusOnTheTable) {
    for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "Tab" : "Shift+Tab");
        SetRowCells(4, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
        Click(4, 7);
        Type("rpt");
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so key and modifier have to
        // change together.
        Key(modifiers == Qt::NoModifier ? Qt::Key_Tab : Qt::Key_Backtab, modifiers);
        EXPECT_EQ(Cell(4, 7), "RPT");
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_TRUE(grid->hasFocus()) << Focus()->metaObject()->className();
        EXPECT_EQ(grid->Row(), 4);
        EXPECT_EQ(grid->Col(), 7);
        // The table has the keys again: Down moves, Enter goes right.
        Key(Qt::Key_Down);
        EXPECT_EQ(grid->Row(), 5);
    }
}

TEST_F(KeyboardEntryTest, EscapeClosesEveryEditorAndLeavesTheCellAsItWas) {
    // A value in each column, different from what is typed below, so a change that got through
    // would show.
    const QStringList row = {kF, kF, "D023N", "67.0", "Middle", "UnLock", "AB"};
    const struct {
        // 700 and xyz are values an editor would refuse if they were committed; Escape has to drop
        // them without raising a box.
        int col;
        const char* typed;  // nullptr: Down in the list
    } cases[] = {{1, "146.52"}, {2, "700"},   {3, "100"}, {4, "xyz"},
                 {5, nullptr},  {6, nullptr}, {7, "CD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        SetRowCells(3, row);
        Click(3, c.col);
        QWidget* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        if (c.typed != nullptr) {
            Key(Qt::Key_Backspace);
            Type(c.typed);
        } else {
            // The list has to move to another entry for Escape to have something to drop. UnLock
            // comes after Lock, so the lock list goes up, while Middle can go down to Low.
            Key(c.col == 6 ? Qt::Key_Up : Qt::Key_Down);
        }
        Key(Qt::Key_Escape);
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_TRUE(grid->hasFocus());
        EXPECT_EQ(grid->Row(), 3);
        EXPECT_EQ(grid->Col(), c.col);
        // Leaving the cell afterwards takes nothing, and the editor opens on the cell again.
        Click(4, c.col);
        Click(3, c.col);
        EXPECT_EQ(RowCells(3), row);
        // The same editor widget opens again with the old value. The list counts from 0 and the
        // columns from 1, hence c.col - 1.
        ExpectOpen(editor, 3, c.col, row[c.col - 1]);
        // Closes the editor before the next round rewrites the row.
        Key(Qt::Key_Escape);
    }
    EXPECT_TRUE(Boxes().Texts().isEmpty());
}

TEST_F(KeyboardEntryTest, NamePastedIntoTheNameEditorKeepsOnlyNameCharacters) {
    SetRowCells(4, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    Click(4, 7);
    // The text is filtered character by character instead of being refused as a whole: a becomes
    // A, the space, the accented letter and the exclamation mark drop out, and _ and 9 stay.
    QApplication::clipboard()->setText(QStringLiteral("a \u00e9!_9"));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Editors().NameEdit()->text(), "A_9");
    EXPECT_EQ(Editors().NameEdit()->cursorPosition(), 3);
    Click(5, 1);
    EXPECT_EQ(Cell(4, 7), "A_9");
}

TEST_F(KeyboardEntryTest, EditDataCommitsTheOpenEditorAndGoesToTheFirstRxCell) {
    Click(6, 1);
    Type("146.52");
    ExpectBox("Please directly double click inside the table");
    // The typed frequency was not confirmed by Enter, so finding 146.52000 in the cell shows that
    // the command committed the editor. It then goes to row 1, column 1 without opening an editor
    // there.
    main->RouteCommand(Cmd::EditData);
    EXPECT_EQ(TakeBoxTexts(), QStringList{"Please directly double click inside the table"});
    EXPECT_EQ(Cell(6, 1), "146.52000");
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_TRUE(grid->hasFocus());
}

TEST_F(KeyboardEntryTest, CaptionsFollowTheCurrentChannel) {
    CMDIChildWnd* frame = ChildFrameOf(view);
    ASSERT_NE(frame, nullptr);
    // The steps build on each other: Right stays in row 1, ten times Down reaches row 11, which is
    // Channel-10, End changes the column but not the row, and ten times Up returns to Pr.
    const struct {
        Qt::Key key;
        int count;
        QString caption;
    } steps[] = {
        {Qt::Key_Right, 1, "Channel Information [Channel-Pr]"},
        {Qt::Key_Down, 1, "Channel Information [Channel-1]"},
        {Qt::Key_Down, 9, "Channel Information [Channel-10]"},
        {Qt::Key_End, 1, "Channel Information [Channel-10]"},
        {Qt::Key_Up, 10, "Channel Information [Channel-Pr]"},
    };
    for (const auto& s : steps) {
        for (int i = 0; i < s.count; ++i) {
            Key(s.key);
        }
        // The caption follows with the next event that passes the view.
        QTest::mouseMove(grid->viewport(), CellRect(grid->Row(), grid->Col()).center());
        // The [*] is Qt's placeholder for the modified mark; windowTitle() returns it as it was
        // set. The main window's title stays the plain application name throughout.
        EXPECT_EQ(frame->windowTitle(), s.caption + " - Edit Channel Data1[*]");
        EXPECT_EQ(main->windowTitle(), QString::fromUtf8(kApplicationName));
    }
    // Setting the row from code counts as well: grid row 200 is Channel-199.
    grid->SetRow(200);
    QTest::mouseMove(grid->viewport(), QPoint(3, 3));
    EXPECT_EQ(frame->windowTitle(), "Channel Information [Channel-199] - Edit Channel Data1[*]");
}

TEST_F(KeyboardEntryTest, StatusBarHintsFollowThePointer) {
    const QString gridHint = QString::fromUtf8(
        "Please Click the cell to edit or input data\uFF0CFor help\uFF0Cplease press F1");
    const QString comboHint = QString::fromUtf8(
        "Please click the CommBox to choose value\uFF0CFor help\uFF0Cplease press F1");
    const QString helpHint = QString::fromUtf8("For help\uFF0Cplease press F1");

    QTest::mouseMove(grid->viewport(), CellRect(2, 2).center());
    EXPECT_EQ(main->MessagePaneText(), gridHint);
    // A point near the corner, sent to the view itself and not to the grid, brings back the
    // general hint.
    QTest::mouseMove(view, QPoint(view->width() - 3, view->height() - 3));
    EXPECT_EQ(main->MessagePaneText(), helpHint);

    const struct {
        int col;
        QString hint;
    } editors[] = {{5, comboHint}, {6, comboHint}, {1, helpHint}, {7, helpHint}};
    SetRowCells(3, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
    for (const auto& e : editors) {
        Click(3, e.col);
        QWidget* open = OpenEditor();
        ASSERT_NE(open, nullptr);
        // Moves over the table first, which puts the grid's hint in the pane, so the editor has to
        // set its own and cannot pass on the one before.
        QTest::mouseMove(grid->viewport(), CellRect(5, 5).center());
        QTest::mouseMove(open, open->rect().center());
        EXPECT_EQ(main->MessagePaneText(), e.hint) << "column " << e.col;
    }
    // The tone editor's frame is a combo; its text field is not.
    Click(3, 3);
    QComboBox* tone = Editors().ToneCombo();
    QTest::mouseMove(grid->viewport(), CellRect(5, 5).center());
    // Near the right edge, beside the text field, the event goes to the combo itself. Over the
    // field it goes to the line edit, which shows the general hint as the frequency and name
    // editors do.
    QTest::mouseMove(tone, QPoint(tone->width() - 3, tone->height() / 2));
    EXPECT_EQ(main->MessagePaneText(), comboHint);
    QTest::mouseMove(tone->lineEdit(), tone->lineEdit()->rect().center());
    EXPECT_EQ(main->MessagePaneText(), helpHint);
}

}  // namespace
