/*
 * Translates the settings bytes of an image into list-entry indices for the dialog and back. One
 * table holds the options with a byte of their own, a second those that share a byte; loading and
 * storing loop over the first but handle the shared bits one by one. Selections and descriptors
 * are both indexed by the enum value. Loading turns an out-of-range whole byte into entry 0, while
 * storing expects indices that lie within each option's list.
 */
#include "image/OptionalFeatures.h"

#include <cstdint>

namespace {

// Seventeen entries, so that label and index agree: entry 0 is "OFF", entry 5 is "5".
std::vector<const char*> VoiceSensitivityEntries() {
    static const char* const kLevels[] = {"OFF", "1",  "2",  "3",  "4",  "5",  "6",  "7", "8",
                                          "9",   "10", "11", "12", "13", "14", "15", "16"};
    return {std::begin(kLevels), std::end(kLevels)};
}

// The rows must follow the order of the Option enum, because Describe uses the enum value as the
// index. An entry's position is also its stored value for whole-byte options: a time-out byte of 2
// means "3m", so inserting an entry in the middle changes the meaning of existing images.
const std::array<OptionDescriptor, kOptionCount> kDescriptors = {{
    {Option::TimeOutTimer, "Time out timer(TOT)", 1013, {"Off", "1m", "3m", "10m"}},
    {Option::SquelchLevel,
     "Squelch Level",
     1016,
     {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    {Option::Beep, "Beep", 1076, {"Off", "On"}},
    {Option::CallTone, "Call Tone", 1073, {"Off", "1", "2", "3", "4", "5", "6", "7", "8", "1750"}},
    {Option::BatterySave, "Battery Save", 1071, {"Off", "0.2", "0.4", "0.6", "0.8", "1.0"}},
    {Option::ChannelDisplay, "Channel Display", 1078, {"Off", "On"}},
    {Option::PriorityScan, "Priority Scan", 1080, {"Off", "On"}},
    {Option::Busy, "Busy", 1082, {"Off", "On"}},
    {Option::PriScanningTime, "Pri-scanning  time", 1015, {"3s", "5s", "8s", "10s"}},
    {Option::ScanMode, "Scan Mode", 1072, {"SE", "CO", "TO"}},
    {Option::KeypadLock, "Keypad lock", 1074, {"Manual", "Auto"}},
    {Option::Led, "LED", 1075, {"Off", "Auto", "On"}},
    {Option::Mode, "Mode", 1077, {"Channel", "Frequency", "Memory"}},
    {Option::Encoder, "Encoder", 1079, {"Off", "On"}},
    {Option::VoiceSensitivity, "Voice Sensitivity", 1081, VoiceSensitivityEntries()},
    {Option::Step, "Step", 1083, {"5k", "10k", "6.25k", "12.5k", "25k"}},
}};

// The options kept as the entry index in a byte of their own.
struct WholeByteOption {
    Option option;
    std::uint16_t address;
};
// Loading, storing and BitsOf all walk this table, so a row here serves all three.
constexpr WholeByteOption kWholeByteOptions[] = {
    {Option::TimeOutTimer, Settings::OptTot},
    {Option::SquelchLevel, Settings::OptSquelch},
    {Option::BatterySave, Settings::OptBatterySave},
    {Option::Step, Settings::OptStep},
    {Option::VoiceSensitivity, Settings::OptVoxLevel},
    {Option::PriScanningTime, Settings::OptPriScanTime},
    {Option::CallTone, Settings::OptCallTone},
};

// The options kept in bits of a shared byte.
struct BitOption {
    Option option;
    OptionBits where;
};
// Only BitsOf reads this table. LoadOptionalFeatures and StoreOptionalFeatures spell out the same
// bit positions as literals, so moving a bit means changing all three: 0x0C here is the low bit 2
// passed for Led there.
constexpr BitOption kBitOptions[] = {
    {Option::Beep, {Settings::OptBeep, 0x01}},
    {Option::KeypadLock, {Settings::OptFlagsA, 0x02}},
    {Option::Led, {Settings::OptFlagsA, 0x0C}},
    {Option::ScanMode, {Settings::OptFlagsA, 0x30}},
    {Option::Busy, {Settings::OptFlagsA, 0x40}},
    {Option::ChannelDisplay, {Settings::OptFlagsA, 0x80}},
    {Option::Mode, {Settings::OptFlagsB, 0x03}},
    {Option::Encoder, {Settings::OptFlagsB, 0x20}},
    {Option::PriorityScan, {Settings::OptFlagsB, 0x40}},
};

int& At(OptionSelection& selection, Option option) {
    return selection[static_cast<int>(option)];
}
int At(const OptionSelection& selection, Option option) {
    return selection[static_cast<int>(option)];
}

bool Bit(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1;
}

void SetBit(std::uint8_t& byte, int bit, bool on) {
    // The operands are promoted to int, so the cast brings the result back to its low eight bits.
    byte = static_cast<std::uint8_t>(on ? byte | (1 << bit) : byte & ~(1 << bit));
}

// A two-bit field whose values 0, 1, 2 are the entries; 3 shows as entry 2.
int TwoBitEntry(std::uint8_t byte, int lowBit) {
    // With low bit 4, a byte of 0x20 gives 2, and 0x30 gives 3, which is shown as 2 because the
    // lists have just three entries.
    const int value = (byte >> lowBit) & 3;
    return value == 3 ? 2 : value;
}

// Entry 1 sets the low bit, entry 2 the high bit, entry 0 neither.
void StoreTwoBitEntry(std::uint8_t& byte, int lowBit, int entry) {
    // Both bits are written every time, so nothing of the old entry survives: going from entry 2
    // to entry 1 turns the field from 10 into 01, and 11 is never stored.
    SetBit(byte, lowBit, entry == 1);
    SetBit(byte, lowBit + 1, entry == 2);
}

}  // namespace

const std::array<OptionDescriptor, kOptionCount>& OptionDescriptors() {
    return kDescriptors;
}

const OptionDescriptor& Describe(Option option) {
    return kDescriptors[static_cast<int>(option)];
}

OptionBits BitsOf(Option option) {
    for (const WholeByteOption& whole : kWholeByteOptions) {
        if (whole.option == option) {
            return {whole.address, 0xFF};
        }
    }
    for (const BitOption& bits : kBitOptions) {
        if (bits.option == option) {
            return bits.where;
        }
    }
    // Address 0 with mask 0, reached only by an option in neither table; the present sixteen are
    // split seven and nine.
    return {};
}

OptionSelection LoadOptionalFeatures(const MemoryImage& image) {
    OptionSelection selection{};
    for (const WholeByteOption& whole : kWholeByteOptions) {
        const std::uint8_t value = image[whole.address];
        // The four time-out entries accept bytes 0 to 3; a blank 0xFF falls back to entry 0, as it
        // does for every list here.
        At(selection, whole.option) = value < Describe(whole.option).entries.size() ? value : 0;
    }
    const std::uint8_t flagsA = image[Settings::OptFlagsA];
    const std::uint8_t flagsB = image[Settings::OptFlagsB];
    At(selection, Option::ScanMode) = TwoBitEntry(flagsA, 4);
    At(selection, Option::KeypadLock) = Bit(flagsA, 1) ? 1 : 0;
    At(selection, Option::Led) = TwoBitEntry(flagsA, 2);
    At(selection, Option::Busy) = Bit(flagsA, 6) ? 0 : 1;  // inverted: a set bit is "Off"
    // Inverted like Busy, so a blank 0xFF byte shows both as "Off".
    At(selection, Option::ChannelDisplay) = Bit(flagsA, 7) ? 0 : 1;
    At(selection, Option::Mode) = TwoBitEntry(flagsB, 0);
    At(selection, Option::Encoder) = Bit(flagsB, 5) ? 1 : 0;
    At(selection, Option::PriorityScan) = Bit(flagsB, 6) ? 1 : 0;
    At(selection, Option::Beep) = Bit(image[Settings::OptBeep], 0) ? 1 : 0;
    return selection;
}

void StoreOptionalFeatures(MemoryImage& image, const OptionSelection& selection) {
    for (const WholeByteOption& whole : kWholeByteOptions) {
        image[whole.address] = static_cast<std::uint8_t>(At(selection, whole.option));
    }
    // These are references into the image, so the calls below edit it in place. Bit 0 of OptFlagsA
    // belongs to no option and keeps its loaded value.
    std::uint8_t& flagsA = image[Settings::OptFlagsA];
    std::uint8_t& flagsB = image[Settings::OptFlagsB];
    SetBit(flagsA, 1, At(selection, Option::KeypadLock) != 0);
    StoreTwoBitEntry(flagsA, 4, At(selection, Option::ScanMode));
    StoreTwoBitEntry(flagsA, 2, At(selection, Option::Led));
    // The dialog replaces the whole byte with the Mode index; bits no list covers end up 0.
    flagsB = static_cast<std::uint8_t>(At(selection, Option::Mode));
    SetBit(image[Settings::OptBeep], 0, At(selection, Option::Beep) == 1);
    // Must follow the whole-byte assignment of Mode, which would wipe these bits. Mode entry 2
    // with both options on goes from 0x02 to 0x22 to 0x62.
    SetBit(flagsB, 5, At(selection, Option::Encoder) == 1);
    SetBit(flagsB, 6, At(selection, Option::PriorityScan) == 1);
    // Entry 0 sets the bit here and for Busy, mirroring the inverted reading in
    // LoadOptionalFeatures.
    SetBit(flagsA, 7, At(selection, Option::ChannelDisplay) == 0);
    SetBit(flagsA, 6, At(selection, Option::Busy) == 0);
}
