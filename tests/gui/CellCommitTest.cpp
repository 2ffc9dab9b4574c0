/*
 * Drives the channel grid with synthetic clicks and keys and checks what a row holds once a cell's
 * editor is left by a click on another cell, by Enter or by a command. The table-driven tests set
 * a row, edit one cell and compare the cells, and the boxes or the message pane, with the case. A
 * box is announced with ExpectBox before the action that raises it and collected with TakeBoxTexts
 * afterwards. A refused frequency brings its editor back through the event loop, so ProcessEvents
 * has to run before that editor is looked at.
 */
#include <QStatusBar>

#include "framework/CommandIds.h"
#include "support/ChannelTableFixture.h"

namespace {

const QString kF = QStringLiteral("145.50000");
const QString kG = QStringLiteral("146.52000");
// The comma is the full-width U+FF0C, three bytes in UTF-8, so the literal needs fromUtf8 and an
// ASCII comma would not match the box text.
const QString kFormat = QString::fromUtf8("Error Data Format\uFF0CPlease input again");
const QString kStep =
    QString::fromUtf8("Error data Value\uFF0CPlease input according the step value(6.25K/5k)");

class CellCommitTest : public ChannelTableFixture {
protected:
    // Replaces the open editor's text by typing, as a user does after a click selected it all.
    void Retype(const QString& text) {
        // One Backspace is enough only while the whole text is selected; otherwise it would remove
        // a single character and the new text would join the old.
        Key(Qt::Key_Backspace);
        Type(text);
    }
    // Leaves the cell by clicking the one below, which is in view.
    void ClickElsewhere() { Click(grid->Row() + 1, grid->Col()); }
};

TEST_F(CellCommitTest, FrequencyTypedOnAnEmptyRowIsCheckedFormattedAndBringsTheDefaults) {
    const struct {
        QString typed;
        QString stored;
        QString message;
    } cases[] = {
        {"145.5", kF, ""},
        {"100", "100.00000", ""},
        {"600", "600.00000", ""},
        {"145.00625", "145.00625", ""},
        {"145.005", "145.00500", ""},
        {"128.2", "128.20000", ""},
        {"145.5abc", kF, ""},
        {"  145.5", kF, ""},
        {"146,52", kG, ""},
        {"146,52abc", kG, ""},
        {"99.99999", "", kFormat},
        {"600.00625", "", kFormat},
        {"-145", "", kFormat},
        {"abc", "", kFormat},
        {"145.0025", "", kStep},
    };
    const int row = 2;
    // 145.0025 MHz is 145002.5 kHz, which is 29000.5 steps of 5 kHz and 23200.4 of 6.25 kHz, so it
    // fits neither and gets the step message. 145.005 is 29001 steps of 5 kHz and 145.00625 is
    // 23201 of 6.25 kHz. 100 and 600 are both still in range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // An accepted case leaves the row filled, and a filled row gets no defaults, so the row is
        // emptied again for the next case.
        SetRowCells(row, {"", "", "", "", "", "", ""});
        if (!c.message.isEmpty()) {
            ExpectBox(c.message);
        }
        Click(row, 1);
        Type(c.typed);
        ClickElsewhere();
        EXPECT_EQ(TakeBoxTexts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // An accepted RX is copied to TX and brings both tones, power and lock; a refused one
        // leaves the row blank, with no defaults either.
        const QStringList expected =
            c.stored.isEmpty() ? QStringList{"", "", "", "", "", "", ""}
                               : QStringList{c.stored, c.stored, "OFF", "OFF", "High", "Lock", ""};
        EXPECT_EQ(RowCells(row), expected);
    }
}

// A name alone does not count as use: in the first case a typed TX still brings tones, power and
// lock, though RX stays empty because TX is not copied back. In the other cases a frequency or a
// single tone already in the row is enough to keep the remaining cells as they are.
TEST_F(CellCommitTest, NewFrequencyOnAnUsedRowBringsNoDefaults) {
    const struct {
        int col;
        QStringList before;
        QStringList after;
    } cases[] = {
        {2, {"", "", "", "", "", "", "AB"}, {"", kF, "OFF", "OFF", "High", "Lock", "AB"}},
        {1, {"", kG, "", "", "", "", ""}, {kF, kG, "", "", "", "", ""}},
        {1, {"", "", "67.0", "", "", "", ""}, {kF, "", "67.0", "", "", "", ""}},
        {1,
         {kG, kG, "OFF", "OFF", "Low", "UnLock", "X"},
         {kF, kG, "OFF", "OFF", "Low", "UnLock", "X"}},
    };
    for (const auto& c : cases) {
        SetRowCells(3, c.before);
        Click(3, c.col);
        Retype("145.5");
        ClickElsewhere();
        EXPECT_EQ(RowCells(3), c.after);
    }
    EXPECT_TRUE(Boxes().Texts().isEmpty());
}

TEST_F(CellCommitTest, RefusedFrequencyChangesNothingAndItsEditorOpensAgainOnIt) {
    // The row is full and its tones, power and lock differ from the defaults OFF, OFF, High and
    // Lock, so a cleared or defaulted cell would show.
    const QStringList row = {kF, kG, "67.0", "D023N", "Low", "UnLock", "AB"};
    const struct {
        int col;
        const char* typed;
        QString box;
    } cases[] = {{1, "99", kFormat}, {2, "145.0025", kStep}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SetRowCells(4, row);
        Click(4, c.col);
        Retype(c.typed);
        ExpectBox(c.box);
        ClickElsewhere();
        EXPECT_EQ(TakeBoxTexts(), QStringList{c.box});
        EXPECT_EQ(RowCells(4), row) << "no cell emptied, no clearing rule run";
        ProcessEvents();
        // The asserted editor is the one the checks below read. Its text comes back fully
        // selected, so the next key typed replaces the refused value.
        ASSERT_EQ(OpenEditor(), Editors().FreqEdit());
        EXPECT_EQ(grid->Row(), 4);
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_EQ(Editors().FreqEdit()->text(), c.typed);
        EXPECT_EQ(Editors().FreqEdit()->selectedText(), c.typed);
        EXPECT_TRUE(Editors().FreqEdit()->hasFocus());
        // Escape leaves the cell as it was before the edit.
        Key(Qt::Key_Escape);
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_EQ(RowCells(4), row);
        EXPECT_EQ(document->UndoStack().count(), 0);
    }
}

TEST_F(CellCommitTest, ACommandOverARefusedFrequencyDoesNotRunAndTheEditorComesBack) {
    const QStringList row = {kF, kF, "OFF", "OFF", "High", "Lock", "AB"};
    const QString path = PathIn("plan.m35");
    const struct {
        const char* name;
        int command;
    } commands[] = {
        {"save", Cmd::FileSave},          {"write", Cmd::WriteToRadio},
        {"export", Cmd::ExportChannels},  {"row command", Cmd::InsertRow},
        {"model", Cmd::ModelInformation},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        SetRowCells(3, row);
        document->SetModifiedFlag(false);
        Click(3, 1);
        Retype("700");
        ExpectBox(kFormat);
        // Save asks for its file name before it takes the open edit, so it needs a queued answer
        // even though nothing is written. The other commands get none, as they must stop before
        // any dialog.
        if (c.command == Cmd::FileSave) {
            FileDialogs().Queue(path);  // the new document's name is asked first
        }
        main->RouteCommand(c.command);
        EXPECT_EQ(TakeBoxTexts(), QStringList{kFormat});
        ProcessEvents();
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_EQ(RowCells(3), row);
        // A row inserted in spite of the refusal could push row 3 down into this empty one.
        EXPECT_EQ(RowCells(4), QStringList({"", "", "", "", "", "", ""}));
        EXPECT_EQ(document->UndoStack().count(), 0);
        ASSERT_EQ(OpenEditor(), Editors().FreqEdit());
        EXPECT_EQ(Editors().FreqEdit()->selectedText(), "700");
        Key(Qt::Key_Escape);
    }
}

// Grid row 3 is channel 2, because the first data row is Pr; the notice gives the channel's
// number, not the grid's.
TEST_F(CellCommitTest, AValueChosenOnARowWithoutAFrequencySaysItIsNotStored) {
    const struct {
        int col;
        const char* typed;  // nullptr: Down in the list
        bool enter;         // Enter rather than a click elsewhere
        const char* notice;
    } cases[] = {
        {3, "67.0", false, "No frequency on row 2: the QT/DQT Dec is not stored."},
        {4, "D023N", true, "No frequency on row 2: the QT/DQT Enc is not stored."},
        {5, nullptr, false, "No frequency on row 2: the TX Power is not stored."},
        {5, nullptr, true, "No frequency on row 2: the TX Power is not stored."},
        {6, nullptr, false, "No frequency on row 2: the CHN Lock is not stored."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        // Two neighbouring cases expect the same text, so the pane is cleared to keep an earlier
        // notice from passing for a new one.
        main->ShowNotice(QString());
        SetRowCells(3, {"", "", "", "", "", "", "AB"});
        Click(3, c.col);
        if (c.typed != nullptr) {
            Type(c.typed);
        } else {
            // The choice has to move off the entry the list opened on, since an unchanged editor
            // gives no notice.
            Key(Qt::Key_Down);
        }
        if (c.enter) {
            Enter();
        } else {
            ClickElsewhere();
        }
        EXPECT_EQ(main->MessagePaneText(), c.notice);
        EXPECT_EQ(RowCells(3), QStringList({"", "", "", "", "", "", "AB"}));
    }
    // An editor left as it opened says nothing.
    main->ShowNotice(QString());
    Click(3, 5);
    ClickElsewhere();
    EXPECT_NE(main->MessagePaneText(), "No frequency on row 2: the TX Power is not stored.");
}

// Erasing RX takes the decode tone with it while TX keeps the rest of the row. Once TX is erased
// too, leaving by a click clears everything but the name, whereas Enter also spares the lock.
TEST_F(CellCommitTest, ErasingBothFrequenciesByLeavingClearsTheLockButByEnterKeepsIt) {
    const QStringList full = {kF, kF, "OFF", "OFF", "High", "Lock", "NAME"};

    SetRowCells(2, full);
    Click(2, 1);
    Key(Qt::Key_Backspace);
    // This click commits the emptied RX and opens TX with its text selected, ready for the next
    // Backspace.
    Click(2, 2);
    EXPECT_EQ(RowCells(2), QStringList({"", kF, "", "OFF", "High", "Lock", "NAME"}));
    Key(Qt::Key_Backspace);
    ClickElsewhere();
    EXPECT_EQ(RowCells(2), QStringList({"", "", "", "", "", "", "NAME"}));

    SetRowCells(4, full);
    Click(4, 1);
    Key(Qt::Key_Backspace);
    Enter();
    ASSERT_EQ(OpenEditor(), Editors().FreqEdit());
    // RX and TX share one edit widget, so only the grid's column shows that Enter moved on.
    EXPECT_EQ(grid->Col(), 2);
    Key(Qt::Key_Backspace);
    Enter();
    EXPECT_EQ(RowCells(4), QStringList({"", "", "", "", "", "Lock", "NAME"}));
    EXPECT_EQ(OpenEditor(), Editors().ToneCombo());
    EXPECT_TRUE(Boxes().Texts().isEmpty());
}

// Names match in any letter case and numbers by value, so 100 and 100.00 both find 100.0. Text
// that matches nothing stores OFF with a notice; empty text stores OFF without one.
TEST_F(CellCommitTest, ToneTextIsLookedUpInTheToneListByNameOrValue) {
    const struct {
        QString typed;
        QString stored;
        QString notice;  // the status bar's text afterwards; empty: no notice
    } cases[] = {
        {"d023n", "D023N", ""},
        {"off", "OFF", ""},
        {"254.1", "254.1", ""},
        {"D754i", "D754I", ""},
        {"100", "100.0", ""},
        {"100.00", "100.0", ""},
        {"67", "67.0", ""},
        {"xyz", "OFF", "No tone xyz: OFF stored."},
        {"67.05", "OFF", "No tone 67.05: OFF stored."},
        {"", "OFF", ""},
    };
    for (const bool byEnter : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.toStdString() + (byEnter ? " by Enter" : " by leaving"));
            SetRowCells(5, {kF, kF, "OFF", "OFF", "High", "Lock", ""});
            // A notice left by the previous case would otherwise still be showing.
            main->statusBar()->clearMessage();
            Click(5, 4);
            Retype(c.typed);
            if (byEnter) {
                Enter();
                EXPECT_EQ(OpenEditor(), Editors().PowerCombo());
            } else {
                ClickElsewhere();
            }
            EXPECT_EQ(Cell(5, 4), c.stored);
            // The pointer moving over the table does not replace the notice.
            QTest::mouseMove(grid->viewport(), CellRect(8, 2).center());
            QTest::mouseMove(grid->viewport(), CellRect(9, 2).center());
            if (c.notice.isEmpty()) {
                EXPECT_FALSE(main->MessagePaneText().startsWith("No tone"))
                    << main->MessagePaneText().toStdString();
            } else {
                EXPECT_EQ(main->MessagePaneText(), c.notice);
            }
        }
    }
    SetRowCells(6, {"", "", "", "", "", "", "AB"});
    Click(6, 3);
    Type("d023n");
    ClickElsewhere();
    EXPECT_EQ(Cell(6, 3), "");
}

