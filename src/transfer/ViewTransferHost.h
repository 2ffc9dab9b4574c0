#pragma once

#include <functional>
#include <optional>

#include "protocol/TransferHost.h"
#include "transfertexts/TransferTexts.h"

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
    void ShowStatus(const TransferStatus& status) override;
    void ShowProgress(int position, ProgressMove move) override;
    TransferAnswer Ask(TransferQuestion question) override;

    // The transfer has ended: its message, when it has one, in a box over the progress dialog,
    // then the dialog closes.
    void Finish(const std::optional<TransferMessage>& message);

private:
    // The window the boxes belong to: the progress dialog while it is open, else `owner`.
    QWidget* BoxOwner() const;

    CTransferDlg& dialog_;
    QWidget* owner_;
    PauseFunction pause_;
};
