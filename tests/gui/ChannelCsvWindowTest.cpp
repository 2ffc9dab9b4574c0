// File, Import Channels and Export Channels in a channel window: the summary, what reaches the
// table and the saved bytes, the refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QUndoStack>

#include "framework/CommandIds.h"
#include "image/ChannelRow.h"
#include "image/ModelSettings.h"
#include "support/ChannelTableFixture.h"
#include "transfer/RunningTransfer.h"

namespace {

// Channels 1 to 3 at their Locations; line 2 has its name cut, line 4 its power taken from watts,
// line 5 a frequency out of the band. Lines end in CR LF, as a spreadsheet writes them.
const char kList[] =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,"
    "Power\r\n"
    "1,Calling,146.520000,,,,88.5,88.5,023,NN,FM,High\r\n"
    "2,W6CX,145.230000,-,0.600000,Tone,100.0,88.5,023,NN,FM,Low\r\n"
    "3,K6LNK,147.060000,+,0.600000,TSQL,88.5,123.0,023,NN,FM,5.0W\r\n"
    "4,BAD,99.000000,,,,88.5,88.5,023,NN,FM,High\r\n";

const char kListNotes[] =
    "list.csv:2: Name \"Calling\" stored as \"CALLIN\"\n"
    "list.csv:4: Power \"5.0W\" taken as High\n"
    "list.csv:5: refused: Frequency \"99.000000\" is not a frequency from 100 to 600 MHz";

// The three channels of kList as the table shows them, lock aside.
const QStringList kCalling{"146.52000", "146.52000", "OFF", "OFF", "High", "", "CALLIN"};
// Duplex - subtracts the offset: 145.23 - 0.6 = 144.63. Mode Tone uses rToneFreq for the encode
// tone alone, so decode stays OFF and the 88.5 in cToneFreq is ignored.
const QStringList kW6cx{"145.23000", "144.63000", "OFF", "100.0", "Low", "", "W6CX"};
// Duplex + adds the offset: 147.06 + 0.6 = 147.66. Mode TSQL uses cToneFreq for both tones, so
// here it is the 88.5 in rToneFreq that is ignored.
const QStringList kK6lnk{"147.06000", "147.66000", "123.0", "123.0", "High", "", "K6LNK"};

// The CSV has no lock column, so the expected lock depends on the row a channel lands in. Index 5
// is grid column 6; the list is taken by value, so the shared constants stay unchanged.
QStringList WithLock(QStringList cells, const char* lock) {
    cells[5] = QString::fromLatin1(lock);
    return cells;
}

// UnLock differs from the default Lock, which makes a kept lock distinguishable from a new one.
const QStringList kOldOne{"438.50000", "438.50000", "OFF", "OFF", "Low", "UnLock", "OLD1"};
const QStringList kOldThree{"439.00000", "431.40000", "67.0", "D023N", "Middle", "Lock", "OLD3"};
const QStringList kEmptyRow{"", "", "", "", "", "", ""};

// Gives each test the same partly filled table: grid row n + 1 is channel n, so the rows set here
// are channels 1 and 3, with a gap between them and empty rows after.
class ChannelCsvWindowTest : public ChannelTableFixture {
protected:
    // The base SetUp has to come first, since the grid and the document used here belong to the
    // fixture.
    void SetUp() override {
        ChannelTableFixture::SetUp();
        // Channels 1 and 3 hold channels; 2, 4 and on are empty.
        SetRowCells(2, kOldOne);
        SetRowCells(4, kOldThree);
        // Filling the rows must not count as a change, or IsModified could not tell whether an
        // import made one.
        document->SetModifiedFlag(false);
    }

    QString WriteFile(const QString& name, const QByteArray& bytes) const {
        const QString path = PathIn(name);
        QFile file(path);
        // An ASSERT cannot be used in a function that returns a value. The file is flushed and
        // closed when it goes out of scope, before the caller reads the path.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void Import(const QString& path) {
        // The path is queued first because the command asks for a file while it runs.
        FileDialogs().Queue(path);
        MainFrame().RouteCommand(Cmd::ImportChannels);
    }

