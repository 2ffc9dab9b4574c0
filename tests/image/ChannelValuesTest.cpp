/*
 * Checks how each channel field turns from bytes into cell text and back: frequency, tone, power,
 * lock and name. Small helpers at the top join the value types' conversions into plain
 * bytes-to-text and text-to-bytes functions, so that most tests are tables of pairs. Later tests
 * put a whole record through the row functions to see which bytes a commit rewrites, and check
 * which typed tones are accepted. A field without a value shows as empty text, and an empty
 * frequency, tone or name is stored as 0xFF bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/Channel.h"
#include "image/ChannelVocabulary.h"
#include "image/ToneNameTable.h"

namespace {

// Each field's text as a cell shows it from bytes, and the bytes a cell's text stores.
std::string DecodeFrequency(FrequencyView bytes) {
    const std::optional<Frequency> frequency = Frequency::FromBytes(bytes);
    return frequency ? frequency->Text() : std::string();
}

FrequencyBytes EncodeFrequency(std::string_view text) {
    // A text that gives no frequency is stored as unset rather than reported; refusing bad input
    // is not this conversion's task.
    const std::optional<Frequency> frequency = Frequency::FromCellText(text);
    return frequency ? frequency->Bytes() : FrequencyBytes{0xFF, 0xFF, 0xFF, 0xFF};
}

// The column has to be passed because the same two bytes can read as a CTCSS tone in one column
// and as a DCS code in the other.
std::string DecodeTone(std::uint8_t low, std::uint8_t high, ToneColumn column) {
    return Tone::FromBytes({low, high}, column).Text();
}

ToneBytes EncodeTone(std::string_view text) {
    return Tone::FromCellText(text).Bytes();
}

// One set frequency is enough, receive or transmit. Power and lock show as empty text when this is
// false, whatever the flags hold.
bool HasFrequency(ChannelRecordView record) {
    return IsFrequencySet(record.subspan<RecordField::RxFrequency, 4>()) ||
           IsFrequencySet(record.subspan<RecordField::TxFrequency, 4>());
}

std::string DecodePower(ChannelRecordView record) {
    return PowerText(PowerOfFlags(record[RecordField::Flags], HasFrequency(record)));
}

// An unrecognised text counts as Low. The old flags go in because power fills just two bits of the
// byte and the others have to be carried over.
std::uint8_t EncodePower(std::string_view text, std::uint8_t flags) {
    return WithPower(ParsePower(text).value_or(Power::Low), flags);
}

std::string DecodeLock(ChannelRecordView record) {
    return LockText(LockOfFlags(record[RecordField::Flags], HasFrequency(record)));
}

// An unrecognised text counts as unlocked, again leaving the other flag bits as they were.
std::uint8_t EncodeLock(std::string_view text, std::uint8_t flags) {
    return WithLock(ParseLock(text).value_or(Lock::Unlocked), flags);
}

std::string DecodeName(NameSlotView slot) {
    return ChannelName::FromSlot(slot).Text();
}

NameBytes EncodeName(std::string_view text) {
    return ChannelName(std::string(text)).Bytes();
}

struct FrequencyCase {
    FrequencyBytes bytes;
    std::string text;
};

TEST(FrequencyCodec, DecodesAndEncodesTheTextForms) {
    // Read the bytes from last to first: 51 20 03 75 gives 512.00375. A leading zero digit is
    // dropped from the text, so 09 90 00 00 is "99.00000".
    const std::vector<FrequencyCase> cases = {
        {{0x00, 0x20, 0x65, 0x14}, "146.52000"}, {{0x00, 0x20, 0x60, 0x25}, "256.02000"},
        {{0x75, 0x03, 0x20, 0x51}, "512.00375"}, {{0x00, 0x00, 0x90, 0x09}, "99.00000"},
        {{0x00, 0x00, 0x00, 0x10}, "100.00000"}, {{0x00, 0x00, 0x00, 0x60}, "600.00000"},
        {{0x25, 0x06, 0x00, 0x44}, "440.00625"}, {{0x99, 0x99, 0x99, 0x99}, "999.99999"},
    };
    for (const FrequencyCase& c : cases) {
        EXPECT_EQ(DecodeFrequency(c.bytes), c.text);
        EXPECT_EQ(EncodeFrequency(c.text), c.bytes) << c.text;
    }
}

TEST(FrequencyCodec, UnsetWhenTheTopByteIsZeroOrFF) {
    // The top byte alone decides: digits in the lower three do not make a frequency set, and 0xFF
    // in them does not make one unset.
    const std::vector<FrequencyBytes> unset = {{0xFF, 0xFF, 0xFF, 0xFF},
                                               {0x00, 0x00, 0x00, 0x00},
                                               {0x12, 0x34, 0x56, 0x00},
                                               {0x12, 0x34, 0x56, 0xFF}};
    for (const FrequencyBytes& bytes : unset) {
        EXPECT_FALSE(IsFrequencySet(bytes));
        EXPECT_EQ(DecodeFrequency(bytes), "");
    }
    EXPECT_TRUE(IsFrequencySet(FrequencyBytes{0xFF, 0xFF, 0xFF, 0x01}));
}

TEST(FrequencyCodec, NibblesAboveNineCountAsDigits) {
    // 0x1A = 1 * 10 + 10 = 20: 20 * 1000000 + 0 = 200.00000 MHz.
    EXPECT_EQ(DecodeFrequency(FrequencyBytes{0x00, 0x00, 0x00, 0x1A}), "200.00000");
}

TEST(FrequencyCodec, TextsThatReadAsZeroOrOutsideTheCodecAreUnset) {
    const FrequencyBytes unset = {0xFF, 0xFF, 0xFF, 0xFF};
    // "0.000004" is 0.4 of a 10 Hz step and rounds to zero. "1000" would be 100000000 steps, one
    // digit more than four BCD bytes hold.
    for (const char* text : {"", "0", "abc", "0.000004", "-145.5", "1000", "1e300", "inf", "nan"}) {
        EXPECT_EQ(EncodeFrequency(text), unset) << text;
    }
}

TEST(FrequencyCodec, ReadsTheLeadingNumberAndRoundsToTenHertz) {
    EXPECT_EQ(EncodeFrequency("  145.5abc"), (FrequencyBytes{0x00, 0x00, 0x55, 0x14}));
    EXPECT_EQ(EncodeFrequency("128.2"), (FrequencyBytes{0x00, 0x00, 0x82, 0x12}));
    // 145.000004 lies 0.4 of a step above 145 MHz and rounds down; 145.000006 lies 0.6 above and
    // rounds up, which puts 0x01 in the lowest byte.
    EXPECT_EQ(EncodeFrequency("145.000004"), (FrequencyBytes{0x00, 0x00, 0x50, 0x14}));
    EXPECT_EQ(EncodeFrequency("145.000006"), (FrequencyBytes{0x01, 0x00, 0x50, 0x14}));
    EXPECT_EQ(EncodeFrequency("1.45e2"), (FrequencyBytes{0x00, 0x00, 0x50, 0x14}));
}

TEST(FrequencyCodec, EveryDecimalFieldSurvivesDecodeThenEncode) {
    // The top byte starts at 1 since 0 means unset. The other bytes are derived from one counter
    // to vary them together: low = 7 gives the pairs 07, 92 and 21.
    for (int top = 1; top <= 99; ++top) {
        for (int low = 0; low <= 99; low += 7) {
            const auto bcd = [](int d) {
                return static_cast<std::uint8_t>((d / 10) * 16 + d % 10);
            };
            const FrequencyBytes bytes = {bcd(low), bcd(99 - low), bcd((low * 3) % 100), bcd(top)};
            EXPECT_EQ(EncodeFrequency(DecodeFrequency(bytes)), bytes) << DecodeFrequency(bytes);
        }
    }
}

struct ToneCase {
    std::uint8_t low;
    std::uint8_t high;
    std::string decodeColumn;
    std::string encodeColumn;
};

TEST(ToneCodec, DecodesEachColumn) {
    // From high byte 0x80 up the columns can differ. For 00 95 the decode column reads 95 * 100
    // tenths, 950.0 Hz, while the encode column takes 0x95 - 0x80 = 21 and appends the low digits,
    // D2100N. A high byte of 0x00 or 0xFF means no tone, whatever the low byte holds.
    const std::vector<ToneCase> cases = {
        {0x70, 0x06, "67.0", "67.0"},
        {0x41, 0x25, "254.1", "254.1"},
        {0x23, 0xC0, "D023I", "D023I"},
        {0x54, 0xC7, "D754I", "D754I"},
        {0x17, 0x80, "D017N", "D017N"},
        {0x12, 0x85, "D512N", "D512N"},
        {0x00, 0x95, "950.0", "D2100N"},
        {0x00, 0xBF, "1250.0", "D6300N"},
        {0x05, 0x80, "D05N", "D05N"},  // "D0" stands only before codes of high byte 0x80 / 0xC0
        {0x00, 0x00, "", ""},
        {0x12, 0xFF, "", ""},
        {0xFF, 0xFF, "", ""},
    };
    for (const ToneCase& c : cases) {
        // The cast makes a failure print the byte as a number; a std::uint8_t would be streamed as
        // a character.
        EXPECT_EQ(DecodeTone(c.low, c.high, ToneColumn::Decode), c.decodeColumn) << int(c.high);
        EXPECT_EQ(DecodeTone(c.low, c.high, ToneColumn::Encode), c.encodeColumn) << int(c.high);
    }
}

TEST(ToneCodec, Encodes) {
    struct Case {
        const char* text;
        ToneBytes bytes;
    };
    // Only a capital N at the end selects the normal form, high byte 0x80 plus the first digit.
    // Another ending, or none, gives the inverted form from 0xC0.
    const std::vector<Case> cases = {
        {"67.0", {0x70, 0x06}},
        {"254.1", {0x41, 0x25}},
        {"100.0", {0x00, 0x10}},
        {"D023N", {0x23, 0x80}},
        {"D754I", {0x54, 0xC7}},
        {"D023", {0x23, 0xC0}},
        {"D023X", {0x23, 0xC0}},
        {"D023n", {0x23, 0xC0}},
        {"OFF", {0xFF, 0xFF}},
        {"", {0xFF, 0xFF}},
        {"xyz", {0xFF, 0xFF}},
        {"0", {0xFF, 0xFF}},
        {"67.09", {0x70, 0x06}},  // tenths are truncated
        {"-67.0", {0xFF, 0xFF}},
        {"1e9", {0xFF, 0xFF}},
        // From 800.0 Hz on the high byte would read as a DCS code: no tone instead.
        {"799.9", {0x99, 0x79}},
        {"800.0", {0xFF, 0xFF}},
        {"950.0", {0xFF, 0xFF}},
        {"999.9", {0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeTone(c.text), c.bytes) << c.text;
    }
    EXPECT_EQ(DecodeTone(0xFF, 0xFF, ToneColumn::Decode), "") << "OFF does not come back as OFF";
}

TEST(ToneCodec, EveryCtcssValueSurvivesDecodeThenEncode) {
    // Truncating tenths would lose one wherever "%.1f" read back times ten fell short of a whole
    // number.
    const auto bcd = [](int d) { return static_cast<std::uint8_t>((d / 10) * 16 + d % 10); };
    for (int tenths = 100; tenths < 8000; ++tenths) {  // high byte 0x00 means no tone
        // For 670 tenths the low byte is 70 and the high byte 6, giving 70 06. The loop's upper
        // bound keeps the high byte at 0x79 or less, below the DCS range.
        const ToneBytes bytes = {bcd(tenths % 100), bcd(tenths / 100)};
        EXPECT_EQ(EncodeTone(DecodeTone(bytes.low, bytes.high, ToneColumn::Decode)), bytes)
            << tenths;
    }
}

TEST(PowerAndLockCodec, DecodeOnlyOnRowsWithAFrequency) {
    std::array<std::uint8_t, kRecordSize> record{};
    // 0xFF throughout leaves both frequencies unset, so the High and Lock bits in 0x28 have to
    // stay hidden.
    record.fill(0xFF);
    record[RecordField::Flags] = 0x28;
    EXPECT_EQ(DecodePower(record), "");
    EXPECT_EQ(DecodeLock(record), "");

    record[RecordField::TxFrequency + 3] = 0x14;  // TX alone is enough
    EXPECT_EQ(DecodePower(record), "High");
    EXPECT_EQ(DecodeLock(record), "Lock");

    struct Case {
        std::uint8_t flags;
        const char* power;
        const char* lock;
    };
    // Bit 5 wins when both power bits are set, so 0x30 shows High. 0xC7 and 0xCF differ just in
    // bit 3, which is the lock.
    for (const Case& c : std::vector<Case>{{0x00, "Low", "UnLock"},
                                           {0x10, "Middle", "UnLock"},
                                           {0x20, "High", "UnLock"},
                                           {0x30, "High", "UnLock"},
                                           {0xC7, "Low", "UnLock"},
                                           {0xCF, "Low", "Lock"}}) {
        record[RecordField::Flags] = c.flags;
        EXPECT_EQ(DecodePower(record), c.power) << int(c.flags);
        EXPECT_EQ(DecodeLock(record), c.lock) << int(c.flags);
    }
}

TEST(PowerAndLockCodec, EncodingsTouchOnlyTheirBits) {
    struct Case {
        const char* text;
        std::uint8_t bits;
    };
    const std::vector<Case> power = {{"High", 0x20}, {"Middle", 0x10}, {"Low", 0x00},
                                     {"", 0x00},     {"high", 0x00},   {"HIGH", 0x00}};
    for (const std::uint8_t flags :
         {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x30}, std::uint8_t{0xC7}}) {
        for (const Case& c : power) {
            // Masking with 0xCF clears the two power bits before the new ones go in: High on 0xFF
            // gives 0xCF | 0x20 = 0xEF. The match is case-sensitive, so "high" and "HIGH" store
            // Low.
            EXPECT_EQ(EncodePower(c.text, flags), (flags & 0xCF) | c.bits)
                << c.text << " on " << int(flags);
        }
        EXPECT_EQ(EncodeLock("Lock", flags), flags | 0x08);
        for (const char* text : {"UnLock", "", "lock"}) {
            EXPECT_EQ(EncodeLock(text, flags), flags & 0xF7) << text;
        }
    }
}

TEST(NameCodec, CharacterSet) {
    // Code k is the k-th character here; 37 ("?") and everything above 38 has none.
    const std::string charset = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-?_";
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int code = 0; code < 256; ++code) {
        NameBytes slot;
        slot.fill(0xFF);
        slot[0] = static_cast<std::uint8_t>(code);
        const bool inSet = code <= 36 || code == 38;
        // The test for membership comes before substr, which throws for a position beyond the end
        // of the string, as codes from 40 up would be.
        const std::string expected = inSet ? charset.substr(code, 1) : "";
        ASSERT_EQ(DecodeName(slot), expected) << code;
        if (inSet) {
            EXPECT_EQ(NameCharToCode(expected[0]), code);
            EXPECT_TRUE(IsNameCharacter(expected[0]));
        }
    }
    // The last character takes two bytes in UTF-8, and each is tried by itself. The question mark
    // is refused too, although it fills position 37 in the string above.
    for (const char c : std::string("az .,*?\xC3\xA9")) {
        EXPECT_EQ(NameCharToCode(c), 0xFF) << c;
        EXPECT_FALSE(IsNameCharacter(c)) << c;
    }
}

TEST(NameCodec, EncodesAndDecodes) {
    struct Case {
        const char* text;
        NameBytes bytes;
        const char* decoded;
    };
    // Characters without a code leave 0xFF in their own position and the rest are still stored,
    // but decoding stops at the first 0xFF. "AB CD" therefore keeps the codes of C and D in the
    // slot and shows just "AB".
    const std::vector<Case> cases = {
        {"AB CD", {10, 11, 0xFF, 12, 13, 0xFF, 0xFF, 0xFF}, "AB"},
        {"a-b", {0xFF, 36, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
        {"ABCDEFGH", {10, 11, 12, 13, 14, 15, 16, 17}, "ABCDEFGH"},
        {"ABCDEFGHIJ", {10, 11, 12, 13, 14, 15, 16, 17}, "ABCDEFGH"},
        {"R_1-9", {27, 38, 1, 36, 9, 0xFF, 0xFF, 0xFF}, "R_1-9"},
        {"", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeName(c.text), c.bytes) << c.text;
        EXPECT_EQ(DecodeName(c.bytes), c.decoded) << c.text;
    }
    // Codes 37 and 39 end the name just as 0xFF does, so the codes after them do not show.
    EXPECT_EQ(DecodeName(NameBytes{10, 11, 37, 12, 13, 0xFF, 0xFF, 0xFF}), "AB");
    EXPECT_EQ(DecodeName(NameBytes{10, 11, 39, 12, 13, 0xFF, 0xFF, 0xFF}), "AB");
}

// A record no typed text could give: RX 1404.26365 (high nibble 0xE), a decode tone 1105.5, an
// encode code with a low nibble above 9, both power bits, a name slot that ends at code 37.
constexpr std::array<std::uint8_t, 13> kOddRecord = {0x65, 0x63, 0x42, 0xE0, 0xFF, 0xFF, 0xFF,
                                                     0xFF, 0x55, 0xB0, 0x2A, 0x80, 0x38};
constexpr NameBytes kOddName = {10, 37, 11, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Compares the 13 bytes that hold shown fields, and the name slot. Bytes 13 to 15 of the record
// are not checked.
bool RecordIs(const MemoryImage& image, int record, const std::array<std::uint8_t, 13>& bytes,
              const NameBytes& name) {
    return std::equal(bytes.begin(), bytes.end(), image.Record(record).begin()) &&
           std::equal(name.begin(), name.end(), image.NameSlot(record).begin());
}

TEST(ChannelCodec, OddValuesShowExactlyAndKeepTheirBytesUntilTheirCellChanges) {
    MemoryImage image = MemoryImage::NewImage();
    std::copy(kOddRecord.begin(), kOddRecord.end(), image.Record(7).begin());
    std::copy(kOddName.begin(), kOddName.end(), image.NameSlot(7).begin());
    const ChannelRowTexts shown = DecodeChannelRow(image, 7);
    // The nibbles above nine count as digits: 0xE0 is 140, so RX reads 140 42 63 65; 0xB0 is 110,
    // so the tone is 11055 tenths; 0x2A is 30, hence D030N.
    EXPECT_EQ(shown, (ChannelRowTexts{{"1404.26365", "", "1105.5", "D030N", "High", "Lock", "A"}}));

    // RX and the decode tone cannot be stored again and keep their bytes; the rest is stored from
    // what it shows, as every commit stores it.
    EncodeChannelRow(image, 7, shown);
    const NameBytes nameA = {10, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // The encode code 0x2A comes back as 0x30, flags 0x38 as 0x28 (High and Lock), and the name
    // loses what followed code 37. The shown texts stay the same.
    EXPECT_TRUE(RecordIs(
        image, 7, {0x65, 0x63, 0x42, 0xE0, 0xFF, 0xFF, 0xFF, 0xFF, 0x55, 0xB0, 0x30, 0x80, 0x28},
        nameA));
    EXPECT_EQ(DecodeChannelRow(image, 7), shown);

    // Once the two cells hold other texts their old bytes no longer match what is shown, so this
    // commit does replace them.
    ChannelRowTexts retuned = shown;
    retuned[ColumnRx] = "146.52000";
    retuned[ColumnDecodeTone] = "OFF";
    EncodeChannelRow(image, 7, retuned);
    EXPECT_TRUE(RecordIs(
        image, 7, {0x00, 0x20, 0x65, 0x14, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x30, 0x80, 0x28},
        nameA));
}

TEST(ToneValue, TheListNamesATypedToneAndEmptyIsNotOff) {
    const ToneNameTable tones;
    struct Case {
        const char* typed;
        const char* shown;  // nullptr: refused
    };
    // A typed tone has to be in the table as well as well formed: "68.0" is a plausible tone and
    // is still refused. Letter case, leading zeros and a missing decimal do not matter.
    const std::vector<Case> cases = {
        {"", ""},           {"OFF", "OFF"},     {"off", "OFF"},     {"100", "100.0"},
        {"067", "67.0"},    {"d023n", "D023N"}, {"D754I", "D754I"}, {"1105.5", nullptr},
        {"D030N", nullptr}, {"68.0", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Tone> tone = Tone::Parse(c.typed, tones);
        if (c.shown == nullptr) {
            EXPECT_FALSE(tone.has_value()) << c.typed;
        } else {
            ASSERT_TRUE(tone.has_value()) << c.typed;
            EXPECT_EQ(tone->Text(), c.shown) << c.typed;
        }
    }
    // The loop has already asserted that both texts parse, so the optionals can be dereferenced.
    // The two tones differ as values although they store the same bytes, so the difference is lost
    // once a row is read back from the image.
    const Tone empty = *Tone::Parse("", tones);
    const Tone off = *Tone::Parse("OFF", tones);
    EXPECT_NE(empty, off);
    EXPECT_EQ(empty.Bytes(), (ToneBytes{0xFF, 0xFF}));
    EXPECT_EQ(off.Bytes(), (ToneBytes{0xFF, 0xFF}));
}

}  // namespace
