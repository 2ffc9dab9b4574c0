#include "image/FrequencyValidation.h"

#include <array>
#include <charconv>

#include "image/NumberReading.h"

namespace {

constexpr long kLowestUnits = 10000000;   // 100 MHz in units of 10 Hz
constexpr long kHighestUnits = 60000000;  // 600 MHz

// The units of 10 Hz that a "%.5f" text shows, or -1 when it is negative, not finite or beyond the
// band by many digits. Taking them from the text keeps the check and the stored text in step.
long UnitsOfFormattedText(std::string_view text) {
    long units = 0;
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

FrequencyValidation ValidateFrequencyText(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    // A double's "%.5f" text needs up to 309 integer digits; to_chars uses the C locale's point.
    std::array<char, 400> buffer{};
    const double value = ReadNumber(WithDecimalPoint(text));
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 5);
    const std::string formatted(buffer.data(), result.ptr);
    const long units = UnitsOfFormattedText(formatted);
    if (units < kLowestUnits || units > kHighestUnits) {
        return {"", kFrequencyFormatMessage};
    }
    if (units % 625 != 0 && units % 500 != 0) {
        return {"", kFrequencyStepMessage};
    }
    return {formatted, nullptr};
}