// Leaving empties the cell, even of the Middle it held before, while Enter keeps the old entry.
// The last case shows that an RX without a TX is enough for a choice to be stored.
TEST_F(CellCommitTest, ListChoiceOnARowWithoutFrequenciesIsDroppedByLeavingAndIgnoredByEnter) {
    SetRowCells(7, {"", "", "", "", "Middle", "", ""});
    Click(7, 5);
    Key(Qt::Key_Down);  // Low
    ClickElsewhere();
    EXPECT_EQ(Cell(7, 5), "");

    SetRowCells(7, {"", "", "", "", "Middle", "", ""});
    Click(7, 5);
    Key(Qt::Key_Down);
    Enter();
    EXPECT_EQ(Cell(7, 5), "Middle");

    SetRowCells(7, {kF, "", "", "", "High", "Lock", ""});
    Click(7, 6);
    Key(Qt::Key_Down);  // UnLock
    ClickElsewhere();
    EXPECT_EQ(Cell(7, 6), "UnLock");
}

// The name is stored in capitals. Without a frequency, leaving an edited name cell drops the old
// name as well as the new one, whatever the tones, power and lock hold.
TEST_F(CellCommitTest, NameIsKeptOnlyOnARowWithAFrequency) {
    SetRowCells(3, {kF, "", "", "", "", "", ""});
    Click(3, 7);
    Type("ch-1");
    ClickElsewhere();
    EXPECT_EQ(Cell(3, 7), "CH-1");

    SetRowCells(4, {"", "", "OFF", "OFF", "High", "Lock", "OLD"});
    Click(4, 7);
    Type("new");
    ClickElsewhere();
    EXPECT_EQ(Cell(4, 7), "");
}

