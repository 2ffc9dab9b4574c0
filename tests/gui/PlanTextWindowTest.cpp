// The window with plan texts: open (the same question), edit, undo, save back, Save As in either
// form, drag and drop, and the note that a person's comments are not kept.
#include <gtest/gtest.h>

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "files/ImageDump.h"
#include "files/M35File.h"
#include "files/plantext/PlanTextWriter.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CommandIds.h"
#include "grid/CMSFlexGrid.h"
#include "image/ChannelRow.h"
#include "support/ChannelTableFixture.h"
#include "table/CLumaretView.h"

namespace {

// Cancelling this question makes OpenDocumentFile return null and leaves the number of windows as
// it was.
const QString kRewrite = QStringLiteral("Do you rewrite data?");
const QString kImageFilter = QStringLiteral("MERIXA RK-350A V8 Files (*.m35)");
const QString kTextFilter = QStringLiteral("Channel plan text (*.toml)");

// A file that can't be opened reads as empty, so a save that wrote nothing shows up as a failed
// comparison and not as a crash.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE leaves only this helper when it fails; the calling test goes on. The QFile closes at
// the end of the function, so the bytes are on disk before the caller opens the path.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class PlanTextWindowTest : public ChannelTableFixture {
protected:
    // A plan as a save from the window leaves it (every row committed), with a byte no view shows.
    static MemoryImage Plan() {
        MemoryImage image = MemoryImage::NewImage();
        // Empty rows go through EncodeChannelRow too. The tests compare whole images and whole
        // files, so a row left as NewImage() made it could differ from one that the window has
        // written.
        for (int r = 0; r < kRecordCount; ++r) {
            EncodeChannelRow(image, r, {});
        }
        EncodeChannelRow(image, 0,
                         {{"146.52000", "146.52000", "67.0", "", "High", "Lock", "CALL"}});
        // Records count from 0 and grid rows from 1 below the header, so record 4 is the row the
        // tests read and edit as row 5.
        EncodeChannelRow(image, 4, {{"446.00625", "", "", "D023N", "Low", "UnLock", "PMR"}});
        // Comparing an opened image with Plan() fails if the text form loses this byte.
        image[0x1500] = 0x42;
        return image;
    }

    // The plan's text with a comment of a person's in it, written to NAME.
    QString WritePlanText(const QString& name) {
        QByteArray text = QByteArray::fromStdString(FormatPlanText(Plan()));
        // The added line changes no plan data: the file still has to open as an image equal to
        // Plan(). FormatPlanText() never yields this line, so comparing a saved file with its
        // output also shows that the line is gone.
        text.insert(text.indexOf("[channels]"), "# checked by the club, May\n");
        const QString path = PathIn(name);
        WriteFile(path, text);
        return path;
    }

    QString StatusText() const { return main->statusBar()->currentMessage(); }
};

// Follows one file through a cancelled open, a confirmed open, an edit with undo and redo, and two
// saves. Each step relies on the state the one before it left.
TEST_F(PlanTextWindowTest, APlanTextOpensEditsUndoesAndSavesBackToItself) {
    const QString path = WritePlanText(QStringLiteral("plan.toml"));
    Boxes().Expect(kRewrite, MessageResult::Cancel);
    EXPECT_EQ(nullptr, App().OpenDocumentFile(path));
    EXPECT_EQ(1, WindowCount());
    Boxes().Expect(kRewrite, MessageResult::Ok);
    CLumaretDoc* opened = App().OpenDocumentFile(path);
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(QStringLiteral("plan.toml"), opened->Title());
    EXPECT_TRUE(opened->Image() == Plan());
    // The inherited grid pointer is moved to the window just opened, so that the cell checks below
    // look at this plan and not at the window that was there before.
    grid = &ActiveGrid();
    main->activateWindow();
    EXPECT_EQ(QStringList({"446.00625", "", "", "D023N", "Low", "UnLock", "PMR"}), RowCells(5));

    Click(5, ColumnName);
    Type(QStringLiteral("PMR9"));
    // Clicking another row leaves the edited cell, which ends the edit and gives undo a finished
    // change to take back.
    Click(6, ColumnName);
    ASSERT_EQ(QStringLiteral("PMR9"), Cell(5, ColumnName));
    main->RouteCommand(Cmd::EditUndo);
    EXPECT_EQ(QStringLiteral("PMR"), Cell(5, ColumnName));
    main->RouteCommand(Cmd::EditRedo);
    ASSERT_EQ(QStringLiteral("PMR9"), Cell(5, ColumnName));

    // Save writes the text back where it came from, with the dump as for an image.
    main->RouteCommand(Cmd::FileSave);
    // Built afresh from Plan() and not copied from the open document, so anything that opening,
    // undo or redo spoiled in the image shows as a difference. Redo came last, so the name to
    // expect is PMR9.
    MemoryImage expected = Plan();
    EncodeChannelRow(expected, 4, {{"446.00625", "", "", "D023N", "Low", "UnLock", "PMR9"}});
    EXPECT_EQ(QByteArray::fromStdString(FormatPlanText(expected)), ReadFile(path));
    EXPECT_EQ(QByteArray::fromStdString(FormatImageDump(expected)),
              ReadFile(PathIn(QStringLiteral("1.txt"))));
    EXPECT_EQ(QStringLiteral("Comments in plan.toml are not kept when it is saved."), StatusText());
    EXPECT_FALSE(opened->IsModified());

    // Only the first save says so.
    main->statusBar()->clearMessage();
    // The status bar was emptied first; otherwise the message from the first save would still
    // stand there and hide whether this save set it again.
    main->RouteCommand(Cmd::FileSave);
    EXPECT_EQ(QString(), StatusText());
    EXPECT_TRUE(Boxes().AllAnswered());
}

