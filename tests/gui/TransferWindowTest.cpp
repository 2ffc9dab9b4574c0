// Read From Radio and Write To Radio from a channel window, against the in-process radio on a
// virtual clock: the progress dialog, the transfer's ends and the one-transfer-at-a-time rule.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CommandIds.h"
#include "framework/DialogRunner.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "image/Frequency.h"
#include "protocol/BlockMap.h"
#include "support/GuiAppTest.h"
#include "support/PatternImage.h"
#include "support/TransferMessageTexts.h"
#include "support/TransferWindowFixture.h"
#include "table/CLumaretView.h"
#include "table/ViewEditing.h"
#include "table/ViewTransfer.h"
#include "transfer/RunningTransfer.h"
#include "transfer/TransferStartEvent.h"
#include "virtualradio/FakeSerialPort.h"
#include "virtualradio/VirtualRadio.h"

namespace {

// Drives transfers as a user would: a command to a channel window brings its progress dialog to
// Ready, Start posts an event to the view, and the whole transfer runs while that event is
// delivered. The test is held inside that call, so whatever must happen in mid-transfer goes into
// the onPause callback, which receives the number of the pause. Tests choose the radio's image and
// fault and queue the message box answers before Start. Afterwards they compare the document's
// image, the table's text and the counts kept by the radio and the port, which every window of a
// test shares.
const QString kNotStartYet = QStringLiteral("   Not start yet");

// Counts the modal dialogs the view runs and closes them with Cancel.
class CountingDialogRunner : public DialogRunner {
public:
    // Installing returns the runner that was in place, and the destructor puts that one back. An
    // instance therefore covers just its own scope, and nested instances must end in reverse
    // order.
    CountingDialogRunner() : previous_(InstallDialogRunner(this)) {}
    ~CountingDialogRunner() override { InstallDialogRunner(previous_); }
    int Run(QDialog& dialog) override {
        // No event loop is run: reject() sets the result to Rejected at once, so a dialog that
        // opens against expectation is counted instead of blocking the test.
        ++runs;
        dialog.reject();
        return dialog.result();
    }
    int runs = 0;

private:
    DialogRunner* previous_;
};

class TransferWindowTest : public TransferWindowFixture {
protected:
    // A second channel window on a new document, sharing the radio.
    CLumaretView* OpenSecondWindow() {
        // The new document's window is expected to become the active one, which is how the view is
        // found. If it did not, ActiveView() would still give the first view and the check below
        // would report it.
        App().NewDocument();
        CLumaretView* second = ActiveView();
        EXPECT_NE(second, view);
        Attach(*second);
        return second;
    }

    // Flattens the grid row by row, heading row 0 included, so two snapshots are equal only if the
    // row count and every cell text agree. With 161 rows the list holds 161 times kColumnCount
    // entries.
    QStringList Table(CLumaretView* target) const {
        QStringList cells;
        const CMSFlexGrid* grid = target->Grid();
        for (int row = 0; row < grid->Rows(); ++row) {
            for (int col = 0; col < CMSFlexGrid::kColumnCount; ++col) {
                cells << grid->TextMatrix(row, col);
            }
        }
        return cells;
    }

