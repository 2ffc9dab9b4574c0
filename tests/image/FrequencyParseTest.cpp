/*
 * Checks what a typed frequency becomes: a value, an accepted empty cell, or a refusal with one of
 * two messages. The cases cover the band limits, the two step rasters, the decimal comma and text
 * around the number.
 */
#include "image/Frequency.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a cell receives from a typed text: its "%.5f" text, empty when refused or empty.
std::string Stored(const Result<std::optional<Frequency>>& parsed) {
    // The success test has to come first: value() is read only from an accepted result, and the
    // optional inside may still be empty.
    return parsed && parsed.value() ? parsed.value()->Text() : std::string();
}

struct Case {
    const char* typed;
    const char* stored;
};

TEST(FrequencyParse, AcceptsBandEdgesAndBothRasters) {
    // Both band edges belong to the band. 145.00625 lies on the 6.25 kHz raster and 145.005 on the
    // 5 kHz one; one match is enough. 145.000001 is rounded to 10 Hz before the raster is checked,
    // so it passes as 145.00000.
    const std::vector<Case> accepted = {
        {"100", "100.00000"},        {"600", "600.00000"},       {"145.5", "145.50000"},
        {"145.5abc", "145.50000"},   {"   145.5", "145.50000"},  {"145.00625", "145.00625"},
        {"145.005", "145.00500"},    {"128.2", "128.20000"},     {"146.52000", "146.52000"},
        {"1.455e2", "145.50000"},    {"+433.0125", "433.01250"}, {"599.99375", "599.99375"},
        {"145.000001", "145.00000"},
    };
    for (const Case& c : accepted) {
        const Result<std::optional<Frequency>> result = Frequency::Parse(c.typed);
        EXPECT_EQ(Stored(result), c.stored) << c.typed;
        EXPECT_TRUE(result.ok()) << c.typed;
    }
}

TEST(FrequencyParse, ReadsADecimalCommaAsThePoint) {
    // Only the first separator counts. In "146,52,5" the second comma ends the number, and in
    // "146.5,2" the comma comes after a point and ends it too.
    const std::vector<Case> cases = {
        {"146,52", "146.52000"},    {" 146,52", "146.52000"},  {"+433,0125", "433.01250"},
        {"146,52abc", "146.52000"}, {"146,52,5", "146.52000"}, {"146,", "146.00000"},
        {"146.5,2", "146.50000"},   {"146,5.2", "146.50000"},
    };
    for (const Case& c : cases) {
        const Result<std::optional<Frequency>> result = Frequency::Parse(c.typed);
        EXPECT_EQ(Stored(result), c.stored) << c.typed;
        EXPECT_TRUE(result.ok()) << c.typed;
    }
    // A comma with no digits before it is no decimal comma.
    EXPECT_EQ(Frequency::Parse(",5").error(), "Error Data Format\xEF\xBC\x8CPlease input again");
}

TEST(FrequencyParse, RefusesOutsideTheBandWithTheFormatMessage) {
    // The band is checked before the raster: 600.00001 breaks both rules and gets the format
    // message. A single space is refused, unlike an empty text.
    for (const char* typed : {"99.99999", "600.00625", "-145", "abc", "0", "1e300", "1e400",
                              "-1e400", " ", "600.00001", "1234567890", "9999999999.99999"}) {
        const Result<std::optional<Frequency>> result = Frequency::Parse(typed);
        EXPECT_FALSE(result.ok()) << typed;
        EXPECT_EQ(result.error(), "Error Data Format\xEF\xBC\x8CPlease input again") << typed;
    }
}

TEST(FrequencyParse, RefusesOffTheRasterWithTheStepMessage) {
    // 145.0025 is 2.5 kHz above 145 MHz, a multiple of neither 5 nor 6.25 kHz.
    for (const char* typed : {"145.0025", "145.00001", "145.001", "599.99999"}) {
        const Result<std::optional<Frequency>> result = Frequency::Parse(typed);
        EXPECT_FALSE(result.ok()) << typed;
        EXPECT_EQ(result.error(),
                  "Error data Value\xEF\xBC\x8CPlease input according the step value(6.25K/5k)")
            << typed;
    }
}

TEST(FrequencyParse, EmptyStaysEmptyWithoutAMessage) {
    const Result<std::optional<Frequency>> result = Frequency::Parse("");
    ASSERT_TRUE(result.ok());
    EXPECT_FALSE(result.value().has_value());
}

}  // namespace
