#pragma once

#include <string>
#include <string_view>

// What a Windows device instance id tells of a USB serial adapter: "USB\VID_0403&PID_6001\A50285BI"
// or, from the FTDI driver, "FTDIBUS\VID_0403+PID_6001+A50285BIA\0000".
struct InstanceIdFacts {
    bool usb = false;          // the id names a USB vendor and product
    std::string vidPid;        // "0403:6001" in lower case, empty unless usb
    std::string serialNumber;  // empty where the id holds none (a generated "6&2b3c&0&1")
};

InstanceIdFacts ParseDeviceInstanceId(std::string_view id);