TEST_F(CellCommitTest, SaveTakesTheOpenEditIntoTheImage) {
    // Grid row 3 is channel 2 and records are 16 bytes long, so its flag byte is at 2 * 16 + 12 =
    // 44.
    const std::uint8_t flagsBefore = document->Image()[2 * 16 + 12];
    Click(3, 1);
    Type("146.52");
    ASSERT_EQ(OpenEditor(), Editors().FreqEdit());
    const QByteArray saved = SaveAndRead();
    ASSERT_EQ(saved.size(), 8192);
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(RowCells(3), QStringList({kG, kG, "OFF", "OFF", "High", "Lock", ""}));
    // Record 2: RX and TX 146.52 MHz in BCD, tones off, High and Lock.
    const QByteArray record = saved.mid(2 * 16, 13);
    // 146.52000 gives the digit pairs 14 65 20 00, stored last pair first as 00 20 65 14, once for
    // RX and once for TX. The four ff bytes are the two tones.
    EXPECT_EQ(record.left(12).toHex(), "0020651400206514ffffffff");
    // The mask 0x38 covers the three bits that power and lock set here, to 0x28; the other five
    // bits must keep their earlier value.
    EXPECT_EQ(static_cast<std::uint8_t>(record[12]), (flagsBefore & ~0x38) | 0x28);

    Click(3, 7);
    Type("ab");
    const QByteArray withName = SaveAndRead();
    // Name slot 2 at 0x0CA0: A, B, then unset.
    EXPECT_EQ(withName.mid(0x0CA0, 8).toHex(), "0a0bffffffffffff");
    EXPECT_EQ(Cell(3, 7), "AB");
}

}  // namespace
