#pragma once

#include <QMainWindow>

#include "framework/CCmdTarget.h"

class QMdiArea;
class CMDIChildWnd;
class CView;

// Multiple-document main window: the channel windows live in its QMdiArea.
class CMDIFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    explicit CMDIFrameWnd(QWidget* parent = nullptr);

    QMdiArea* MdiArea() const { return mdiArea_; }
    // The active channel window and its view, or nullptr.
    CMDIChildWnd* MDIGetActive() const;
    CView* GetActiveView() const;

    // Text of the status bar's message pane (pane 0).
    virtual void SetMessageText(const QString& text);

    // Carries out a command along the route: active view, its document, this frame, the application.
    void RouteCommand(int id);
    // Refreshes every action's enabled and checked state from the update handlers.
    void UpdateCommandStates();

protected:
    void SetMdiArea(QMdiArea* area);

private:
    QMdiArea* mdiArea_ = nullptr;
};

// The main window that holds `widget`, or nullptr.
CMDIFrameWnd* MainFrameOf(const QWidget* widget);
