#pragma once

#include "framework/CMDIChildWnd.h"

class CMultiDocTemplate;

// A channel window: 1080 × 520 until its view shrinks it to the form, centred in the main window's
// area whenever the program shows it (its title bar kept in the area). Opened into an area too
// small for its form it is maximised, so that as much of the table as fits is in view, unless the
// user has restored a channel window before. Closing the last window of a modified document asks to
// save it. Ctrl+F4 closes it; Ctrl+W is the menu's.
class CChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    static constexpr int kInitialWidth = 1080;
    static constexpr int kInitialHeight = 520;

    CChildFrame(CMultiDocTemplate& docTemplate, QWidget* parent = nullptr);

    // Window, New Window: 24 pixels right of and below `origin`, or the area's top left where
    // that would reach past the area's edge; the program's later shows leave it there.
    static constexpr int kCascadeStep = 24;
    void PlaceAfter(const QMdiSubWindow& origin);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Centred in the area; a window larger than the area keeps its title bar in it.
    void CentreInArea();
    void KeepTitleBarInArea();
    bool AreaTooSmallForForm() const;
    // After a restore from maximised: keeps the title bar in the area, and remembers the restore
    // as the user's when this window is still the active one once the change is done (the area's
    // own restore of a window it deactivates is none of the user's).
    void OnRestored();
    void KeepCtrlWForTheMenu();

    CMultiDocTemplate& template_;
    bool opened_ = false;
    bool placedAfterOrigin_ = false;
};
