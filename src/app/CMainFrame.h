#pragma once

#include <QList>

#include "framework/CMDIFrameWnd.h"

class CLumaretApp;
class CMdiClientWnd;
class LockKeyState;
class QAction;
class QLabel;
class QMenu;
class QPrinter;
class QToolBar;

// The main window: at the size, place and state it had when the program last ended, else 800 × 600
// centred on the screen; titled "MERIXA RK-350A" whatever document is active; menu 129, the
// toolbar, the status bar with its message pane and the CAP, NUM and SCRL panes, the channel
// windows over the tiled background. Closing asks "Do you Exit?" first.
class CMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    static constexpr int kInitialWidth = 800;
    static constexpr int kInitialHeight = 600;

    explicit CMainFrame(CLumaretApp& app, QWidget* parent = nullptr);

    QToolBar* ToolBar() const { return toolBar_; }
    QMenu* FileMenu() const { return fileMenu_; }
    QMenu* WindowMenu() const { return windowMenu_; }
    // The texts of the status bar's message pane and lock-key panes, as shown.
    QString MessagePaneText() const;
    QString LockPaneText(int pane) const;

    void SetMessageText(const QString& text) override;

    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCmdUI& ui) override;

    // Print Preview of the active view, two facing pages; returns at once (the preview is a window
    // of its own that deletes itself when closed).
    void OpenPrintPreview();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* CommandActionFor(int id);
    void CreateMenus();
    void CreateToolBar();
    void CreateHelpKey();
    void CreateStatusBar();
    void UpdateRecentFileItems();
    void UpdateWindowList();
    void UpdateLockPanes();
    void PrintActiveView(bool withDialog);
    // Prints `view` on `printer`; a failure is reported in a box.
    void PrintView(const CView& view, QPrinter& printer);

    CLumaretApp& app_;
    CMdiClientWnd* client_;
    QToolBar* toolBar_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QAction* recentPlaceholder_ = nullptr;
    QList<QAction*> recentItems_;
    QList<QAction*> windowItems_;
    QLabel* idlePane_ = nullptr;
    QList<QLabel*> lockPanes_;
    LockKeyState* lockKeys_;
    // Set when the geometry of the last run was restored.
    bool placedFromLastRun_ = false;
};
