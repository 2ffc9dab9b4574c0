// The window's safety net: the automatic backup after a read and a write, Verify After Writing
// with its verdicts, a backup folder that cannot take a backup, and Open Backup.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <QSettings>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "files/BackupStore.h"
#include "files/M35File.h"
#include "framework/CommandIds.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "portmapping/SettingsStore.h"
#include "protocol/BlockMap.h"
#include "support/TransferWindowFixture.h"

namespace {

const QString kVerified = QStringLiteral("Verified: the radio holds what was written.");
const QString kBackupNotStored =
    QStringLiteral("The backup of the radio's data could not be stored.");

class TransferSafetyTest : public TransferWindowFixture {
protected:
    void SetUp() override {
        TransferWindowFixture::SetUp();
        UseRadioOfAnyModel(RadioImage());
    }

    // A radio that reports model byte 0xFF, so a write asks no radio-type question.
    void UseRadioOfAnyModel(const MemoryImage& image, RadioFault fault = {}) {
        // UseRadio puts in place the radio that SetModelByte then changes, so the order matters;
        // tests that want a fault call this again for a fresh radio.
        UseRadio(image, fault);
        radio->SetModelByte(0xFF);
    }

    // The backups in the folder, oldest first, with their bytes.
    std::vector<std::pair<std::string, MemoryImage>> Backups() const {
        const BackupStore store(BackupFolder().toStdString());
        std::vector<std::pair<std::string, MemoryImage>> backups;
        // List gives the newest name first; walking it backwards puts the oldest first, so index 0
        // is the first transfer of a test.
        std::vector<BackupName> names = store.List();
        for (auto name = names.rbegin(); name != names.rend(); ++name) {
            const Result<M35Contents> loaded = LoadM35File(store.Folder() + "/" + name->fileName);
            EXPECT_TRUE(loaded.ok()) << loaded.error();
            // A backup that fails to load is reported above and still gets an entry, so the counts
            // in the tests stay true to the folder.
            backups.emplace_back(name->fileName, loaded ? loaded.value().image : MemoryImage());
        }
        return backups;
    }

    static bool EndsWith(const std::string& text, const std::string& end) {
        // The length is checked first: for a text shorter than the ending, the unsigned
        // subtraction would wrap and compare would throw.
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    void TurnVerifyOn() {
        // The command toggles, so calling this with verify already on would turn it off. The
        // command states are updated before the menu item is read.
        MainFrame().RouteCommand(Cmd::VerifyAfterWriting);
        MainFrame().UpdateCommandStates();
        ASSERT_TRUE(MainFrame().CommandAction(Cmd::VerifyAfterWriting)->isChecked());
    }

    // Answers to boxes have to be queued before this call, since the whole transfer runs to its
    // end inside it.
    void Transfer(int command) {
        Command(view, command);
        PressStart(view);
        ExpectEnded();
    }
};

TEST_F(TransferSafetyTest, ReadAndWriteStoreWhatCrossedTheLine) {
    Transfer(Cmd::ReadFromRadio);
    // Copied before the write commits the edited table to the document's image; the first backup
    // must match this earlier state.
    const MemoryImage read = document->Image();
    ActiveGrid().SetTextMatrix(3, ColumnRx, "145.50000");
    ActiveGrid().SetTextMatrix(3, ColumnTx, "145.50000");
    Boxes().Answer(MessageResult::Ok);  // the channels read lie outside the band: write anyway
    Transfer(Cmd::WriteToRadio);

    ASSERT_EQ(Boxes().Requests().size(), 1) << Boxes().Texts().join("|").toStdString();
    EXPECT_TRUE(Boxes().Requests()[0].text.endsWith("Write anyway?"));
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_TRUE(EndsWith(backups[0].first, "-read.m35")) << backups[0].first;
    EXPECT_EQ(backups[0].second, read);
    EXPECT_TRUE(EndsWith(backups[1].first, "-written.m35")) << backups[1].first;
    EXPECT_EQ(backups[1].second, document->Image());
    EXPECT_EQ(DecodeChannelRow(backups[1].second, 2)[ColumnRx], "145.50000");
    // A backup holds the full image, but only part of it crosses the line, so the comparison with
    // the radio is limited to transferred addresses.
    for (std::size_t a = 0; a < kImageSize; ++a) {
        if (BlockMap::IsTransferred(a)) {
            ASSERT_EQ(backups[0].second[a], RadioImage()[a]) << a;
            ASSERT_EQ(backups[1].second[a], radio->Image()[a]) << a;
        }
    }
}

TEST_F(TransferSafetyTest, FailedOrCancelledTransfersStoreNoBackup) {
    for (const auto& [command, fault] :
         {std::pair{Cmd::ReadFromRadio, RadioFault{RadioFaultKind::ShortReplyAt, 300}},
          std::pair{Cmd::WriteToRadio, RadioFault{RadioFaultKind::NoAckAt, 609}}}) {
        UseRadioOfAnyModel(RadioImage(), fault);
        // One answer for each failing transfer; the count of two below shows that neither raised a
        // second box.
        Boxes().Answer(MessageResult::Ok);
        Transfer(command);
    }
    EXPECT_EQ(Boxes().Texts().size(), 2);
    for (const int command : {Cmd::ReadFromRadio, Cmd::WriteToRadio}) {
        UseRadioOfAnyModel(RadioImage());
        // Cancel is clicked from inside the running transfer, at pause 300. The counter is set
        // back for each command, otherwise the second transfer would count on from the first and
        // could miss 300.
        onPause = [this](int pause) {
            if (pause == 300) {
                Dialog(view).CancelButton()->click();
            }
        };
        pauses = 0;
        Transfer(command);
    }
    EXPECT_EQ(radio->CompletedReads() + radio->CompletedWrites(), 0);
    EXPECT_TRUE(Backups().empty());
}

TEST_F(TransferSafetyTest, VerifyIsOffByDefaultAndKeptInTheSettings) {
    QAction* item = MainFrame().CommandAction(Cmd::VerifyAfterWriting);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isCheckable());
    EXPECT_FALSE(item->isChecked());
    // With verify off a write finishes without reading the radio back, so the radio counts no
    // read.
    Transfer(Cmd::WriteToRadio);
    EXPECT_EQ(radio->CompletedReads(), 0);

