#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ports/SerialPort.h"
#include "protocol/TransferHost.h"

enum class ProbeAnswerKind {
    Radio,         // the greeting was acknowledged and the identification arrived
    NoAnswer,      // no acknowledgement, or too few identification bytes for the model byte
    Busy,          // another program holds the port
    NoPermission,  // this user may not open the port
    OpenFailed,    // the port could not be opened for another reason (see reason)
};

struct ProbeAnswer {
    std::string port;  // as it was given
    ProbeAnswerKind kind = ProbeAnswerKind::NoAnswer;
    std::uint8_t modelByte = 0;  // Radio: identification byte 4
    std::string reason;          // OpenFailed: the system's reason
};

// One greeting attempt and the identification on `port`, as identify does them: no confirmation,
// no retry, no question; the port is closed again. An open failure comes back as OpenFailed.
ProbeAnswer ProbeRadio(const std::string& portName, SerialPort& port, TransferHost& host);

// Probes every port on a thread of its own, all at the same time, so the whole probe lasts as
// long as the slowest port; the answers come back in the order of `ports`.
std::vector<ProbeAnswer> ProbeRadios(const std::vector<std::string>& ports,
                                     const std::function<ProbeAnswer(const std::string&)>& probe);

// "PORT: RK-350A (model byte 0x00)", "PORT: unknown model (model byte 0x07)", "PORT: no answer",
// "PORT: busy", "PORT: no permission", "PORT: cannot be opened: REASON".
std::string ProbeAnswerLine(const ProbeAnswer& answer);

// The model's name for an identification byte as Model Information names it, or "unknown model".
std::string ModelNameOfByte(std::uint8_t modelByte);
