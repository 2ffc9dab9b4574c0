#pragma once

#include <QMainWindow>

#include <QHash>
#include <QList>

#include "framework/CCmdTarget.h"

class QAction;
class QMdiArea;
class CMDIChildWnd;
class CView;

// Multiple-document main window: the channel windows live in its QMdiArea.
class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);
    ~CMDIFrameWnd() override;

    QMdiArea* MdiArea() const { return mdiArea_; }
    // The active channel window and its view, or nullptr.
    CMDIChildWnd* MDIGetActive() const;
    CView* GetActiveView() const;

    // The caption, and nothing but it: while a channel window is maximised the MDI area would
    // append " - [its caption]", and the frame takes that back.
    void SetCaption(const QString& caption);

    // Text of the status bar's message pane (pane 0).
    virtual void SetMessageText(const QString& text);
    // How long a notice stays in the message pane.
    static constexpr int kNoticeMilliseconds = 5000;
    // Says what was just done (a transfer's end, a value the table changed) in the message pane
    // for kNoticeMilliseconds; hints given meanwhile do not replace it.
    void ShowNotice(const QString& text);
    // A hint about what the pointer is over: the message pane's text unless a notice is showing.
    void SetHintText(const QString& text);

    // Carries out a command along the route: active view, its document, this frame, the
    // application.
    void RouteCommand(int id);
    // Refreshes every action's enabled and checked state from the update handlers.
    void UpdateCommandStates();
    // The state the route gives command `id`; disabled when no target on the route handles it.
    CCmdUI QueryCommandState(int id);

    // Binds `action` to command `id`: triggering it routes the command, and its state follows the
    // update handlers. An id may have several actions (menu item and toolbar button).
    void AddCommandAction(int id, QAction* action);
    // The first action bound to `id`, or nullptr.
    QAction* CommandAction(int id) const;
    // The last target of the route (the application); not owned.
    void SetApplicationTarget(CCmdTarget* target) { applicationTarget_ = target; }

protected:
    void SetMdiArea(QMdiArea* area);
    void changeEvent(QEvent* event) override;

private:
    QList<CCmdTarget*> Route() const;

    QString caption_;
    QString notice_;
    QMdiArea* mdiArea_ = nullptr;
    CCmdTarget* applicationTarget_ = nullptr;
    QHash<int, QList<QAction*>> actions_;
};

// The main window that holds `widget`, or nullptr.
CMDIFrameWnd* MainFrameOf(const QWidget* widget);
