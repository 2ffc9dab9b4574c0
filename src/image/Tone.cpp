/*
 * Converts a tone cell between its text, its two record bytes and the Tone value in the middle.
 * Typed text goes through Parse, which looks it up in the tone list and hands the entry found to
 * FromCellText. Bytes are read by FromBytes and written by Bytes, where the high byte decides
 * between no tone, CTCSS and DCS.
 */
#include "image/Tone.h"

#include <cmath>

#include "image/ChannelVocabulary.h"
#include "image/NumberReading.h"
#include "image/ToneNameTable.h"

namespace {

constexpr long kCtcssLimit = 8000;  // 800.0 Hz in tenths
constexpr std::uint8_t kNormalBase = 0x80;
constexpr std::uint8_t kInvertedBase = 0xC0;

// Nibbles above 9 are not rejected but carry into the tens: 0x1A gives 20.
long PairValue(std::uint8_t byte) {
    return (byte >> 4) * 10 + (byte & 0x0F);
}

std::uint8_t Bcd(long d) {
    return static_cast<std::uint8_t>((d / 10) * 16 + d % 10);
}

}  // namespace

std::string Tone::Text() const {
    switch (kind_) {
        case Kind::Empty:
            return {};
        case Kind::Off:
            return kNoTone;
        case Kind::Ctcss:
            return std::to_string(first_ / 10) + "." + std::to_string(first_ % 10);
        case Kind::Dcs:
            break;
    }
    return std::string(first_ == 0 ? "D0" : "D") +
           std::to_string(static_cast<long>(first_) * 100 + rest_) + (inverted_ ? "I" : "N");
}

std::optional<Tone> Tone::Parse(std::string_view text, const ToneNameTable& tones) {
    if (text.empty()) {
        return Empty();
    }
    const int index = tones.Find(text);
    if (index < 0) {
        return std::nullopt;
    }
    // Reads the list's own spelling, not the typed one, because FromCellText looks for a capital
    // "D" and "N" only.
    return FromCellText(tones[index]);
}

Tone Tone::FromCellText(std::string_view text) {
    if (text.empty()) {
        return Empty();
    }
    if (text.find('D') == std::string_view::npos) {
        const double tenths = std::trunc(ReadNumber(text) * 10.0);
        // Written as a negated range so that NaN also ends up as OFF.
        if (!(tenths >= 1.0 && tenths < kCtcssLimit)) {
            return Off();
        }
        return Ctcss(static_cast<long>(tenths));
    }
    const std::string_view rest = text.substr(1);
    const long code = ReadWholeNumber(rest);
    return Dcs(code / 100, code % 100, rest.find('N') == std::string_view::npos);
}

Tone Tone::FromBytes(ToneBytes bytes, ToneColumn column) {
    const std::uint8_t high = bytes.high;
    if (high == 0x00 || high == 0xFF) {
        return Empty();
    }
    // In the decode column 0x90 to 0xBF fall through to CTCSS: high 0x90 with low 0x00 gives 9000
    // tenths, while the encode column reads a DCS code.
    const std::uint8_t normalEnd = column == ToneColumn::Decode ? 0x90 : kInvertedBase;
    if (high >= kInvertedBase || (high >= kNormalBase && high < normalEnd)) {
        const bool inverted = high >= kInvertedBase;
        return Dcs(high - (inverted ? kInvertedBase : kNormalBase), PairValue(bytes.low), inverted);
    }
    return Ctcss(PairValue(high) * 100 + PairValue(bytes.low));
}

ToneBytes Tone::Bytes() const {
    switch (kind_) {
        case Kind::Empty:
        case Kind::Off:
            return {0xFF, 0xFF};
        case Kind::Ctcss:
            if (first_ < 1 || first_ >= kCtcssLimit) {
                return {0xFF, 0xFF};
            }
            // Low pair first: 670 tenths (67.0 Hz) become low 0x70, high 0x06.
            return {Bcd(first_ % 100), Bcd(first_ / 100)};
        case Kind::Dcs:
            break;
    }
    // Modular byte arithmetic, as the radio's bytes are; codes of the list stay below 800.
    const long code = static_cast<long>(first_) * 100 + rest_;
    // D754I gives 7 + 0xC0 = 0xC7, with 0x54 as the low byte.
    const long high = code / 100 + (inverted_ ? kInvertedBase : kNormalBase);
    return {Bcd(code % 100), static_cast<std::uint8_t>(high)};
}