    void ExpectReady(CLumaretView* target, const QString& title) {
        CTransferDlg& dialog = Dialog(target);
        // A failed ASSERT leaves only this helper, not the calling test. It comes first because
        // the remaining checks make sense only for a dialog that is in Ready.
        ASSERT_EQ(dialog.CurrentState(), CTransferDlg::State::Ready);
        EXPECT_TRUE(dialog.Window()->isVisible());
        EXPECT_EQ(dialog.Window()->windowTitle(), title);
        EXPECT_EQ(dialog.StatusLine()->text(), kNotStartYet);
        EXPECT_EQ(dialog.ProgressBar()->minimum(), 0);
        EXPECT_EQ(dialog.ProgressBar()->maximum(), 16);
        EXPECT_EQ(dialog.ProgressBar()->value(), 0);
        EXPECT_TRUE(dialog.StartButton()->isEnabled());
        EXPECT_FALSE(dialog.CancelRequested());
    }
};

TEST_F(TransferWindowTest, ReadTakesTheRadiosImageAndRebuildsTheTable) {
    // A copy taken before the read. Addresses that are not transferred must still hold these bytes
    // afterwards, so comparing with the radio alone would not be enough.
    const MemoryImage before = document->Image();
    Command(view, Cmd::ReadFromRadio);
    ExpectReady(view, "Reading Data Progress");
    EXPECT_EQ(port->OpenCount(), 0);

    int lastProgress = -1;
    onPause = [&](int) {
        // The bar is looked up anew at each pause and may be null, in which case the last value
        // seen is kept. The value has to be caught here because the dialog has ended by the time
        // PressStart returns.
        if (QProgressBar* bar = Dialog(view).ProgressBar()) {
            lastProgress = bar->value();
        }
    };
    PressStart(view);

    ExpectEnded();
    EXPECT_TRUE(Boxes().Requests().isEmpty()) << Boxes().Texts().join("|").toStdString();
    EXPECT_EQ(radio->CompletedReads(), 1);
    // The bar stood at a maximum of 16 in Ready, and QProgressBar ignores values outside its
    // range. Reaching 609 thus also shows that the range was set anew for the transfer.
    EXPECT_EQ(lastProgress, 609);
    // Each address has exactly one right source: the radio's byte where the block map transfers
    // it, the document's earlier byte where it does not.
    for (std::size_t a = 0; a < kImageSize; ++a) {
        ASSERT_EQ(document->Image()[a], BlockMap::IsTransferred(a) ? radio->Image()[a] : before[a])
            << "address " << a;
    }
    // ModelType 4: 160 rows, each decoded from its record.
    EXPECT_EQ(document->ChannelCount(), 160);
    // 160 channels plus the heading row. This is an ASSERT because the loop below reads rows up to
    // 160.
    ASSERT_EQ(view->Grid()->Rows(), 161);
    for (int row = 1; row <= 160; ++row) {
        // Grid rows count from 1 below the heading and channel records from 0, so row 1 shows
        // record 0 and row 160 shows record 159.
        const ChannelRowTexts texts = DecodeChannelRow(document->Image(), row - 1);
        EXPECT_EQ(view->Grid()->TextMatrix(row, 0).toStdString(), ChannelRowLabel(row - 1));
        for (int col = ColumnRx; col <= ColumnName; ++col) {
            ASSERT_EQ(view->Grid()->TextMatrix(row, col).toStdString(),
                      texts[static_cast<ChannelColumn>(col)])
                << "row " << row << " col " << col;
        }
    }
    EXPECT_TRUE(document->IsModified());
}

TEST_F(TransferWindowTest, WriteCommitsTheTableAndSendsTheWholeImage) {
    UseRadio(MemoryImage::NewImage());
    ActiveGrid().SetTextMatrix(3, ColumnRx, "145.50000");
    ActiveGrid().SetTextMatrix(3, ColumnTx, "145.50000");
    ActiveGrid().SetTextMatrix(3, ColumnName, "HOME");
    // Taken after the edits and before the command, to show at the end that committing the table
    // to the image and sending it changes no cell text.
    const QStringList table = Table(view);
    // A dump left by an earlier test would satisfy the exists() check below without this write
    // having made one.
    QFile::remove("1.txt");

    Command(view, Cmd::WriteToRadio);
    ExpectReady(view, "Writing Data Progress");
    // Enter is Start.
    QTest::keyClick(Dialog(view).Window(), Qt::Key_Return);
    // The key press only posts the start event. Delivering it here runs the transfer before the
    // next line; without this call the checks below would look at a dialog that is still waiting.
    QCoreApplication::sendPostedEvents(view, TransferStartEvent::EventType());

    ExpectEnded();
    EXPECT_TRUE(Boxes().Requests().isEmpty()) << Boxes().Texts().join("|").toStdString();
    EXPECT_EQ(radio->CompletedWrites(), 1);
    EXPECT_TRUE(QFileInfo::exists("1.txt")) << "the commit wrote the image dump";
    // Record 2 is grid row 3, the row edited above.
    const ChannelRowTexts row = DecodeChannelRow(document->Image(), 2);
    EXPECT_EQ(row[ColumnRx], "145.50000");
    EXPECT_EQ(row[ColumnName], "HOME");
    for (std::size_t a = 0; a < kImageSize; ++a) {
        if (BlockMap::IsTransferred(a)) {
            ASSERT_EQ(radio->Image()[a], document->Image()[a]) << "address " << a;
        }
    }
    EXPECT_EQ(Table(view), table);
}

TEST_F(TransferWindowTest, ChannelsOutsideTheBandAreWrittenOnlyAfterOk) {
    UseRadio(MemoryImage::NewImage());
    // Row 3 has both frequencies in UHF, row 5 receives in VHF and transmits in UHF. Against
    // 136-174 MHz both rows are outside, row 5 through its TX alone. Against 400-480 MHz only row
    // 5 is, through its RX. A channel counts once, whichever of its frequencies is outside.
    ActiveGrid().SetTextMatrix(3, ColumnRx, "433.50000");
    ActiveGrid().SetTextMatrix(3, ColumnTx, "433.50000");
    ActiveGrid().SetTextMatrix(5, ColumnRx, "146.52000");
    ActiveGrid().SetTextMatrix(5, ColumnTx, "450.00000");
    struct Case {
        int bandIndex;
        MessageResult answer;
        const char* question;
        // Completed writes since the radio was set up, not per case. The accepted case must stay
        // last: the two cancelled ones expect 0, and the port's open count is held to the same
        // number.
        int writes;
    };
    const Case cases[] = {
        {0, MessageResult::Cancel,
         "2 channels lie outside the band VHF: 136-174MHz set in Model Information. Write anyway?",
         0},
        {1, MessageResult::Cancel,
         "1 channel lies outside the band UHF: 400-480MHz set in Model Information. Write anyway?",
         0},
        {0, MessageResult::Ok,
         "2 channels lie outside the band VHF: 136-174MHz set in Model Information. Write anyway?",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.question);
        // The band is set straight in the document's image, so the same table is judged against a
        // different band in each case without being edited.
        document->Image()[Settings::BandIndex] = static_cast<std::uint8_t>(c.bandIndex);
        Boxes().Clear();
        Boxes().Expect(QString::fromLatin1(c.question), c.answer);
        Command(view, Cmd::WriteToRadio);
        PressStart(view);
        ASSERT_TRUE(Boxes().AllAnswered());
        const MessageBoxRequest& asked = Boxes().Requests().first();
        EXPECT_EQ(asked.caption, "Prompt");
        EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
        ExpectEnded();
        EXPECT_EQ(radio->CompletedWrites(), c.writes);
        EXPECT_EQ(port->OpenCount(), c.writes) << "Cancel sends nothing";
    }
    EXPECT_EQ(DecodeChannelRow(radio->Image(), 2)[ColumnRx], "433.50000");

    // With a band byte that names no band, or every channel inside the band, it asks nothing.
    for (const int bandIndex : {0xFF, 1}) {
        document->Image()[Settings::BandIndex] = static_cast<std::uint8_t>(bandIndex);
        ActiveGrid().SetTextMatrix(5, ColumnRx, "446.00000");
        Boxes().Clear();
        Command(view, Cmd::WriteToRadio);
        PressStart(view);
        EXPECT_TRUE(Boxes().Requests().isEmpty()) << Boxes().Texts().join("|").toStdString();
    }
    EXPECT_EQ(radio->CompletedWrites(), 3);
}

TEST_F(TransferWindowTest, ReadCommandTakesTheOpenEditAndCancelBeforeStartSendsNothing) {
    ActiveGrid().SetRow(2);
    ActiveGrid().SetCol(ColumnRx);
    ActiveGrid().setFocus();
    // The first digit typed on the grid opens the editor and is kept as its first character, so
    // the keys that follow complete it to 146.52, shown as 146.52000 once taken.
    QTest::keyClick(&ActiveGrid(), '1');
    ASSERT_TRUE(view->Editing().Editors().FreqEdit()->isVisible());
    QTest::keyClicks(view->Editing().Editors().FreqEdit(), "46.52");

    Command(view, Cmd::ReadFromRadio);
    // Checked before anything is pressed in the dialog: the command itself takes the open edit,
    // not Start. The same text is expected after Escape, so cancelling does not undo the edit.
    EXPECT_EQ(ActiveGrid().TextMatrix(2, ColumnRx), "146.52000");
    ASSERT_EQ(Dialog(view).CurrentState(), CTransferDlg::State::Ready);
    QTest::keyClick(Dialog(view).Window(), Qt::Key_Escape);
    QCoreApplication::processEvents();

    EXPECT_EQ(Dialog(view).CurrentState(), CTransferDlg::State::Closed);
    EXPECT_EQ(port->OpenCount(), 0);
    EXPECT_TRUE(port->Writes().empty());
    EXPECT_EQ(ActiveGrid().TextMatrix(2, ColumnRx), "146.52000");
}

TEST_F(TransferWindowTest, StartTakesAnEditOpenedWhileTheDialogWaited) {
    // Opens the RX editor of `row` by typing, after the command has already taken the open edit.
    const auto typeFrequency = [this](int row) {
        // The progress dialog is already open at this point, so the main window is made active
        // again before the grid is given focus and keys.
        MainFrame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&MainFrame()));
        ActiveGrid().SetRow(row);
        ActiveGrid().SetCol(ColumnRx);
        ActiveGrid().setFocus();
        QTest::keyClick(&ActiveGrid(), '1');
        ASSERT_TRUE(view->Editing().Editors().FreqEdit()->isVisible());
        QTest::keyClicks(view->Editing().Editors().FreqEdit(), "46.52");
    };

    // A write sends what the editor holds.
    UseRadio(MemoryImage::NewImage());
    Command(view, Cmd::WriteToRadio);
    typeFrequency(3);
    PressStart(view);
    ExpectEnded();
    EXPECT_FALSE(view->Editing().Editors().FreqEdit()->isVisible());
    // The edit was typed after the command had run, so it can reach the radio only if Start
    // commits the table again. Grid row 3 is record 2.
    EXPECT_EQ(DecodeChannelRow(radio->Image(), 2)[ColumnRx], "146.52000");

    // A read leaves no editor behind to put its old text over the cells read, or into another
    // row once the editor's row is gone.
    for (const int row : {5, 180}) {
        UseRadio(RadioImage());
        Command(view, Cmd::ReadFromRadio);
        typeFrequency(row);
        PressStart(view);
        ExpectEnded();
        ASSERT_EQ(view->Grid()->Rows(), 161);
        EXPECT_FALSE(view->Editing().Editors().FreqEdit()->isVisible()) << row;
        const QString table = Table(view).join('|');
        // Changing the current cell is a moment at which a leftover editor could store its text.
        // The target is 3 when the current row is already 2, otherwise 2, so the row really
        // changes.
        view->Grid()->SetRow(view->Grid()->Row() == 2 ? 3 : 2);
        EXPECT_EQ(Table(view).join('|'), table) << row;
    }
}

