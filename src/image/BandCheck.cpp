/*
 * Finds the channels whose frequencies lie outside the band chosen in the image's settings, and
 * words the warning about them. ChannelsOutsideBand turns the stored index into edges with BandOf,
 * then tests both frequencies of each record with LiesOutside. An index without a band gives an
 * empty result, not an error.
 */
#include "image/BandCheck.h"

#include <array>

#include "image/ModelSettings.h"

namespace {

struct BandEdges {
    long lowMHz;
    long highMHz;
};

// Entry by entry of kBandEntries.
constexpr std::array<BandEdges, 6> kBandEdges = {{
    {136, 174},
    {400, 480},
    {136, 174},
    {200, 299},
    {300, 480},
    {400, 550},
}};
// Both tables are read with the same index, so an entry added to one needs its edges or text in
// the other.
static_assert(kBandEdges.size() == kBandEntries.size());

}  // namespace

std::optional<FrequencyBand> BandOf(int bandIndex) {
    if (bandIndex < 0 || static_cast<std::size_t>(bandIndex) >= kBandEdges.size()) {
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(bandIndex);
    // Edges are scaled to units of 10 Hz to compare directly with Frequency::Units: 136 MHz
    // becomes 13,600,000.
    return FrequencyBand{kBandEdges[index].lowMHz * Frequency::kUnitsPerMHz,
                         kBandEdges[index].highMHz * Frequency::kUnitsPerMHz, kBandEntries[index]};
}

bool LiesOutside(const FrequencyBand& band, FrequencyView bytes) {
    const std::optional<Frequency> frequency = Frequency::FromBytes(bytes);
    return frequency && LiesOutside(band, *frequency);
}

bool LiesOutside(const FrequencyBand& band, Frequency frequency) {
    // Both comparisons are strict, so exactly 174 MHz still lies within a band of 136 to 174.
    return frequency.Units() < band.low || frequency.Units() > band.high;
}

std::vector<ChannelOutsideBand> ChannelsOutsideBand(const MemoryImage& image, int channelCount) {
    std::vector<ChannelOutsideBand> outside;
    const std::optional<FrequencyBand> band = BandOf(image[Settings::BandIndex]);
    if (!band) {
        return outside;
    }
    // The second bound keeps a too large channelCount from reading past the last record.
    for (int r = 0; r < channelCount && r < kRecordCount; ++r) {
        const ChannelRecordView record = image.Record(r);
        const bool rx = LiesOutside(*band, record.subspan<RecordField::RxFrequency, 4>());
        const bool tx = LiesOutside(*band, record.subspan<RecordField::TxFrequency, 4>());
        if (rx || tx) {
            outside.push_back({r, rx, tx});
        }
    }
    return outside;
}

std::string OutsideBandText(std::size_t count, const FrequencyBand& band) {
    return std::to_string(count) + (count == 1 ? " channel lies" : " channels lie") +
           " outside the band " + band.entry + " set in Model Information";
}
