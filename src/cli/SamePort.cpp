/*
 * Finds out whether two port names lead to the same device by comparing their resolved paths as
 * strings.
 */
#include "cli/SamePort.h"

#include <filesystem>

std::string PortIdentity(const std::string& portName, const PortResolver& resolve) {
    const std::string device = resolve(portName).device;
    // With an error code the lookup reports a failure here instead of throwing, and the mapped
    // device name then serves as the key.
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(device, error);
    return error ? device : resolved.string();
}

std::optional<std::pair<std::string, std::string>> FindPortNamedTwice(
    const std::vector<std::string>& ports, const PortResolver& resolve) {
    // Resolved once per port and kept at the same index, so a match can return the names as the
    // user gave them.
    std::vector<std::string> identities;
    for (const std::string& port : ports) {
        identities.push_back(PortIdentity(port, resolve));
    }
    for (std::size_t i = 0; i < ports.size(); ++i) {
        for (std::size_t j = i + 1; j < ports.size(); ++j) {
            if (identities[i] == identities[j]) {
                return std::pair{ports[i], ports[j]};
            }
        }
    }
    return std::nullopt;
}
