// The undo history of a document: every kind of step, undone and redone, restores the image's
// bytes, the cells and the row count exactly; the modified mark follows the history.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <memory>

#include "app/CLumaretApp.h"
#include "dialogs/CFillDlg.h"
#include "dialogs/CModelInfoDlg.h"
#include "dialogs/COptionsDlg.h"
#include "dialogs/CSortDlg.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CommandIds.h"
#include "support/EditCommandsFixture.h"
#include "support/PatternImage.h"
#include "table/ViewTransfer.h"
#include "transfer/TransferStartEvent.h"
#include "virtualradio/FakeSerialPort.h"
#include "virtualradio/VirtualClock.h"
#include "virtualradio/VirtualRadio.h"

namespace {

// Adds a full radio read to the edit fixture, so that replacing the whole image can be checked
// like any other step. The radio, port and clock are simulated and belong to the test.
class UndoRedoTest : public EditCommandsFixture {
protected:
    // A full read from a radio whose image is a byte pattern of 160 rows.
    void ReadFromRadio() {
        MemoryImage radioImage = PatternImage(9);
        // This model value gives the table 160 rows, and PlanImage writes the same one for a short
        // table. The plan shown before the read has 200, so undoing the read must bring back the
        // row count too.
        radioImage[Settings::ModelType] = 4;
        radio = std::make_unique<VirtualRadio>(radioImage);
        port = std::make_unique<FakeSerialPort>(*radio, clock);
        // The wait function moves the virtual clock on instead of sleeping, so pauses in the
        // transfer cost no real time.
        view->Transfer().SetTransferLine(
            port.get(), [this](int ms) { clock.Advance(std::chrono::milliseconds(ms)); });
        Choose(Cmd::ReadFromRadio);
        view->Transfer().TransferDlg().StartButton()->click();
        // The click on Start leads to an event posted to the view. Sending it here runs the
        // transfer before the call returns, so the row count can be checked straight away.
        QCoreApplication::sendPostedEvents(view, TransferStartEvent::EventType());
        ASSERT_EQ(document->ChannelCount(), 160);
    }

