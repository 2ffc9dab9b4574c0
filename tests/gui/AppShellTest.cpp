/*
 * Drives the running application through its main window and checks what a user would see:
 * captions, prompts, bars, message boxes, files, printing and window layout. Most tests call
 * StartApp first, then issue commands with RouteCommand or by triggering an action, and read the
 * outcome from the main window, the active document or the grid. Answers to message boxes and file
 * dialogs are queued before the step that raises them, so the order of the queue has to follow the
 * order of the questions. Some command-line tests construct an application object of their own and
 * judge it by its exit code.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWindow>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "document/CLumaretDoc.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CommandIds.h"
#include "grid/CMSFlexGrid.h"
#include "support/GuiAppTest.h"
#include "table/CLumaretView.h"

namespace {

// Asked when a file is opened through OpenDocumentFile, the recent list, a drop or a plain
// command-line path. OK lets the opening go on and Cancel makes it fail; a --print-pdf run does
// not ask it.
const QString kRewrite = QStringLiteral("Do you rewrite data?");
// Serves both as a window caption and as the application name of the settings store, so the
// recent-file test finds its keys only while the two stay equal.
const QString kProgramName =
    QStringLiteral("MERIXA\u00AE RK-350A Version 8.0 Radio Programming Software");
// The organization half of the settings store's name; together with kProgramName it selects the
// place the recent files are read from.
const QString kStoreOrganization = QStringLiteral("Local AppWizard-Generated Applications");

// A menu's items as captions, "-" for a separator; hidden items left out.
QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (action->isVisible()) {
            // The text keeps its ampersand and the key after the tab, so comparing captions also
            // covers mnemonics and displayed keys.
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    return captions;
}

using AppShellTest = GuiAppTest;

TEST_F(AppShellTest, MainWindowIs800By600TitledWithoutDocumentNames) {
    ASSERT_TRUE(StartApp());
    // A widget's size leaves out the frame the window system draws, so 800 by 600 covers the menu
    // bar, the tool bar and the status bar but no title bar.
    EXPECT_EQ(QSize(800, 600), MainFrame().size());
    // The view puts the application's name there while a channel window handles input.
    const QStringList titles{QStringLiteral("MERIXA RK-350A"), kProgramName};
    EXPECT_TRUE(titles.contains(MainFrame().windowTitle()))
        << MainFrame().windowTitle().toStdString();
    EXPECT_EQ(Qt::TopToolBarArea, MainFrame().toolBarArea(MainFrame().ToolBar()));
    EXPECT_EQ(QStringLiteral("For Help, press F1"), MainFrame().MessagePaneText());

    // The document has no file yet, so the save takes its path from this queue. Saving under a
    // name and then adding a second document are two moments at which a document's name could slip
    // into the caption.
    FileDialogs().Queue(PathIn(QStringLiteral("named.m35")));
    MainFrame().RouteCommand(Cmd::FileSave);
    MainFrame().RouteCommand(Cmd::FileNew);
    EXPECT_TRUE(titles.contains(MainFrame().windowTitle()))
        << MainFrame().windowTitle().toStdString();
}

// The MDI area would append " - [Channel Information [Channel-Pr]]" while a window is maximised.
TEST_F(AppShellTest, MaximisedChannelWindowAddsNothingToTheMainWindowsCaption) {
    ASSERT_TRUE(StartApp());
    // Either caption may be showing at this point, so the one found is kept and compared after
    // maximising instead of a fixed text.
    const QString before = MainFrame().windowTitle();
    ASSERT_TRUE(before == "MERIXA RK-350A" || before == kProgramName) << before.toStdString();
    QMdiSubWindow* frame = MainFrame().MdiArea()->activeSubWindow();
    ASSERT_NE(frame, nullptr);
    frame->setWindowTitle(QStringLiteral("Channel Information [Channel-Pr]"));
    frame->showMaximized();
    // Maximising takes effect partly through events, so they are handled before the state and the
    // caption are read.
    QApplication::processEvents();
    ASSERT_TRUE(frame->isMaximized());
    EXPECT_EQ(MainFrame().windowTitle(), before);

    // Input to the table puts the application's name there, still with nothing appended.
    QTest::mouseMove(ActiveGrid().viewport(), QPoint(3, 3));
    EXPECT_EQ(MainFrame().windowTitle(), kProgramName);
    // Retitling a window that is already maximised is a second way for its title to reach the main
    // caption, apart from the maximising itself.
    frame->setWindowTitle(QStringLiteral("Channel Information [Channel-5]"));
    EXPECT_EQ(MainFrame().windowTitle(), kProgramName);

    // Leaving the maximised state must keep the caption that the table's input has set, even if
    // the one noted in before was the other.
    frame->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(MainFrame().windowTitle(), kProgramName);
}

TEST_F(AppShellTest, LockPanesFollowTheLockKeysWhereThePlatformDoesNotTellTheirState) {
    ASSERT_TRUE(StartApp());
    // The key presses below go to the main window's handle, so the test first insists that this
    // window has the focus.
    ASSERT_EQ(MainFrame().windowHandle(), QGuiApplication::focusWindow());
    EXPECT_EQ((QStringList{"", "", ""}),
              (QStringList{MainFrame().LockPaneText(0), MainFrame().LockPaneText(1),
                           MainFrame().LockPaneText(2)}));
    // With no state to ask the platform for, the panes start blank and a press flips the pane of
    // its key. Caps Lock pressed twice therefore takes pane 0 from blank to CAP and back to blank,
    // while pane 1 stays blank because its key is not pressed.
    QTest::keyClick(MainFrame().windowHandle(), Qt::Key_CapsLock);
    QTest::keyClick(MainFrame().windowHandle(), Qt::Key_ScrollLock);
    EXPECT_EQ((QStringList{"CAP", "", "SCRL"}),
              (QStringList{MainFrame().LockPaneText(0), MainFrame().LockPaneText(1),
                           MainFrame().LockPaneText(2)}));
    QTest::keyClick(MainFrame().windowHandle(), Qt::Key_CapsLock);
    EXPECT_EQ(QString(), MainFrame().LockPaneText(0));
}

TEST_F(AppShellTest, MenuCaptionsAreExact) {
    ASSERT_TRUE(StartApp());
    // Order, separators and the key text after the tab all count. "Recent File" is the placeholder
    // that stands in the menu while no file has been opened; the recent-file test sees it
    // replaced.
    const QList<std::pair<QString, QStringList>> expected = {
        {"&File",
         {"&New\tCtrl+N", "&Open...\tCtrl+O", "Open &Backup...", "&Close", "&Save\tCtrl+S",
          "Save &As...", "&Import Channels...", "&Export Channels...", "-", "&Print...\tCtrl+P",
          "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-", "E&xit"}},
        {"&Model", {"&Model Information"}},
        {"&Edit",
         {"&Optional Features", "-", "&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "-", "Cu&t\tCtrl+X",
          "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Cl&ear\tDel", "-", "&Insert Row\tCtrl+Ins",
          "&Delete Row\tCtrl+Del", "&Move Up\tCtrl+Up", "Move Dow&n\tCtrl+Down", "-", "&Sort...",
          "&Fill..."}},
        {"&Program",
         {"&Read From Radio\tCtrl+R", "-", "&Write To Radio\tCtrl+W", "&Verify After Writing", "-",
          "&Edit Data\tCtrl+G"}},
        {"&Setup",
         {"COM1(&P)\tCtrl+C", "COM2(&Q)\tCtrl+D", "COM3(&S)\tCtrl+E", "COM4(&T)\tCtrl+F", "-",
          "Port &Devices..."}},
        {"&View", {"&Toolbar", "&Status Bar"}},
        {"&Window", {"&New Window", "&Cascade", "&Tile", "&Arrange Icons"}},
        {"&Help", {"&Help Topics\tF1", "&About MERIXA..."}},
    };
    const QList<QAction*> menus = MainFrame().menuBar()->actions();
    // This has to stop the test on a mismatch, because the loop below indexes expected by the
    // number of menus.
    ASSERT_EQ(expected.size(), menus.size());
    for (int i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(expected[i].first, menus[i]->text());
        EXPECT_EQ(expected[i].second, Captions(menus[i]->menu()))
            << expected[i].first.toStdString();
    }
    // The File and Program items and Help Topics bind the keys they show; every other item binds
    // none (the Setup items' keys stay caption text, the table's keys are its own). Within a popup,
    // no two items share a mnemonic.
    const QStringList bound = {
        "&New\tCtrl+N",       "&Open...\tCtrl+O",         "&Save\tCtrl+S",
        "&Print...\tCtrl+P",  "&Read From Radio\tCtrl+R", "&Write To Radio\tCtrl+W",
        "&Edit Data\tCtrl+G", "&Help Topics\tF1"};
    for (const QAction* menu : menus) {
        QString mnemonics;
        // This walk takes in hidden items and separators, which Captions treats differently. A
        // separator without text must have no shortcut and adds no mnemonic.
        for (const QAction* action : menu->menu()->actions()) {
            const QString caption = action->text();
            // The part after the tab is the expected binding: "&New\tCtrl+N" gives "Ctrl+N". The
            // portable form keeps the comparison independent of the platform's own key names. A
            // Setup item such as "COM1(&P)\tCtrl+C" is not in bound, so its shortcut must be
            // empty.
            EXPECT_EQ(action->shortcut().toString(QKeySequence::PortableText),
                      bound.contains(caption) ? caption.section('\t', 1) : QString())
                << caption.toStdString();
            const qsizetype amp = caption.indexOf(QLatin1Char('&'));
            // An ampersand at the very end has no letter after it, and reading one would run past
            // the text.
            if (amp >= 0 && amp + 1 < caption.size()) {
                // Letters are compared in lower case, as mnemonics ignore case: "Print Pre&view"
                // adds v and "P&rint Setup..." adds r. The collected letters start afresh for the
                // next menu, so File and Edit may share one.
                const QChar mnemonic = caption.at(amp + 1).toLower();
                EXPECT_FALSE(mnemonics.contains(mnemonic)) << caption.toStdString();
                mnemonics += mnemonic;
            }
        }
    }
}

TEST_F(AppShellTest, PromptsAndTooltipsAreExactTrailingBlanksIncluded) {
    ASSERT_TRUE(StartApp());
    // A blank at the end of a prompt, as in "Write Data to Radio ", is part of the expected text;
    // trimming it here would make the comparison fail.
    const struct {
        int id;
        const char* prompt;
        const char* tooltip;
    } cases[] = {
        {Cmd::FileNew, "Create a new document", "New"},
        {Cmd::FileOpen, "Open an existing document", "Open"},
        {Cmd::FileOpenBackup, "Open an automatic backup of a radio's data", "Open Backup"},
        {Cmd::FileClose, "Close the active document", "Close"},
        {Cmd::FileSave, "Save the active document", "Save"},
        {Cmd::FileSaveAs, "Save the active document with a new name", "Save As"},
        {Cmd::ImportChannels, "Import channels from a CSV channel list into the active document",
         "Import Channels"},
        {Cmd::ExportChannels, "Export the channels of the active document as a CSV channel list",
         "Export Channels"},
        {Cmd::FilePrint, "Print the active document", "Print"},
        {Cmd::FilePrintPreview, "Display full pages", "Print Preview"},
        {Cmd::FilePrintSetup, "Change the printer and printing options", "Print Setup"},
        {Cmd::AppExit, "Quit the application; prompts to save documents", "Exit"},
        {Cmd::ReadFromRadio, "Read Data From Radio", "Read"},
        {Cmd::WriteToRadio, "Write Data to Radio ", "Write"},
        {Cmd::VerifyAfterWriting, "Read the radio back after each write and compare",
         "Verify After Writing"},
        {Cmd::EditData, "Edit channel Data ", "Edit"},
        {Cmd::ChoosePort1, "Choose Communication Port one ", "Com1"},
        {Cmd::ChoosePort2, "Choose Communication Port two ", "Com2"},
        {Cmd::ChoosePort3, "Choose Communication Port three ", "Com3"},
        {Cmd::ChoosePort4, "Choose Communication Port four ", "Com4"},
        {Cmd::ViewToolbar, "Show or hide the toolbar", "Toggle ToolBar"},
        {Cmd::ViewStatusBar, "Show or hide the status bar", "Toggle StatusBar"},
        {Cmd::WindowNew, "Open another window for the active document", "New Window"},
        {Cmd::WindowCascade, "Arrange windows so they overlap", "Cascade Windows"},
        {Cmd::WindowTile, "Arrange windows as non-overlapping tiles", "Tile Windows"},
        {Cmd::WindowArrange, "Arrange icons at the bottom of the window", "Arrange Icons"},
        {Cmd::AppAbout, "Display program information, version number and copyright", "About"},
        {Cmd::FileMruFirst, "Open this document", ""},
    };
    for (const auto& c : cases) {
        QAction* action = MainFrame().CommandAction(c.id);
        ASSERT_NE(nullptr, action) << c.id;
        EXPECT_EQ(QString::fromLatin1(c.prompt), action->statusTip()) << c.id;
        // An empty tooltip in the table means that the tooltip is not compared, which applies to
        // the recent-file entry; its prompt is still checked.
        if (*c.tooltip != '\0') {
            EXPECT_EQ(QString::fromLatin1(c.tooltip), action->toolTip()) << c.id;
        }
    }
    // The table's Edit commands each have a prompt and a tooltip of their own.
    QStringList editPrompts;
    for (int id : {Cmd::EditUndo, Cmd::EditRedo, Cmd::EditCut, Cmd::EditCopy, Cmd::EditPaste,
                   Cmd::EditClear, Cmd::InsertRow, Cmd::DeleteRow, Cmd::MoveRowsUp,
                   Cmd::MoveRowsDown, Cmd::SortRows, Cmd::FillColumn}) {
        const QAction* action = MainFrame().CommandAction(id);
        ASSERT_NE(nullptr, action) << id;
        EXPECT_FALSE(action->toolTip().isEmpty()) << id;
        EXPECT_FALSE(editPrompts.contains(action->statusTip())) << id;
        editPrompts << action->statusTip();
    }
    // The loop rejects repeated prompts, but a single empty one would pass it as unique, so the
    // collected list is searched for an empty entry afterwards.
    EXPECT_FALSE(editPrompts.contains(QString()));

    // A highlighted item shows its prompt in the message pane; nothing highlighted, the idle text.
    QStatusTipEvent tip(MainFrame().CommandAction(Cmd::WriteToRadio)->statusTip());
    // sendEvent delivers the event before it returns, so the pane can be read on the next line.
    // The same event with an empty tip is what brings back the idle text.
    QApplication::sendEvent(&MainFrame(), &tip);
    EXPECT_EQ(QStringLiteral("Write Data to Radio "), MainFrame().MessagePaneText());
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(&MainFrame(), &none);
    EXPECT_EQ(QStringLiteral("For Help, press F1"), MainFrame().MessagePaneText());
}

TEST_F(AppShellTest, ToolbarHasSevenButtonsAndTwoSeparatorsInOrder) {
    ASSERT_TRUE(StartApp());
    QStringList tips;
    // The actions come in the order of the buttons, and their tooltips serve as names: seven tips
    // and two separators make the nine entries compared below.
    for (QAction* action : MainFrame().ToolBar()->actions()) {
        tips << (action->isSeparator() ? QStringLiteral("-") : action->toolTip());
        if (!action->isSeparator()) {
            EXPECT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
        }
    }
    EXPECT_EQ((QStringList{"New", "Open", "Save", "-", "Read", "Write", "-", "Print", "About"}),
              tips);
}

TEST_F(AppShellTest, WithNoChannelWindowTheWindowCommandsAreUnavailable) {
    ASSERT_TRUE(StartApp());
    // StartApp leaves one channel window open; closing it gives an application that runs with
    // none. Events are handled before the count so that anything the closing has posted is done.
    ChildFrameOf(ActiveView())->close();
    ProcessEvents();
    ASSERT_EQ(0, WindowCount());

    const int unavailable[] = {
        Cmd::FileClose,        Cmd::FileSave,         Cmd::FileSaveAs,     Cmd::FilePrint,
        Cmd::FilePrintPreview, Cmd::ReadFromRadio,    Cmd::WriteToRadio,   Cmd::EditData,
        Cmd::ModelInformation, Cmd::OptionalFeatures, Cmd::ChoosePort1,    Cmd::ChoosePort4,
        Cmd::WindowNew,        Cmd::WindowCascade,    Cmd::WindowTile,     Cmd::WindowArrange,
        Cmd::FileMruFirst,     Cmd::ImportChannels,   Cmd::ExportChannels,
    };
    for (int id : unavailable) {
        // The command state and the action are checked separately: the first is the answer
        // computed for the command, the second is what menus and the toolbar show, and the two
        // must agree.
        EXPECT_FALSE(MainFrame().QueryCommandState(id).IsEnabled()) << id;
        EXPECT_FALSE(MainFrame().CommandAction(id)->isEnabled()) << id;
    }
    const int available[] = {Cmd::FileNew,  Cmd::FileOpen,    Cmd::FilePrintSetup, Cmd::AppExit,
                             Cmd::AppAbout, Cmd::ViewToolbar, Cmd::ViewStatusBar};
    for (int id : available) {
        EXPECT_TRUE(MainFrame().CommandAction(id)->isEnabled()) << id;
    }
    // A command that is unavailable does nothing even when it is issued.
    MainFrame().RouteCommand(Cmd::WindowNew);
    EXPECT_EQ(0, WindowCount());
    // Triggering works only on an enabled action, so the new window also proves that New was
    // available with no window open.
    MainFrame().CommandAction(Cmd::FileNew)->trigger();
    EXPECT_EQ(1, WindowCount());
    // Save has to become available as soon as a document exists, without a menu being opened in
    // between.
    EXPECT_TRUE(MainFrame().CommandAction(Cmd::FileSave)->isEnabled());
}

TEST_F(AppShellTest, ViewCommandsShowAndHideTheBarsWithCheckMarks) {
    ASSERT_TRUE(StartApp());
    QAction* toolbar = MainFrame().CommandAction(Cmd::ViewToolbar);
    QAction* statusBar = MainFrame().CommandAction(Cmd::ViewStatusBar);
    EXPECT_TRUE(toolbar->isChecked());
    EXPECT_TRUE(statusBar->isChecked());
    toolbar->trigger();
    // isHidden tells whether the bar itself was hidden, whereas isVisible would also depend on the
    // main window being shown.
    EXPECT_TRUE(MainFrame().ToolBar()->isHidden());
    EXPECT_FALSE(toolbar->isChecked());
    statusBar->trigger();
    EXPECT_TRUE(MainFrame().statusBar()->isHidden());
    EXPECT_FALSE(statusBar->isChecked());
    toolbar->trigger();
    EXPECT_FALSE(MainFrame().ToolBar()->isHidden());
    EXPECT_TRUE(toolbar->isChecked());
}

TEST_F(AppShellTest, ExitAsksFirstAndCancelKeepsEverything) {
    ASSERT_TRUE(StartApp());
    Boxes().Expect(QStringLiteral("Do you Exit?"), MessageResult::Cancel);
    // The first exit goes through the command and the second through closing the window; both must
    // ask the same question.
    MainFrame().RouteCommand(Cmd::AppExit);
    ProcessEvents();
    EXPECT_TRUE(MainFrame().isVisible());
    EXPECT_EQ(1, WindowCount());
    // Expect names just the text and the answer, so caption, buttons and icon are checked on the
    // recorded request.
    const MessageBoxRequest& asked = Boxes().Requests().last();
    EXPECT_EQ(QStringLiteral("Prompt"), asked.caption);
    EXPECT_EQ(MessageButtons::OkCancel, asked.buttons);
    EXPECT_EQ(MessageIcon::Information, asked.icon);

    Boxes().Expect(QStringLiteral("Do you Exit?"), MessageResult::Ok);
    // close returns whether the window accepted closing, which here depends on the OK queued
    // above.
    EXPECT_TRUE(MainFrame().close());
    ProcessEvents();
    EXPECT_FALSE(MainFrame().isVisible());
    EXPECT_EQ(0, WindowCount());
}

TEST_F(AppShellTest, ExitAsksToSaveEachModifiedDocumentAndSavesItsOwnGrid) {
    ASSERT_TRUE(StartApp());
    EditName(5, QStringLiteral("AB"));
    // The new document becomes the active one, so the second EditName changes its grid and leaves
    // the first document holding AB.
    MainFrame().RouteCommand(Cmd::FileNew);
    EditName(5, QStringLiteral("XY"));

    // Queued in the order the boxes come up: the exit question, then the first document, whose
    // Save also takes a path from the file dialog queue, then the second document. Cancel at this
    // last step makes close return false, but the first document stays saved and closed.
    Boxes().Expect(QStringLiteral("Do you Exit?"), MessageResult::Ok);
    Boxes().Expect(QStringLiteral("Save changes to Edit Channel Data1?"), MessageResult::Save);
    FileDialogs().Queue(PathIn(QStringLiteral("first.m35")));
    Boxes().Expect(QStringLiteral("Save changes to Edit Channel Data2?"), MessageResult::Cancel);
    EXPECT_FALSE(MainFrame().close());
    ProcessEvents();
    EXPECT_EQ(1, WindowCount()) << "the saved document's window closed, Cancel kept the other";

    QFile saved(PathIn(QStringLiteral("first.m35")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // At 0x0CB0 the image holds the edited name as character codes, not ASCII: A is 0x0A and B is
    // 0x0B. Finding AB rather than XY shows that the first document was saved from its own grid
    // although the second was active.
    const QByteArray name = saved.readAll().mid(0x0CB0, 2);
    EXPECT_EQ(QByteArray("\x0A\x0B", 2), name);
}

TEST_F(AppShellTest, RecentFileListKeepsTheLastFourFirstToLast) {
    ASSERT_TRUE(StartApp());
    // Five files go into a list of four. The newest comes first, so after f5 the list reads f5,
    // f4, f3, f2 and f1 has dropped out.
    for (int i = 1; i <= 5; ++i) {
        const QString path =
            WriteImageFile(QStringLiteral("f%1.m35").arg(i), MemoryImage::NewImage());
        Boxes().Expect(kRewrite, MessageResult::Ok);
        ASSERT_NE(nullptr, App().OpenDocumentFile(path));
    }
    const QStringList expected{PathIn("f5.m35"), PathIn("f4.m35"), PathIn("f3.m35"),
                               PathIn("f2.m35")};
    EXPECT_EQ(expected, App().RecentFiles().Files());

    // Reads the stored values directly. The keys count from File1, the newest, and the absence of
    // File5 shows that the limit holds in the store as well as in memory.
    QSettings store(kStoreOrganization, kProgramName);
    EXPECT_EQ(PathIn("f5.m35"), store.value(QStringLiteral("Recent File List/File1")).toString());
    EXPECT_EQ(PathIn("f2.m35"), store.value(QStringLiteral("Recent File List/File4")).toString());
    EXPECT_FALSE(store.contains(QStringLiteral("Recent File List/File5")));

    // The menu lists them in place of the placeholder; choosing one opens it again.
    emit MainFrame().FileMenu()->aboutToShow();
    const QStringList captions = Captions(MainFrame().FileMenu());
    EXPECT_FALSE(captions.contains(QStringLiteral("Recent File")));
    EXPECT_TRUE(captions.contains(QStringLiteral("&1 ") + PathIn("f5.m35")));
    ChildFrameOf(ActiveView())->close();  // f5's window
    ProcessEvents();
    Boxes().Expect(kRewrite, MessageResult::Ok);
    // With f5's window closed beforehand, an active document titled f5.m35 can come only from
    // opening the first entry again.
    MainFrame().RouteCommand(Cmd::FileMruFirst);
    EXPECT_EQ(QStringLiteral("f5.m35"), ActiveDocument()->Title());

    // A fresh start reads the list back.
    CRecentFileList reread(kStoreOrganization, kProgramName, 4);
    EXPECT_EQ(expected, reread.Files());
}

TEST_F(AppShellTest, FileDroppedOnTheMainWindowOpens) {
    ASSERT_TRUE(StartApp());
    MemoryImage image = MemoryImage::NewImage();
    image[Settings::ModelType] = 4;
    const QString path = WriteImageFile(QStringLiteral("dropped.m35"), image);

    // The drag events keep only a pointer to this data, so it has to outlive both the enter and
    // the drop.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = MainFrame().rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&MainFrame(), &enter);
    // In a real drag, Qt delivers the drop only after the enter was accepted. Here both events are
    // sent by hand, so acceptance has to be checked explicitly.
    EXPECT_TRUE(enter.isAccepted());
    Boxes().Expect(kRewrite, MessageResult::Ok);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&MainFrame(), &drop);
    // The window from StartApp stays open beside the one for the dropped file.
    EXPECT_EQ(2, WindowCount());
    EXPECT_EQ(QStringLiteral("dropped.m35"), ActiveDocument()->Title());
    // Model type 4 has 160 channel rows, and the heading row makes 161. A new image of type 0
    // would give 201, so the count shows that the file's own model byte was used.
    EXPECT_EQ(161, ActiveGrid().Rows());
}

TEST_F(AppShellTest, CommandLineWithAFileOpensItInsteadOfANewDocument) {
    const QString path = WriteImageFile(QStringLiteral("start.m35"), MemoryImage::NewImage());
    // The question comes up while the application is starting, so its answer must be waiting
    // before StartApp is called.
    Boxes().Expect(kRewrite, MessageResult::Ok);
    ASSERT_TRUE(StartApp({path}));
    EXPECT_EQ(1, WindowCount());
    EXPECT_EQ(QStringLiteral("start.m35"), ActiveDocument()->Title());
}

TEST_F(AppShellTest, CommandLineEndsWithAnErrorStatusWhenTheFileDoesNotOpen) {
    const QString path = WriteImageFile(QStringLiteral("declined.m35"), MemoryImage::NewImage());
    Boxes().Expect(kRewrite, MessageResult::Cancel);
    EXPECT_FALSE(StartApp({path}));
    // Declining the question counts as a file that did not open and gives 1, the same status as a
    // missing file; an unknown option gives 2.
    EXPECT_EQ(1, App().ExitCode());
}

TEST_F(AppShellTest, CommandLineWithAMissingFileOrUnknownOptionEndsWithAnErrorStatus) {
    {
        // The enclosing block destroys this application object before the next one is constructed.
        CLumaretApp missing;
        // Answer gives a reply without naming a text, because the wording is compared afterwards
        // with what went to standard error.
        Boxes().Answer(MessageResult::Ok);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(missing.InitInstance({PathIn(QStringLiteral("nowhere.m35"))}, false));
        const std::string reason = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1, missing.ExitCode());
        // The message is searched for rather than compared whole, so standard error may hold other
        // text around it.
        EXPECT_NE(std::string::npos, reason.find(Boxes().Requests().last().text.toStdString()))
            << "the reason on standard error is the one the box showed";
    }
    CLumaretApp unknown;
    EXPECT_FALSE(unknown.InitInstance({QStringLiteral("--frobnicate")}, false));
    EXPECT_EQ(2, unknown.ExitCode());
}

// Pages of a PDF, counted by their page objects.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A count of -1 matches no expected number of pages, so an unreadable file fails the
        // comparison instead of passing as an empty one.
        return -1;
    }
    const QByteArray pdf = file.readAll();
    // The character after "Page" has to be a line end or a blank; without it the page tree's
    // "/Type /Pages" objects would be counted too.
    return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                            pdf.count("/Type /Page "));
}

TEST_F(AppShellTest, PrintPdfWritesSevenPagesFor200RowsAndSixFor160WithoutAsking) {
    // If pages hold equal numbers of rows, 200 rows on 7 pages means 29 to 33 a page and 160 rows
    // on 6 pages means 27 to 31. Both results hold together for 29 to 31 rows, so a change of row
    // height or margins may break one case and not the other.
    const struct {
        int modelType;
        int pages;
    } cases[] = {{0, 7}, {4, 6}};
    for (const auto& c : cases) {
        MemoryImage image = MemoryImage::NewImage();
        image[Settings::ModelType] = static_cast<std::uint8_t>(c.modelType);
        const QString file = WriteImageFile(QStringLiteral("p%1.m35").arg(c.modelType), image);
        const QString pdf = PathIn(QStringLiteral("p%1.pdf").arg(c.modelType));
        CLumaretApp printing;
        // InitInstance returns false after a successful print as well, since there is no session
        // to go on with; the exit code of 0 tells success from failure.
        EXPECT_FALSE(printing.InitInstance({QStringLiteral("--print-pdf"), pdf, file}, false));
        EXPECT_EQ(0, printing.ExitCode());
        EXPECT_EQ(c.pages, PdfPageCount(pdf)) << c.modelType;
    }
    EXPECT_TRUE(Boxes().Requests().isEmpty()) << "printing from the command line asks nothing";
}

TEST_F(AppShellTest, PrintPreviewShowsEveryPageTwoFacingPagesAtATime) {
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(7, ActiveView()->PrintPageCount());
    // What a print of pages 2 to 3 leaves on the printer.
    App().Printer().setPrintRange(QPrinter::PageRange);
    App().Printer().setFromTo(2, 3);
    MainFrame().RouteCommand(Cmd::FilePrintPreview);
    // RouteCommand returns while the preview is still open, so the dialog can be found among the
    // main window's children and examined.
    auto* preview = MainFrame().findChild<QPrintPreviewDialog*>();
    ASSERT_NE(nullptr, preview);
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(nullptr, pages);
    EXPECT_EQ(QPrintPreviewWidget::FacingPagesView, pages->viewMode());
    // Has the pages painted again at once, so that the count read next belongs to a finished
    // preview.
    pages->updatePreview();
    EXPECT_EQ(7, pages->pageCount());
    preview->close();
}

TEST_F(AppShellTest, PrintingThatFailsSaysSoAndOneThatWorksAsksNothing) {
    ASSERT_TRUE(StartApp());
    QPrinter& printer = App().Printer();
    // PDF output goes to a file, so the test needs no real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the output file cannot be created and the print has to fail.
    printer.setOutputFileName(PathIn(QStringLiteral("no-such-folder/out.pdf")));
    Boxes().Expect(QStringLiteral("Printing Edit Channel Data1 failed."), MessageResult::Ok);
    MainFrame().RouteCommand(Cmd::FilePrintDirect);
    // Shows that the queued failure box really came up; without this check a silent failure would
    // pass.
    EXPECT_TRUE(Boxes().AllAnswered());

    // Drops the record of the failure box, so that the emptiness check below speaks for the second
    // print alone.
    Boxes().Clear();
    printer.setOutputFileName(PathIn(QStringLiteral("out.pdf")));
    MainFrame().RouteCommand(Cmd::FilePrintDirect);
    EXPECT_TRUE(Boxes().Requests().isEmpty());
    EXPECT_EQ(7, PdfPageCount(PathIn(QStringLiteral("out.pdf"))));
}

TEST_F(AppShellTest, WindowsMovedByTheUserStayWhereTheyAreWhenTheProgramIsRestored) {
    ASSERT_TRUE(StartApp());
    QWidget* child = ChildFrameOf(ActiveView());
    MainFrame().move(10, 20);
    child->move(3, 4);
    MainFrame().showMinimized();
    ProcessEvents();
    MainFrame().showNormal();
    ProcessEvents();
    // The main window's position is in screen coordinates and the child's is relative to the MDI
    // area, so the two are compared separately.
    EXPECT_EQ(QPoint(10, 20), MainFrame().pos());
    EXPECT_EQ(QPoint(3, 4), child->pos());
}

TEST_F(AppShellTest, CascadeGivesEveryChannelWindowItsFormsSize) {
    ASSERT_TRUE(StartApp());
    MainFrame().RouteCommand(Cmd::FileNew);
    MainFrame().RouteCommand(Cmd::WindowCascade);
    ProcessEvents();
    for (QMdiSubWindow* window : MainFrame().MdiArea()->subWindowList()) {
        // The static cast relies on the MDI area holding nothing but CMDIChildWnd windows; the
        // view's type is then checked by qobject_cast.
        const auto* view = qobject_cast<CLumaretView*>(static_cast<CMDIChildWnd*>(window)->View());
        // The view is measured and not its window, whose frame and title bar add to the size.
        EXPECT_EQ(view->FormSize(), view->size());
    }
}

TEST_F(AppShellTest, ArrangeIconsLinesMinimisedWindowsUpAlongTheBottom) {
    ASSERT_TRUE(StartApp());
    MainFrame().RouteCommand(Cmd::FileNew);
    for (QMdiSubWindow* window : MainFrame().MdiArea()->subWindowList()) {
        window->showMinimized();
    }
    MainFrame().RouteCommand(Cmd::WindowArrange);
    const QList<QMdiSubWindow*> windows = MainFrame().MdiArea()->subWindowList();
    const int bottom = MainFrame().MdiArea()->viewport()->height();
    // QRect::bottom is top plus height minus one. A window 30 high at 470 in a viewport 500 high
    // has its bottom at 499, and adding 1 gives the viewport's height.
    EXPECT_EQ(bottom, windows[0]->geometry().bottom() + 1);
    EXPECT_EQ(bottom, windows[1]->geometry().bottom() + 1);
    EXPECT_EQ(0, windows[0]->x());
    // The second window begins where the first ends, with no gap, so both must fit side by side in
    // one line.
    EXPECT_EQ(windows[0]->width(), windows[1]->x());

    emit MainFrame().WindowMenu()->aboutToShow();
    const QStringList captions = Captions(MainFrame().WindowMenu());
    // Four window commands, one separator and an entry for each of the two open windows make seven
    // visible items.
    EXPECT_EQ(4 + 1 + 2, captions.size()) << captions.join(QLatin1Char('|')).toStdString();
}

}  // namespace
