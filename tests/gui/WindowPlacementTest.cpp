/*
 * Checks how the main window's placement and the choice to restore channel windows survive from
 * one start to the next. Tests either write the stored settings before the program starts, or
 * close the main window and open another on the same application. The order matters, since a
 * placement has to be in the settings before the window that reads it is created.
 */
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>

#include "app/CLumaretApp.h"
#include "app/CMainFrame.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CommandIds.h"
#include "framework/MessageBox.h"
#include "grid/CMSFlexGrid.h"
#include "portmapping/SettingsStore.h"
#include "support/GuiAppTest.h"
#include "table/CLumaretView.h"

namespace {

const QString kMainFrameKey = QStringLiteral("Window Placement/MainFrame");
const QString kRestoredKey = QStringLiteral("Window Placement/ChannelWindowRestored");

class WindowPlacementTest : public GuiAppTest {
protected:
    static QSettings Settings() { return SharedSettings(); }

    // What a main window at `geometry` leaves in the settings when the program ends.
    static void SaveMainFrameAt(const QRect& geometry) {
        QWidget probe;
        // The probe is never shown; it only lets Qt encode the rectangle in the form saveGeometry
        // produces.
        probe.setGeometry(geometry);
        Settings().setValue(kMainFrameKey, probe.saveGeometry());
    }

    void ExitAnsweringOk() {
        // The answer is registered before closing, because the question is asked during close().
        Boxes().Expect(QStringLiteral("Do you Exit?"), MessageResult::Ok);
        ASSERT_TRUE(MainFrame().close());
        ProcessEvents();
    }

    QMdiSubWindow* ActiveChildFrame() const { return MainFrame().MdiArea()->activeSubWindow(); }

    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(WindowPlacementTest, FirstStartIsCentred800By600AndShowsEveryColumn) {
    ASSERT_TRUE(StartApp());
    EXPECT_EQ(QSize(800, 600), MainFrame().size());
    // Centres are rounded to whole pixels, so a small distance is allowed.
    EXPECT_LE((MainFrame().frameGeometry().center() - Available().center()).manhattanLength(), 2);
    QMdiSubWindow* child = ActiveChildFrame();
    EXPECT_FALSE(child->isMaximized()) << "the form fits an 800 x 600 window";
    EXPECT_EQ(ActiveView()->FormSize(), ActiveView()->size());
    // A scroll bar maximum of 0 means there is nothing to scroll to, so all columns fit.
    EXPECT_EQ(0, ActiveGrid().horizontalScrollBar()->maximum()) << "a column is out of view";
}

TEST_F(WindowPlacementTest, TheNextStartOpensWhereTheLastOneEnded) {
    ASSERT_TRUE(StartApp());
    const QRect placed(40, 30, 700, 520);
    MainFrame().setGeometry(placed);
    ExitAnsweringOk();
    ASSERT_TRUE(Settings().contains(kMainFrameKey));

    // A second main window on the same application plays the next start and reads what the first
    // one stored.
    CMainFrame next(App());
    next.show();
    ProcessEvents();
    EXPECT_EQ(placed, next.geometry());
    EXPECT_FALSE(next.isMaximized());
}

TEST_F(WindowPlacementTest, AMaximisedMainWindowOpensMaximised) {
    ASSERT_TRUE(StartApp());
    MainFrame().showMaximized();
    ProcessEvents();
    ExitAnsweringOk();

    CMainFrame next(App());
    next.show();
    ProcessEvents();
    EXPECT_TRUE(next.isMaximized());
}

TEST_F(WindowPlacementTest, AnExitThatIsCancelledSavesNothing) {
    ASSERT_TRUE(StartApp());
    Boxes().Expect(QStringLiteral("Do you Exit?"), MessageResult::Cancel);
    EXPECT_FALSE(MainFrame().close());
    // The key must be absent altogether, so a refused close may not write the placement before the
    // answer is known.
    EXPECT_FALSE(Settings().contains(kMainFrameKey));
}

TEST_F(WindowPlacementTest, AWindowSavedOffTheScreensComesBackOntoThem) {
    // Both position and size are extreme, so moving the window may not be enough; the whole frame,
    // borders included, has to fit.
    SaveMainFrameAt(QRect(Available().right() + 2000, Available().bottom() + 1500, 3000, 2500));
    ASSERT_TRUE(StartApp());
    const QRect frame = MainFrame().frameGeometry();
    EXPECT_TRUE(Available().contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
}

TEST_F(WindowPlacementTest, AChannelWindowInAnAreaTooSmallForItsFormIsMaximised) {
    SaveMainFrameAt(QRect(20, 20, 560, 400));
    ASSERT_TRUE(StartApp());
    QMdiSubWindow* first = ActiveChildFrame();
    EXPECT_TRUE(first->isMaximized());
    EXPECT_EQ(MainFrame().MdiArea()->viewport()->size(), first->size());

    // Another window takes the maximised place; the area's restore of the first one is not the
    // user's.
    MainFrame().RouteCommand(Cmd::FileNew);
    ProcessEvents();
    EXPECT_TRUE(ActiveChildFrame()->isMaximized());
    MainFrame().MdiArea()->setActiveSubWindow(first);
    ProcessEvents();
    // The key defaults to false, so this also holds if nothing has been written.
    EXPECT_FALSE(Settings().value(kRestoredKey, false).toBool());

    // The user restores one: from then on channel windows open at their form size, centred as far
    // as the title bar stays in the area.
    first->showNormal();
    ProcessEvents();
    EXPECT_TRUE(Settings().value(kRestoredKey, false).toBool());
    // Centring a form larger than its area would give negative coordinates; the position is held
    // at 0 instead.
    EXPECT_EQ(QPoint(0, 0), first->pos());
    MainFrame().RouteCommand(Cmd::FileNew);
    ProcessEvents();
    QMdiSubWindow* third = ActiveChildFrame();
    EXPECT_NE(first, third);
    EXPECT_FALSE(third->isMaximized());
    EXPECT_EQ(ActiveView()->FormSize(), ActiveView()->size());
    EXPECT_EQ(QPoint(0, 0), third->pos());
}

TEST_F(WindowPlacementTest, TheUsersRestoreIsKeptForTheNextStart) {
    // The flag is set before the start because the first channel window opens during it. The main
    // window is the same 560 x 400 that otherwise leads to a maximised one, so the flag alone
    // makes the difference.
    Settings().setValue(kRestoredKey, true);
    SaveMainFrameAt(QRect(20, 20, 560, 400));
    ASSERT_TRUE(StartApp());
    EXPECT_FALSE(ActiveChildFrame()->isMaximized());
}

}  // namespace
