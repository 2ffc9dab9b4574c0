/*
 * Builds one warning line that names the channels outside the image's band, or an empty string
 * when there are none. It only returns the text; showing it is left to the caller.
 */
#include "cli/OutsideBandWarning.h"

#include "image/BandCheck.h"
#include "image/ChannelRow.h"

std::string OutsideBandWarning(const char* verb, const MemoryImage& image, int channelCount) {
    const std::vector<ChannelOutsideBand> outside = ChannelsOutsideBand(image, channelCount);
    if (outside.empty()) {
        return {};
    }
    std::string labels;
    for (const ChannelOutsideBand& channel : outside) {
        std::string label = ChannelRowLabel(channel.record);
        // Strips the blanks in front of a label so that the list reads "3, 12".
        label.erase(0, label.find_first_not_of(' '));
        labels += (labels.empty() ? "" : ", ") + label;
    }
    // A list that is not empty implies that the band byte names a band, so BandOf has a value to
    // dereference.
    return std::string("rk350-cli ") + verb +
           ": warning: " + OutsideBandText(outside.size(), *BandOf(image[Settings::BandIndex])) +
           " (" + labels + "); writing them all the same\n";
}
