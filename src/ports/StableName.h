#pragma once

#include <string>

// The folder of links that name serial adapters by vendor, product and serial number, so the
// name stays when the adapter moves to another USB socket.
inline constexpr const char* kStableNameFolder = "/dev/serial/by-id";

// The link in `folder` that leads to `device` now, as a path inside `folder`, or empty when
// none does.
std::string StableNameOf(const std::string& device, const std::string& folder);

// Whether `name` is a path inside `folder` (a stable name, whether its adapter is plugged in
// or not).
bool IsStableName(const std::string& name, const std::string& folder);

// The device `stableName` leads to now, or empty when its adapter is not plugged in.
std::string DeviceOfStableName(const std::string& stableName);
