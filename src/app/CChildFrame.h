#pragma once

#include "framework/CMDIChildWnd.h"

class CMultiDocTemplate;

// A channel window: 1080 × 520 until its view shrinks it to the form, centred in the main window's
// area whenever the program shows it. Closing the last window of a modified document asks to save
// it. Ctrl+F4 closes it; Ctrl+W is the menu's.
class CChildFrame : public CMDIChildWnd {
    Q_OBJECT
public:
    static constexpr int kInitialWidth = 1080;
    static constexpr int kInitialHeight = 520;

    CChildFrame(CMultiDocTemplate& docTemplate, QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CentreInArea();
    void KeepCtrlWForTheMenu();

    CMultiDocTemplate& template_;
};
