#pragma once

#include <optional>
#include <string>

#include "protocol/TransferEngine.h"
#include "protocol/TransferHost.h"
#include "protocol/WriteVerification.h"

// What a transfer shows the user, exactly as the window's boxes and status line and the
// terminal's lines say it (UTF-8). Both front ends take their texts from here, so each text is
// written once; the transfer itself only says what happened.

// A box, or a line on the terminal, with its detail (may be empty) shown under it.
struct TransferMessage {
    std::string text;
    std::string detail;

    bool operator==(const TransferMessage&) const = default;
};

// The status line: a stage's text, or the count of blocks done ("%d").
std::string StatusText(const TransferStatus& status);

// The question's box text; its buttons follow from the question.
const char* QuestionText(TransferQuestion question);

// The port that did not open, with the port's reason as the detail.
TransferMessage PortErrorMessage(const std::string& reason);

// The box that reports how a transfer ended, when the end has one: the port that did not open,
// a short reply, a missing acknowledgement. Done, Cancel and a declined question show none.
std::optional<TransferMessage> EndMessage(const TransferOutcome& outcome);

// The verify's verdict, or none after a cancelled read-back. A difference reads "Verify failed:
// N bytes differ, first at 0xADDR (channel LABEL)", where an address of the settings block says
// "(settings)" and one of record position 200, which no row shows, "(no channel)".
std::optional<TransferMessage> VerifyMessage(const VerifyOutcome& verify);