TEST_F(TransferWindowTest, CancelWhileTheRadioIsSilentEndsAtTheNextPass) {
    UseRadio(RadioImage(), RadioFault{RadioFaultKind::Silent});
    const MemoryImage before = document->Image();
    const QStringList table = Table(view);
    Command(view, Cmd::ReadFromRadio);
    onPause = [&](int pause) {
        // The queued call runs only when the transfer lets events through, so this also checks
        // that a transfer waiting for a silent radio still handles the dialog's clicks.
        if (pause == 30) {
            // A click waiting in the queue, as the user's would.
            QMetaObject::invokeMethod(Dialog(view).CancelButton(), "click", Qt::QueuedConnection);
        }
    };
    PressStart(view);

    ExpectEnded();
    EXPECT_EQ(port->OpenCount(), 1);
    EXPECT_TRUE(Boxes().Requests().isEmpty()) << Boxes().Texts().join("|").toStdString();
    // Cancel was queued at pause 30, so fewer than 60 pauses in all means the transfer did not go
    // on waiting for long after it. No message box may appear either, since the user asked for
    // this end.
    EXPECT_LT(pauses, 60) << "ended within the attempt it was pressed in";
    EXPECT_EQ(document->Image(), before);
    EXPECT_EQ(Table(view), table);
}

