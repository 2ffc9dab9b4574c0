#pragma once

#include <string>

enum class HostButtons { Ok, OkCancel, RetryCancel };
enum class HostAnswer { Ok, Cancel, Retry };

// What a transfer needs of its surroundings: a pause, a message pump, the cancel flag, the
// progress dialog and message boxes. The window implements it with the progress dialog, the CLI
// with the terminal, tests with a script over a virtual clock.
class TransferHost {
public:
    virtual ~TransferHost() = default;

    // Returns after at least `milliseconds` (a minimum, measured against a steady clock).
    virtual void Pause(int milliseconds) = 0;
    // One pass: dispatches at most one pending message and returns at once when there is none.
    virtual void PumpMessages() = 0;
    // Set once the user asked to cancel the running transfer.
    virtual bool CancelRequested() = 0;

    // The progress dialog's status line (texts exact, UTF-8).
    virtual void SetStatusText(const std::string& text) = 0;
    // The progress bar: range, position, and a step by the bar's step size (1).
    virtual void SetProgressRange(int lower, int upper) = 0;
    virtual int ProgressPosition() = 0;
    virtual void SetProgressPosition(int position) = 0;
    virtual void StepProgress() = 0;
    // A block pass moved the bar to `position`; the progress dialog's status line shows the count.
    virtual void ShowProgressCount(int position) { SetStatusText(std::to_string(position)); }

    // A modal message box with the application's name as caption; `detail` (may be empty) is
    // shown as the box's detail text. Returns the button chosen.
    virtual HostAnswer ShowMessage(const std::string& text, HostButtons buttons,
                                   const std::string& detail) = 0;

    // Closes the progress dialog's window; every end of a transfer calls it once.
    virtual void CloseProgress() = 0;
};
