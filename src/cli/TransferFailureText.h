#pragma once

#include <string>

#include "protocol/TransferEngine.h"

// Why a read or write did not succeed, from how it ended: "cancelled" after Ctrl+C or another
// stop signal, the port that did not open, "the radio did not answer" where the options answered
// Cancel to the communication-error question, the radio's type where they answered Cancel to
// that question, or the message the transfer ended with.
std::string TransferFailureReason(const TransferOutcome& outcome);

// The last line of a read or write that did not succeed: "VERB cancelled", or "VERB failed: " and
// the reason.
std::string TransferFailureText(const std::string& verb, const TransferOutcome& outcome);
