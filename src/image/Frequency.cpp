#include "image/Frequency.h"

#include <charconv>
#include <cmath>

#include "image/NumberReading.h"

namespace {

constexpr long kLowestTypedUnits = 100 * Frequency::kUnitsPerMHz;
constexpr long kHighestTypedUnits = 600 * Frequency::kUnitsPerMHz;
constexpr long kFieldLimit = 100000000;  // 8 decimal digits

// Nibbles count as digits without a range check.
long PairValue(std::uint8_t byte) {
    return (byte >> 4) * 10 + (byte & 0x0F);
}

std::uint8_t Bcd(long d) {
    return static_cast<std::uint8_t>((d / 10) * 16 + d % 10);
}

// The units of 10 Hz that a "%.5f" text shows, or -1 when it is negative, not finite or beyond
// the band by many digits. Taking them from the text keeps the check and the shown text in step.
// Up to 15 digits: more than a long holds where it has 32 bits.
long long UnitsOfFormattedText(std::string_view text) {
    long long units = 0;
    int digits = 0;
    for (const char c : text) {
        if (c == '.') {
            continue;
        }
        if (c < '0' || c > '9' || ++digits > 15) {
            return -1;
        }
        units = units * 10 + (c - '0');
    }
    return units;
}

// `text` with a decimal comma, as many locales type it, turned into the point: a comma right after
// the leading digits (blanks and a sign before them) is the number's decimal point, so "146,52"
// reads 146.52. Any other comma stays a trailing character.
std::string WithDecimalPoint(std::string_view text) {
    std::string result(text);
    std::size_t i = result.find_first_not_of(" \t\n\v\f\r");
    if (i == std::string::npos) {
        return result;
    }
    if (result[i] == '+' || result[i] == '-') {
        ++i;
    }
    const std::size_t digits = i;
    while (i < result.size() && result[i] >= '0' && result[i] <= '9') {
        ++i;
    }
    if (i > digits && i < result.size() && result[i] == ',') {
        result[i] = '.';
    }
    return result;
}

}  // namespace

std::string Frequency::Text() const {
    std::string fraction = std::to_string(units_ % kUnitsPerMHz);
    fraction.insert(0, 5 - fraction.size(), '0');
    return std::to_string(units_ / kUnitsPerMHz) + "." + fraction;
}

bool Frequency::InTypedRange() const {
    return units_ >= kLowestTypedUnits && units_ <= kHighestTypedUnits;
}

bool Frequency::OnRaster() const {
    return units_ % 625 == 0 || units_ % 500 == 0;
}

Result<std::optional<Frequency>> Frequency::Parse(std::string_view text) {
    if (text.empty()) {
        return std::optional<Frequency>();
    }
    // A double's "%.5f" text needs up to 309 integer digits; to_chars uses the C locale's point.
    std::array<char, 400> buffer{};
    const double value = ReadNumber(WithDecimalPoint(text));
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, 5);
    const long long units = UnitsOfFormattedText(std::string_view(buffer.data(), written.ptr));
    if (units < 0 || units > kHighestTypedUnits) {
        return Failure{kFrequencyFormatMessage};
    }
    const Frequency frequency(static_cast<long>(units));
    if (!frequency.InTypedRange()) {
        return Failure{kFrequencyFormatMessage};
    }
    if (!frequency.OnRaster()) {
        return Failure{kFrequencyStepMessage};
    }
    return std::optional<Frequency>(frequency);
}

std::optional<Frequency> Frequency::FromCellText(std::string_view text) {
    const double units = std::round(ReadNumber(text) * static_cast<double>(kUnitsPerMHz));
    if (!(units >= 1.0 && units < static_cast<double>(kFieldLimit))) {
        return std::nullopt;
    }
    return Frequency(static_cast<long>(units));
}

std::optional<Frequency> Frequency::FromBytes(FrequencyView bytes) {
    if (!IsFrequencySet(bytes)) {
        return std::nullopt;
    }
    long units = 0;
    for (int i = 3; i >= 0; --i) {
        units = units * 100 + PairValue(bytes[static_cast<std::size_t>(i)]);
    }
    return Frequency(units);
}

FrequencyBytes Frequency::Bytes() const {
    if (units_ < 1 || units_ >= kFieldLimit) {
        return {0xFF, 0xFF, 0xFF, 0xFF};
    }
    const long n = units_;
    return {Bcd(n % 100), Bcd((n / 100) % 100), Bcd((n / 10000) % 100), Bcd(n / 1000000)};
}

bool IsFrequencySet(FrequencyView bytes) {
    return bytes[3] != 0x00 && bytes[3] != 0xFF;
}
