/*
 * Runs one identification exchange on a single port and turns its outcome into text and an exit
 * status. RunIdentify checks the options, lets IdentifyRadio talk through the port and the host,
 * closes the display with host.Finish, and only then prints its own lines. The identification goes
 * to standard output; failures, hints and the waiting advice go to standard error.
 */
#include "cli/IdentifyVerb.h"

#include <cstdio>

#include "cli/CliPortResolution.h"
#include "cli/CliSupport.h"
#include "cli/CliTransferHost.h"
#include "cli/RadioWaitAdvice.h"
#include "cli/StreamProgress.h"
#include "platform/StopSignals.h"
#include "platform/SystemSerialPort.h"
#include "protocol/TransferEngine.h"
#include "transfertexts/TransferTexts.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--port", nullptr, "PORT", "the radio's port: COM1 to COM4 or a device path"},
};

// Two upper-case digits per byte with one blank between bytes: 0x0A, 0xFF gives "0A FF". A count
// of 0 gives an empty string.
std::string Hex(const std::uint8_t* bytes, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        // Room for the longest piece: a blank, two digits and the terminating null.
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02X" : " %02X", bytes[i]);
        text += byte;
    }
    return text;
}

// What to look at when the radio does not answer, with the device the port name opens.
std::string NoAnswerHint(const std::string& portName) {
    // Resolves the name again just for the message. A name with a mapping reads "NAME opens DEVICE
    // (MAPPING)"; with no mapping to describe, the device stands alone.
    const PortDevice device = ResolveCliPort(portName);
    std::string port = device.device;
    if (const std::string mapping = DescribePortMapping(portName, device); !mapping.empty()) {
        port = portName + " opens " + device.device + " (" + mapping + ")";
    }
    return "Check the cable, that the radio is switched on, and the port: " + port + ".";
}

int RunIdentify(const ParsedOptions& args) {
    if (const Status none = args.ExpectPositionals(0); !none) {
        return UsageError(kIdentifyVerb, none.error());
    }
    const std::vector<std::string> ports = args.Values("--port");
    // Exactly one non-empty name passes, which is what makes the later calls of ports.front()
    // valid. The message tells too many ports from a missing or empty one.
    if (ports.size() != 1 || ports.front().empty()) {
        return UsageError(kIdentifyVerb, ports.size() > 1 ? "identify takes one --port"
                                                          : "--port PORT is required (COM1 to "
                                                            "COM4 or a device path)");
    }
    const StopSignals stopSignals;
    SystemSerialPort port(ResolveCliPort);
    // Declared after port, so it is destroyed before it and never refers to a port that is gone.
    const StopSignals::PortToClose closing(port);
    StreamProgress display(stderr);
    CliTransferHost host({}, display);
    const IdentifyOutcome outcome = IdentifyRadio(ports.front(), port, host);
    // The host gets a closing message only for a port error; the other outcomes are worded in the
    // switch below, after the display has ended.
    host.Finish(outcome.kind == IdentifyOutcomeKind::PortError
                    ? std::optional(PortErrorMessage(outcome.portError))
                    : std::nullopt);
    switch (outcome.kind) {
        case IdentifyOutcomeKind::PortError:
            return kExitFailed;  // the message and its reason have been shown
        case IdentifyOutcomeKind::Cancelled:
            return ReportFailure("identify cancelled");
        case IdentifyOutcomeKind::NoAnswer:
            std::fprintf(stderr, "%s\n%s\n", QuestionText(TransferQuestion::CommunicationError),
                         NoAnswerHint(ports.front()).c_str());
            return kExitFailed;
        case IdentifyOutcomeKind::Identified:
            break;
    }
    const std::uint8_t* bytes = outcome.identification.data();
    // A radio that stops partway has still answered the greeting, so the advice to wait applies
    // here too. The bytes that did arrive are shown, for example "sent 3 of the 8 identification
    // bytes: " and three hex pairs; with 0 received the colon and the list are left out.
    if (outcome.received < kIdentificationSize) {
        std::fprintf(stderr, "%s\n", kWaitAdvice);
        return ReportFailure("the radio answered the greeting but sent " +
                             std::to_string(outcome.received) + " of the " +
                             std::to_string(kIdentificationSize) + " identification bytes" +
                             (outcome.received > 0 ? ": " + Hex(bytes, outcome.received) : ""));
    }
    // Reading index 4 relies on the check above, which has returned for an incomplete
    // identification.
    const std::uint8_t model = bytes[4];
    char modelLine[96];
    std::snprintf(modelLine, sizeof modelLine, "Model byte: 0x%02X%s\n", model,
                  model == 0xFF ? " (any model: a write checks none)" : "");
    const int printed =
        PrintToStdout("Identification: " + Hex(bytes, outcome.received) + "\n" + modelLine);
    // Printed even when writing to standard output failed, since the radio is waiting either way;
    // the failed print still decides the exit status.
    std::fprintf(stderr, "%s\n", kWaitAdvice);
    return printed;
}

}  // namespace

const CliVerb kIdentifyVerb = {
    "identify",
    "--port PORT",
    "ask the radio who it is: cable, port and power checked in a second",
    "Greets the radio on PORT once and asks for its identification, nothing more: prints the 8\n"
    "identification bytes in hex and the model byte (byte 4, which a write compares with the\n"
    "file's). No answer ends with status 1 after about 1.2 s. The radio is left waiting for a\n"
    "confirmation and gives up after 2 s: wait that long before the next transfer.\n",
    kOptions,
    RunIdentify};
