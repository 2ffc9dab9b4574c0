/*
 * Runs the application through its commands, file opens, clicks and window closes, then checks the
 * grid, the document's image and the files on disk. Message boxes and file dialogs take prepared
 * answers, which have to be set before the action that asks. An edit stays in its document's grid
 * until a commit, which saving includes, moves it into the image; the save then writes the .m35
 * file and the dump 1.txt beside it. Grid row 0 is the header, so grid row k belongs to record and
 * name slot k - 1.
 */
#include <sys/stat.h>

#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "files/ImageDump.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CommandIds.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "support/ChannelTableFixture.h"
#include "support/GuiAppTest.h"
#include "table/CLumaretView.h"

namespace {

const QString kRewrite = QStringLiteral("Do you rewrite data?");

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty, so the comparison with the expected bytes
    // fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Bytes(const MemoryImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<int>(image.size()));
}

// Name slot r of a saved file, as text of its bytes.
QByteArray NameSlotOf(const QByteArray& file, int record) {
    // Slots lie back to back, eight bytes each: record 4 starts 32 bytes after the base, at
    // 0x0CB0. A file that ends too early gives a shorter result, which then matches no full slot.
    return file.mid(kNameSlotBase + record * static_cast<int>(kNameSlotSize),
                    static_cast<int>(kNameSlotSize));
}

// The bytes "AB" stores in a name slot: 10, 11 and six 0xFF.
QByteArray NameSlotBytes(std::initializer_list<int> codes) {
    // Starts as an empty name, all 0xFF, and the codes overwrite it from the front. At most
    // kNameSlotSize codes may be passed, as the index is not checked.
    QByteArray bytes(static_cast<int>(kNameSlotSize), '\xFF');
    int i = 0;
    for (int code : codes) {
        bytes[i++] = static_cast<char>(code);
    }
    return bytes;
}

using DocumentWindowTest = GuiAppTest;

TEST_F(DocumentWindowTest, NewDocumentShowsPrAndChannelsOneTo199WithEmptyCells) {
    ASSERT_TRUE(StartApp());
    ASSERT_EQ(1, WindowCount());
    EXPECT_EQ(QStringLiteral("Edit Channel Data1"), ActiveDocument()->Title());

    const CMSFlexGrid& grid = ActiveGrid();
    // One header row and 200 rows of data. Row 1 is "Pr" and row k from 2 on is channel k - 1,
    // padded on the left to three characters.
    ASSERT_EQ(201, grid.Rows());
    EXPECT_EQ(QStringLiteral("Pr"), grid.TextMatrix(1, 0));
    EXPECT_EQ(QStringLiteral("  1"), grid.TextMatrix(2, 0));
    EXPECT_EQ(QStringLiteral(" 99"), grid.TextMatrix(100, 0));
    EXPECT_EQ(QStringLiteral("100"), grid.TextMatrix(101, 0));
    EXPECT_EQ(QStringLiteral("199"), grid.TextMatrix(200, 0));
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(QString::fromLatin1(kChannelHeaderTexts[c]), grid.TextMatrix(0, c)) << c;
    }
    for (int k = 1; k <= 200; ++k) {
        for (int c = 1; c < 8; ++c) {
            // Asserted, so that a filled table stops at its first wrong cell and does not report
            // up to 1400 of them.
            ASSERT_TRUE(grid.TextMatrix(k, c).isEmpty()) << k << "," << c;
        }
    }
    // Filling the grid of a new document does not count as an edit.
    EXPECT_FALSE(ActiveDocument()->IsModified());

    App().MainFrame()->RouteCommand(Cmd::FileNew);
    EXPECT_EQ(QStringLiteral("Edit Channel Data2"), ActiveDocument()->Title());
}

