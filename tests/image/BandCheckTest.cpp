/*
 * Checks which channels of a memory image have a frequency outside the band selected by the
 * image's band index. The helpers build an image with a given index and write RX and TX texts
 * straight into its records; the tests then compare the list from ChannelsOutsideBand, whose
 * entries hold the record number, an RX flag and a TX flag. BandOf and the wording of the message
 * are checked alongside.
 */
#include "image/BandCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/Frequency.h"

namespace {

// `entry` is the text expected from BandOf. The other texts are the two edges and a frequency just
// beyond each, some by the smallest digit (135.99999) and some by a tuning step (480.00500).
struct BandCase {
    int bandIndex;
    const char* entry;
    const char* lowEdge;
    const char* belowLow;
    const char* highEdge;
    const char* aboveHigh;
};

// Model Information's six bands, both edges inside.
const std::vector<BandCase> kBandCases = {
    {0, "VHF: 136-174MHz", "136.00000", "135.99999", "174.00000", "174.00001"},
    {1, "UHF: 400-480MHz", "400.00000", "399.99375", "480.00000", "480.00500"},
    {2, "136 - 174MHz", "136.00000", "135.99500", "174.00000", "174.00625"},
    {3, "200 - 299MHz", "200.00000", "199.99999", "299.00000", "299.00001"},
    {4, "300 - 480MHz", "300.00000", "299.99500", "480.00000", "480.00001"},
    {5, "400 - 550MHz", "400.00000", "399.99999", "550.00000", "550.00625"},
};

MemoryImage ImageWithBand(int bandIndex) {
    MemoryImage image = MemoryImage::NewImage();
    image[Settings::BandIndex] = static_cast<std::uint8_t>(bandIndex);
    return image;
}

// A text that gives no frequency, such as an empty one, becomes four 0xFF bytes, which the band
// check must take as not set.
FrequencyBytes FieldBytes(const std::string& text) {
    const std::optional<Frequency> frequency = Frequency::FromCellText(text);
    return frequency ? frequency->Bytes() : FrequencyBytes{0xFF, 0xFF, 0xFF, 0xFF};
}

void SetFrequencies(MemoryImage& image, int record, const std::string& rx, const std::string& tx) {
    const FrequencyBytes rxBytes = FieldBytes(rx);
    const FrequencyBytes txBytes = FieldBytes(tx);
    // In a record, RX fills bytes 0 to 3 and TX bytes 4 to 7.
    std::copy(rxBytes.begin(), rxBytes.end(), image.Record(record).begin());
    std::copy(txBytes.begin(), txBytes.end(), image.Record(record).begin() + 4);
}

// Record 1 sits on both edges and must not be listed. Records 2 and 3 each pair one outside
// frequency with an edge, so a swapped RX or TX flag shows up; record 4 is outside on both sides.
// For band 0, record 2 has RX 135.99999 and TX 136.00000, giving {2, true, false}.
TEST(BandCheck, EachBandHoldsBothEdgesAndNothingBeyond) {
    for (const BandCase& c : kBandCases) {
        SCOPED_TRACE(c.entry);
        MemoryImage image = ImageWithBand(c.bandIndex);
        SetFrequencies(image, 1, c.lowEdge, c.highEdge);
        SetFrequencies(image, 2, c.belowLow, c.lowEdge);
        SetFrequencies(image, 3, c.highEdge, c.aboveHigh);
        SetFrequencies(image, 4, c.aboveHigh, c.belowLow);
        EXPECT_EQ(
            ChannelsOutsideBand(image, 200),
            (std::vector<ChannelOutsideBand>{{2, true, false}, {3, false, true}, {4, true, true}}));
        ASSERT_TRUE(BandOf(c.bandIndex));
        EXPECT_STREQ(BandOf(c.bandIndex)->entry, c.entry);
    }
}

TEST(BandCheck, AnIndexThatNamesNoEntryChecksNothing) {
    for (int bandIndex : {6, 7, 0x80, 0xFF}) {
        MemoryImage image = ImageWithBand(bandIndex);
        SetFrequencies(image, 0, "100.00000", "600.00000");
        EXPECT_TRUE(ChannelsOutsideBand(image, 200).empty()) << bandIndex;
        EXPECT_FALSE(BandOf(bandIndex)) << bandIndex;
    }
    // A byte in the image cannot hold -1 (it would become 0xFF), so this index is tried on BandOf
    // alone.
    EXPECT_FALSE(BandOf(-1));
}

TEST(BandCheck, OnlyTheRowsTheTableShowsAndOnlySetFrequencies) {
    MemoryImage image = ImageWithBand(0);
    SetFrequencies(image, 0, "433.50000", "");  // "Pr" is a row like the others
    SetFrequencies(image, 5, "", "");           // empty row
    SetFrequencies(image, 6, "", "446.00625");  // TX only
    SetFrequencies(image, 159, "146.52000", "450.00000");
    SetFrequencies(image, 160, "450.00000", "450.00000");  // beyond a 160-row table
    SetFrequencies(image, 199, "450.00000", "146.52000");
    EXPECT_EQ(
        ChannelsOutsideBand(image, 160),
        (std::vector<ChannelOutsideBand>{{0, true, false}, {6, false, true}, {159, false, true}}));
    // The same image with all 200 rows adds records 160 and 199 to the three above, so the row
    // limit alone kept them out.
    EXPECT_EQ(ChannelsOutsideBand(image, 200).size(), 5u);
    EXPECT_TRUE(ChannelsOutsideBand(MemoryImage::NewImage(), 200).empty());
}

// One and twelve cover both forms of the sentence, "channel lies" and "channels lie"; the band's
// entry text is inserted unchanged.
TEST(BandCheck, TheTextCountsTheChannels) {
    const FrequencyBand vhf = *BandOf(0);
    EXPECT_EQ(OutsideBandText(1, vhf),
              "1 channel lies outside the band VHF: 136-174MHz set in Model Information");
    EXPECT_EQ(OutsideBandText(12, *BandOf(3)),
              "12 channels lie outside the band 200 - 299MHz set in Model Information");
}

}  // namespace
