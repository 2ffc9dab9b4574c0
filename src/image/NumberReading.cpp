#include "image/NumberReading.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    return i;
}

// Steps over an optional sign at `i`; true when it is a minus.
bool SkipSign(std::string_view text, std::size_t& i) {
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        return text[i++] == '-';
    }
    return false;
}

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    return i;
}

// Position of the leading significant digit of a well-formed number, as a power of ten plus one:
// positive for values of 1 and above, zero or negative below. Only its sign is used.
long long DecimalMagnitude(std::string_view number) {
    const std::size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, exponentAt);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return 0;
    }
    // long long: Windows' long has 32 bits.
    long long magnitude = first < point ? static_cast<long long>(point - first)
                                        : -static_cast<long long>(first - point - 1);
    if (exponentAt != std::string_view::npos) {
        const long long exponent = ReadWholeNumber(number.substr(exponentAt + 1));
        magnitude = exponent > 0
                        ? std::min(magnitude, 1LL << 40) + std::min(exponent, 1LL << 40)
                        : std::max(magnitude, -(1LL << 40)) + std::max(exponent, -(1LL << 40));
    }
    return magnitude;
}

}  // namespace

double ReadNumber(std::string_view text) {
    std::size_t i = SkipBlanks(text);
    const bool negative = SkipSign(text, i);
    const std::size_t start = i;
    i = SkipDigits(text, i);
    std::size_t digits = i - start;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = i + 1;
        i = SkipDigits(text, fraction);
        digits += i - fraction;
    }
    if (digits == 0) {
        return 0.0;
    }
    // An exponent counts only when at least one digit follows its letter and sign.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        SkipSign(text, e);
        const std::size_t end = SkipDigits(text, e);
        if (end > e) {
            i = end;
        }
    }
    // from_chars reads the C locale's form whatever the process locale says.
    const std::string_view number = text.substr(start, i - start);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        value = DecimalMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

long ReadWholeNumber(std::string_view text) {
    std::size_t i = SkipBlanks(text);
    const bool negative = SkipSign(text, i);
    constexpr long kMax = std::numeric_limits<long>::max();
    constexpr long kMin = std::numeric_limits<long>::min();
    long value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (negative) {
            value = value < (kMin + digit) / 10 ? kMin : value * 10 - digit;
        } else {
            value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
        }
    }
    return value;
}