TEST_F(DocumentWindowTest, ColumnsFillTheFormInProportionAndTheHeaderIsTallerByAQuarter) {
    ASSERT_TRUE(StartApp());
    const CMSFlexGrid& grid = ActiveGrid();
    ASSERT_EQ(ActiveView()->FormSize(), ActiveView()->size());
    const int w = grid.ColWidth(0);
    // The divisions are whole-number ones, in the same order as the grid has to do them: with w =
    // 50 the widths are 50, 75, 75, 62, 62, 50, 50, 62.
    const int widths[] = {w, w * 3 / 2, w * 3 / 2, w * 5 / 4, w * 5 / 4, w, w, w * 5 / 4};
    int dataColumns = 0;
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(widths[c], grid.ColWidth(c)) << c;
        // Column 0 holds the row labels, which the vertical header draws outside the viewport, so
        // it is left out of the sum compared with the viewport's width.
        dataColumns += c > 0 ? grid.ColWidth(c) : 0;
    }
    // A window at its form's size shows every column, with little room to spare.
    EXPECT_EQ(0, grid.horizontalScrollBar()->maximum());
    EXPECT_LE(grid.viewport()->width() - dataColumns, w / 2);
    EXPECT_EQ(grid.RowHeight(2) * 5 / 4, grid.RowHeight(0));
    // Every column centred both ways, the labels included.
    EXPECT_EQ(Qt::Alignment(Qt::AlignCenter), grid.verticalHeader()->defaultAlignment());
    for (int c = 1; c < 8; ++c) {
        EXPECT_EQ(Qt::Alignment(Qt::AlignCenter), grid.AlignmentOf(c)) << c;
    }
}

// Records 160 to 200 (0x0A00-0x0C8F) and name slots 160 to 199 (0x1190-0x12CF) lie beyond a
// 160-row table: its commit leaves them as they were, while it does store the rows it shows.
TEST_F(DocumentWindowTest, CommitOfA160RowTableLeavesTheRecordsAndNamesBeyondItUntouched) {
    ASSERT_TRUE(StartApp());
    CLumaretDoc& document = *ActiveDocument();
    for (int address = 0x0000; address <= 0x12CF; ++address) {
        // Neighbouring bytes differ by 7, and no value repeats within 256 addresses: 0x0A00 holds
        // 3 and 0x0A01 holds 10. A range that was cleared, shifted or set to one value is
        // therefore noticed.
        document.Image()[address] = static_cast<std::uint8_t>(address * 7 + 3);
    }
    document.SetChannelCount(160);
    document.FillGridFromImage(160);
    // Comes after the fill, which would otherwise replace the edit with the name from the image.
    EditName(160, QStringLiteral("AB"));
    // A copy taken after the edit and before the commit, so a difference found later comes from
    // the commit alone.
    const MemoryImage before = document.Image();

    ASSERT_TRUE(document.CommitGridToImage(document.ChannelCount()).ok());

    const MemoryImage& after = document.Image();
    // Both ends of each range are inclusive.
    for (const auto& [first, last] : {std::pair{0x0A00, 0x0C8F}, std::pair{0x1190, 0x12CF}}) {
        for (int address = first; address <= last; ++address) {
            ASSERT_EQ(after[address], before[address]) << "address " << address;
        }
    }
    // Name slot 159 at 0x1188 took row 160's name.
    EXPECT_EQ(after[0x1188], 10);
    EXPECT_EQ(after[0x1189], 11);
    EXPECT_EQ(after[0x118A], 0xFF);
}

TEST_F(DocumentWindowTest, ModelByteDecidesTheRowCountOfAnOpenedFile) {
    ASSERT_TRUE(StartApp());
    // Types 4 and 5 give 160 channel rows, the other values tried give 200, 0xFF among them. The
    // header row adds one to each count.
    const struct {
        int modelType;
        int rows;
    } cases[] = {{4, 161}, {5, 161}, {0, 201}, {7, 201}, {8, 201}, {0xFF, 201}};
    for (const auto& c : cases) {
        MemoryImage image = MemoryImage::NewImage();
        image[Settings::ModelType] = static_cast<std::uint8_t>(c.modelType);
        // Each case needs its own file name, because a path that is already open only gets its
        // window back and would show the previous row count.
        const QString path = WriteImageFile(QStringLiteral("model%1.m35").arg(c.modelType), image);
        Boxes().Expect(kRewrite, MessageResult::Ok);
        ASSERT_NE(nullptr, App().OpenDocumentFile(path)) << c.modelType;
        EXPECT_EQ(c.rows, ActiveGrid().Rows()) << c.modelType;
        // Row 160 exists in both sizes and is the last one of the shorter table.
        EXPECT_EQ(QStringLiteral("159"), ActiveGrid().TextMatrix(160, 0));
    }
}

