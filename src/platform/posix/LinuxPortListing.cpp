/*
 * Lists the serial ports that sysfs shows, each with its device path, stable name, USB facts and
 * the given user's access. ListLinuxSerialPorts walks class/tty, skips entries without a device or
 * node, and completes one entry at a time; sorting comes last because directory order is
 * arbitrary. The roots are parameters, so the walk can run on another folder tree.
 */
#include "ports/LinuxPortListing.h"

#include <filesystem>
#include <fstream>

#include "ports/StableName.h"

namespace fs = std::filesystem;

namespace {

// The first line of a small sysfs attribute file, or empty.
std::string Attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    // getline removes only the line feed; without this trimming, a type of "0 " would not compare
    // equal to "0".
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
        line.pop_back();
    }
    return line;
}

// A ttyS* that no UART backs: the 8250 driver registers placeholders of type 0 (PORT_UNKNOWN).
bool IsPlaceholderUart(const std::string& name, const fs::path& classEntry) {
    return name.rfind("ttyS", 0) == 0 && Attribute(classEntry / "type") == "0";
}

// Fills the USB facts from the nearest folder above the tty's device that has idVendor.
void AddUsbFacts(const fs::path& device, const fs::path& sysRoot, SerialPortEntry& port) {
    std::error_code error;
    fs::path at = fs::canonical(device, error);
    const fs::path root = fs::canonical(sysRoot, error);
    // The second canonical call clears an error of the first, but a failed first call leaves `at`
    // empty, which ends the loop below at once.
    if (error) {
        return;
    }
    // The path must be canonical, since `device` is a link and its parents by name would lead back
    // into class/tty. From ".../1-2/1-2:1.0/ttyUSB0" the climb reaches "1-2", which holds
    // idVendor. It stops at the sysfs root, so a port that is not on USB keeps its entry
    // unchanged.
    for (; !at.empty() && at != root && at != at.root_path(); at = at.parent_path()) {
        if (fs::exists(at / "idVendor") && fs::exists(at / "idProduct")) {
            port.usb = true;
            // idVendor 1234 and idProduct abcd give "1234:abcd"; an attribute the device lacks
            // becomes an empty text.
            port.vidPid = Attribute(at / "idVendor") + ":" + Attribute(at / "idProduct");
            port.description = Attribute(at / "product");
            port.manufacturer = Attribute(at / "manufacturer");
            port.serialNumber = Attribute(at / "serial");
            return;
        }
    }
}

}  // namespace

std::vector<SerialPortEntry> ListLinuxSerialPorts(const LinuxPortRoots& roots,
                                                  const UserIdentity& user) {
    std::vector<SerialPortEntry> ports;
    const fs::path sys(roots.sys);
    const fs::path dev(roots.dev);
    const std::string stableFolder = (dev / "serial/by-id").string();
    std::error_code error;
    // If class/tty cannot be opened, the iterator is at its end from the start and the list comes
    // back empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(sys / "class/tty", error)) {
        const std::string name = entry.path().filename().string();
        const fs::path device = entry.path() / "device";
        std::error_code ignored;
        if (!fs::exists(device, ignored) || IsPlaceholderUart(name, entry.path()) ||
            !fs::exists(dev / name, ignored)) {
            continue;  // a virtual terminal, a placeholder, or no node to open
        }
        SerialPortEntry port;
        port.device = (dev / name).string();
        port.stableName = StableNameOf(port.device, stableFolder);
        AddUsbFacts(device, sys, port);
        const AccessDecision access = DecideDeviceAccess(port.device, user, roots.lockFolders);
        port.access = access.access;
        port.accessAdvice = access.advice;
        ports.push_back(std::move(port));
    }
    SortNaturally(ports);
    return ports;
}
