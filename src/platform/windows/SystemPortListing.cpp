#include "ports/SystemPortListing.h"

#include <windows.h>

// Defines GUID_DEVCLASS_PORTS here rather than taking it from a library.
#include <initguid.h>

#include <devguid.h>
#include <setupapi.h>

#include <map>
#include <string>

#include "platform/windows/SerialPortList.h"
#include "platform/windows/WideText.h"
#include "ports/DeviceInstanceId.h"

namespace {

// What SetupAPI tells of one port: its friendly name, maker and instance id.
struct PortFacts {
    std::string friendlyName;
    std::string manufacturer;
    std::string instanceId;
};

std::string DeviceProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property) {
    wchar_t text[512];
    DWORD type = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, &type,
                                           reinterpret_cast<BYTE*>(text),
                                           sizeof text - sizeof(wchar_t), nullptr) ||
        type != REG_SZ) {
        return {};
    }
    text[511] = L'\0';
    return Utf8FromWide(text);
}

// The port name ("COM3") a device of the Ports class keeps in its device key.
std::string PortNameOf(HDEVINFO devices, SP_DEVINFO_DATA& device) {
    const HKEY key =
        SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE) {
        return {};
    }
    wchar_t name[64];
    DWORD size = sizeof name - sizeof(wchar_t);
    DWORD type = 0;
    const bool read = RegQueryValueExW(key, L"PortName", nullptr, &type,
                                       reinterpret_cast<BYTE*>(name), &size) == ERROR_SUCCESS &&
                      type == REG_SZ;
    RegCloseKey(key);
    if (!read) {
        return {};
    }
    name[size / sizeof(wchar_t)] = L'\0';
    return Utf8FromWide(name);
}

// The facts SetupAPI gives for each port name; Wine and bare systems may give none.
std::map<std::string, PortFacts> PortFactsByName() {
    std::map<std::string, PortFacts> facts;
    const HDEVINFO devices =
        SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE) {
        return facts;
    }
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        const std::string name = PortNameOf(devices, device);
        if (name.empty()) {
            continue;
        }
        wchar_t id[512];
        PortFacts& port = facts[name];
        if (SetupDiGetDeviceInstanceIdW(devices, &device, id, 511, nullptr)) {
            port.instanceId = Utf8FromWide(id);
        }
        port.friendlyName = DeviceProperty(devices, device, SPDRP_FRIENDLYNAME);
        port.manufacturer = DeviceProperty(devices, device, SPDRP_MFG);
    }
    SetupDiDestroyDeviceInfoList(devices);
    return facts;
}

// Windows shows no owner or mode to judge by: a port another program holds refuses a second
// open with access denied, so the open is tried and closed again at once.
PortAccess AccessOf(const std::string& port) {
    const std::wstring path = WideFromUtf8("\\\\.\\" + port);
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Wine says sharing violation where Windows says access denied.
        return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? PortAccess::Busy
                                                                                : PortAccess::Ok;
    }
    CloseHandle(handle);
    return PortAccess::Ok;
}

}  // namespace

std::vector<SerialPortEntry> ListSystemSerialPorts() {
    const std::map<std::string, PortFacts> facts = PortFactsByName();
    std::vector<SerialPortEntry> ports;
    for (const std::string& name : ListWindowsSerialPorts()) {
        SerialPortEntry port;
        port.device = name;
        if (const auto found = facts.find(name); found != facts.end()) {
            port.description = found->second.friendlyName;
            port.manufacturer = found->second.manufacturer;
            const InstanceIdFacts usb = ParseDeviceInstanceId(found->second.instanceId);
            port.usb = usb.usb;
            port.vidPid = usb.vidPid;
            port.serialNumber = usb.serialNumber;
        }
        port.access = AccessOf(name);
        ports.push_back(std::move(port));
    }
    SortNaturally(ports);
    return ports;
}