TEST_F(DocumentWindowTest, RewriteQuestionDecidesWhetherTheFileGetsAWindow) {
    ASSERT_TRUE(StartApp());
    MemoryImage image = MemoryImage::NewImage();
    image.NameSlot(4)[0] = 10;  // "A"
    const QString path = WriteImageFile(QStringLiteral("one.m35"), image);

    Boxes().Expect(kRewrite, MessageResult::Cancel);
    EXPECT_EQ(nullptr, App().OpenDocumentFile(path));
    EXPECT_EQ(1, WindowCount());
    // The refused file leaves no document behind without a window; the one counted is the untitled
    // document from the start.
    EXPECT_EQ(1, App().DocTemplate().Documents().size());
    const MessageBoxRequest& asked = Boxes().Requests().last();
    EXPECT_EQ(QStringLiteral("Prompt"), asked.caption);
    EXPECT_EQ(MessageButtons::OkCancel, asked.buttons);
    EXPECT_EQ(MessageIcon::Warning, asked.icon);
    // The question is asked without an owner window.
    EXPECT_EQ(nullptr, asked.owner);

    Boxes().Expect(kRewrite, MessageResult::Ok);
    CLumaretDoc* document = App().OpenDocumentFile(path);
    ASSERT_NE(nullptr, document);
    EXPECT_EQ(2, WindowCount());
    EXPECT_EQ(QStringLiteral("one.m35"), document->Title());
    // Name slot 4 appears in grid row 5, and column 7 is the name.
    EXPECT_EQ(QStringLiteral("A"), ActiveGrid().TextMatrix(5, 7));
    EXPECT_FALSE(document->IsModified());

    // A file that is open already just gets its window back, edits and all.
    EditName(5, QStringLiteral("B"));
    // Puts another document in front, so opening the path again has to activate the first one and
    // not merely find it.
    MainFrame().RouteCommand(Cmd::FileNew);
    EXPECT_EQ(document, App().OpenDocumentFile(path));
    // The untitled window from the start, the file's window and the new one; the second open added
    // none.
    EXPECT_EQ(3, WindowCount());
    EXPECT_EQ(document, ActiveDocument());
    EXPECT_EQ(QStringLiteral("B"), ActiveGrid().TextMatrix(5, 7));
    EXPECT_TRUE(Boxes().AllAnswered());
}