    // Rows Pr to 6 of the table.
    QList<QStringList> FirstRows() const {
        QList<QStringList> rows;
        // Grid row 1 is Pr, so index n of the result is channel n.
        for (int row = 1; row <= 7; ++row) {
            rows << RowCells(row);
        }
        return rows;
    }

    // The reference points into the recorded requests, so it must not be used after
    // Boxes().Clear().
    const MessageBoxRequest& OnlyBox() {
        EXPECT_EQ(Boxes().Requests().size(), 1);
        return Boxes().Requests().front();
    }
};

TEST_F(ChannelCsvWindowTest, SummaryNamesTheOverwrittenRowsAndOkSetsThemForTheNextSave) {
    // The baseline comes from a save, not straight from the image, so both sides of the byte
    // comparison below were written the same way.
    const QByteArray before = SaveAndRead();
    document->SetModifiedFlag(false);
    // Of the four lines one is refused, which leaves three channels for rows 1 to 3. Only rows 1
    // and 3 held a channel, so row 2 is not named as overwritten.
    Boxes().Expect(
        "Import 3 channels from list.csv into rows 1 to 3?\n"
        "This overwrites the channels now in rows 1, 3.\n"
        "1 line is refused and left out, and 2 lines are adjusted: the details list them.",
        MessageResult::Ok);
    Import(WriteFile("list.csv", kList));

    EXPECT_EQ(FileDialogs().LastFilter(), "Channel CSV (*.csv)");
    EXPECT_EQ(FileDialogs().LastCaption(), "Import Channels");
    const MessageBoxRequest& box = OnlyBox();
    EXPECT_EQ(box.caption, "Import Channels");
    EXPECT_EQ(box.buttons, MessageButtons::OkCancel);
    EXPECT_EQ(box.detail, kListNotes);
    EXPECT_EQ(box.choice, "Put the channels into the empty rows instead");

    // Row 1 keeps the lock it had, rows 2 and 3 get the lock of a row that had no frequency.
    EXPECT_EQ(FirstRows(),
              (QList<QStringList>{kEmptyRow, WithLock(kCalling, "UnLock"), WithLock(kW6cx, "Lock"),
                                  WithLock(kK6lnk, "Lock"), kEmptyRow, kEmptyRow, kEmptyRow}));
    EXPECT_TRUE(document->IsModified());

    const QByteArray saved = SaveAndRead();
    ASSERT_EQ(saved.size(), 8192);
    // Channel 1: RX and TX 146.52 MHz in BCD, least significant pair first; named CALLIN.
    EXPECT_EQ(saved.mid(16, 8).toHex(), "0020651400206514");
    // Letters count up from 0a for A, so C A L L I N is 0c 0a 15 15 12 17, and ff fills the slot
    // of eight bytes.
    EXPECT_EQ(saved.mid(0x0C98, 8).toHex(), "0c0a15151217ffff");
    // Every byte outside records 1 to 3 and their name slots is as it was.
    for (int i = 0; i < 8192; ++i) {
        // Records 1 to 3 take 3 * 16 bytes from 16 up to 64, and their name slots 3 * 8 bytes from
        // 0x0C98 up to 0x0CB0.
        const bool record = i >= 16 && i < 64;
        const bool slot = i >= 0x0C98 && i < 0x0CB0;
        if (!record && !slot) {
            // ASSERT stops at the first differing address instead of reporting thousands of them.
            ASSERT_EQ(saved[i], before[i]) << "address " << i;
        }
    }
    // The saved rows read back as the cells that were set, "OFF" shown blank as on every load.
    MemoryImage image;
    // The copy has no bounds check of its own and relies on the size asserted above.
    std::copy(saved.begin(), saved.end(), image.data());
    EXPECT_EQ(
        DecodeChannelRow(image, 2).cells,
        (std::array<std::string, 7>{"145.23000", "144.63000", "", "100.0", "Low", "Lock", "W6CX"}));
}

// The three channels lie between 145 and 148 MHz, inside band 0 (136-174) and outside bands 1 and
// 3. An index that names no band gives no line rather than a wrong one.
TEST_F(ChannelCsvWindowTest, SummarySaysHowManyOfTheChannelsLieOutsideTheBand) {
    const QString path = WriteFile("list.csv", kList);
    const struct {
        std::uint8_t band;
        const char* line;  // the summary's band line, or none
    } cases[] = {
        {0, nullptr},
        {1, "3 of them lie outside the band UHF: 400-480MHz set in Model Information."},
        {3, "3 of them lie outside the band 200 - 299MHz set in Model Information."},
        {6, nullptr},  // a band byte that names no band
    };
    for (const auto& c : cases) {
        document->Image()[Settings::BandIndex] = c.band;
        // Cancel leaves the table as it was, so each round meets the same occupied rows and the
        // same first two lines.
        Boxes().Answer(MessageResult::Cancel);
        Import(path);
        ASSERT_EQ(Boxes().Requests().size(), 1);
        const QStringList lines = Boxes().Requests().front().text.split('\n');
        EXPECT_EQ(lines.value(2),
                  c.line != nullptr ? QString::fromUtf8(c.line)
                                    : QStringLiteral("1 line is refused and left out, and 2 "
                                                     "lines are adjusted: the details list them."))
            << int(c.band);
        Boxes().Clear();
    }

    // One channel outside the band.
    document->Image()[Settings::BandIndex] = 0;
    // With a single channel the wording changes to channel, row and lies. The three columns of
    // this file are enough for an import.
    Boxes().Expect(
        "Import 1 channel from one.csv into row 1?\n"
        "This overwrites the channel now in row 1.\n"
        "1 of them lies outside the band VHF: 136-174MHz set in Model Information.",
        MessageResult::Cancel);
    Import(WriteFile("one.csv", "Location,Name,Frequency\n1,FAR,446.00625\n"));
    EXPECT_TRUE(Boxes().AllAnswered());
}

TEST_F(ChannelCsvWindowTest, UndoTakesTheWholeImportBackToTheCellsAndBytesBeforeIt) {
    // Bytes of records 1 to 3 that the table does not show.
    document->Image()[16 + 13] = 0x12;
    document->Image()[32 + 14] = 0x34;
    document->Image()[48 + 15] = 0x56;
    const QByteArray before = SaveAndRead();
    const QList<QStringList> rows = FirstRows();
    const int steps = document->UndoStack().count();
    Boxes().Answer(MessageResult::Ok);
    Import(WriteFile("list.csv", kList));
    const QList<QStringList> imported = FirstRows();
    ASSERT_NE(imported, rows);
    const QByteArray saved = SaveAndRead();
    ASSERT_NE(saved, before);

    // Three rows change, but the import adds a single step, so one Undo takes back all of it.
    EXPECT_EQ(document->UndoStack().count(), steps + 1) << "one step";
    // The Undo text is brought up to date here, before it is read.
    main->UpdateCommandStates();
    EXPECT_EQ(main->CommandAction(Cmd::EditUndo)->text(), "&Undo Import list.csv\tCtrl+Z");
    main->RouteCommand(Cmd::EditUndo);
    EXPECT_EQ(FirstRows(), rows);
    // The last save was made after the import, so going back moves the document away from what is
    // on disk.
    EXPECT_TRUE(document->IsModified());
    EXPECT_EQ(SaveAndRead(), before);

    // The save made after the Undo must not have dropped the step that Redo needs.
    main->RouteCommand(Cmd::EditRedo);
    EXPECT_EQ(FirstRows(), imported);
    EXPECT_EQ(SaveAndRead(), saved);
}

// The file has been read and the summary built by the time the box asks, so Cancel has to discard
// finished work without a trace in the cells, the bytes or the modified flag.
TEST_F(ChannelCsvWindowTest, CancelChangesNothing) {
    const QByteArray before = SaveAndRead();
    document->SetModifiedFlag(false);
    const QList<QStringList> rows = FirstRows();
    Boxes().Answer(MessageResult::Cancel);
    Import(WriteFile("list.csv", kList));
    EXPECT_EQ(Boxes().Requests().size(), 1);
    EXPECT_EQ(FirstRows(), rows);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(SaveAndRead(), before);
}

TEST_F(ChannelCsvWindowTest, TheChoicePutsTheChannelsIntoTheEmptyRowsInFileOrder) {
    // The text given here is the one shown before the tick; ticking rewrites it, and the new text
    // is recorded in TickedTexts.
    Boxes().ExpectTicked(
        "Import 3 channels from list.csv into rows 1 to 3?\n"
        "This overwrites the channels now in rows 1, 3.\n"
        "1 line is refused and left out, and 2 lines are adjusted: the details list them.",
        MessageResult::Ok);
    Import(WriteFile("list.csv", kList));
    ASSERT_EQ(Boxes().TickedTexts().size(), 1);
    EXPECT_EQ(Boxes().TickedTexts().front().text,
              "Import 3 channels from list.csv into the empty rows 2, 4, 5?\n"
              "No row that holds a channel now is overwritten.\n"
              "1 line is refused and left out, and 2 lines are adjusted: the details list them.");
    EXPECT_EQ(Boxes().TickedTexts().front().detail, kListNotes);
    // Rows 1 and 3 are taken, so Locations 1, 2 and 3 are set aside and the channels go to 2, 4
    // and 5. None of those rows had a frequency, so all three get Lock.
    EXPECT_EQ(FirstRows(),
              (QList<QStringList>{kEmptyRow, kOldOne, WithLock(kCalling, "Lock"), kOldThree,
                                  WithLock(kW6cx, "Lock"), WithLock(kK6lnk, "Lock"), kEmptyRow}));
    EXPECT_TRUE(document->IsModified());
}

TEST_F(ChannelCsvWindowTest, WhereTheLocationsDoNotPlaceTheChannelsTheEmptyRowsCan) {
    const QStringList a{"146.52000", "146.52000", "OFF", "OFF", "High", "Lock", "A"};
    const QStringList b{"146.55000", "146.55000", "OFF", "OFF", "High", "Lock", "B"};
    const struct {
        const char* name;
        const char* csv;
        const char* text;
        const char* ticked;  // nullptr: the box offers no choice
        QList<QStringList> rows;
    } cases[] = {
        // Without a Location column the empty rows are the only place, and there is no choice.
        {"plain.csv",
         "Name,Frequency\nA,146.52\nB,146.55\n",
         "Import 2 channels from plain.csv into the empty rows 2, 4?\n"
         "plain.csv has no Location column, so its channels go into the empty rows.\n"
         "No row that holds a channel now is overwritten.",
         nullptr,
         {kEmptyRow, kOldOne, a, kOldThree, b, kEmptyRow, kEmptyRow}},
        // A list for more rows than the table has.
        {"far.csv",
         "Location,Name,Frequency\n250,A,146.52\n",
         "No channel of far.csv can be imported at its Location.\n"
         "1 line is refused and left out: the details list them.",
         "Import 1 channel from far.csv into the empty row 2?\n"
         "No row that holds a channel now is overwritten.",
         {kEmptyRow, kOldOne, a, kOldThree, kEmptyRow, kEmptyRow, kEmptyRow}},
    };
    // The second case names Location 250 in a table of 200 rows, so its line is refused there. The
    // empty rows ignore Locations, so the same line is accepted once the choice is ticked and the
    // refusal disappears from the text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes().Clear();
        // The first case fills channels 2 and 4, so both are emptied again to give the next one
        // the same gaps.
        SetRowCells(3, kEmptyRow);
        SetRowCells(5, kEmptyRow);
        if (c.ticked == nullptr) {
            Boxes().Expect(c.text, MessageResult::Ok);
        } else {
            Boxes().ExpectTicked(c.text, MessageResult::Ok);
        }
        Import(WriteFile(QString::fromLatin1(c.name), c.csv));
        EXPECT_EQ(OnlyBox().choice.isEmpty(), c.ticked == nullptr);
        if (c.ticked != nullptr) {
            ASSERT_EQ(Boxes().TickedTexts().size(), 1);
            EXPECT_EQ(Boxes().TickedTexts().front().text, c.ticked);
        }
        EXPECT_EQ(FirstRows(), c.rows);
    }
}

