#pragma once

#include <QMdiSubWindow>

class CView;

// A channel window: one QMdiSubWindow around one view.
class CMDIChildWnd : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CMDIChildWnd(QWidget* parent = nullptr);

    CView* View() const { return view_; }
    void SetView(CView* view);

private:
    CView* view_ = nullptr;
};

// The channel window that holds `widget`, or nullptr.
CMDIChildWnd* ChildFrameOf(const QWidget* widget);
