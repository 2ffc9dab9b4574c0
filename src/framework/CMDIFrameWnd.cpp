/*
 * Connects menu and toolbar actions with the targets that handle their commands. A triggered
 * action reaches RouteCommand, which first asks the route for the command's state and, if it is
 * enabled, offers the command to the targets in the same order. States are pulled:
 * UpdateCommandStates asks again for the registered actions after a command and when another
 * window becomes active. The frame also guards its caption and tells a document which of its views
 * was active last.
 */
#include "framework/CMDIFrameWnd.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QStatusBar>

#include "framework/CDocument.h"
#include "framework/CMDIChildWnd.h"
#include "framework/CView.h"

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent) : QMainWindow(parent) {}

void CMDIFrameWnd::SetCaption(const QString& caption) {
    // Stored before the title is set, because changeEvent compares with it and would otherwise put
    // the old caption back.
    caption_ = caption;
    setWindowTitle(caption_);
}

void CMDIFrameWnd::changeEvent(QEvent* event) {
    // A maximized subwindow adds its own title to the main window's; this takes it out again.
    // Setting the title raises the same event once more, and the comparison then ends the
    // recursion.
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != caption_) {
        setWindowTitle(caption_);
    }
    QMainWindow::changeEvent(event);
}

CMDIFrameWnd::~CMDIFrameWnd() {
    // The area outlives this part of the frame and still reports windows going while it dies.
    if (mdiArea_ != nullptr) {
        mdiArea_->disconnect(this);
    }
}

void CMDIFrameWnd::SetMdiArea(QMdiArea* area) {
    mdiArea_ = area;
    setCentralWidget(area);
    connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // The signal also comes with a null window when none is active; the command states still
        // have to follow then.
        if (auto* child = qobject_cast<CMDIChildWnd*>(window); child != nullptr && child->View()) {
            child->View()->GetDocument()->NoteViewActivated(child->View());
        }
        UpdateCommandStates();
    });
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    if (mdiArea_ == nullptr) {
        return nullptr;
    }
    // The current window stays current while a box or another top-level window has the focus.
    QMdiSubWindow* current = mdiArea_->currentSubWindow();
    if (current == nullptr || !mdiArea_->subWindowList().contains(current)) {
        return nullptr;
    }
    return qobject_cast<CMDIChildWnd*>(current);
}

CView* CMDIFrameWnd::GetActiveView() const {
    CMDIChildWnd* child = MDIGetActive();
    return child != nullptr ? child->View() : nullptr;
}

void CMDIFrameWnd::SetMessageText(const QString& text) {
    statusBar()->showMessage(text);
}

void CMDIFrameWnd::ShowNotice(const QString& text) {
    notice_ = text;
    statusBar()->showMessage(text, kNoticeMilliseconds);
}

void CMDIFrameWnd::SetHintText(const QString& text) {
    // The status bar drops the notice when its time is up; a menu prompt may have replaced it.
    if (!notice_.isEmpty() && statusBar()->currentMessage() == notice_) {
        return;
    }
    SetMessageText(text);
}

// The order decides who gets a command, as the first target to accept it ends the search. The
// route is built anew for each request because the active view may have changed.
QList<CCmdTarget*> CMDIFrameWnd::Route() const {
    QList<CCmdTarget*> route;
    if (CView* view = GetActiveView()) {
        route.append(view);
        route.append(view->GetDocument());
    }
    route.append(const_cast<CMDIFrameWnd*>(this));
    if (applicationTarget_ != nullptr) {
        route.append(applicationTarget_);
    }
    return route;
}

CCmdUI CMDIFrameWnd::QueryCommandState(int id) {
    for (CCmdTarget* target : Route()) {
        // Each target gets a fresh state, so nothing written by one that declined reaches the
        // next.
        CCmdUI ui(id);
        if (target->OnUpdateCommand(ui)) {
            return ui;
        }
    }
    CCmdUI unhandled(id);
    unhandled.Enable(false);
    return unhandled;
}

void CMDIFrameWnd::RouteCommand(int id) {
    // The state is asked for again because what the action shows may be out of date; a command
    // that no target knows comes back disabled and stops here.
    if (!QueryCommandState(id).IsEnabled()) {
        return;
    }
    for (CCmdTarget* target : Route()) {
        if (target->OnCommand(id)) {
            break;
        }
    }
    UpdateCommandStates();
}

void CMDIFrameWnd::UpdateCommandStates() {
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const CCmdUI ui = QueryCommandState(it.key());
        for (QAction* action : it.value()) {
            action->setEnabled(ui.IsEnabled());
            // setChecked emits toggled, not triggered, so this does not route the command again.
            if (action->isCheckable()) {
                action->setChecked(ui.IsChecked());
            }
            if (!ui.Text().isEmpty()) {
                const QString caption = action->text();
                const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
                // With the caption "Undo", a tab and "Ctrl+Z", the handler's text "Undo Paste"
                // replaces only the part before the tab.
                action->setText(tab < 0 ? ui.Text() : ui.Text() + caption.mid(tab));
            }
        }
    }
}

void CMDIFrameWnd::AddCommandAction(int id, QAction* action) {
    // One command may have several actions, and all get the same state. The pointers are used on
    // every update, so an action must live as long as the frame uses them.
    actions_[id].append(action);
    connect(action, &QAction::triggered, this, [this, id, action] {
        // A checkable action flips itself on a click; the update handler owns the state.
        if (action->isCheckable()) {
            action->setChecked(!action->isChecked());
        }
        RouteCommand(id);
    });
}

QAction* CMDIFrameWnd::CommandAction(int id) const {
    // Unlike the index operator, constFind adds no empty entry for an unknown command.
    const auto it = actions_.constFind(id);
    return it == actions_.cend() || it->isEmpty() ? nullptr : it->first();
}

CMDIFrameWnd* MainFrameOf(const QWidget* widget) {
    for (QWidget* w = const_cast<QWidget*>(widget); w != nullptr; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<CMDIFrameWnd*>(w)) {
            return frame;
        }
    }
    return nullptr;
}
