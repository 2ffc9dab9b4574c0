/*
 * Checks which editor the channel grid opens over a cell for a typed key or a click, what it shows
 * at first, and what scrolling does to it. The editor widgets are children of the grid's viewport
 * and are reused, so a test that wants no commit gives the focus back to the grid and hides the
 * widget. Scrolling commits the frequency, tone and list editors at once, while the name editor
 * stays open over its cell. A refused frequency comes back only after ProcessEvents.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>

#include "support/ChannelTableFixture.h"

namespace {

const QString kF = QStringLiteral("145.50000");
// Middle and UnLock are not the first entries of their lists, so an editor that ignored the cell
// and opened on its first entry would be noticed.
const QStringList kFullRow = {kF, kF, "D023N", "67.0", "Middle", "UnLock", "AB"};
const QStringList kEmptyRow = {"", "", "", "", "", "", ""};

class CellEditorsTest : public ChannelTableFixture {
protected:
    // Moves the current cell without a click, so no editor is open yet and the next key goes to
    // the grid.
    void MoveTo(int row, int col) {
        grid->SetRow(row);
        grid->SetCol(col);
    }

    // What an open editor shows: an edit's or a tone combo's text field, a list's entry.
    static QString Shown(QWidget* editor) {
        if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            return edit->text();
        }
        // The cast is unchecked: an editor that is no line edit must be a combo box, and a null
        // pointer must not get here.
        return static_cast<QComboBox*>(editor)->currentText();
    }

    static QLineEdit* TextField(QWidget* editor) {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // Null for the power list, which is not editable, so callers test the result before
            // they use it.
            return combo->lineEdit();
        }
        return qobject_cast<QLineEdit*>(editor);
    }
};

// A character that cannot start a number raises the box on a frequency cell. The editor then opens
// empty on an empty cell but holds the character on a filled one.
TEST_F(CellEditorsTest, TypingOnACellOpensItsEditorHoldingTheTypedCharacter) {
    // The order must match the expected array below, which is indexed by these values; None
    // selects its null entry.
    enum Editor { Freq, Tone, Power, Name, None };
    const struct {
        const char* name;
        QStringList row;
        int col;
        char typed;
        Editor editor;
        QString shown;
        bool askedForNumber;
    } cases[] = {
        {"digit on empty RX", kEmptyRow, 1, '7', Freq, "7", false},
        {"digit on filled RX", kFullRow, 1, '4', Freq, "4", false},
        {"letter on empty RX", kEmptyRow, 1, 'x', Freq, "", true},
        {"point on empty TX", kEmptyRow, 2, '.', Freq, "", true},
        {"letter on filled RX", kFullRow, 1, 'x', Freq, "x", true},
        {"digit on empty tone", kEmptyRow, 3, '6', Tone, "6", false},
        {"letter on filled tone", kFullRow, 4, 'd', Tone, "d", false},
        {"letter on empty name", kEmptyRow, 7, 'a', Name, "A", false},
        {"digit on filled name", kFullRow, 7, '7', Name, "7", false},
        {"blank on filled name opens it on its text", kFullRow, 7, ' ', Name, "AB", false},
        {"letter on power opens the list on its entry", kFullRow, 5, 'L', Power, "Middle", false},
        {"key on lock opens nothing", kFullRow, 6, 'U', None, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A known text on the clipboard shows afterwards whether opening the editor went through
        // it.
        QGuiApplication::clipboard()->setText(QStringLiteral("what the user copied"));
        SetRowCells(3, c.row);
        MoveTo(3, c.col);
        grid->setFocus();
        if (c.askedForNumber) {
            ExpectBox("Please input Number");
        }
        Type(QString(QChar::fromLatin1(c.typed)));

        EXPECT_EQ(TakeBoxTexts(),
                  c.askedForNumber ? QStringList{"Please input Number"} : QStringList{});
        QWidget* open = OpenEditor();
        const QWidget* expected[] = {Editors().FreqEdit(), Editors().ToneCombo(),
                                     Editors().PowerCombo(), Editors().NameEdit(), nullptr};
        ASSERT_EQ(open, expected[c.editor]);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "what the user copied");
        if (open == nullptr) {
            continue;
        }
        EXPECT_EQ(Shown(open), c.shown);
        // In an editable combo the focus may sit in the inner text field, so a focused descendant
        // counts as well.
        EXPECT_TRUE(open->isAncestorOf(Focus()) || open == Focus());
        EXPECT_EQ(open->geometry(), CellRect(3, c.col));
        // The cursor must stand behind the typed character with nothing selected, or the second
        // key would replace the first. AB is left out because the blank opened the editor on the
        // cell's own text.
        if (QLineEdit* field = TextField(open); field != nullptr && c.shown != "AB") {
            EXPECT_EQ(field->cursorPosition(), c.shown.size());
            EXPECT_FALSE(field->hasSelectedText());
        }
        // Leave through the grid without committing the probe.
        grid->setFocus();
        // Hiding does not close the editor, so the typed character never reaches the cell. The
        // focus has already moved to the grid, so Qt need not pick a new holder for it.
        open->hide();
    }
}

TEST_F(CellEditorsTest, ControlCharactersOpenNoEditor) {
    SetRowCells(2, kFullRow);
    for (const int col : {1, 3, 5, 7}) {
        // Each entry pairs a key with the control character it sends: 8 for Backspace, 27 for
        // Escape and 2 for Ctrl+B. A check that only asks whether the event carries text would
        // take these for typing.
        for (const auto& [key, ch, modifiers] : {std::tuple{Qt::Key_Backspace, 8, Qt::NoModifier},
                                                 std::tuple{Qt::Key_Escape, 27, Qt::NoModifier},
                                                 std::tuple{Qt::Key_B, 2, Qt::ControlModifier}}) {
            MoveTo(2, col);
            // The character the key produces, as a keyboard sends it with Ctrl.
            QTest::sendKeyEvent(QTest::Click, Focus(), key, QString(QChar(ch)), modifiers);
            EXPECT_EQ(OpenEditor(), nullptr) << "column " << col << " key " << key;
        }
    }
    EXPECT_EQ(RowCells(2), kFullRow);
    EXPECT_TRUE(Boxes().Texts().isEmpty());
}

// An empty tone, power or lock cell opens on OFF, High or Lock, though the cell itself is still
// blank.
TEST_F(CellEditorsTest, ClickOpensTheEditorOnTheCellTextOrTheListsFirstEntry) {
    const struct {
        QStringList row;
        int col;
        QString shown;
    } cases[] = {
        {kEmptyRow, 3, "OFF"},
        {kEmptyRow, 4, "OFF"},
        {kEmptyRow, 5, "High"},
        {kEmptyRow, 6, "Lock"},
        {kEmptyRow, 1, ""},
        {kFullRow, 1, kF},
        {kFullRow, 3, "D023N"},
        {kFullRow, 4, "67.0"},
        {kFullRow, 5, "Middle"},
        {kFullRow, 6, "UnLock"},
        {kFullRow, 7, "AB"},
        {{kF, "", "D754I", "", "Low", "UnLock", ""}, 3, "D754I"},
        {{kF, "", "D754I", "", "Low", "UnLock", ""}, 5, "Low"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString() + " in column " + std::to_string(c.col));
        SetRowCells(4, c.row);
        Click(4, c.col);
        QWidget* open = OpenEditor();
        ASSERT_NE(open, nullptr);
        EXPECT_EQ(open, Editors().ForColumn(c.col));
        EXPECT_EQ(Shown(open), c.shown);
        EXPECT_EQ(open->geometry(), CellRect(4, c.col));
        if (QLineEdit* field = TextField(open)) {
            // The whole text is selected, so typing after a click replaces it. The power and lock
            // lists have no text field and skip this.
            EXPECT_EQ(field->selectedText(), c.shown);
        }
        // Back to a row of its own, so that the next case starts from a closed editor.
        grid->setFocus();
        open->hide();
    }
}

TEST_F(CellEditorsTest, RightClickAndFixedCellsOpenNothing) {
    SetRowCells(2, kFullRow);
    Click(2, 3, Qt::RightButton);
    EXPECT_EQ(OpenEditor(), nullptr);
    // The fixed cells belong to the header views, so these clicks go to the headers' own
    // viewports, 5 pixels inside a section.
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(grid->columnViewportPosition(1) + 5, 5));
    QTest::mouseClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(5, grid->rowViewportPosition(1) + 5));
    EXPECT_EQ(OpenEditor(), nullptr);
}

TEST_F(CellEditorsTest, ScrollingTakesWhatWasTypedAndKeepsTheNameEditorOpen) {
    const QString format = QString::fromUtf8("Error Data Format\uFF0CPlease input again");
    const struct {
        int col;
        const char* typed;  // nullptr: Down in the list
        QStringList after;
        QString box;
    } cases[] = {
        {1, "146,52", {"146.52000", kF, "D023N", "67.0", "Middle", "UnLock", "AB"}, ""},
        {2, "147", {kF, "147.00000", "D023N", "67.0", "Middle", "UnLock", "AB"}, ""},
        {1, "700", kFullRow, format},  // refused: the row as it was, the editor back on it
        {3, "100", {kF, kF, "100.0", "67.0", "Middle", "UnLock", "AB"}, ""},
        {4, "d754i", {kF, kF, "D023N", "D754I", "Middle", "UnLock", "AB"}, ""},
        {5, nullptr, {kF, kF, "D023N", "67.0", "Low", "UnLock", "AB"}, ""},
        {6, nullptr, {kF, kF, "D023N", "67.0", "Middle", "Lock", "AB"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        SetRowCells(2, kFullRow);
        // The previous case left the table scrolled, and row 2 must be in view to be clicked.
        grid->verticalScrollBar()->setValue(0);
        Click(2, c.col);
        ASSERT_NE(OpenEditor(), nullptr);
        if (c.typed != nullptr) {
            Key(Qt::Key_Backspace);
            Type(c.typed);
        } else {
            // UnLock is the second lock entry, so only Up reaches Lock; from Middle, Down reaches
            // Low.
            Key(c.col == 6 ? Qt::Key_Up : Qt::Key_Down);
        }
        if (!c.box.isEmpty()) {
            ExpectBox(c.box);
        }
        // The commit and any box happen inside this call, so the checks below need no event loop.
        // Even a refused editor is closed at this point.
        grid->verticalScrollBar()->setValue(20);
        EXPECT_EQ(TakeBoxTexts(), c.box.isEmpty() ? QStringList{} : QStringList{c.box});
        EXPECT_EQ(OpenEditor(), nullptr);
        EXPECT_EQ(RowCells(2), c.after);
        // The current cell stays where the edit was, although the view has moved on.
        EXPECT_EQ(grid->Row(), 2);
        EXPECT_EQ(grid->Col(), c.col);
        EXPECT_TRUE(grid->hasFocus());
        if (!c.box.isEmpty()) {
            ProcessEvents();
            ASSERT_EQ(OpenEditor(), Editors().FreqEdit());
            EXPECT_EQ(Editors().FreqEdit()->selectedText(), c.typed);
            Key(Qt::Key_Escape);
        }
    }

    // The name editor stays open over its cell, holding what was typed, until the cell is left.
    SetRowCells(2, kFullRow);
    grid->verticalScrollBar()->setValue(0);
    Click(2, 7);
    Type("9");
    grid->verticalScrollBar()->setValue(20);
    EXPECT_EQ(OpenEditor(), Editors().NameEdit());
    EXPECT_EQ(Editors().NameEdit()->geometry(), CellRect(2, 7));
    EXPECT_EQ(Editors().NameEdit()->text(), "9");
    // Scrolling has not committed the name; the cell keeps AB until the click on another cell
    // below.
    EXPECT_EQ(Cell(2, 7), "AB");
    Click(25, 1);
    EXPECT_EQ(Cell(2, 7), "9");
}

TEST_F(CellEditorsTest, ToneEditorListsTheToneTableAndComboListsTheirEntries) {
    const QComboBox* tones = Editors().ToneCombo();
    // The entries run from 0 to 264; checking both ends and two between them catches a list that
    // is shifted or cut short.
    ASSERT_EQ(tones->count(), 265);
    EXPECT_EQ(tones->itemText(0), "OFF");
    EXPECT_EQ(tones->itemText(1), "67.0");
    EXPECT_EQ(tones->itemText(93), "D246N");
    EXPECT_EQ(tones->itemText(264), "D754I");
    EXPECT_TRUE(tones->isEditable());
    EXPECT_EQ(Editors().PowerCombo()->count(), 3);
    EXPECT_EQ(Editors().PowerCombo()->itemText(2), "Low");
    EXPECT_EQ(Editors().LockCombo()->itemText(1), "UnLock");
    EXPECT_FALSE(Editors().PowerCombo()->isEditable());
    EXPECT_EQ(Editors().NameEdit()->maxLength(), 6);
    // Columns 2 and 4 use the same widgets as 1 and 3. With the viewport as parent, an editor's
    // geometry can be compared directly with its cell's rectangle.
    for (QWidget* editor : {Editors().ForColumn(1), Editors().ForColumn(3), Editors().ForColumn(5),
                            Editors().ForColumn(6), Editors().ForColumn(7)}) {
        EXPECT_EQ(editor->parentWidget(), grid->viewport());
    }
}

}  // namespace
