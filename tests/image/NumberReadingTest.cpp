/*
 * Checks two readers that take a number from the start of a text and ignore whatever follows it.
 * ReadNumber is run over a table of texts, then over magnitudes a double cannot hold, then under a
 * locale with a decimal comma. ReadWholeNumber is checked on digits and on overflow. Text without
 * a leading number must give 0.
 */
#include "image/NumberReading.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <vector>

namespace {

struct Case {
    const char* text;
    double value;
};

// An exponent counts only when digits follow it, so "2e+" reads as 2, while "1.5E-1x" reads as
// 0.15.
const std::vector<Case> kNumbers = {
    {"145.5", 145.5}, {"  145.5abc", 145.5}, {"\t-145", -145.0}, {"+12", 12.0}, {".5", 0.5},
    {"5.", 5.0},      {"1.45e2", 145.0},     {"1.5E-1x", 0.15},  {"2e", 2.0},   {"2e+", 2.0},
    {"3e-x", 3.0},    {"1,5", 1.0},          {"", 0.0},          {"abc", 0.0},  {".", 0.0},
    {"-", 0.0},       {"- 5", 0.0},          {"inf", 0.0},       {"nan", 0.0},  {"0x10", 0.0},
    {"1e-400", 0.0},  {"00012.50", 12.5},
};

TEST(NumberReading, ReadsTheLongestLeadingNumber) {
    for (const Case& c : kNumbers) {
        EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
    }
    EXPECT_EQ(ReadNumber("1e400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber("-1e400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
    // This is 1e-401, smaller than any double above zero, so it must come out as 0.
    EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumberReading, IgnoresTheLocalesDecimalPoint) {
    const char* german = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            german = name;
            break;
        }
    }
    if (german == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    }
    EXPECT_DOUBLE_EQ(ReadNumber("145.5"), 145.5);
    EXPECT_DOUBLE_EQ(ReadNumber("145,5"), 145.0);
    // The locale belongs to the whole process, so it is put back for later tests. A failed EXPECT
    // above still reaches this line.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(NumberReading, WholeNumbersTakeDigitsOnlyAndSaturate) {
    struct WholeCase {
        const char* text;
        long value;
    };
    const std::vector<WholeCase> cases = {
        {"023N", 23}, {"  754I", 754}, {"-12", -12}, {"+7", 7},
        {"1.9", 1},   {"N", 0},        {"", 0},      {"1e3", 1},
    };
    for (const WholeCase& c : cases) {
        EXPECT_EQ(ReadWholeNumber(c.text), c.value) << c.text;
    }
    EXPECT_EQ(ReadWholeNumber(std::string(40, '9')), std::numeric_limits<long>::max());
    EXPECT_EQ(ReadWholeNumber("-" + std::string(40, '9')), std::numeric_limits<long>::min());
}

}  // namespace
