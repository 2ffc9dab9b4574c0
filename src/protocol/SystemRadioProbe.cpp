/*
 * Probes real serial ports in parallel against one shared deadline. Each port passes an access
 * check first, then is opened and greeted through ProbeRadio, and an open failure is finally
 * sorted by its system error. The resolver, the cancel function and the guard are shared by the
 * port threads, so they must bear concurrent calls.
 */
#include "protocol/SystemRadioProbe.h"

#include <cerrno>

#include "ports/DeviceAccess.h"
#include "platform/SystemSerialPort.h"
#include "protocol/DeadlineSerialPort.h"
#include "protocol/QuietTransferHost.h"

namespace {

ProbeAnswer ProbeOne(const std::string& portName, const PortResolver& resolve,
                     DeadlineSerialPort::Clock::time_point deadline,
                     const std::function<bool()>& cancelled, const PortGuard& guard,
                     const UserIdentity& user) {
    // Decided before the open where the device shows it, so a port another program holds by
    // its lock file is not disturbed.
    const AccessDecision access =
        DecideDeviceAccess(resolve(portName).device, user, SystemLockFolders());
    // Only Busy ends the probe here; after any other decision the open is still tried and its own
    // error decides.
    if (access.access == PortAccess::Busy) {
        return {portName, ProbeAnswerKind::Busy, 0, {}};
    }
    SystemSerialPort system(resolve);
    DeadlineSerialPort port(system, deadline);
    // Declared after both ports, so it is released before they are destroyed; an empty guard
    // function leaves it null.
    const std::shared_ptr<void> guarded = guard ? guard(system) : nullptr;
    QuietTransferHost host(cancelled);
    ProbeAnswer answer = ProbeRadio(portName, port, host);
    if (answer.kind == ProbeAnswerKind::OpenFailed) {
        // ProbeRadio passes on only a reason text, so the error number is taken from the system
        // port itself. It also catches a port that the check above did not show as busy.
        const int error = system.LastOpenError();
        if (error == EBUSY) {
            answer.kind = ProbeAnswerKind::Busy;
        } else if (error == EACCES || error == EPERM) {
            answer.kind = ProbeAnswerKind::NoPermission;
        }
    }
    return answer;
}

}  // namespace

std::vector<ProbeAnswer> ProbeSystemPorts(const std::vector<std::string>& ports,
                                          const PortResolver& resolve,
                                          const std::function<bool()>& cancelled,
                                          const PortGuard& guard) {
    // Taken once before any thread starts, so the limit covers the whole probe and not each port.
    const auto deadline = DeadlineSerialPort::Clock::now() + kProbeTimeLimit;
    const UserIdentity user = UserIdentity::Current();
    // Capturing by reference works because ProbeRadios joins its threads before it returns.
    return ProbeRadios(ports, [&](const std::string& port) {
        return ProbeOne(port, resolve, deadline, cancelled, guard, user);
    });
}
