/*
 * Turns one identification exchange into an answer about a port, runs such probes side by side and
 * words the answers as text. ProbeRadio reports an open failure only as OpenFailed with its
 * reason; a caller that knows the system error can refine it to Busy or NoPermission. ProbeRadios
 * knows nothing of serial ports and just runs the function it is given.
 */
#include "protocol/RadioProbe.h"

#include <cstdio>
#include <thread>

#include "image/ModelSettings.h"
#include "protocol/TransferEngine.h"

namespace {

constexpr std::size_t kModelByteIndex = 4;

}  // namespace

ProbeAnswer ProbeRadio(const std::string& portName, SerialPort& port, TransferHost& host) {
    ProbeAnswer answer;
    answer.port = portName;
    const IdentifyOutcome outcome = IdentifyRadio(portName, port, host);
    switch (outcome.kind) {
        case IdentifyOutcomeKind::PortError:
            answer.kind = ProbeAnswerKind::OpenFailed;
            answer.reason = outcome.portError;
            break;
        case IdentifyOutcomeKind::Cancelled:
        case IdentifyOutcomeKind::NoAnswer:
            answer.kind = ProbeAnswerKind::NoAnswer;
            break;
        case IdentifyOutcomeKind::Identified:
            // Byte 4 needs a reply of at least 5 bytes; after 4 bytes the answer keeps its default
            // kind, NoAnswer.
            if (outcome.received > kModelByteIndex) {
                answer.kind = ProbeAnswerKind::Radio;
                answer.modelByte = outcome.identification[kModelByteIndex];
            }
            break;
    }
    return answer;
}

std::vector<ProbeAnswer> ProbeRadios(const std::vector<std::string>& ports,
                                     const std::function<ProbeAnswer(const std::string&)>& probe) {
    // Sized before the threads start, so each one writes its own element without a lock and no
    // element moves.
    std::vector<ProbeAnswer> answers(ports.size());
    {
        // Leaving this block joins the threads, so `answers` is complete before it is returned.
        std::vector<std::jthread> probes;
        probes.reserve(ports.size());
        for (std::size_t i = 0; i < ports.size(); ++i) {
            // `i` is captured by value because the loop changes it while earlier threads run.
            // `probe` runs on several threads at once, and an exception leaving it would end the
            // program.
            probes.emplace_back([&, i] { answers[i] = probe(ports[i]); });
        }
    }
    return answers;
}

std::string ModelNameOfByte(std::uint8_t modelByte) {
    return modelByte < kModelTypeEntries.size() ? kModelTypeEntries[modelByte] : "unknown model";
}

std::string ProbeAnswerLine(const ProbeAnswer& answer) {
    std::string line = answer.port + ": ";
    switch (answer.kind) {
        case ProbeAnswerKind::Radio: {
            char byte[32];
            std::snprintf(byte, sizeof byte, " (model byte 0x%02X)", answer.modelByte);
            return line + ModelNameOfByte(answer.modelByte) + byte;
        }
        case ProbeAnswerKind::NoAnswer:
            return line + "no answer";
        case ProbeAnswerKind::Busy:
            return line + "busy";
        case ProbeAnswerKind::NoPermission:
            return line + "no permission";
        case ProbeAnswerKind::OpenFailed:
            break;
    }
    return line + "cannot be opened: " + answer.reason;
}
