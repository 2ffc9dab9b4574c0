#pragma once

#include <string>

// What the user can do about a device refused for want of permission: " (owner root, group
// dialout, mode 660). Join the group dialout (sudo usermod -aG dialout $USER) and log in again.",
// or only who owns it and its mode where its group is root's. Empty when the device cannot be
// looked at.
std::string PermissionAdvice(const std::string& device);