TEST_F(ChannelCsvWindowTest, ARefusedFileSaysSoInOneBoxAndChangesNothing) {
    // One byte more than 16 MB even before the header goes in front. The header is a valid one, so
    // the size is the only reason to refuse the file.
    QByteArray large(16 * 1024 * 1024 + 1, 'x');
    large.prepend("Location,Frequency\n");
    // The NUL case passes its length of 29 bytes, 19 for the header line and 10 for the next,
    // because a QByteArray made from a plain literal would end at the NUL.
    const struct {
        const char* name;
        QByteArray bytes;
        QString text;
        const char* detail;
    } cases[] = {
        {"nul.csv", QByteArray("Location,Frequency\n1,146.52\0\n", 29),
         "nul.csv:2: a NUL byte: this is no text file, and a channel CSV is text", ""},
        {"notes.csv", "shopping list\neggs\n",
         "notes.csv:1: the header has no Location column; a channel CSV starts with a line such "
         "as Location,Name,Frequency,Duplex,Offset,Tone,...",
         ""},
        {"big.csv", large,
         "big.csv: the file is larger than 16 MB, far more than a channel list of 200 rows takes; "
         "it is not read",
         ""},
        {"none.csv", "Location,Frequency\n1,99\n2,700\n",
         "none.csv holds no channel that can be imported.\n2 lines are refused: the details say "
         "why.",
         "none.csv:2: refused: Frequency \"99\" is not a frequency from 100 to 600 MHz\n"
         "none.csv:3: refused: Frequency \"700\" is not a frequency from 100 to 600 MHz"},
        {"header.csv", "Location,Name,Frequency\n",
         "header.csv holds no channel that can be imported.", ""},
    };
    const QList<QStringList> rows = FirstRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boxes().Clear();
        Boxes().Expect(c.text, MessageResult::Ok);
        Import(WriteFile(QString::fromLatin1(c.name), c.bytes));
        const MessageBoxRequest& box = OnlyBox();
        EXPECT_EQ(box.caption, "Import Channels");
        // There is nothing to decide, so the box is a warning with OK alone, unlike the OK and
        // Cancel of a summary.
        EXPECT_EQ(box.icon, MessageIcon::Warning);
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.detail, c.detail);
        EXPECT_EQ(FirstRows(), rows);
        EXPECT_FALSE(document->IsModified());
    }
    // A file that is not there: the system's reason.
    Boxes().Clear();
    // A file that cannot be read is named by its full path, whereas complaints about the contents
    // use the bare file name.
    Boxes().Expect(PathIn("missing.csv") + ": No such file or directory", MessageResult::Ok);
    Import(PathIn("missing.csv"));
    EXPECT_EQ(FirstRows(), rows);
    // A pipe could keep the window waiting: only regular files are read.
    ASSERT_EQ(mkfifo(PathIn("pipe.csv").toLocal8Bit().constData(), 0600), 0);
    Boxes().Clear();
    Boxes().Expect(PathIn("pipe.csv") + ": not a regular file", MessageResult::Ok);
    // Opening a pipe for reading normally waits for a writer, and there is none here, so the
    // file's type has to be checked before it is opened.
    Import(PathIn("pipe.csv"));
    EXPECT_TRUE(Boxes().AllAnswered());
    EXPECT_EQ(FirstRows(), rows);
}

