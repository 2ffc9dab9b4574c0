#pragma once

#include <functional>

#include "protocol/TransferHost.h"

class CTransferDlg;
class QWidget;

// A window's TransferHost: a pass is one processEvents call, status and progress go to the
// progress dialog, every question is a box of the framework's message-box service, and pauses
// are met against the steady clock.
class ViewTransferHost : public TransferHost {
public:
    using PauseFunction = std::function<void(int milliseconds)>;

    // `dialog` and `owner` (the window the boxes belong to) are not owned. `pause` replaces the
    // steady-clock pause (tests run a transfer on a virtual clock).
    ViewTransferHost(CTransferDlg& dialog, QWidget* owner, PauseFunction pause = {});

    void Pause(int milliseconds) override;
    void PumpMessages() override;
    bool CancelRequested() override;
    void SetStatusText(const std::string& text) override;
    void SetProgressRange(int lower, int upper) override;
    int ProgressPosition() override;
    void SetProgressPosition(int position) override;
    void StepProgress() override;
    HostAnswer ShowMessage(const std::string& text, HostButtons buttons,
                           const std::string& detail) override;
    void CloseProgress() override;

private:
    CTransferDlg& dialog_;
    QWidget* owner_;
    PauseFunction pause_;
};