TEST_F(TransferWindowTest, FailedReadLeavesImageAndTableAsTheyWere) {
    ActiveGrid().SetTextMatrix(2, ColumnName, "EDITED");
    const MemoryImage before = document->Image();
    const QStringList table = Table(view);
    // The name edit above is a change to the document. Clearing the flag first means that a set
    // flag at the end could come only from the failed read.
    document->SetModifiedFlag(false);
    for (const RadioFault fault : {RadioFault{RadioFaultKind::NoAckAt, 300},
                                   RadioFault{RadioFaultKind::ShortReplyAt, 609}}) {
        UseRadio(RadioImage(), fault);
        Boxes().Answer(MessageResult::Ok);
        Command(view, Cmd::ReadFromRadio);
        PressStart(view);

        ExpectEnded();
        EXPECT_EQ(Boxes().Texts().size(), 1);
        EXPECT_EQ(document->Image(), before);
        // The count must stay at the document's own 200. A successful read of this radio's image
        // would have brought it to 160, as in the read test.
        EXPECT_EQ(document->ChannelCount(), 200);
        EXPECT_EQ(Table(view), table);
        EXPECT_FALSE(document->IsModified());
        Boxes().Clear();
    }
}

TEST_F(TransferWindowTest, StatusBarSaysWhatATransferDidForFiveSecondsOverTheTablesHints) {
    const QString gridHint = QString::fromUtf8(
        "Please Click the cell to edit or input data\uFF0CFor help\uFF0Cplease press F1");
    CMSFlexGrid& grid = ActiveGrid();
    const auto hover = [&grid](int row) {
        // The grid numbers its heading as row 0, while the item view's positions start at the
        // first channel, hence row - 1. Columns have the same number in both. Successive hovers
        // name different rows, so each one moves the mouse to another cell.
        const QRect cell(grid.columnViewportPosition(1), grid.rowViewportPosition(row - 1),
                         grid.columnWidth(1), grid.rowHeight(row - 1));
        QTest::mouseMove(grid.viewport(), cell.center());
    };

    // A failed read says nothing of its own.
    UseRadio(RadioImage(), RadioFault{RadioFaultKind::NoAckAt, 300});
    Boxes().Answer(MessageResult::Ok);
    Command(view, Cmd::ReadFromRadio);
    PressStart(view);
    hover(3);
    // The hint appears on the first hover after the failure, so no transfer message is holding the
    // pane.
    EXPECT_EQ(MainFrame().MessagePaneText(), gridHint);

    // This line is no mapped device, so the port's name stands alone. The radio holds 22
    // channels in its 200 rows: 20 with an RX, one with a TX only, one with both, and a row with
    // a name only, which is no channel.
    MemoryImage held = MemoryImage::NewImage();
    const FrequencyBytes frequency = Frequency(14550000).Bytes();
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 199}) {
        std::copy(frequency.begin(), frequency.end(), held.Record(r).begin());
    }
    // A record starts with the RX frequency, and the TX follows from byte 4. Row 40 therefore has
    // a TX only and row 41 both. With the 20 rows filled above this makes 22, and row 50 with only
    // a name byte adds none.
    std::copy(frequency.begin(), frequency.end(), held.Record(40).begin() + 4);
    std::copy(frequency.begin(), frequency.end(), held.Record(41).begin());
    std::copy(frequency.begin(), frequency.end(), held.Record(41).begin() + 4);
    held.NameSlot(50)[0] = 0x0A;
    UseRadio(held);
    Command(view, Cmd::ReadFromRadio);
    PressStart(view);
    EXPECT_EQ(MainFrame().MessagePaneText(), "Read from COM1: 22 channels in use.");
    hover(2);
    // The hover would normally put the table's hint in the pane. An unchanged text shows that the
    // transfer's message takes precedence while its time runs.
    EXPECT_EQ(MainFrame().MessagePaneText(), "Read from COM1: 22 channels in use.");

    Command(view, Cmd::WriteToRadio);
    PressStart(view);
    EXPECT_EQ(MainFrame().MessagePaneText(), "Written to COM1: 22 channels in use.");
    // A second short of the five, so a busy machine that wakes late does not see the end.
    QTest::qWait(4000);
    hover(3);
    EXPECT_EQ(MainFrame().MessagePaneText(), "Written to COM1: 22 channels in use.");
    // Polls for up to three more seconds, so the message has to be gone about seven seconds after
    // the write at the latest. A fixed wait of exactly five would depend on timer accuracy.
    QTRY_VERIFY_WITH_TIMEOUT(
        MainFrame().MessagePaneText() != "Written to COM1: 22 channels in use.", 3000);
    hover(2);
    EXPECT_EQ(MainFrame().MessagePaneText(), gridHint);
}

