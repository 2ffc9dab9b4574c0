/*
 * Writes an image as plan text in two passes over the same values. DescribePlan first turns the
 * image into texts, which are printed as the model, band, options and rows; EncodePlan then
 * rebuilds an image from those texts, and the bytes where it differs from the original are listed
 * last. Whatever the texts cannot express is therefore kept as raw hex.
 */
#include "files/plantext/PlanTextWriter.h"

#include <cstdio>

#include "files/plantext/PlanTextFormat.h"
#include "files/plantext/PlanValues.h"

namespace {

// Every text the writer quotes comes from the codecs' and the dialogs' vocabularies (digits,
// letters, blanks, '.', ':', '-', '_'), so none needs an escape.
void AppendQuoted(std::string& text, const std::string& value) {
    text += '"';
    text += value;
    text += '"';
}

bool HasCell(const ChannelRowTexts& row) {
    for (const std::string& cell : row.cells) {
        if (!cell.empty()) {
            return true;
        }
    }
    return false;
}

// Writes all the cells from ColumnRx to ColumnName, empty ones as "".
void AppendRow(std::string& text, int record, const ChannelRowTexts& row) {
    text += ChannelRowName(record);
    text += " = {";
    for (int c = ColumnRx; c <= ColumnName; ++c) {
        text += c == ColumnRx ? " " : ", ";
        text += kCellKeys[static_cast<std::size_t>(c)];
        text += " = ";
        AppendQuoted(text, row[static_cast<ChannelColumn>(c)]);
    }
    text += " }\n";
}

void AppendHexByte(std::string& text, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // High nibble first: 0xA7 gives "A7".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

// Runs of differing bytes, each inside one line of kOtherBytesLine bytes of the image.
void AppendOtherBytes(std::string& text, const MemoryImage& image, const MemoryImage& encoded) {
    std::size_t address = 0;
    while (address < kImageSize) {
        if (image[address] == encoded[address]) {
            ++address;
            continue;
        }
        std::array<char, 16> key{};
        std::snprintf(key.data(), key.size(), "0x%04zX", address);
        text += key.data();
        text += " = \"";
        // The first address past the current line. If lines held 16 bytes, 0x0013 would give (1 +
        // 1) * 16 = 0x0020, and a run going on past that would get a second key there.
        const std::size_t lineEnd = (address / kOtherBytesLine + 1) * kOtherBytesLine;
        for (bool first = true; address < lineEnd && image[address] != encoded[address];
             ++address, first = false) {
            text += first ? "" : " ";
            AppendHexByte(text, image[address]);
        }
        text += "\"\n";
    }
}

}  // namespace

std::string FormatPlanText(const MemoryImage& image) {
    const int channelCount = DeriveChannelCount(image, kRecordCount);
    const PlanValues values = DescribePlan(image, channelCount);
    std::string text;
    text.reserve(32 * 1024);
    text += kPlanTextFirstLine;
    text += "\n";
    text += kModelKey;
    text += " = ";
    // Dereferenced without a test because DescribePlan sets the model, band and every listed
    // option, if only to an empty text.
    AppendQuoted(text, *values.model);
    text += "\n";
    text += kBandKey;
    text += " = ";
    AppendQuoted(text, *values.band);
    text += "\n\n[";
    text += kOptionsKey;
    text += "]\n";
    for (const OptionDescriptor& option : OptionDescriptors()) {
        AppendQuoted(text, option.label);
        text += " = ";
        AppendQuoted(text, *values.options[static_cast<std::size_t>(option.option)]);
        text += "\n";
    }
    text += "\n[";
    text += kChannelsKey;
    text += "]\n";
    for (int r = 0; r < channelCount; ++r) {
        const ChannelRowTexts& row = values.rows[static_cast<std::size_t>(r)];
        // A skipped row is still encoded below from its empty texts, so bytes of it that those
        // don't reproduce appear among the other bytes.
        if (HasCell(row)) {
            AppendRow(text, r, row);
        }
    }
    text += "\n[";
    text += kOtherBytesKey;
    text += "]\n";
    AppendOtherBytes(text, image, EncodePlan(values, channelCount));
    return text;
}