// Three saves cover how the name is completed: "first" with the text type becomes first.toml,
// "second" with the image type becomes second.m35, and "third.toml" stays as typed although the
// image type is chosen.
TEST_F(PlanTextWindowTest, SaveAsOffersBothFormsAndTheNameFollowsTheChosenOne) {
    // A new document is offered as an image first.
    FileDialogs().Queue(PathIn(QStringLiteral("first")), kTextFilter);
    main->RouteCommand(Cmd::FileSaveAs);
    EXPECT_EQ(kImageFilter + QStringLiteral(";;") + kTextFilter, FileDialogs().LastFilter());
    // LastFilter() is the whole list of types, while LastOfferedFilter() is the one preselected in
    // it.
    EXPECT_EQ(kImageFilter, FileDialogs().LastOfferedFilter());
    const QByteArray text = ReadFile(PathIn(QStringLiteral("first.toml")));
    EXPECT_TRUE(text.startsWith("# rk350 plan text, version 1\n")) << text.left(40).toStdString();
    EXPECT_EQ(QStringLiteral("first.toml"), ActiveDocument()->Title());

    // Kept as a text, it is offered as a text again; the image form is one choice away.
    FileDialogs().Queue(PathIn(QStringLiteral("second")), kImageFilter);
    main->RouteCommand(Cmd::FileSaveAs);
    EXPECT_EQ(kTextFilter, FileDialogs().LastOfferedFilter());
    // Index 1 is the second dialog. value() gives an empty string when there is no such entry, so
    // a dialog that never came fails the check without reading out of range.
    EXPECT_TRUE(FileDialogs().SuggestedNames().value(1).endsWith(QStringLiteral("/first.toml")))
        << FileDialogs().SuggestedNames().value(1).toStdString();
    const Result<M35Contents> image =
        LoadM35File(PathIn(QStringLiteral("second.m35")).toStdString());
    ASSERT_TRUE(image.ok()) << image.error();
    // The size shows that the file holds the binary image and not text under an .m35 name.
    EXPECT_EQ(8192, ReadFile(PathIn(QStringLiteral("second.m35"))).size());

    // A name typed with a form's extension keeps it, whichever type was chosen.
    FileDialogs().Queue(PathIn(QStringLiteral("third.toml")), kImageFilter);
    main->RouteCommand(Cmd::FileSaveAs);
    EXPECT_TRUE(ReadFile(PathIn(QStringLiteral("third.toml"))).startsWith("# rk350 plan text"));
}

TEST_F(PlanTextWindowTest, OpenAndDragAndDropTakePlanTexts) {
    const QString path = WritePlanText(QStringLiteral("dropped.toml"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = main->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main, &enter);
    // In a real drag Qt delivers the drop only to a widget that accepted the enter event. The drop
    // below is sent by hand and would arrive regardless, so acceptance needs its own check.
    EXPECT_TRUE(enter.isAccepted());
    // The answer must be queued before the drop is sent, because the file opens, and the question
    // comes up, inside sendEvent().
    Boxes().Expect(kRewrite, MessageResult::Ok);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(main, &drop);
    EXPECT_EQ(2, WindowCount());
    EXPECT_EQ(QStringLiteral("dropped.toml"), ActiveDocument()->Title());
    EXPECT_TRUE(ActiveDocument()->Image() == Plan());

    const QString other = WritePlanText(QStringLiteral("opened.toml"));
    FileDialogs().Queue(other);
    Boxes().Expect(kRewrite, MessageResult::Ok);
    main->RouteCommand(Cmd::FileOpen);
    EXPECT_EQ(kImageFilter + QStringLiteral(";;") + kTextFilter, FileDialogs().LastFilter());
    EXPECT_EQ(QStringLiteral("opened.toml"), ActiveDocument()->Title());
    EXPECT_TRUE(Boxes().AllAnswered());
}

// The faulty text is refused with a single box that gives the place of the error; the question
// about rewriting is not asked.
TEST_F(PlanTextWindowTest, ARefusedTextSaysWhereAndOpensNoWindow) {
    QByteArray text = QByteArray::fromStdString(FormatPlanText(Plan()));
    // Both names have the same length, so the lower-case letters are the only difference from a
    // text that opens.
    text.replace("name = \"PMR\"", "name = \"pmr\"");
    const QString path = PathIn(QStringLiteral("bad.toml"));
    WriteFile(path, text);
    Boxes().Answer(MessageResult::Ok);
    EXPECT_EQ(nullptr, App().OpenDocumentFile(path));
    EXPECT_EQ(1, WindowCount());
    ASSERT_EQ(1, Boxes().Requests().size());
    // The message gives the file, the position in it and the key. The 4 in the key is the
    // zero-based record that Plan() filled with PMR.
    EXPECT_TRUE(Boxes().Requests()[0].text.contains(
        QStringLiteral("bad.toml:25:104: channels.4.name: \"pmr\" holds")))
        << Boxes().Requests()[0].text.toStdString();
}

}  // namespace