    // The port is built on the radio and the clock, so it is declared after both and destroyed
    // before them.
    VirtualClock clock;
    std::unique_ptr<VirtualRadio> radio;
    std::unique_ptr<FakeSerialPort> port;
};

struct StepCase {
    const char* what;
    // The Undo item's caption afterwards, as the menu shows i
    const char* undoCaption;
    std::function<void()> make;
    int rows = kRecordCount;  // the plan's table rows before the step
};

// Each case starts from a fresh plan, makes one step and compares full states after undo, redo and
// a second undo. Hidden record bytes count as well as the visible cells.
TEST_F(UndoRedoTest, EachKindOfStepIsUndoneAndRedoneExactly) {
    const StepCase cases[] = {
        {"a cell commit with its row's defaults", "&Undo Edit Channel 13\tCtrl+Z",
         [this] {
             // Grid row 1 is record 0, so grid row 14 is record 13, the number in the caption. The
             // plan fills records 0 to 7 only, so this row starts without a frequency.
             Click(14, ColumnRx);
             Type(QStringLiteral("145.5"));
             // Clicking another cell leaves the editor, which commits the typed text.
             Click(15, ColumnTx);
         }},
        {"a cell commit that clears tones", "&Undo Edit Channel 2\tCtrl+Z",
         [this] {
             // Record 2 has D023N in both tone columns, so there are tones to lose.
             Click(3, ColumnRx);
             Key(Qt::Key_Backspace);
             Click(6, ColumnRx);
         }},
        {"a paste", "&Undo Paste 3 Rows\tCtrl+Z",
         [this] {
             // The lines differ on purpose: one with tones OFF, one with two real tones, and one
             // with a name but no frequency.
             SetClipboard(
                 QStringLiteral("145.25000\t145.25000\tOFF\tOFF\tLow\tLock\tP1\n"
                                "145.27500\t144.67500\t67.0\tD023N\tHigh\tUnLock\tP2\n"
                                "\t\t\t\t\t\tP3\n"));
             ClickLabel(3);
             Key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"a cut", "&Undo Cut 2 Rows\tCtrl+Z",
         [this] {
             SelectRows(3, 4);
             Key(Qt::Key_X, Qt::ControlModifier);
         }},
        {"a clear of rows", "&Undo Clear 2 Rows\tCtrl+Z",
         [this] {
             ClickLabel(1);
             // Ctrl+click adds row 8 without the rows between, so the step covers two rows that
             // are not neighbours.
             ClickLabel(8, Qt::ControlModifier);
             Key(Qt::Key_Delete);
         }},
        {"a clear of one cell", "&Undo Clear RX Freq of Channel 1\tCtrl+Z",
         [this] {
             MakeCurrent(2, ColumnRx);
             Key(Qt::Key_Delete);
         }},
        {"an insert", "&Undo Insert Row\tCtrl+Z",
         [this] {
             ClickLabel(2);
             Key(Qt::Key_Insert, Qt::ControlModifier);
         }},
        {"a delete", "&Undo Delete 3 Rows\tCtrl+Z",
         [this] {
             SelectRows(1, 3);
             Key(Qt::Key_Delete, Qt::ControlModifier);
         }},
        {"a move up", "&Undo Move 2 Rows Up\tCtrl+Z",
         [this] {
             // These are records 4 and 5. The second shows no cells but has hidden bytes of its
             // own, which must travel and return with it.
             SelectRows(5, 6);
             Key(Qt::Key_Up, Qt::ControlModifier);
         }},
        {"a move down of Pr", "&Undo Move 1 Row Down\tCtrl+Z",
         [this] {
             // No row is selected here, so the command works on the row of the current cell and
             // counts it as one.
             MakeCurrent(1, ColumnName);
             Key(Qt::Key_Down, Qt::ControlModifier);
         }},
        {"a sort by name", "&Undo Sort 199 Rows by Channel Name\tCtrl+Z",
         [this] {
             // The script is queued before the command is chosen, because the dialog is opened and
             // answered inside Choose.
             dialogs.Queue([](QDialog& dialog) {
                 static_cast<CSortDlg&>(dialog).KeyButton(SortKey::Name)->click();
                 dialog.accept();
             });
             Choose(Cmd::SortRows);
         }},
        {"a fill", "&Undo Fill TX Power of 4 Rows\tCtrl+Z",
         [this] {
             SelectRows(5, 8);
             dialogs.Queue([](QDialog& dialog) {
                 auto& fill = static_cast<CFillDlg&>(dialog);
                 fill.ColumnList()->setCurrentIndex(2);
                 fill.ValueList()->setCurrentText(QStringLiteral("Middle"));
                 dialog.accept();
             });
             Choose(Cmd::FillColumn);
         }},
        {"an import", "&Undo Import plan.csv\tCtrl+Z",
         [this] {
             const Channel row = Channel{}.WithCellTexts(
                 {{"150.00000", "150.00000", "OFF", "OFF", "High", "Lock", "IMP"}});
             // The two rows are given out of ascending order and still have to form a single step
             // named by the text passed in.
             ASSERT_TRUE(
                 document->SetRowsAsOneStep(QStringLiteral("Import plan.csv"), {{9, row}, {2, {}}})
                     .ok());
         }},
        {"an OK in Model Information raising the rows", "&Undo Model Information\tCtrl+Z",
         [this] {
             dialogs.Queue([](QDialog& dialog) {
                 auto& model = static_cast<CModelInfoDlg&>(dialog);
                 model.ModelTypeList()->setCurrentIndex(1);
                 // Setting the index in code does not emit QComboBox's activated signal, so the
                 // handler for a user's choice is called directly.
                 model.OnSelChangeModelType();
                 model.OnOK();
             });
             Choose(Cmd::ModelInformation);
             // The case starts from 160 rows, the last value of its entry, so that the new model
             // has 40 rows to add.
             ASSERT_EQ(document->ChannelCount(), 200);
         },
         160},
        {"an OK in Optional Features", "&Undo Optional Features\tCtrl+Z",
         [this] {
             dialogs.Queue([](QDialog& dialog) {
                 auto& options = static_cast<COptionsDlg&>(dialog);
                 options.List(1013)->setCurrentIndex(3);
                 options.OnOK();
             });
             Choose(Cmd::OptionalFeatures);
         }},
        {"a read from the radio", "&Undo Read From Radio\tCtrl+Z", [this] { ReadFromRadio(); }},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        // ShowPlan also empties the undo history and clears the modified mark, so the counts below
        // belong to this case alone.
        ShowPlan(c.rows);
        const State before = Now();
        c.make();
        // A fatal assertion inside a step leaves only that function, so the loop has to look for
        // it before going on.
        ASSERT_FALSE(HasFatalFailure());
        const State after = Now();
        // Without a real change, the comparisons after undo and redo would pass while proving
        // nothing.
        ASSERT_NE(Difference(before, after), "") << "the step changed nothing";
        EXPECT_EQ(document->UndoStack().count(), 1) << "one step";
        EXPECT_EQ(MenuText(Cmd::EditUndo), QString::fromLatin1(c.undoCaption));
        EXPECT_TRUE(document->IsModified());

        Choose(Cmd::EditUndo);
        EXPECT_EQ(Difference(Now(), before), "");
        // Rows() includes the heading row: 200 channels make 201 grid rows.
        EXPECT_EQ(grid->Rows(), before.channelCount + 1);
        EXPECT_FALSE(document->IsModified()) << "back at the state it was opened in";
        // The redo caption is the undo caption with verb and shortcut swapped: "&Undo Cut 2
        // Rows\tCtrl+Z" becomes "&Redo Cut 2 Rows\tCtrl+Y".
        EXPECT_EQ(MenuText(Cmd::EditRedo), QString::fromLatin1(c.undoCaption)
                                               .replace("&Undo", "&Redo")
                                               .replace("Ctrl+Z", "Ctrl+Y"));

        Choose(Cmd::EditRedo);
        EXPECT_EQ(Difference(Now(), after), "");
        EXPECT_EQ(grid->Rows(), after.channelCount + 1);
        // Undoing again shows that the redo left the step's stored old state intact.
        Choose(Cmd::EditUndo);
        EXPECT_EQ(Difference(Now(), before), "") << "a second undo";
        EXPECT_TRUE(TakeBoxTexts().isEmpty());
        // A script left over would mean its dialog never opened, and it would answer a dialog of a
        // later case.
        EXPECT_TRUE(dialogs.AllRun());
    }
}

TEST_F(UndoRedoTest, ASequenceOfStepsUndoesBackToTheStartAndRedoesToTheEnd) {
    const State start = Now();
    SelectRows(2, 3);
    Key(Qt::Key_Down, Qt::ControlModifier);
    Key(Qt::Key_Down, Qt::ControlModifier);
    const State moved = Now();
    Key(Qt::Key_Delete, Qt::ControlModifier);
    ClickLabel(1);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    const State end = Now();
    // Two moves, a delete and an insert count as four steps, so repeated moves of the same
    // selection are not merged.
    EXPECT_EQ(document->UndoStack().count(), 4);

    // Two undos take back the insert and then the delete, which leads to the state noted after the
    // moves.
    for (int i = 0; i < 2; ++i) {
        Choose(Cmd::EditUndo);
    }
    EXPECT_EQ(Difference(Now(), moved), "");
    for (int i = 0; i < 2; ++i) {
        Choose(Cmd::EditUndo);
    }
    EXPECT_EQ(Difference(Now(), start), "");
    EXPECT_FALSE(main->CommandAction(Cmd::EditUndo)->isEnabled());
    EXPECT_EQ(MenuText(Cmd::EditUndo), QStringLiteral("&Undo\tCtrl+Z"));
    for (int i = 0; i < 4; ++i) {
        Choose(Cmd::EditRedo);
    }
    EXPECT_EQ(Difference(Now(), end), "");
}

TEST_F(UndoRedoTest, AnImportNamingARowTheTableDoesNotShowChangesNothing) {
    ShowPlan(160);
    const State before = Now();
    const Channel row =
        Channel{}.WithCellTexts({{"150.00000", "150.00000", "", "", "High", "Lock", "IMP"}});
    // Row 3 exists in a table of 160 rows and row 170 does not. The whole import is refused, so
    // the valid row must not be written either.
    const Status imported =
        document->SetRowsAsOneStep(QStringLiteral("Import plan.csv"), {{3, row}, {170, row}});
    ASSERT_FALSE(imported.ok());
    EXPECT_EQ(imported.error(), "Row 170 is not a row of this table.");
    EXPECT_EQ(Difference(Now(), before), "");
    EXPECT_EQ(document->UndoStack().count(), 0);
}

// The save happens after the first step, so only that position in the history counts as
// unmodified. The keys then move through positions 2, 1, 0, 1 and 2, and the mark is clear just at
// 1.
TEST_F(UndoRedoTest, ModifiedMarkFollowsTheHistoryBackToTheSavedState) {
    const QString path = PathIn(QStringLiteral("plan.m35"));
    ClickLabel(2);
    Key(Qt::Key_Delete);  // clears row 1
    EXPECT_TRUE(document->IsModified());
    // The file name is queued first because the document has not been saved under a path yet.
    FileDialogs().Queue(path);
    ASSERT_TRUE(App().DocTemplate().SaveDocument(document, false));
    EXPECT_FALSE(document->IsModified());

    ClickLabel(3);
    Key(Qt::Key_Delete);
    EXPECT_TRUE(document->IsModified());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(document->IsModified()) << "undone to the state saved";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(document->IsModified()) << "undone past it";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(document->IsModified());

    // Closing asks only while the mark is se
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(document->IsModified());
    Boxes().Expect(QStringLiteral("Save changes to plan.m35?"), MessageResult::Cancel);
    // Cancel keeps the window open, so the next undo can still reach the document and return it to
    // the saved position.
    ChildFrameOf(view)->close();
    ProcessEvents();
    EXPECT_TRUE(Boxes().AllAnswered());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(document->IsModified());
    ChildFrameOf(view)->close();
    ProcessEvents();
    EXPECT_EQ(WindowCount(), 0) << "closed without a question";
}

}  // namespace
