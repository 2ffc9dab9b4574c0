#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "image/MemoryImage.h"

// The sixteen radio-wide options of the Optional Features dialog and where they live in the image.
enum class Option {
    TimeOutTimer,
    SquelchLevel,
    Beep,
    CallTone,
    BatterySave,
    ChannelDisplay,
    PriorityScan,
    Busy,
    PriScanningTime,
    ScanMode,
    KeypadLock,
    Led,
    Mode,
    Encoder,
    VoiceSensitivity,
    Step,
};
constexpr int kOptionCount = 16;

struct OptionDescriptor {
    Option option;
    const char* label;  // the dialog's label text
    int controlId;      // the dialog's list control
    std::vector<const char*> entries;
};

// In the dialog's order: the left column top to bottom, then the right column.
const std::array<OptionDescriptor, kOptionCount>& OptionDescriptors();
const OptionDescriptor& Describe(Option option);

// Selected entry index per option, indexed by static_cast<int>(Option).
using OptionSelection = std::array<int, kOptionCount>;

// The entries the dialog shows for the image's bytes (a value outside its list shows entry 0).
OptionSelection LoadOptionalFeatures(const MemoryImage& image);

// The byte an option lives in and the bits of it that it owns (0xFF for an option that has a
// byte of its own). Mode owns bits 1-0, although OK rewrites the whole of OptFlagsB.
struct OptionBits {
    std::uint16_t address;
    std::uint8_t mask;
};
OptionBits BitsOf(Option option);

// What OK stores, in the dialog's order; OptFlagsB is rewritten whole.
void StoreOptionalFeatures(MemoryImage& image, const OptionSelection& selection);