// Fixes the order of a write: the table is committed and the dump made first, then the port is
// opened. A refused port therefore costs no edit, and nothing is sent.
TEST_F(TransferWindowTest, PortThatWillNotOpenIsReportedAfterTheTableWasCommitted) {
    port->FailOpen("/dev/ttyUSB0: Permission denied (join the group dialout)");
    EditName(2, "CALL");
    QFile::remove("1.txt");
    Boxes().Expect(QString::fromStdString(ExpectedText::kOpenFailed), MessageResult::Ok);
    Command(view, Cmd::WriteToRadio);
    PressStart(view);

    ExpectEnded();
    ASSERT_EQ(Boxes().Requests().size(), 1);
    // The system's own reason goes into the box's detail, apart from the fixed message text that
    // was matched when the box was answered.
    EXPECT_EQ(Boxes().Requests()[0].detail,
              "/dev/ttyUSB0: Permission denied (join the group dialout)");
    EXPECT_EQ(DecodeChannelRow(document->Image(), 1)[ColumnName], "CALL");
    EXPECT_TRUE(QFileInfo::exists("1.txt"));
    EXPECT_TRUE(port->Writes().empty());
}

TEST_F(TransferWindowTest, EachEndAndQuestionIsABoxOverTheProgressDialog) {
    struct Box {
        std::string text;
        MessageButtons buttons;
        MessageResult answer;
    };
    struct Case {
        const char* name;
        int command;
        RadioFault fault;
        std::uint8_t modelByte;  // what the radio identifies as; the document holds 0x03
        // When set, the port fails one write, the tenth, and lets all others pass.
        bool failFirstConfirmation;
        std::vector<Box> boxes;
    };
    constexpr MessageButtons kOk = MessageButtons::Ok;
    constexpr MessageResult kAnswerOk = MessageResult::Ok;
    const Case cases[] = {
        {"read, short reply",
         Cmd::ReadFromRadio,
         {RadioFaultKind::ShortReplyAt, 3},
         0xFF,
         false,
         {{ExpectedText::kNotEnoughBytes, kOk, kAnswerOk}}},
        {"read, no acknowledgement",
         Cmd::ReadFromRadio,
         {RadioFaultKind::NoAckAt, 5},
         0xFF,
         false,
         {{ExpectedText::kReadAckError, kOk, kAnswerOk}}},
        {"write, no acknowledgement",
         Cmd::WriteToRadio,
         {RadioFaultKind::NoAckAt, 5},
         0xFF,
         false,
         {{ExpectedText::kProgramInterrupt, kOk, kAnswerOk}}},
        {"silent radio, Cancel",
         Cmd::ReadFromRadio,
         {RadioFaultKind::Silent},
         0xFF,
         false,
         {{ExpectedText::kCommunicationError, MessageButtons::RetryCancel, MessageResult::Cancel}}},
        {"other model, Cancel",
         Cmd::WriteToRadio,
         {},
         0x05,
         false,
         {{ExpectedText::kModelMismatch, MessageButtons::OkCancel, MessageResult::Cancel}}},
        {"confirmation not sent once",
         Cmd::ReadFromRadio,
         {},
         0xFF,
         true,
         {{ExpectedText::kSendOrderError, kOk, kAnswerOk}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryImage radioImage = RadioImage();
        UseRadio(radioImage, c.fault);
        radio->SetModelByte(c.modelByte);
        // With 0x03 in the document, a radio identifying as 0x05 raises the model question. The
        // write case with 0xFF expects only its acknowledgement error, so that byte raises none.
        document->Image()[0x081B] = 0x03;
        // The confirmation is the PC's tenth write.
        bool failed = !c.failFirstConfirmation;
        port->SetFailureRule([&](FakePortOperation operation) {
            // Nine writes recorded means the tenth is being made. The order of the conditions
            // matters: exchange() runs only once the first two hold, so earlier writes do not use
            // up the single failure. It returns false the first time, which fails the write, and
            // true from then on, so a repeat at the same count passes.
            return operation == FakePortOperation::Write && port->Writes().size() == 9 &&
                   !std::exchange(failed, true);
        });
        Boxes().Clear();
        for (const Box& box : c.boxes) {
            Boxes().Expect(QString::fromStdString(box.text), box.answer);
        }
        Command(view, c.command);
        // Taken before Start because the dialog has ended by the time the boxes are checked. From
        // then on the pointer is only compared with the owner, never followed.
        const QDialog* progress = Dialog(view).Window();
        PressStart(view);

        ExpectEnded();
        ASSERT_TRUE(Boxes().AllAnswered()) << Boxes().Texts().join("|").toStdString();
        // Must be an ASSERT: the loop below indexes the requests by the expected count. It also
        // catches a surplus box after the expected ones.
        ASSERT_EQ(Boxes().Requests().size(), static_cast<qsizetype>(c.boxes.size()))
            << Boxes().Texts().join("|").toStdString();
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            const MessageBoxRequest& shown = Boxes().Requests()[static_cast<qsizetype>(i)];
            EXPECT_EQ(shown.buttons, c.boxes[i].buttons);
            EXPECT_EQ(shown.icon, MessageIcon::Warning);
            EXPECT_TRUE(shown.detail.isEmpty());
            EXPECT_EQ(shown.owner, progress) << "shown while the progress dialog was open";
        }
    }
}

TEST_F(TransferWindowTest, EveryTransferGetsAFreshDialog) {
    Command(view, Cmd::ReadFromRadio);
    // A pointer that follows the window's life: a new window may take the old one's address.
    const QPointer<QDialog> first = Dialog(view).Window();
    PressStart(view);
    ExpectEnded();
    ProcessEvents();

    Command(view, Cmd::WriteToRadio);
    // Either the old window is already destroyed, or it still exists and the new one must be a
    // different object. Both outcomes are accepted, so the test does not depend on when the old
    // window is deleted.
    EXPECT_TRUE(first.isNull() || Dialog(view).Window() != first.data());
    ExpectReady(view, "Writing Data Progress");
}

TEST_F(TransferWindowTest, SecondCommandWhileReadyRetitlesTheDialog) {
    Command(view, Cmd::ReadFromRadio);
    const QDialog* window = Dialog(view).Window();
    Command(view, Cmd::WriteToRadio);
    // A second command does not stack another dialog: the same window is kept and only its title
    // and direction change. The last command before Start decides, which the single read and zero
    // writes at the end confirm.
    EXPECT_EQ(Dialog(view).Window(), window);
    EXPECT_EQ(window->windowTitle(), "Writing Data Progress");
    EXPECT_EQ(view->Transfer().Direction(), TransferDirection::Write);
    Command(view, Cmd::ReadFromRadio);
    EXPECT_EQ(window->windowTitle(), "Reading Data Progress");
    EXPECT_EQ(view->Transfer().Direction(), TransferDirection::Read);

    PressStart(view);
    EXPECT_EQ(radio->CompletedReads(), 1);
    EXPECT_EQ(radio->CompletedWrites(), 0);
}

TEST_F(TransferWindowTest, StartRefusedForAnotherTransferLeavesAPlainReadyDialog) {
    CLumaretView* other = OpenSecondWindow();
    Command(other, Cmd::ReadFromRadio);
    Command(view, Cmd::ReadFromRadio);
    bool pressed = false;
    onPause = [&](int pause) {
        if (pause != 400 || pressed) {
            return;
        }
        // Set before the clicks so that the block runs once, even if pause 400 comes round again
        // in the second transfer below, which uses the same callback. It also proves afterwards
        // that the pause was reached.
        pressed = true;
        // Start, then Cancel before the start event is taken: the start is refused.
        Dialog(other).StartButton()->click();
        Dialog(other).CancelButton()->click();
        QCoreApplication::sendPostedEvents(other, TransferStartEvent::EventType());
        EXPECT_EQ(Dialog(other).CurrentState(), CTransferDlg::State::Ready);
        // The refused start has to drop the Cancel pressed with it. Were the request kept, the
        // next Start in this window would be cancelled at once; the second completed read below
        // shows that it is not.
        EXPECT_FALSE(Dialog(other).CancelRequested());
    };
    PressStart(view);
    ExpectEnded();
    ASSERT_TRUE(pressed);

    PressStart(other);
    EXPECT_EQ(radio->CompletedReads(), 2);
}

TEST_F(TransferWindowTest, ClosingTheWindowWithTheDialogReadyAndAnEditorOpenTakesBoth) {
    CLumaretView* other = OpenSecondWindow();
    Command(other, Cmd::WriteToRadio);
    const QPointer<QDialog> window = Dialog(other).Window();
    other->Grid()->SetRow(2);
    other->Grid()->SetCol(ColumnName);
    other->Grid()->setFocus();
    QTest::keyClick(other->Grid(), 'a');
    // Both QPointers turn null only when their widgets are destroyed, so the checks after closing
    // tell real destruction from mere hiding.
    const QPointer<QWidget> editor = other->Editing().Editors().NameEdit();
    ASSERT_TRUE(editor->isVisible());

    EXPECT_TRUE(ChildFrameOf(other)->close());
    ProcessEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(editor.isNull());
    EXPECT_EQ(port->OpenCount(), 0);

    // The first window still runs its transfers.
    Command(view, Cmd::ReadFromRadio);
    PressStart(view);
    ExpectEnded();
    EXPECT_EQ(radio->CompletedReads(), 1);
}

TEST_F(TransferWindowTest, PortCheckMarksBelongToEachWindow) {
    const int ports[] = {Cmd::ChoosePort1, Cmd::ChoosePort2, Cmd::ChoosePort3, Cmd::ChoosePort4};
    const auto checked = [&](CLumaretView* target) {
        // Command states follow the active window, so the target is activated and the states are
        // refreshed before the marks are read. The result is the list of checked ids, which also
        // reveals two marks at once.
        Activate(target);
        MainFrame().UpdateCommandStates();
        QList<int> marks;
        for (int id : ports) {
            EXPECT_TRUE(MainFrame().QueryCommandState(id).IsEnabled());
            if (MainFrame().QueryCommandState(id).IsChecked()) {
                marks << id;
            }
        }
        return marks;
    };
    EXPECT_EQ(checked(view), QList<int>{Cmd::ChoosePort1});
    // Opened before any port is chosen in the first window. Choosing COM3 there must leave this
    // one at its initial port 1, and choosing port 4 here must not disturb COM3.
    CLumaretView* second = OpenSecondWindow();
    Command(view, Cmd::ChoosePort3);
    EXPECT_EQ(view->Transfer().PortName(), "COM3");
    EXPECT_EQ(checked(view), QList<int>{Cmd::ChoosePort3});
    EXPECT_EQ(checked(second), QList<int>{Cmd::ChoosePort1});
    Command(second, Cmd::ChoosePort4);
    EXPECT_EQ(checked(second), QList<int>{Cmd::ChoosePort4});
    EXPECT_EQ(checked(view), QList<int>{Cmd::ChoosePort3});
}

TEST_F(TransferWindowTest, CommandsAreRefusedWhileATransferRuns) {
    CLumaretView* other = OpenSecondWindow();
    Command(other, Cmd::ReadFromRadio);  // Ready in the other window before ours starts
    Command(view, Cmd::ReadFromRadio);
    // Installed for the rest of the test: a settings dialog that opened despite the running
    // transfer would be counted and closed, not left waiting for input in the middle of the
    // transfer.
    CountingDialogRunner dialogs;
    const QString refusal = RunningTransfer::RefusalText();
    bool checked = false;
    onPause = [&](int pause) {
        if (pause != 400 || checked) {
            return;
        }
        checked = true;
        ASSERT_TRUE(RunningTransfer::Active());
        // Read or Write anywhere, the settings dialogs, Edit Data: refused with the message.
        for (CLumaretView* target : {view, other}) {
            for (int id : {Cmd::ReadFromRadio, Cmd::WriteToRadio, Cmd::ModelInformation,
                           Cmd::OptionalFeatures, Cmd::PortDevices}) {
                // The pane is emptied before each of the ten attempts, five commands in two
                // windows. Otherwise the refusal from the previous command would still be there
                // and a silent one would pass.
                MainFrame().SetMessageText(QString());
                Command(target, id);
                EXPECT_EQ(MainFrame().MessagePaneText(), refusal) << id;
            }
        }
        EXPECT_EQ(dialogs.runs, 0);
        EXPECT_EQ(view->Transfer().Direction(), TransferDirection::Read);
        EXPECT_EQ(Dialog(view).Window()->windowTitle(), "Reading Data Progress");
        EXPECT_EQ(Dialog(other).Window()->windowTitle(), "Reading Data Progress");

        // Start in the other window goes back to Ready.
        PressStart(other);
        EXPECT_EQ(Dialog(other).CurrentState(), CTransferDlg::State::Ready);

        // The table being transferred takes no input and opens no editor.
        Activate(view);
        Command(view, Cmd::EditData);
        view->Grid()->setFocus();
        QTest::keyClick(view->Grid(), '1');
        QTest::mouseClick(view->Grid()->viewport(), Qt::LeftButton, {},
                          view->Grid()->visualRect(view->Grid()->model()->index(3, 2)).center());
        EXPECT_FALSE(view->Editing().Editors().FreqEdit()->isVisible());
        EXPECT_FALSE(view->Editing().Editors().NameEdit()->isVisible());

        // Its windows stay open, and so does the program; the other document may close.
        EXPECT_FALSE(view->CanClose());
        EXPECT_FALSE(ChildFrameOf(view)->close());
        EXPECT_TRUE(other->CanClose());
        MainFrame().SetMessageText(QString());
        EXPECT_FALSE(MainFrame().close());
        EXPECT_TRUE(MainFrame().isVisible());
        EXPECT_EQ(MainFrame().MessagePaneText(), refusal);
        EXPECT_TRUE(Boxes().Requests().isEmpty()) << "refused before asking";
    };
    PressStart(view);

    // Expectations inside the callback count only if it ran. Without this check, a transfer that
    // ended before pause 400 would pass with nothing tested.
    EXPECT_TRUE(checked);
    ExpectEnded();
    EXPECT_EQ(radio->CompletedReads(), 1);
    EXPECT_EQ(document->ChannelCount(), 160);
    // Once it has ended, the table takes input again.
    ProcessEvents();
    MainFrame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&MainFrame()));
    Activate(view);
    view->Grid()->setFocus();
    view->Grid()->SetRow(2);
    view->Grid()->SetCol(ColumnRx);
    view->Grid()->setFocus();
    QTest::keyClick(view->Grid(), '1');
    EXPECT_TRUE(view->Editing().Editors().FreqEdit()->isVisible());
}

}  // namespace

