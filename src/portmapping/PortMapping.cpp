/*
 * Decides which device a port name leads to and keeps the user's choice in the shared settings
 * store. PortIndex guards each public function: names outside kPortNames are neither looked up nor
 * saved, and ResolvePortDevice passes them through as given. For a known name the environment
 * variable wins, then the saved device, then the default.
 */
#include "portmapping/PortMapping.h"

#include <QSettings>
#include <QString>
#include <algorithm>
#include <array>

#include "platform/DefaultPortDevice.h"
#include "platform/Environment.h"
#include "portmapping/SettingsStore.h"
#include "ports/StableName.h"

namespace {

// The settings store the desktop program uses.
QSettings OpenSettings() {
    return SharedSettings();
}

int PortIndex(const std::string& portName) {
    const auto found = std::find(kPortNames.begin(), kPortNames.end(), portName);
    // Zero-based: "COM1" gives 0 and "COM4" gives 3, the index that DefaultDeviceOfPort receives.
    return found == kPortNames.end() ? -1 : static_cast<int>(found - kPortNames.begin());
}

QString SettingsKey(const std::string& portName) {
    return QStringLiteral("PortDevices/") + QString::fromStdString(portName);
}

}  // namespace

PortDevice ResolvePortDevice(const std::string& portName) {
    const int index = PortIndex(portName);
    if (index < 0) {
        return {portName, PortMappingSource::AsGiven};
    }
    const std::string variable = "RK350_" + portName;
    // A variable set to an empty text counts as unset, so the saved device is tried next.
    if (std::string value = EnvironmentVariable(variable.c_str()); !value.empty()) {
        return {std::move(value), PortMappingSource::Environment};
    }
    if (std::string saved = SavedPortDevice(portName); !saved.empty()) {
        return ResolveSavedDevice(saved, kStableNameFolder);
    }
    return {DefaultPortDevice(portName), PortMappingSource::Default};
}

std::string DefaultPortDevice(const std::string& portName) {
    const int index = PortIndex(portName);
    return index < 0 ? std::string() : DefaultDeviceOfPort(portName, index);
}

std::string SavedPortDevice(const std::string& portName) {
    if (PortIndex(portName) < 0) {
        return {};
    }
    return OpenSettings().value(SettingsKey(portName)).toString().toStdString();
}

void StorePortDevice(const std::string& portName, const std::string& device) {
    if (PortIndex(portName) < 0) {
        return;
    }
    QSettings settings = OpenSettings();
    if (device.empty()) {
        settings.remove(SettingsKey(portName));
    } else {
        settings.setValue(SettingsKey(portName), QString::fromStdString(device));
    }
    // Writes the change out now, so another program sharing the store need not wait for Qt's later
    // flush.
    settings.sync();
}
