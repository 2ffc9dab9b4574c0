#pragma once

#include "protocol/RadioProtocol.h"

// What the transfer asks the user between its steps. Each question has its own answers.
enum class TransferQuestion {
    CommunicationError,  // the radio did not answer: Retry greets again, Cancel ends
    ModelMismatch,       // the radio's type differs from the image's: Ok writes all the same
    SendOrderError,      // the confirmation could not be sent: Ok, and it is sent again
};
enum class TransferAnswer { Ok, Retry, Cancel };

// What the progress dialog's status line shows.
struct TransferStatus {
    enum class Stage {
        Detecting,   // the port is open, the greetings begin
        Waiting,     // a greeting is on its way to the radio
        Verifying,   // a written image is being read back
        BlocksDone,  // the count of blocks done so far
    };
    Stage stage = Stage::Detecting;
    int blocksDone = 0;  // BlocksDone only

    bool operator==(const TransferStatus&) const = default;
};

// The progress bar runs from 0 to kLastProgressPosition.
inline constexpr int kLastProgressPosition = kBlockCount - 1;

enum class ProgressMove {
    Block,  // a block's pass moved it on by one
    Set,    // set at the start or the end of a transfer
};

// What a transfer needs of the front end that runs it: a pause, a message pump, the cancel flag,
// the status line, the progress bar and the user's answers. The front ends show the texts; the
// transfer only says what happened. The window implements it with the progress dialog, the CLI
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

    virtual void ShowStatus(const TransferStatus& status) = 0;
    // The bar's position, 0..kLastProgressPosition; the transfer keeps it and reports each move.
    virtual void ShowProgress(int position, ProgressMove move) = 0;
    // A modal question; returns the user's answer, one of the question's own.
    virtual TransferAnswer Ask(TransferQuestion question) = 0;
};
