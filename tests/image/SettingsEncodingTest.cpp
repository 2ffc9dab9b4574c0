/*
 * Checks how dialog selections are read from single settings bytes of the memory image and written
 * back. Loading turns bytes into entry indexes and storing does the reverse, and the tests run one
 * after the other to see which bytes and bits survive. The model settings use -1 for a byte that
 * matches no entry and leave that byte alone, while the optional features fall back to entry 0 and
 * store it.
 */
#include <gtest/gtest.h>

#include <string>

#include "image/ModelSettings.h"
#include "image/OptionalFeatures.h"

namespace {

// Turns a selected index into the text of its entry. The index must be valid, since -1 would
// become a huge position after the cast.
std::string Shown(const OptionSelection& selection, Option option) {
    return Describe(option).entries[static_cast<std::size_t>(selection[static_cast<int>(option)])];
}

TEST(ModelSettings, SelectionsForTheStoredBytes) {
    struct Case {
        std::uint8_t model, band;
        int modelEntry, bandEntry;
    };
    // The band depends on the model: band 0 is found for model 0 but not for model 2, which is
    // itself unknown. For model 1, band 5 is found and 6 is not.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 5, 1, 5}, Case{1, 6, 1, -1}, Case{2, 0, -1, -1},
                          Case{4, 3, -1, -1}, Case{0xFF, 0xFF, -1, -1}}) {
        MemoryImage image = MemoryImage::NewImage();
        image[Settings::ModelType] = c.model;
        image[Settings::BandIndex] = c.band;
        const ModelSelection selection = LoadModelSelection(image);
        EXPECT_EQ(selection.modelType, c.modelEntry) << int(c.model);
        EXPECT_EQ(selection.band, c.bandEntry) << int(c.model) << "/" << int(c.band);
    }
}

TEST(ModelSettings, OkStoresTheSelectedIndexesAndKeepsBytesWithoutOne) {
    MemoryImage image = MemoryImage::NewImage();
    StoreModelSelection(image, {1, 2});
    EXPECT_EQ(image[0x1FD6], 1);
    EXPECT_EQ(image[0x1FD7], 2);
    // Neither value is one of the entries stored above, so finding both unchanged shows that -1
    // writes nothing.
    image[Settings::ModelType] = 7;
    image[Settings::BandIndex] = 9;
    StoreModelSelection(image, {-1, -1});
    EXPECT_EQ(image[0x1FD6], 7);
    EXPECT_EQ(image[0x1FD7], 9);
    EXPECT_STREQ(kBandEntries[2], "136 - 174MHz");
}

TEST(OptionalFeatures, NewImageShowsTheDefaults) {
    const OptionSelection shown = LoadOptionalFeatures(MemoryImage::NewImage());
    const std::vector<std::pair<Option, std::string>> expected = {
        {Option::TimeOutTimer, "1m"},
        {Option::SquelchLevel, "5"},
        {Option::Beep, "On"},
        {Option::CallTone, "1"},
        {Option::BatterySave, "0.4"},
        {Option::ChannelDisplay, "Off"},
        {Option::PriorityScan, "Off"},
        {Option::Busy, "Off"},
        {Option::PriScanningTime, "3s"},
        {Option::ScanMode, "CO"},
        {Option::KeypadLock, "Manual"},
        {Option::Led, "Auto"},
        {Option::Mode, "Frequency"},
        {Option::Encoder, "On"},
        {Option::VoiceSensitivity, "OFF"},
        {Option::Step, "25k"},
    };
    for (const auto& [option, entry] : expected) {
        EXPECT_EQ(Shown(shown, option), entry) << Describe(option).label;
    }
}

TEST(OptionalFeatures, OkOnTheNewImageRewritesOnlyOptFlagsB) {
    const MemoryImage before = MemoryImage::NewImage();
    MemoryImage image = before;
    StoreOptionalFeatures(image, LoadOptionalFeatures(image));
    for (std::size_t a = 0; a < kImageSize; ++a) {
        // Storing rebuilds this byte from the selections instead of keeping its old bits: 0x20 for
        // the encoder being on, plus 1 for the mode "Frequency".
        EXPECT_EQ(image[a], a == Settings::OptFlagsB ? 0x21 : before[a]) << std::hex << a;
    }
}

