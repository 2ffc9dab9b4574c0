/*
 * Turns the command line into a list of ports, probes them together through ProbeSystemPorts and
 * prints one line per answer. Ports named with --port win: the system listing is consulted only
 * when none was given, so --all has no effect beside --port. The answers go to standard output and
 * the waiting advice to standard error, and the exit status says whether a radio was among them.
 */
#include "cli/FindVerb.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/CliPortResolution.h"
#include "cli/CliSupport.h"
#include "cli/RadioWaitAdvice.h"
#include "platform/StopSignals.h"
#include "ports/SystemPortListing.h"
#include "protocol/SystemRadioProbe.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--port", nullptr, "PORT", "a port to probe (COM1 to COM4 or a device path); may come again"},
    {"--all", nullptr, nullptr, "probe the built-in ports (ttyS*) too, not only USB adapters"},
};

// Filters the system listing: a port that is not USB gets in only with all set. The result may be
// empty, which the caller has to handle.
std::vector<std::string> PortsToProbe(bool all) {
    std::vector<std::string> ports;
    for (const SerialPortEntry& port : ListSystemSerialPorts()) {
        if (all || port.usb) {
            ports.push_back(port.device);
        }
    }
    return ports;
}

int RunFind(const ParsedOptions& args) {
    if (const Status none = args.ExpectPositionals(0); !none) {
        return UsageError(kFindVerb, none.error());
    }
    std::vector<std::string> ports = args.Values("--port");
    // An empty name is refused before anything is probed, even when the other names are good.
    if (std::any_of(ports.begin(), ports.end(), [](const auto& port) { return port.empty(); })) {
        return UsageError(kFindVerb, "--port needs a port name");
    }
    if (ports.empty()) {
        ports = PortsToProbe(args.Has("--all"));
        if (ports.empty()) {
            return ReportFailure(args.Has("--all")
                                     ? "no serial ports found"
                                     : "no USB serial adapter found (--all probes built-in "
                                       "ports too)");
        }
    }
    // Constructed before the probe and alive until the function returns; the first lambda polls it
    // through the static Requested, the second ties each opened port to it for as long as the
    // returned pointer is held.
    const StopSignals stopSignals;
    const std::vector<ProbeAnswer> answers = ProbeSystemPorts(
        ports, ResolveCliPort, [] { return StopSignals::Requested(); },
        [](SerialPort& port) { return std::make_shared<StopSignals::PortToClose>(port); });
    std::string text;
    bool found = false;
    for (const ProbeAnswer& answer : answers) {
        text += ProbeAnswerLine(answer) + '\n';
        found = found || answer.kind == ProbeAnswerKind::Radio;
    }
    // A failed print outranks the probe's result: its status is returned even when a radio
    // answered.
    if (const int printed = PrintToStdout(text); printed != kExitSuccess) {
        return printed;
    }
    if (found) {
        std::fprintf(stderr, "%s\n", kWaitAdvice);
    }
    return found ? kExitSuccess : kExitFailed;
}

}  // namespace

const CliVerb kFindVerb = {
    "find",
    "[--port PORT ...] [--all]",
    "ask every USB serial adapter at once whether a radio answers there",
    "Greets every USB serial adapter (or each PORT given; --all adds the built-in ports) at the\n"
    "same time, once each, and asks for the identification as identify does, without a\n"
    "confirmation. One line per port: PORT: MODEL (model byte 0xNN), PORT: no answer, PORT:\n"
    "busy or PORT: no permission. Ends within 1.5 s however many ports there are. Exit status 0\n"
    "when a radio answered, 1 when none did. A radio that answered waits 2 s for a confirmation\n"
    "that never comes: wait that long before the next transfer.\n",
    kOptions,
    RunFind};