// A pipe or device could keep the window waiting or feed it without end: only regular files open.
TEST_F(DocumentWindowTest, APipeIsRefusedAtOnceAndGetsNoWindow) {
    ASSERT_TRUE(StartApp());
    const QString fifo = PathIn(QStringLiteral("pipe.m35"));
    // A second suffix, so that the refusal is also tested for a file named as plan text.
    const QString planText = PathIn(QStringLiteral("pipe.toml"));
    for (const QString& path : {fifo, planText}) {
        // Opening a pipe for reading normally blocks until a writer appears, and none ever does
        // here. The check has to come before such an open, or the test would hang.
        ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    for (const QString& path : {fifo, planText, QStringLiteral("/dev/zero")}) {
        // Starts each path with no requests or answers left from the one before, so AllAnswered
        // speaks for this path alone.
        Boxes().Clear();
        Boxes().Expect(path + QStringLiteral(": not a regular file"), MessageResult::Ok);
        EXPECT_EQ(nullptr, App().OpenDocumentFile(path));
        EXPECT_EQ(1, WindowCount());
        EXPECT_TRUE(Boxes().AllAnswered());
    }
}

TEST_F(DocumentWindowTest, FileTooShortIsRefusedWithItsReasonAndNoWindow) {
    ASSERT_TRUE(StartApp());
    QFile file(PathIn(QStringLiteral("short.m35")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A saved image has 8192 bytes, so 100 bytes cannot fill one.
    file.write(QByteArray(100, '\0'));
    file.close();

    // Answers the next box whatever its text; the test then looks only for the file's name in it.
    Boxes().Answer(MessageResult::Ok);
    EXPECT_EQ(nullptr, App().OpenDocumentFile(file.fileName()));
    EXPECT_EQ(1, WindowCount());
    ASSERT_EQ(1, Boxes().Requests().size());
    EXPECT_TRUE(Boxes().Requests()[0].text.contains(QStringLiteral("short.m35")))
        << Boxes().Requests()[0].text.toStdString();
}

TEST_F(DocumentWindowTest,
       SavingAnUntouchedNewDocumentGivesTheNewImageWithCommittedFlagsAndTheDump) {
    ASSERT_TRUE(StartApp());
    FileDialogs().Queue(PathIn(QStringLiteral("fresh")));
    MainFrame().RouteCommand(Cmd::FileSave);

    MemoryImage expected = MemoryImage::NewImage();
    for (int r = 0; r < kRecordCount; ++r) {
        // A commit sets the flags byte in each record, empty ones included, so even an untouched
        // document is not saved as the plain new image.
        expected.Record(r)[RecordField::Flags] = 0xC7;
    }
    const QByteArray saved = ReadFile(PathIn(QStringLiteral("fresh.m35")));
    ASSERT_EQ(8192, saved.size()) << "the typed name gets .m35";
    EXPECT_EQ(Bytes(expected), saved);
    // The dump is made from the committed image, the same bytes that went into the .m35 file.
    EXPECT_EQ(QByteArray::fromStdString(FormatImageDump(expected)),
              ReadFile(PathIn(QStringLiteral("1.txt"))));
    EXPECT_EQ(QStringLiteral("MERIXA RK-350A V8 Files (*.m35)"), FileDialogs().LastOfferedFilter());
    EXPECT_EQ(Dir() + "/Edit Channel Data1.m35", FileDialogs().SuggestedNames().value(0));
    EXPECT_EQ(QStringLiteral("fresh.m35"), ActiveDocument()->Title());
    EXPECT_FALSE(ActiveDocument()->IsModified());

    // Opening what was saved and saving it again changes no byte.
    Boxes().Expect(kRewrite, MessageResult::Ok);
    CLumaretDoc* reopened = App().OpenDocumentFile(PathIn(QStringLiteral("fresh.m35")));
    ASSERT_NE(nullptr, reopened);
    // The reopened document is active and already has a path, so this save needs no queued file
    // name.
    MainFrame().RouteCommand(Cmd::FileSave);
    EXPECT_EQ(Bytes(expected), ReadFile(PathIn(QStringLiteral("fresh.m35"))));
}

// The dump shows every byte of the plan: it is kept as private as the plan's file.
TEST_F(DocumentWindowTest, TheImageDumpTakesTheModeOfTheDocumentsFile) {
    ASSERT_TRUE(StartApp());
    // With this mask a file created in the usual way gets mode 0644, so a dump at 0600 shows that
    // the mode was chosen on purpose. The mask belongs to the whole process and is put back at the
    // end; checks in between must not leave the test early.
    const mode_t old = umask(022);
    const auto dumpMode = [this] {
        // Zeroed first, so a missing dump yields mode 0, which equals none of the expected modes.
        // The mask drops the file type bits from st_mode.
        struct stat info {};
        stat(QFile::encodeName(PathIn(QStringLiteral("1.txt"))).constData(), &info);
        return info.st_mode & 07777;
    };
    FileDialogs().Queue(PathIn(QStringLiteral("plan.m35")));
    MainFrame().RouteCommand(Cmd::FileSave);
    EXPECT_EQ(dumpMode(), 0600u) << "a document not yet saved";

    const QByteArray plan = QFile::encodeName(PathIn(QStringLiteral("plan.m35")));
    // The dump exists from the save before, so each round shows that an existing dump changes its
    // mode too, here from 0600 up to 0644.
    for (const mode_t mode : {0600, 0640, 0644}) {
        chmod(plan.constData(), mode);
        ActiveDocument()->SetModifiedFlag(true);
        MainFrame().RouteCommand(Cmd::FileSave);
        EXPECT_EQ(dumpMode(), mode);
    }
    umask(old);
}

TEST_F(DocumentWindowTest, SavingADocumentWhileAnotherDocumentsWindowIsActiveCommitsItsOwnGrid) {
    ASSERT_TRUE(StartApp());
    CLumaretDoc* a = ActiveDocument();
    EditName(5, QStringLiteral("AB"));
    MainFrame().RouteCommand(Cmd::FileNew);
    CLumaretDoc* b = ActiveDocument();
    ASSERT_NE(a, b);
    // The same cell as in the first document but another text, so a commit of the wrong grid would
    // show in the saved bytes.
    EditName(5, QStringLiteral("XY"));

    FileDialogs().Queue(PathIn(QStringLiteral("a.m35")));
    ASSERT_TRUE(App().DocTemplate().SaveDocument(a, false));
    EXPECT_EQ(NameSlotBytes({10, 11}), NameSlotOf(ReadFile(PathIn(QStringLiteral("a.m35"))), 4));
    // "XY" is still only in the second grid; its image keeps the empty name until that document is
    // committed.
    EXPECT_EQ(0xFF, b->Image().NameSlot(4)[0]) << "the active document's grid stays uncommitted";
    EXPECT_TRUE(b->IsModified());
}

TEST_F(DocumentWindowTest, ClosingTheLastWindowOfAModifiedDocumentAsksToSaveIt) {
    ASSERT_TRUE(StartApp());
    CLumaretDoc* document = ActiveDocument();
    EditName(3, QStringLiteral("AB"));
    EXPECT_TRUE(document->IsModified());
    // Opens a second window on the same document, so the first close below is not yet the last
    // one.
    MainFrame().RouteCommand(Cmd::WindowNew);

    // Another window still shows the document: that window just closes.
    ChildFrameOf(ActiveView())->close();
    ProcessEvents();
    EXPECT_EQ(1, WindowCount());
    EXPECT_TRUE(Boxes().Requests().isEmpty());

    const QString question = QStringLiteral("Save changes to Edit Channel Data1?");
    // Cancel must leave the window and the edit in place, since the same question is asked twice
    // more below.
    Boxes().Expect(question, MessageResult::Cancel);
    ChildFrameOf(ActiveView())->close();
    ProcessEvents();
    EXPECT_EQ(1, WindowCount());
    EXPECT_EQ(MessageButtons::SaveDiscardCancel, Boxes().Requests().last().buttons);

    Boxes().Expect(question, MessageResult::Save);
    FileDialogs().Queue(QString());  // cancelling the name keeps the window
    ChildFrameOf(ActiveView())->close();
    ProcessEvents();
    EXPECT_EQ(1, WindowCount());

    Boxes().Expect(question, MessageResult::Save);
    FileDialogs().Queue(PathIn(QStringLiteral("kept.m35")));
    ChildFrameOf(ActiveView())->close();
    ProcessEvents();
    EXPECT_EQ(0, WindowCount());
    // Grid row 3 is name slot 2. The edit survived both abandoned closes and was committed by this
    // save.
    EXPECT_EQ(NameSlotBytes({10, 11}), NameSlotOf(ReadFile(PathIn(QStringLiteral("kept.m35"))), 2));
    // The document goes together with its last window.
    EXPECT_TRUE(App().DocTemplate().Documents().isEmpty());
}

TEST_F(DocumentWindowTest, DiscardDropsTheEditsAndAnUntouchedDocumentClosesSilently) {
    ASSERT_TRUE(StartApp());
    EditName(3, QStringLiteral("AB"));
    MainFrame().RouteCommand(Cmd::FileNew);
    ChildFrameOf(ActiveView())->close();  // untouched: no question
    ProcessEvents();
    EXPECT_TRUE(Boxes().Requests().isEmpty());

    Boxes().Expect(QStringLiteral("Save changes to Edit Channel Data1?"), MessageResult::Discard);
    // With the second window gone the edited document is active again, so the command closes that
    // one.
    MainFrame().RouteCommand(Cmd::FileClose);
    ProcessEvents();
    EXPECT_EQ(0, WindowCount());
    EXPECT_TRUE(Boxes().AllAnswered());
}

TEST_F(DocumentWindowTest, DocumentsGoWithTheProgramAlsoWhenTheirDeferredDeleteNeverRuns) {
    // QPointer turns null when its object is destroyed, so it can be asked after the program is
    // gone without touching freed memory.
    QPointer<CDocument> document;
    {
        // Lives in this block instead of coming from StartApp, so that the test decides when it is
        // destroyed.
        CLumaretApp program;
        ASSERT_TRUE(program.InitInstance({}, false));
        document = program.DocTemplate().Documents().value(0);
        ASSERT_FALSE(document.isNull());
    }
    // No event ran since: the document went with the template, not with a pending delete.
    EXPECT_TRUE(document.isNull());
}

using DocumentWindowEditingTest = ChannelTableFixture;

TEST_F(DocumentWindowEditingTest, ClosingWithAnEditOpenTakesItIntoTheTableAndAsksToSave) {
    Click(2, ColumnRx);
    Type(QStringLiteral("145.5"));
    ASSERT_NE(nullptr, OpenEditor());
    // Typed text stays in the editor and does not mark the document until it is committed. Closing
    // has to commit it before looking at the modified flag, or the question would never come and
    // the text would be lost.
    ASSERT_FALSE(document->IsModified());

    Boxes().Expect(QStringLiteral("Save changes to Edit Channel Data1?"), MessageResult::Save);
    FileDialogs().Queue(PathIn(QStringLiteral("typed.m35")));
    ChildFrameOf(view)->close();
    ProcessEvents();
    EXPECT_TRUE(Boxes().AllAnswered());
    EXPECT_EQ(0, WindowCount());
    // Grid row 2 is record 1, and records are 16 bytes long. 145.5 MHz is 14550000 in units of 10
    // Hz, stored as digit pairs with the lowest first: 00 00 55 14. The length is given because
    // the literal starts with a zero byte.
    EXPECT_EQ(QByteArray("\x00\x00\x55\x14", 4),
              ReadFile(PathIn(QStringLiteral("typed.m35"))).mid(16, 4));
}

TEST_F(DocumentWindowEditingTest, OpeningEditorsWithoutChangingACellLeavesTheDocumentUnmodified) {
    // Several cells differ from the defaults, so an editor that stored a default or reformatted
    // its text on leaving would mark the document.
    SetRowCells(3, {"145.50000", "146.52000", "88.5", "D023N", "High", "UnLock", "CALL"});
    // Setting up the row must not count as a change; the flag is cleared so that it reflects the
    // editors alone.
    document->SetModifiedFlag(false);
    for (int col = ColumnRx; col <= ColumnName; ++col) {
        Click(3, col);
        // Clicking the empty row 4 leaves the cell in the filled row 3, and Enter then ends the
        // edit on row 4. Both ways of committing are tried in each column; Escape follows after
        // the loop.
        Click(4, col);
        Enter();
    }
    Click(3, ColumnRx);
    Key(Qt::Key_Escape);
    Click(5, ColumnPower);
    EXPECT_FALSE(document->IsModified()) << TakeBoxTexts().join('|').toStdString();
    ChildFrameOf(view)->close();
    ProcessEvents();
    // No answer was prepared for a save question, as an unmodified document closes without one.
    EXPECT_EQ(0, WindowCount());
}

TEST_F(DocumentWindowTest, GridEndsTwelvePixelsShortOfTheViewAndTheFrameShrinksToTheForm) {
    ASSERT_TRUE(StartApp());
    CLumaretView* view = ActiveView();
    const QSize form = view->FormSize();
    EXPECT_EQ(form, view->size()) << "1080 x 520 shrinks to the form";
    CMDIChildWnd* frame = ChildFrameOf(view);
    EXPECT_EQ(MainFrame().MdiArea()->viewport()->rect().center(), frame->geometry().center());

    // Enlarges the frame beyond the form, to show that the margin is kept on resizing and not just
    // at the initial size.
    frame->resize(frame->width() + 50, frame->height() + 30);
    ProcessEvents();
    const QRect grid = view->Grid()->geometry();
    // QRect::right() is the last pixel inside, one less than the edge: in a view 600 wide the
    // grid's last pixel is 587 and its edge 588. The same holds for bottom().
    EXPECT_EQ(view->width() - 12, grid.right() + 1);
    EXPECT_EQ(view->height() - 12, grid.bottom() + 1);
}

}  // namespace
