/*
 * Builds a channel window's title from two separately set parts and finds the window around a
 * given widget.
 */
#include "framework/CMDIChildWnd.h"

#include "framework/CView.h"

CMDIChildWnd::CMDIChildWnd(QWidget* parent) : QMdiSubWindow(parent) {
    // Closing destroys the window, so pointers to it must not outlive the close.
    setAttribute(Qt::WA_DeleteOnClose);
}

void CMDIChildWnd::SetView(CView* view) {
    view_ = view;
    setWidget(view);
}

void CMDIChildWnd::SetCaption(const QString& caption) {
    caption_ = caption;
    UpdateTitle();
}

void CMDIChildWnd::SetDocumentName(const QString& name) {
    documentName_ = name;
    UpdateTitle();
}

void CMDIChildWnd::UpdateTitle() {
    // Qt shows "[*]" as the modified mark, following the window's modified state.
    const QString name = documentName_ + QStringLiteral("[*]");
    setWindowTitle(caption_.isEmpty() ? name : caption_ + QStringLiteral(" - ") + name);
}

QString ShownWindowTitle(const QWidget* window) {
    QString title = window->windowTitle();
    // "Plan[*]" becomes "Plan*" when modified, otherwise "Plan".
    return title.replace(QStringLiteral("[*]"),
                         window->isWindowModified() ? QStringLiteral("*") : QString());
}

CMDIChildWnd* ChildFrameOf(const QWidget* widget) {
    // The search starts at the widget itself, so a channel window yields itself.
    for (QWidget* w = const_cast<QWidget*>(widget); w != nullptr; w = w->parentWidget()) {
        if (auto* child = qobject_cast<CMDIChildWnd*>(w)) {
            return child;
        }
    }
    return nullptr;
}