    TurnVerifyOn();
    // A program started later finds it on.
    CLumaretApp later;
    EXPECT_TRUE(SharedSettings().value(QStringLiteral("Transfer/VerifyAfterWriting")).toBool());
    MainFrame().RouteCommand(Cmd::VerifyAfterWriting);
    MainFrame().UpdateCommandStates();
    EXPECT_FALSE(item->isChecked());
}

TEST_F(TransferSafetyTest, VerifyReadsBackInTheSameDialogAndSaysTheRadioHoldsTheWrite) {
    TurnVerifyOn();
    QStringList statusDuringReadBack;
    // Starts at 609 and can only fall, so the 0 expected below shows that the bar began again for
    // the read-back and that at least one sample was taken.
    int lowestBarDuringReadBack = 609;
    onPause = [&](int) {
        CTransferDlg& dialog = Dialog(view);
        // The write opens the port first and the read-back opens it a second time, so a count of 2
        // picks out the read-back. Pauses without a dialog window are passed over.
        if (port->OpenCount() == 2 && dialog.HasWindow()) {
            statusDuringReadBack.append(dialog.StatusLine()->text());
            lowestBarDuringReadBack =
                std::min(lowestBarDuringReadBack, dialog.ProgressBar()->value());
        }
    };
    Boxes().Expect(kVerified, MessageResult::Ok);
    Transfer(Cmd::WriteToRadio);

    EXPECT_TRUE(Boxes().AllAnswered());
    ASSERT_EQ(Boxes().Requests().size(), 1);
    EXPECT_EQ(Boxes().Requests()[0].icon, MessageIcon::Information);
    EXPECT_EQ(radio->CompletedReads(), 1);
    // Many pauses sample the same text; with repeats dropped, a single entry shows that no other
    // status was seen.
    statusDuringReadBack.removeDuplicates();
    EXPECT_EQ(statusDuringReadBack, QStringList{"Verifying..."});
    EXPECT_EQ(lowestBarDuringReadBack, 0);
    EXPECT_EQ(MainFrame().MessagePaneText(), "Written to COM1 and verified: 0 channels in use.");
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_TRUE(EndsWith(backups[0].first, "-written.m35"));
    EXPECT_EQ(backups[0].second, document->Image());
}

TEST_F(TransferSafetyTest, VerifyFindsTheCorruptedByteAndKeepsWhatTheRadioHolds) {
    TurnVerifyOn();
    // The fault changes the byte at 0x0123 and no other, which gives the count of 1 and the
    // address in the message.
    UseRadioOfAnyModel(RadioImage(), RadioFault{RadioFaultKind::CorruptAt, -1, 0x0123});
    Boxes().Expect(QStringLiteral("Verify failed: 1 bytes differ, first at 0x0123 (channel 18)"),
                   MessageResult::Ok);
    Transfer(Cmd::WriteToRadio);

    EXPECT_TRUE(Boxes().AllAnswered());
    ASSERT_EQ(Boxes().Requests().size(), 1);
    EXPECT_EQ(Boxes().Requests()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(MainFrame().MessagePaneText(), "Written to COM1, but the verify failed.");
    const auto backups = Backups();
    ASSERT_EQ(backups.size(), 1u);
    // The name ends in -read because the stored image is the one read back, which no longer equals
    // what was written.
    EXPECT_TRUE(EndsWith(backups[0].first, "-read.m35"));
    // The backup holds the radio's byte; the document keeps the one written.
    const MemoryImage& held = backups[0].second;
    EXPECT_EQ(held[0x0123], radio->Image()[0x0123]);
    EXPECT_NE(held[0x0123], document->Image()[0x0123]);
    for (std::size_t a = 0; a < kImageSize; ++a) {
        if (a != 0x0123) {
            ASSERT_EQ(held[a], document->Image()[a]) << a;
        }
    }
}

TEST_F(TransferSafetyTest, BackupThatCannotBeStoredIsToldAfterTheTransfersOwnBox) {
    // A plain file stands where the path needs a folder, so creating backups below it fails even
    // for root, whom missing permissions would not stop.
    QFile file(PathIn("plain-file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    qputenv("RK350_BACKUP_DIR", PathIn("plain-file/backups").toLocal8Bit());

    Boxes().Expect(kBackupNotStored, MessageResult::Ok);
    Transfer(Cmd::ReadFromRadio);
    ASSERT_EQ(Boxes().Requests().size(), 1);
    EXPECT_EQ(Boxes().Requests()[0].detail, PathIn("plain-file/backups") + ": Not a directory");
    // The read itself stands.
    EXPECT_EQ(document->ChannelCount(), 160);
    EXPECT_TRUE(document->IsModified());

    TurnVerifyOn();
    // Drops the read's box, so the three counted at the end are the write's own: the question, the
    // verdict and the backup message.
    Boxes().Clear();
    Boxes().Answer(MessageResult::Ok);  // the channels read lie outside the band: write anyway
    Boxes().Expect(kVerified, MessageResult::Ok);
    Boxes().Expect(kBackupNotStored, MessageResult::Ok);
    Transfer(Cmd::WriteToRadio);
    EXPECT_TRUE(Boxes().AllAnswered());
    EXPECT_EQ(Boxes().Requests().size(), 3);
}

TEST_F(TransferSafetyTest, OpenBackupStartsInTheBackupFolderAndOpensAsAnyFile) {
    // The backup is stored directly, without a transfer, and the path Store returns is what the
    // file dialog then hands back.
    const Result<std::string> stored =
        BackupStore(BackupFolder().toStdString()).Store(RadioImage(), BackupDirection::Read);
    ASSERT_TRUE(stored.ok()) << stored.error();
    FileDialogs().Queue(QString::fromStdString(stored.value()));
    Boxes().Expect(QStringLiteral("Do you rewrite data?"), MessageResult::Ok);

    MainFrame().RouteCommand(Cmd::FileOpenBackup);

    EXPECT_TRUE(Boxes().AllAnswered());
    EXPECT_EQ(FileDialogs().LastFolder(), BackupFolder());
    EXPECT_EQ(FileDialogs().LastFilter(), QStringLiteral("MERIXA RK-350A V8 Files (*.m35)"));
    ASSERT_EQ(WindowCount(), 2);
    EXPECT_EQ(ActiveDocument()->Image(), RadioImage());
    EXPECT_EQ(ActiveDocument()->ChannelCount(), 160);
}

}  // namespace
