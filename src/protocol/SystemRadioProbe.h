#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ports/PortDevice.h"
#include "protocol/RadioProbe.h"

// How long a probe of any number of ports may take: a silent port takes two 1-byte reads of
// 590 ms, and nothing may keep the whole probe longer.
inline constexpr std::chrono::milliseconds kProbeTimeLimit{1400};

// Probes each of `ports` on the machine's serial ports at once (names through `resolve`), each
// ending by the time limit: a port this user may not open, or one another program holds, is
// reported without a greeting. `cancelled` is asked in the passes before each greeting; what
// `guard` returns for a port is kept while that port may be open (a stop signal's closer).
using PortGuard = std::function<std::shared_ptr<void>(SerialPort& port)>;
std::vector<ProbeAnswer> ProbeSystemPorts(const std::vector<std::string>& ports,
                                          const PortResolver& resolve,
                                          const std::function<bool()>& cancelled,
                                          const PortGuard& guard = {});
