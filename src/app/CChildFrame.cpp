#include "app/CChildFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QMdiArea>

#include "framework/CDocument.h"
#include "framework/CMultiDocTemplate.h"
#include "framework/CView.h"

CChildFrame::CChildFrame(CMultiDocTemplate& docTemplate, QWidget* parent)
    : CMDIChildWnd(parent), template_(docTemplate) {
    setWindowIcon(QIcon(QStringLiteral(":/app/icon129.png")));
    resize(kInitialWidth, kInitialHeight);
    KeepCtrlWForTheMenu();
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
    if (!event->spontaneous()) {
        CentreInArea();
    }
}

void CChildFrame::CentreInArea() {
    if (mdiArea() == nullptr || isMaximized() || isMinimized()) {
        return;
    }
    QRect placed = geometry();
    placed.moveCenter(mdiArea()->viewport()->rect().center());
    move(placed.topLeft());
}
