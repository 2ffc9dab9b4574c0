/*
 * Decides where a channel window stands in the main window's area and whether it may close. A show
 * by the program maximises the window on its first opening if the area is too small, and otherwise
 * centres it unless PlaceAfter has set its place. opened_ and placedAfterOrigin_ carry this from
 * one event to the next. A restore from maximised ends in OnRestored, which reports it to
 * WindowPlacement; the first show of a later window asks there before it maximises.
 */
#include "app/CChildFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>
#include <QTimer>
#include <algorithm>

#include "app/WindowPlacement.h"
#include "framework/CDocument.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CView.h"

CChildFrame::CChildFrame(CMultiDocTemplate& docTemplate, QWidget* parent)
    : CMDIChildWnd(parent), template_(docTemplate) {
    setWindowIcon(QIcon(QStringLiteral(":/app/icon129.png")));
    resize(kInitialWidth, kInitialHeight);
    KeepCtrlWForTheMenu();
    // The signal comes while the change is under way, so a zero timer lets the event loop finish
    // it before OnRestored looks at the window. Maximised to normal passes the test; maximised to
    // minimised does not.
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (before.testFlag(Qt::WindowMaximized) &&
                    !(now & (Qt::WindowMaximized | Qt::WindowMinimized))) {
                    QTimer::singleShot(0, this, &CChildFrame::OnRestored);
                }
            });
}

void CChildFrame::KeepCtrlWForTheMenu() {
    // The window's own Close takes the platform's Close keys, Ctrl+W among them on X11; Ctrl+W is
    // Write To Radio here, and a key bound twice fires neither. Ctrl+F4 still closes the window.
    const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
    for (QAction* action : actions()) {
        if (action->shortcuts().contains(ctrlW)) {
            action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
        }
    }
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    CView* view = View();
    if (view != nullptr) {
        CDocument* document = view->GetDocument();
        // Counted while this window is still listed: 1 means that no other window shows the
        // document, while with 2 the window closes without the save question.
        const bool lastWindow = document->Views().size() == 1;
        if (!view->CanClose() || (lastWindow && !template_.SaveModified(document))) {
            event->ignore();
            return;
        }
    }
    CMDIChildWnd::closeEvent(event);
}

void CChildFrame::showEvent(QShowEvent* event) {
    CMDIChildWnd::showEvent(event);
    // Only when the program shows it: the main window's restore from minimised shows it again.
    if (event->spontaneous()) {
        return;
    }
    const bool opening = !opened_;
    // Set before showMaximized, which may bring another show event.
    opened_ = true;
    if (opening && AreaTooSmallForForm() && !WindowPlacement::ChannelWindowRestoredByUser()) {
        showMaximized();
        return;
    }
    if (!placedAfterOrigin_) {
        CentreInArea();
    }
}

void CChildFrame::PlaceAfter(const QMdiSubWindow& origin) {
    if (mdiArea() == nullptr || isMaximized()) {
        return;
    }
    placedAfterOrigin_ = true;
    QPoint place = origin.pos() + QPoint(kCascadeStep, kCascadeStep);
    const QRect area = mdiArea()->viewport()->rect();
    // With the origin at (100, 50) the place is (124, 74); a window 1080 wide then needs an area
    // at least 1204 wide, or it goes to the top left.
    if (!area.contains(QRect(place, size()))) {
        place = area.topLeft();
    }
    move(place);
}

bool CChildFrame::AreaTooSmallForForm() const {
    if (mdiArea() == nullptr || isMaximized()) {
        return false;
    }
    const QSize area = mdiArea()->viewport()->size();
    return width() > area.width() || height() > area.height();
}

void CChildFrame::OnRestored() {
    if (mdiArea() == nullptr || !isVisible() || isMaximized() || isMinimized()) {
        return;
    }
    KeepTitleBarInArea();
    if (mdiArea()->activeSubWindow() == this) {
        WindowPlacement::NoteChannelWindowRestoredByUser();
    }
}

void CChildFrame::CentreInArea() {
    if (mdiArea() == nullptr || isMaximized() || isMinimized()) {
        return;
    }
    QRect placed = geometry();
    placed.moveCenter(mdiArea()->viewport()->rect().center());
    // A window 1080 wide in an area 800 wide gets x = -140 here, which KeepTitleBarInArea raises
    // to 0.
    move(placed.topLeft());
    KeepTitleBarInArea();
}

void CChildFrame::KeepTitleBarInArea() {
    move(std::max(x(), 0), std::max(y(), 0));
}
