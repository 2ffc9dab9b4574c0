#pragma once

#include <array>
#include <cstddef>

// The words of a channel row's cells and what a name may hold: one home for the codecs, the
// table's editors, its row rules and its text form.

inline constexpr const char* kHighPower = "High";
inline constexpr const char* kMiddlePower = "Middle";
inline constexpr const char* kLowPower = "Low";
// In the order the power editor lists them.
inline constexpr std::array<const char*, 3> kPowerTexts = {kHighPower, kMiddlePower, kLowPower};

inline constexpr const char* kLocked = "Lock";
inline constexpr const char* kUnlocked = "UnLock";
// In the order the lock editor lists them.
inline constexpr std::array<const char*, 2> kLockTexts = {kLocked, kUnlocked};

// The tone cell's text for no tone, also the first entry of the tone list.
inline constexpr const char* kNoTone = "OFF";

// The longest name the name editor takes, in characters.
inline constexpr std::size_t kNameLength = 6;

// A character a stored name holds: "0"-"9", "A"-"Z", "-" or "_" (no lower case).
bool IsNameCharacter(char c);
