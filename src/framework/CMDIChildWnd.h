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

    // The window's title is "CAPTION - NAME[*]", or "NAME[*]" before the view sets a caption:
    // the view owns the caption, the document template the name (the document's title, with
    // ":N" while the document has several windows).
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    void SetDocumentName(const QString& name);

private:
    void UpdateTitle();

    CView* view_ = nullptr;
    QString caption_;
    QString documentName_;
};

// `window`'s title as the window shows it: the modified mark "[*]" as "*" or nothing.
QString ShownWindowTitle(const QWidget* window);

// The channel window that holds `widget`, or nullptr.
CMDIChildWnd* ChildFrameOf(const QWidget* widget);