TEST(OptionalFeatures, OutOfRangeBytesShowEntryZeroAndStoreIt) {
    struct Case {
        std::uint16_t address;
        std::uint8_t value;
        Option option;
        const char* shown;
    };
    // Voice sensitivity has 17 entries, 0 to 16, so 16 is the last value to survive and 17 falls
    // back to entry 0.
    for (const Case& c : {Case{Settings::OptTot, 4, Option::TimeOutTimer, "Off"},
                          Case{Settings::OptStep, 5, Option::Step, "5k"},
                          Case{Settings::OptSquelch, 10, Option::SquelchLevel, "0"},
                          Case{Settings::OptVoxLevel, 17, Option::VoiceSensitivity, "OFF"},
                          Case{Settings::OptVoxLevel, 16, Option::VoiceSensitivity, "16"},
                          Case{Settings::OptCallTone, 0xFF, Option::CallTone, "Off"}}) {
        MemoryImage image = MemoryImage::NewImage();
        image[c.address] = c.value;
        const OptionSelection shown = LoadOptionalFeatures(image);
        EXPECT_EQ(Shown(shown, c.option), c.shown) << std::hex << c.address;
        StoreOptionalFeatures(image, shown);
        // Storing what was shown replaces an out-of-range byte with 0. Only the valid 16 comes
        // back as it was.
        EXPECT_EQ(image[c.address], c.value == 16 ? 16 : 0) << std::hex << c.address;
    }
}

TEST(OptionalFeatures, BitFieldsBothWays) {
    MemoryImage image = MemoryImage::NewImage();
    image[Settings::OptFlagsA] =
        0x3D;  // scan bits 11, LED bits 11, bit 0 set, busy and display clear
    image[Settings::OptFlagsB] =
        0x9F;  // mode bits 11, encoder and priority scan clear, other bits set
    image[Settings::OptBeep] = 0xFE;
    OptionSelection shown = LoadOptionalFeatures(image);
    EXPECT_EQ(Shown(shown, Option::ScanMode), "TO");
    EXPECT_EQ(Shown(shown, Option::Led), "On");
    EXPECT_EQ(Shown(shown, Option::Busy), "On");
    EXPECT_EQ(Shown(shown, Option::ChannelDisplay), "On");
    EXPECT_EQ(Shown(shown, Option::Mode), "Memory");
    EXPECT_EQ(Shown(shown, Option::Encoder), "Off");
    EXPECT_EQ(Shown(shown, Option::PriorityScan), "Off");
    EXPECT_EQ(Shown(shown, Option::Beep), "Off");
    EXPECT_EQ(Shown(shown, Option::KeypadLock), "Manual");
    StoreOptionalFeatures(image, shown);
    EXPECT_EQ(image[Settings::OptFlagsA], 0x29);  // 11 fields come back as 10, bit 0 survives
    EXPECT_EQ(image[Settings::OptFlagsB], 0x02);  // rewritten whole
    EXPECT_EQ(image[Settings::OptBeep], 0xFE);    // bits 1-7 survive

    // Returns a reference, so the assignments below change the selection itself.
    const auto at = [&](Option o) -> int& { return shown[static_cast<int>(o)]; };
    at(Option::Busy) = 0;
    at(Option::ChannelDisplay) = 0;
    at(Option::KeypadLock) = 1;
    at(Option::ScanMode) = 1;
    at(Option::Led) = 0;
    at(Option::Mode) = 0;
    at(Option::Encoder) = 1;
    at(Option::PriorityScan) = 1;
    at(Option::Beep) = 1;
    StoreOptionalFeatures(image, shown);
    // Bit 0 is kept and scan mode 1 adds 0x10. The remaining 0xC2 comes from keypad lock 1 and
    // from busy and channel display, which are stored inverted: entry 0 sets their bit, and a
    // clear bit reads as "On".
    EXPECT_EQ(image[Settings::OptFlagsA], 0xD3);
    // Encoder and priority scan set bits 5 and 6, and mode 0 leaves the low bits clear.
    EXPECT_EQ(image[Settings::OptFlagsB], 0x60);
    EXPECT_EQ(image[Settings::OptBeep], 0xFF);
}

TEST(OptionalFeatures, DescriptorsFollowTheDialog) {
    ASSERT_EQ(OptionDescriptors().size(), 16u);
    for (int i = 0; i < kOptionCount; ++i) {
        // Selections are indexed by the option's numeric value, so the descriptors must stand in
        // that same order.
        EXPECT_EQ(static_cast<int>(OptionDescriptors()[i].option), i);
    }
    EXPECT_STREQ(Describe(Option::PriScanningTime).label, "Pri-scanning  time");
    EXPECT_EQ(Describe(Option::VoiceSensitivity).entries.size(), 17u);
    EXPECT_EQ(Describe(Option::Step).controlId, 1083);
}

}  // namespace
