/*
 * Ties a view to its MDI window and finds that window again from a widget inside it by climbing
 * the parents.
 */
#include "framework/CMDIChildWnd.h"

#include "framework/CView.h"

CMDIChildWnd::CMDIChildWnd(QWidget* parent) : QMdiSubWindow(parent) {
    // Closing deletes the window, so pointers to it must not outlive that.
    setAttribute(Qt::WA_DeleteOnClose);
}

void CMDIChildWnd::SetView(CView* view) {
    view_ = view;
    setWidget(view);
}

CMDIChildWnd* ChildFrameOf(const QWidget* widget) {
    for (QWidget* w = const_cast<QWidget*>(widget); w != nullptr; w = w->parentWidget()) {
        if (auto* child = qobject_cast<CMDIChildWnd*>(w)) {
            return child;
        }
    }
    return nullptr;
}
