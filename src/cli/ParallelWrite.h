#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cli/CliProgressDisplay.h"
#include "cli/CliTransferHost.h"
#include "ports/PortDevice.h"
#include "protocol/WriteVerification.h"

// One port's write and, when asked, its verify.
struct PortWriteResult {
    std::string port;  // as given
    WriteOutcome outcome;
};

// Whether the port's write finished and, when verified, the radio holds what was written.
bool Succeeded(const PortWriteResult& result);

// What the port's result line says after "PORT: ": "done", "verified" or "failed: MESSAGE".
std::string ResultText(const PortWriteResult& result);

// Writes `image` to every one of `ports` at the same time: one thread, one serial port, one
// engine and one host each, so a port that fails never stops the others; `displayOf(i)` shows
// port i. The answers and the verify apply to each port on its own. Returns once every port has
// ended, the results in the order of `ports`.
std::vector<PortWriteResult> WriteToEveryPort(
    const std::vector<std::string>& ports, const MemoryImage& image, int channelCount, bool verify,
    const CliAnswers& answers, const PortResolver& resolve,
    const std::function<CliProgressDisplay&(std::size_t)>& displayOf);