TEST_F(ChannelCsvWindowTest, ExportWritesTheTableWithTheOpenEditAndNamesTheRowsLeftOut) {
    // Channel 4 has a TX alone; channel 5's RX is still in its editor.
    SetRowCells(5, {"", "146.52000", "OFF", "OFF", "High", "Lock", "TXONLY"});
    // Grid row 6 is channel 5. The frequency is typed without Enter or a click elsewhere, so it
    // exists only in the editor when the export starts.
    grid->SetRow(6);
    grid->SetCol(ColumnRx);
    grid->setFocus();
    Type("145.5");
    ASSERT_EQ(OpenEditor(), Editors().FreqEdit());

    const QString path = PathIn("plan.csv");
    // The name is given without a suffix; the export is expected to add .csv, as the path read
    // back below shows.
    FileDialogs().Queue(PathIn("plan"));
    // Channels 1, 3 and 5 count, the last one only because the open edit is committed before the
    // rows are gathered.
    Boxes().Expect(
        "3 channels were exported to plan.csv.\n"
        "Row 4 has a TX but no RX frequency, which the channel CSV cannot hold: it is left out.",
        MessageResult::Ok);
    MainFrame().RouteCommand(Cmd::ExportChannels);

    EXPECT_EQ(FileDialogs().LastFilter(), "Channel CSV (*.csv)");
    EXPECT_EQ(FileDialogs().LastCaption(), "Export Channels");
    // In the home folder, where the dialogs start before one was used.
    EXPECT_EQ(FileDialogs().SuggestedNames(), QStringList{Dir() + "/Edit Channel Data1.csv"});
    EXPECT_EQ(OnlyBox().caption, "Export Channels");
    EXPECT_EQ(OnlyBox().icon, MessageIcon::Warning);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Channel 3 has 439.0 - 431.4 = 7.6 as its offset with Duplex -. Its encode code D023N and
    // decode tone 67.0 become Cross with DTCS->Tone, sending side first. Channel 5 got its TX from
    // the typed RX, so Duplex is empty and the offset zero.
    EXPECT_EQ(file.readAll().toStdString(),
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,"
              "DtcsPolarity,RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,"
              "RPT2CALL,DVCODE\n"
              "1,OLD1,438.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,Low,,,,,\n"
              "3,OLD3,439.000000,-,7.600000,Cross,88.5,67.0,023,NN,023,DTCS->Tone,FM,5.00,,Middle,"
              ",,,,\n"
              "5,,145.500000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,High,,,,,\n");
    // The edit reached the table; exporting changed nothing else.
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(RowCells(6),
              (QStringList{"145.50000", "145.50000", "OFF", "OFF", "High", "Lock", ""}));
}

