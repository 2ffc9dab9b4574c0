/*
 * Checks the conversion between a channel's stored bytes and the seven texts of its table row, in
 * both directions. Exact byte patterns fix the layout of a record and its name slot; random images
 * then check that a decode followed by an encode loses nothing. Where the random fields hold legal
 * values the bytes themselves have to survive, and where they are arbitrary just the shown texts
 * have to. The seeds are fixed, so a failure repeats with the same round and record numbers.
 */
#include "image/ChannelRow.h"

#include <gtest/gtest.h>

#include <random>

#include "image/Frequency.h"

namespace {

ChannelRowTexts Row(std::array<std::string, 7> cells) {
    return ChannelRowTexts{std::move(cells)};
}

TEST(ChannelRow, LabelsAndHeaders) {
    // Row 0 has a name in place of a number; the others are padded on the left to three
    // characters.
    EXPECT_EQ(ChannelRowLabel(0), "Pr");
    EXPECT_EQ(ChannelRowLabel(1), "  1");
    EXPECT_EQ(ChannelRowLabel(10), " 10");
    EXPECT_EQ(ChannelRowLabel(99), " 99");
    EXPECT_EQ(ChannelRowLabel(199), "199");
    EXPECT_STREQ(kChannelHeaderTexts[0], "Channel NO.");
    EXPECT_STREQ(kChannelHeaderTexts[ColumnDecodeTone], "QT/DQT Dec");
    EXPECT_STREQ(kChannelHeaderTexts[ColumnName], "Channel Name");
}

TEST(ChannelRow, CommittingAnUntouchedNewTableOnlyTurnsByte12To0xC7) {
    const MemoryImage before = MemoryImage::NewImage();
    MemoryImage image = before;
    for (int r = 0; r < kRecordCount; ++r) {
        ASSERT_EQ(DecodeChannelRow(image, r), ChannelRowTexts{});
        EncodeChannelRow(image, r, ChannelRowTexts{});
    }
    for (std::size_t a = 0; a < kImageSize; ++a) {
        // The first condition keeps the modulo from matching bytes past the records. Empty texts
        // store as low power and unlocked, which clears bits 3 to 5: 0xFF & 0xC7 = 0xC7.
        const bool flagsByte =
            a < kRecordCount * kRecordSize && a % kRecordSize == RecordField::Flags;
        EXPECT_EQ(image[a], flagsByte ? 0xC7 : before[a]) << std::hex << a;
    }
}

TEST(ChannelRow, EncodesEveryFieldIntoItsRecordAndSlot) {
    MemoryImage image;
    // Bits and bytes that no column shows are preset so that the encode can be seen to keep them:
    // 0xC1 plus Middle (0x10) and Lock (0x08) gives 0xD9, and byte 13 stays 0x5A.
    image.Record(4)[RecordField::Flags] = 0xC1;
    image.Record(4)[13] = 0x5A;
    EncodeChannelRow(image, 4,
                     Row({"146.52000", "145.50000", "67.0", "D023N", "Middle", "Lock", "AB"}));
    // Digit pairs are stored lowest first: 146.52000 MHz is 14652000 steps of 10 Hz, hence 00 20
    // 65 14, and 67.0 Hz is 670 tenths, hence 70 06.
    const std::array<std::uint8_t, 16> record = {0x00, 0x20, 0x65, 0x14, 0x00, 0x00, 0x55, 0x14,
                                                 0x70, 0x06, 0x23, 0x80, 0xD9, 0x5A, 0xFF, 0xFF};
    EXPECT_TRUE(std::equal(record.begin(), record.end(), image.Record(4).begin()));
    const std::array<std::uint8_t, 8> name = {10, 11, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The slot's address is written out, so a shifted name area fails here even if encode and
    // decode agree with each other.
    EXPECT_TRUE(std::equal(name.begin(), name.end(), image.data() + 0x0CB0));
    EXPECT_EQ(DecodeChannelRow(image, 4),
              Row({"146.52000", "145.50000", "67.0", "D023N", "Middle", "Lock", "AB"}));
}

TEST(ChannelRow, PowerAndLockShowOnlyWithAFrequency) {
    MemoryImage image;
    EncodeChannelRow(image, 1, Row({"145.50000", "", "", "", "High", "UnLock", ""}));
    EXPECT_EQ(DecodeChannelRow(image, 1), Row({"145.50000", "", "", "", "High", "UnLock", ""}));
    EncodeChannelRow(image, 2, Row({"", "", "", "", "High", "Lock", "NAME"}));
    EXPECT_EQ(DecodeChannelRow(image, 2), Row({"", "", "", "", "", "", "NAME"}));
}

// A random image whose channel fields are all well formed: set or fully 0xFF, BCD digits, names
// followed only by 0xFF, power bits never both set.
class WellFormedImage {
public:
    explicit WellFormedImage(unsigned seed) : random_(seed) {}

    // Random bytes go in first and the channel fields are then overwritten, so bits and bytes
    // outside those fields stay random and an encode that disturbs them is caught.
    MemoryImage Make() {
        MemoryImage image;
        for (std::size_t a = 0; a < kImageSize; ++a) {
            image[a] = static_cast<std::uint8_t>(random_());
        }
        for (int r = 0; r < kRecordCount; ++r) {
            const std::span<std::uint8_t, kRecordSize> record = image.Record(r);
            Frequency(record.subspan<0, 4>());
            Frequency(record.subspan<4, 4>());
            Tone(record.subspan<8, 2>());
            Tone(record.subspan<10, 2>());
            // Both power bits set would show as High and be stored as 0x20 alone, so bit 4 is
            // dropped: 0x38 becomes 0x28.
            if ((record[12] & 0x30) == 0x30) {
                record[12] &= 0xEF;
            }
            Name(image.NameSlot(r));
        }
        return image;
    }

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    std::uint8_t Bcd(int d) { return static_cast<std::uint8_t>((d / 10) * 16 + d % 10); }

    void Frequency(std::span<std::uint8_t, 4> bytes) {
        if (Below(4) == 0) {
            std::fill(bytes.begin(), bytes.end(), 0xFF);
            return;
        }
        for (int i = 0; i < 3; ++i) {
            bytes[i] = Bcd(Below(100));
        }
        // The top byte starts at 1 because 0x00 there reads as unset, and the encode would then
        // write four 0xFF bytes.
        bytes[3] = Bcd(1 + Below(99));
    }

    void Tone(std::span<std::uint8_t, 2> bytes) {
        switch (Below(4)) {
            case 0:
                bytes[0] = bytes[1] = 0xFF;
                break;
            case 1:  // CTCSS below 800 Hz: its high byte reads as CTCSS in both columns
                bytes[0] = Bcd(Below(100));
                bytes[1] = Bcd(1 + Below(79));
                break;
            default:  // DCS, normal or inverted
                bytes[0] = Bcd(Below(100));
                bytes[1] = static_cast<std::uint8_t>((Below(2) ? 0x80 : 0xC0) + Below(8));
                break;
        }
    }

    void Name(std::span<std::uint8_t, 8> slot) {
        const int length = Below(9);
        for (int i = 0; i < 8; ++i) {
            // Draws 0 to 37 and moves 37, which has no character, to 38, which has one.
            const int code = Below(38);
            slot[i] = i < length ? static_cast<std::uint8_t>(code == 37 ? 38 : code) : 0xFF;
        }
    }

    std::mt19937 random_;
};

TEST(ChannelRow, DecodeThenEncodeKeepsEveryWellFormedField) {
    WellFormedImage generator(20240611);
    for (int round = 0; round < 300; ++round) {
        const MemoryImage original = generator.Make();
        MemoryImage image = original;
        for (int r = 0; r < kRecordCount; ++r) {
            EncodeChannelRow(image, r, DecodeChannelRow(image, r));
        }
        for (int r = 0; r < kRecordCount; ++r) {
            std::array<std::uint8_t, kRecordSize> expected;
            std::copy(original.Record(r).begin(), original.Record(r).end(), expected.begin());
            // Rows without a frequency show no power or lock, so committing them clears those bits.
            if (!IsFrequencySet(original.Record(r).subspan<0, 4>()) &&
                !IsFrequencySet(original.Record(r).subspan<4, 4>())) {
                expected[RecordField::Flags] &= 0xC7;
            }
            ASSERT_TRUE(std::equal(expected.begin(), expected.end(), image.Record(r).begin()))
                << "round " << round << " record " << r;
        }
        // Names are followed only by 0xFF, so writing one back gives the same slot and the rest of
        // the image has to match byte for byte.
        ASSERT_TRUE(std::equal(original.data() + kRecordCount * kRecordSize,
                               original.data() + kImageSize,
                               image.data() + kRecordCount * kRecordSize))
            << "round " << round;
    }
}

TEST(ChannelRow, WhatARowOfAnyBytesShowsSurvivesItsCommit) {
    std::mt19937 random(20270101);
    for (int round = 0; round < 100; ++round) {
        MemoryImage image;
        for (std::size_t a = 0; a < kImageSize; ++a) {
            image[a] = static_cast<std::uint8_t>(random());
        }
        for (int r = 0; r < kRecordCount; ++r) {
            // Bytes may change here, for instance both power bits becoming 0x20, but the texts may
            // not.
            const ChannelRowTexts shown = DecodeChannelRow(image, r);
            EncodeChannelRow(image, r, shown);
            ASSERT_EQ(DecodeChannelRow(image, r), shown) << "round " << round << " record " << r;
        }
    }
}

}  // namespace
