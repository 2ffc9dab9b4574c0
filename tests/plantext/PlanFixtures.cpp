#include "PlanFixtures.h"

#include <array>
#include <cstdio>

#include "image/ChannelRow.h"
#include "image/ChannelVocabulary.h"
#include "image/ModelSettings.h"
#include "image/OptionalFeatures.h"
#include "image/ToneNameTable.h"
#include "support/TemporaryFolder.h"

namespace {

// What a save from the window does with every row: commit its cells.
void CommitRows(MemoryImage& image, int count) {
    for (int r = 0; r < count; ++r) {
        EncodeChannelRow(image, r, DecodeChannelRow(image, r));
    }
}

}  // namespace

MemoryImage SmallPlanImage() {
    MemoryImage image = MemoryImage::NewImage();
    StoreModelSelection(image, {1, 1});
    OptionSelection options = LoadOptionalFeatures(image);
    options[static_cast<int>(Option::TimeOutTimer)] = 2;
    options[static_cast<int>(Option::Step)] = 2;
    StoreOptionalFeatures(image, options);
    EncodeChannelRow(image, 0, {{"446.00625", "446.00625", "", "", "Low", "UnLock", "PMR1"}});
    EncodeChannelRow(image, 1,
                     {{"430.05000", "439.45000", "88.5", "88.5", "High", "Lock", "RPT-A"}});
    EncodeChannelRow(image, 2, {{"433.50000", "", "D023N", "D754I", "Middle", "Lock", "RX_ONLY"}});
    EncodeChannelRow(image, 10, {{"", "", "", "", "", "", "SPARE"}});
    CommitRows(image, kRecordCount);
    return image;
}

MemoryImage FullPlanImage() {
    MemoryImage image = MemoryImage::NewImage();
    const ToneNameTable tones;
    static constexpr std::array<const char*, 4> kNames = {"CH", "NORTH1", "A-B_C", "ZZZZZZZZ"};
    for (int r = 0; r < kRecordCount; ++r) {
        const auto i = static_cast<std::size_t>(r);
        const long units = 13600000 + r * 62500L + (r % 2 == 0 ? 0 : 625);
        std::array<char, 16> rx{};
        std::snprintf(rx.data(), rx.size(), "%.5f", static_cast<double>(units) / 100000.0);
        ChannelRowTexts row;
        row[ColumnRx] = rx.data();
        row[ColumnTx] = r % 5 == 4 ? "" : rx.data();
        row[ColumnDecodeTone] = tones[(2 * r) % tones.size()];
        row[ColumnEncodeTone] = tones[(2 * r + 1) % tones.size()];
        row[ColumnPower] = kPowerTexts[i % kPowerTexts.size()];
        row[ColumnLock] = kLockTexts[i % kLockTexts.size()];
        row[ColumnName] = kNames[i % kNames.size()] + std::to_string(r % 10).substr(0, i % 2);
        EncodeChannelRow(image, r, row);
    }
    // Bytes the table does not show.
    image.Record(3)[13] = 0x01;
    image.Record(3)[15] = 0x7E;
    image.Record(7)[12] = 0x30;   // both power bits
    image.Record(8)[12] &= 0x7F;  // a hidden bit of the flags byte
    image.Record(9)[9] = 0x00;    // a tone with high byte 0x00 reads as none...
    image.Record(9)[8] = 0x42;    // ...whatever its low byte holds
    image.Record(11)[10] = 0x00;  // encode tone with high byte 0x95 reads as DCS
    image.Record(11)[11] = 0x95;
    image.Record(12)[0] = 0x5A;    // a nibble above 9 in a frequency
    image.NameSlot(13)[3] = 0xFF;  // a name ends early; the bytes after stay
    image.NameSlot(14)[1] = 37;    // code 37 has no character
    image[0x0C80] = 0x12;          // record 200
    image[0x0C8F] = 0x34;
    for (std::size_t a = 0x12D0; a < 0x12E4; ++a) {  // the unused area
        image[a] = static_cast<std::uint8_t>(a & 0xFF);
    }
    image[0x1FC2] = 0x00;  // settings bytes without an editor
    image[0x1FFF] = 0x5A;
    image[Settings::OptFlagsA] = 0xF4;  // bit 0 clear, scan mode bits 11
    image[Settings::OptBeep] = 0x0E;    // beep off, the other bits kept
    return image;
}

MemoryImage Plan160Image() {
    MemoryImage image = MemoryImage::NewImage();
    image[Settings::ModelType] = 4;
    image[Settings::BandIndex] = 5;
    EncodeChannelRow(image, 0, {{"462.56250", "462.56250", "", "", "High", "Lock", "FRS1"}});
    EncodeChannelRow(image, 159,
                     {{"467.71250", "467.71250", "136.5", "", "Low", "UnLock", "LAST"}});
    // Rows 160 to 199: kept in the image and in files, not shown.
    EncodeChannelRow(image, 160, {{"446.10000", "", "", "", "High", "Lock", "HID160"}});
    EncodeChannelRow(image, 199, {{"", "", "", "", "", "", "END"}});
    CommitRows(image, 160);
    return image;
}

std::string FixturePath(const std::string& name) {
    return std::string(RK350_PLAN_FIXTURES) + "/" + name;
}

std::string ReadFixture(const std::string& name) {
    return TemporaryFolder::Read(FixturePath(name));
}
