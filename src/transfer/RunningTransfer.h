#pragma once

#include <QString>

class CDocument;
class QWidget;

// The one transfer the program runs at a time. A transfer holds a RunningTransfer for its whole
// run; while it does, the commands that could start a second one, change the direction, or
// destroy the view, its document or the dialog under it refuse with RefusalText.
class RunningTransfer {
public:
    // Claims the program's transfer for `document` (not owned); check Active() first.
    explicit RunningTransfer(const CDocument* document);
    ~RunningTransfer();
    RunningTransfer(const RunningTransfer&) = delete;
    RunningTransfer& operator=(const RunningTransfer&) = delete;

    static bool Active();
    // Whether the running transfer is one of `document`.
    static bool RunsFor(const CDocument* document);

    static QString RefusalText();
    // While a transfer runs: shows RefusalText in the status bar of `where`'s main window and
    // returns true. Otherwise returns false.
    static bool Refuse(QWidget* where);
    // The same, only for a transfer of `document`.
    static bool RefuseFor(const CDocument* document, QWidget* where);
};
