/*
 * Checks that no image loses a byte on its way through the plan text, whether or not its contents
 * make sense as a plan. Three sources supply images: random bytes, plausible plans with a few
 * stray bytes, and images filled with a single value. All of them pass through ExpectLossless,
 * which formats, parses, compares and formats again.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "files/plantext/PlanTextReader.h"
#include "files/plantext/PlanTextWriter.h"
#include "image/ChannelRow.h"
#include "image/ToneNameTable.h"

namespace {

// Image -> text -> image gives the same bytes, and that text -> image -> text the same text.
void ExpectLossless(const MemoryImage& image, const std::string& what) {
    const std::string text = FormatPlanText(image);
    const Result<M35Contents> read = ParsePlanText(text, "plan.toml");
    // Leaves only this helper on failure; the calling loop goes on with the next image.
    ASSERT_TRUE(read.ok()) << what << ": " << read.error();
    for (std::size_t a = 0; a < kImageSize; ++a) {
        ASSERT_EQ(read.value().image[a], image[a]) << what << ", address " << a;
    }
    // The count must follow from the image's model byte, with kRecordCount passed for models that
    // do not decide it.
    EXPECT_EQ(read.value().channelCount, DeriveChannelCount(image, kRecordCount)) << what;
    EXPECT_EQ(FormatPlanText(read.value().image), text) << what;
}

TEST(PlanTextRoundTrip, RandomImagesComeBackByteForByte) {
    // A fixed seed repeats the same images on every run with the same library, so a reported
    // number can be reproduced.
    std::mt19937 random(20270101);
    // Draws int because the standard distribution does not support character-sized types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int n = 0; n < 300; ++n) {
        MemoryImage image;
        for (std::size_t a = 0; a < kImageSize; ++a) {
            image[a] = static_cast<std::uint8_t>(byte(random));
        }
        // Model bytes that give 200 rows, 160 rows and that keep the count.
        static constexpr std::uint8_t kModels[] = {0, 1, 4, 5, 7, 9, 0xFF};
        // Even rounds step through the listed model bytes, so n = 8 takes index 4, which is 7; odd
        // rounds keep the random byte.
        if (n % 2 == 0) {
            image[Settings::ModelType] =
                kModels[static_cast<std::size_t>(n / 2) % std::size(kModels)];
        }
        ExpectLossless(image, "random image " + std::to_string(n));
    }
}

// Images the program itself would make: channels in the table's forms, with a few bytes changed
// anywhere, so the other bytes stay few and the rows' texts are the usual ones.
TEST(PlanTextRoundTrip, PlansWithAFewStrayBytesComeBackByteForByte) {
    std::mt19937 random(7);
    const ToneNameTable tones;
    const char* const powers[] = {"High", "Middle", "Low"};
    const char* const locks[] = {"Lock", "UnLock"};
    for (int n = 0; n < 200; ++n) {
        MemoryImage image = MemoryImage::NewImage();
        image[Settings::ModelType] = static_cast<std::uint8_t>(random() % 6);
        for (int r = 0; r < kRecordCount; ++r) {
            // Leaves about a third of the rows as NewImage made them.
            if (random() % 3 == 0) {
                continue;
            }
            ChannelRowTexts row;
            row[ColumnRx] = std::to_string(100 + random() % 500) + "." +
                            std::to_string(10000 + random() % 90000);
            // Reads the RX cell, so that must be filled first; about one row in four has no TX.
            row[ColumnTx] = random() % 4 == 0 ? "" : row[ColumnRx];
            row[ColumnDecodeTone] = tones[static_cast<int>(random() % 265)];
            row[ColumnEncodeTone] = tones[static_cast<int>(random() % 265)];
            row[ColumnPower] = powers[random() % 3];
            row[ColumnLock] = locks[random() % 2];
            // Gives 0 to 8 copies of one letter, which covers both an empty name and a full slot.
            row[ColumnName] = std::string(random() % 9, static_cast<char>('A' + random() % 26));
            EncodeChannelRow(image, r, row);
        }
        for (int stray = 0; stray < 8; ++stray) {
            // The address may be anywhere, including the model byte, and may repeat, so at most
            // eight bytes change.
            image[random() % kImageSize] = static_cast<std::uint8_t>(random());
        }
        ExpectLossless(image, "plan " + std::to_string(n));
    }
}

TEST(PlanTextRoundTrip, ImagesOfOneByteValueComeBackByteForByte) {
    // The counter is an int because a byte would wrap from 255 to 0 and never end the loop.
    for (int value = 0; value < 256; ++value) {
        MemoryImage image;
        std::fill(image.data(), image.data() + kImageSize, static_cast<std::uint8_t>(value));
        ExpectLossless(image, "every byte " + std::to_string(value));
    }
}

}  // namespace
