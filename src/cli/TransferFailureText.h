#pragma once

#include <string>

#include "cli/CliTransferHost.h"
#include "radiolink/TransferEngine.h"

// The last line of a read or write that did not succeed: "VERB cancelled" after Ctrl+C or another
// stop signal, else "VERB failed: " and why: the port that did not open, "the radio did not
// answer" where the options answered Cancel to the communication-error question, the radio's
// type where they answered Cancel to that question, or the message the transfer ended with.
std::string TransferFailureText(const std::string& verb, const TransferOutcome& outcome,
                                CliTransferHost& host);