namespace {

TEST_F(TransferWindowTest, EveryWindowOnTheDocumentRefusesEditsRowCommandsAndUndoWhileItTransfers) {
    UseRadio(MemoryImage::NewImage());
    // Steps to undo (the edit and the insert), then a second window on the same document.
    view->Grid()->SetTextMatrix(2, ColumnRx, "145.50000");
    view->Grid()->SetRow(2);
    view->Grid()->setFocus();
    QTest::keyClick(view->Grid(), Qt::Key_Insert, Qt::ControlModifier);
    // The later check depends on this starting point: two steps here, and the name set in the
    // second window makes three.
    ASSERT_EQ(document->UndoStack().count(), 2);
    Command(view, Cmd::WindowNew);
    CLumaretView* other = ActiveView();
    ASSERT_NE(other, view);
    ASSERT_EQ(other->GetDocument(), document);
    // Made before the transfer starts, so it must be accepted. It has to survive both the refused
    // attempts and the write itself.
    other->Grid()->SetTextMatrix(3, ColumnName, "KEEP");

    Command(view, Cmd::WriteToRadio);
    const QString refusal = RunningTransfer::RefusalText();
    const QStringList table = Table(other);
    bool checked = false;
    onPause = [&](int pause) {
        if (pause != 300 || checked) {
            return;
        }
        checked = true;
        CMSFlexGrid* grid = other->Grid();
        // The attempts go through the window that did not start the transfer. Both show the same
        // document, so a lock on the transferring view alone would not be enough.
        Activate(other);
        grid->SetRow(3);
        grid->SetCol(ColumnName);
        grid->setFocus();
        // Typing, a click on a cell, the table's keys and the Edit items: each refused.
        const std::function<void()> attempts[] = {
            [&] { QTest::keyClick(grid, 'A'); },
            [&] {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(4, 0)).center());
            },
            [&] { QTest::keyClick(grid, Qt::Key_Delete); },
            [&] { QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier); },
            [&] { QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier); },
            [&] { MainFrame().RouteCommand(Cmd::EditUndo); },
            [&] { MainFrame().RouteCommand(Cmd::EditPaste); },
            [&] { MainFrame().RouteCommand(Cmd::DeleteRow); },
            [&] { MainFrame().RouteCommand(Cmd::SortRows); },
        };
        for (const auto& attempt : attempts) {
            MainFrame().SetMessageText(QString());
            attempt();
            EXPECT_EQ(MainFrame().MessagePaneText(), refusal);
        }
        EXPECT_FALSE(other->Editing().Editors().NameEdit()->isVisible());
        EXPECT_FALSE(other->Editing().Editors().FreqEdit()->isVisible());
        EXPECT_EQ(Table(other), table);
        // The RX, the insert and the name in the other window: nothing more.
        EXPECT_EQ(document->UndoStack().count(), 3);
        // Count and index are checked separately because an undo moves only the index. One undo
        // that slipped through would leave the count at 3 and the index at 2, while a new edit
        // would raise both to 4.
        EXPECT_EQ(document->UndoStack().index(), 3);
    };
    PressStart(view);

    EXPECT_TRUE(checked);
    ExpectEnded();
    EXPECT_EQ(radio->CompletedWrites(), 1);
    EXPECT_EQ(other->Grid()->TextMatrix(3, ColumnName), "KEEP");
    EXPECT_TRUE(Boxes().Requests().isEmpty()) << Boxes().Texts().join("|").toStdString();
}

}  // namespace
