/*
 * Picks the USB vendor, product and serial number out of a Windows device instance id by searching
 * its text. The ids are matched in an upper-case copy, while the serial number is cut from the
 * original so that its letter case survives. Unless both four-digit ids are found, the default
 * facts come back with usb false.
 */
#include "ports/DeviceInstanceId.h"

#include <cctype>

namespace {

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        // The cast to unsigned char matters: toupper is undefined for negative values other than
        // EOF.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

// The four hex digits after `key` ("VID_"), in lower case, or empty.
std::string HexAfter(const std::string& id, const char* key) {
    const std::size_t at = id.find(key);
    // at + 8 spans the key and its four digits, so each key must be four characters long.
    if (at == std::string::npos || id.size() < at + 8) {
        return {};
    }
    std::string digits = id.substr(at + 4, 4);
    for (char& c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return {};
        }
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return digits;
}

}  // namespace

InstanceIdFacts ParseDeviceInstanceId(std::string_view id) {
    InstanceIdFacts facts;
    const std::string upper = Upper(id);
    const std::string vendor = HexAfter(upper, "VID_");
    const std::string product = HexAfter(upper, "PID_");
    if (vendor.empty() || product.empty()) {
        return facts;
    }
    facts.usb = true;
    facts.vidPid = vendor + ":" + product;
    const std::string text(id);
    if (upper.rfind("FTDIBUS\\", 0) == 0) {
        // VID_xxxx+PID_yyyy+SERIAL\0000: FTDI's driver adds the port's letter to the serial.
        const std::size_t plus = text.find('+', text.find("PID_") + 1);
        const std::size_t slash = text.find('\\', plus == std::string::npos ? 0 : plus);
        // The cut ends one character before the backslash: "+A50285BIA\0000" gives "A50285BI". At
        // least two characters must stand between the marks, or nothing would be left without the
        // letter.
        if (plus != std::string::npos && slash != std::string::npos && slash > plus + 2) {
            facts.serialNumber = text.substr(plus + 1, slash - plus - 2);
        }
        return facts;
    }
    // With a single backslash the last part still holds the ids, so it is not taken as a serial
    // number.
    const std::size_t slash = text.rfind('\\');
    const std::string last = slash == std::string::npos ? std::string() : text.substr(slash + 1);
    // Windows makes up an instance part with '&' for a device without a serial number.
    if (slash != std::string::npos && slash > text.find('\\') &&
        last.find('&') == std::string::npos) {
        facts.serialNumber = last;
    }
    return facts;
}