TEST_F(ChannelCsvWindowTest, ExportSaysWhyAFileCouldNotBeWrittenAndACancelWritesNothing) {
    // The folder does not exist and the export does not create it, so the system's reason is shown
    // with the full path.
    const QString path = PathIn("no-such-folder/plan.csv");
    FileDialogs().Queue(path);
    Boxes().Expect(path + ": No such file or directory", MessageResult::Ok);
    MainFrame().RouteCommand(Cmd::ExportChannels);
    EXPECT_EQ(OnlyBox().icon, MessageIcon::Warning);

    Boxes().Clear();
    // An empty name is how the queued dialog reports a cancel, which ends the command without a
    // box.
    FileDialogs().Queue(QString());
    MainFrame().RouteCommand(Cmd::ExportChannels);
    EXPECT_TRUE(Boxes().Requests().isEmpty());
    EXPECT_EQ(QDir(Dir()).entryList({"*.csv"}), QStringList());
}

TEST_F(ChannelCsvWindowTest, BothAreRefusedWhileATransferRuns) {
    // The transfer counts as running while this object lives, so it needs a name; a temporary
    // would be gone before the loop.
    const RunningTransfer transfer(document);
    for (const int id : {Cmd::ImportChannels, Cmd::ExportChannels}) {
        // Both commands give the same message, so it is cleared first to keep the second from
        // passing on the text of the first.
        MainFrame().SetMessageText(QString());
        MainFrame().RouteCommand(id);
        EXPECT_EQ(MainFrame().MessagePaneText(),
                  "A transfer is running: wait for it to end or press Cancel.")
            << id;
    }
    // Refused before any dialog or box (the scripted ones would fail the test).
    EXPECT_TRUE(Boxes().Requests().isEmpty());
}

}  // namespace
