/*
 * Compares two texts from left to right, taking digit runs that meet as numbers and other
 * characters as unsigned bytes. NaturalLess keeps an index into each text, since runs of equal
 * value may differ in length, as 7 and 007 do. CompareNumbers works on the digits as text, so a
 * long run cannot overflow.
 */
#include "ports/NaturalOrder.h"

#include <cstddef>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t DigitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsDigit(text[end])) {
        ++end;
    }
    return end;
}

// Compares two runs of digits by value: leading zeros dropped, then the longer run is larger.
int CompareNumbers(std::string_view a, std::string_view b) {
    const auto significant = [](std::string_view digits) {
        const std::size_t first = digits.find_first_not_of('0');
        // A run of zeros becomes empty, so "0" and "00" compare equal.
        return first == std::string_view::npos ? std::string_view() : digits.substr(first);
    };
    a = significant(a);
    b = significant(b);
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    // For digit runs of equal length, text order is numeric order.
    return a.compare(b);
}

}  // namespace

bool NaturalLess(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::size_t endA = DigitsFrom(a, i);
            const std::size_t endB = DigitsFrom(b, j);
            if (const int order = CompareNumbers(a.substr(i, endA - i), b.substr(j, endB - j));
                order != 0) {
                return order < 0;
            }
            i = endA;
            j = endB;
            continue;
        }
        if (a[i] != b[j]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        }
        ++i;
        ++j;
    }
    // Equal so far: the shorter sorts first; equal-valued numbers fall back to plain order.
    if (a.size() - i != b.size() - j) {
        return a.size() - i < b.size() - j;
    }
    // Reached with "a1" and "a01": plain order puts "a01" first, so only identical texts tie.
    return a < b;
}
