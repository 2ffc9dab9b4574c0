/*
 * Holds the writer and the reader to the stored fixture files and to the dialogs' lists of
 * entries. Each fixture pairs a file with the function that builds its image, and the pair is
 * checked in both directions: image to text and text to image. The remaining tests spell out the
 * expected text by hand, so a change made to the writer and the fixtures together would still be
 * noticed there. Options and models are addressed by list position, which ties the order of the
 * tables here to the stored values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlanFixtures.h"
#include "files/plantext/PlanTextReader.h"
#include "files/plantext/PlanTextWriter.h"
#include "image/ChannelRow.h"
#include "image/ModelSettings.h"
#include "image/OptionalFeatures.h"

namespace {

struct Fixture {
    const char* file;
    // Holds the builder itself and not a finished image, so the codecs run inside the tests and
    // not while globals are initialised.
    std::function<MemoryImage()> image;
    // The channel count the reader must report. It is 160 only for the image whose ModelType is 4,
    // although that image also carries channels in later rows.
    int rows;
};

const Fixture kFixtures[] = {
    {"small.toml", SmallPlanImage, 200},
    {"full-200.toml", FullPlanImage, 200},
    {"rows-160.toml", Plan160Image, 160},
};

TEST(PlanTextFixtures, TheWriterGivesEachFileByteForByte) {
    for (const Fixture& fixture : kFixtures) {
        // Compares the entire text, so even a change in spacing or key order fails and requires
        // new fixture files.
        EXPECT_EQ(FormatPlanText(fixture.image()), ReadFixture(fixture.file)) << fixture.file;
    }
}

TEST(PlanTextFixtures, EachFileGivesBackItsImage) {
    for (const Fixture& fixture : kFixtures) {
        const Result<M35Contents> read = ParsePlanText(ReadFixture(fixture.file), fixture.file);
        ASSERT_TRUE(read.ok()) << read.error();
        // Uses == inside EXPECT_TRUE, so a failure names the file but not the differing address.
        EXPECT_TRUE(read.value().image == fixture.image()) << fixture.file;
        EXPECT_EQ(read.value().channelCount, fixture.rows) << fixture.file;
    }
}

// The head of a plan text, as the format describes it.
TEST(PlanTextFixtures, TheSmallPlanStartsWithModelBandAndTheOptionsInTheDialogsOrder) {
    // Entries follow from the positions SmallPlanImage stores: Time out timer 2 is the third
    // entry, 3m, and Step 2 is 6.25k. The model and band positions {1, 1} give RK-350B and UHF.
    // The double space in "Pri-scanning  time" is part of the key.
    const std::string expected =
        "# rk350 plan text, version 1\n"
        "model = \"RK-350B\"\n"
        "band = \"UHF: 400-480MHz\"\n"
        "\n"
        "[options]\n"
        "\"Time out timer(TOT)\" = \"3m\"\n"
        "\"Squelch Level\" = \"5\"\n"
        "\"Beep\" = \"On\"\n"
        "\"Call Tone\" = \"1\"\n"
        "\"Battery Save\" = \"0.4\"\n"
        "\"Channel Display\" = \"Off\"\n"
        "\"Priority Scan\" = \"Off\"\n"
        "\"Busy\" = \"Off\"\n"
        "\"Pri-scanning  time\" = \"3s\"\n"
        "\"Scan Mode\" = \"CO\"\n"
        "\"Keypad lock\" = \"Manual\"\n"
        "\"LED\" = \"Auto\"\n"
        "\"Mode\" = \"Frequency\"\n"
        "\"Encoder\" = \"On\"\n"
        "\"Voice Sensitivity\" = \"OFF\"\n"
        "\"Step\" = \"6.25k\"\n"
        "\n"
        "[channels]\n"
        "Pr = { rx = \"446.00625\", tx = \"446.00625\", decode = \"\", encode = \"\", power = "
        "\"Low\", lock = \"UnLock\", name = \"PMR1\" }\n";
    // Only the head is compared, up to and including row Pr.
    EXPECT_EQ(FormatPlanText(SmallPlanImage()).substr(0, expected.size()), expected);
}

// Every entry of every list, as the two dialogs show them, is written and read back as that entry.
TEST(PlanTextFixtures, EveryEntryOfEveryListIsWrittenAndReadAsTheDialogsShowIt) {
    struct List {
        const char* label;
        std::vector<const char*> entries;
    };
    // The order matters twice: a list's position is the index into OptionSelection, and an entry's
    // position is the value stored. Moving a line here would test a label against another option.
    const List lists[] = {
        {"Time out timer(TOT)", {"Off", "1m", "3m", "10m"}},
        {"Squelch Level", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"Beep", {"Off", "On"}},
        {"Call Tone", {"Off", "1", "2", "3", "4", "5", "6", "7", "8", "1750"}},
        {"Battery Save", {"Off", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {"Channel Display", {"Off", "On"}},
        {"Priority Scan", {"Off", "On"}},
        {"Busy", {"Off", "On"}},
        {"Pri-scanning  time", {"3s", "5s", "8s", "10s"}},
        {"Scan Mode", {"SE", "CO", "TO"}},
        {"Keypad lock", {"Manual", "Auto"}},
        {"LED", {"Off", "Auto", "On"}},
        {"Mode", {"Channel", "Frequency", "Memory"}},
        {"Encoder", {"Off", "On"}},
        {"Voice Sensitivity",
         {"OFF", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15",
          "16"}},
        {"Step", {"5k", "10k", "6.25k", "12.5k", "25k"}},
    };
    for (std::size_t o = 0; o < std::size(lists); ++o) {
        for (std::size_t e = 0; e < lists[o].entries.size(); ++e) {
            // Each entry starts from a new image, so no choice is left over from the previous
            // round.
            MemoryImage image = MemoryImage::NewImage();
            OptionSelection selection = LoadOptionalFeatures(image);
            selection[o] = static_cast<int>(e);
            StoreOptionalFeatures(image, selection);
            const std::string text = FormatPlanText(image);
            // The line breaks at both ends make the search match a whole line and not part of a
            // longer one.
            const std::string line =
                std::string("\n\"") + lists[o].label + "\" = \"" + lists[o].entries[e] + "\"\n";
            EXPECT_NE(text.find(line), std::string::npos) << line;
            const Result<M35Contents> read = ParsePlanText(text, "plan.toml");
            ASSERT_TRUE(read.ok()) << read.error();
            // Compares all options, so a write that also disturbed a neighbouring option would
            // fail.
            EXPECT_EQ(LoadOptionalFeatures(read.value().image), selection) << line;
        }
    }
    const char* const models[] = {"RK-350A", "RK-350B"};
    const char* const bands[] = {"VHF: 136-174MHz", "UHF: 400-480MHz", "136 - 174MHz",
                                 "200 - 299MHz",    "300 - 480MHz",    "400 - 550MHz"};
    // Covers all 12 pairs, because the model must not influence how the band is written. For
    // example, {0, 2} gives RK-350A with "136 - 174MHz", an entry distinct from "VHF: 136-174MHz".
    for (int m = 0; m < 2; ++m) {
        for (int b = 0; b < 6; ++b) {
            MemoryImage image = MemoryImage::NewImage();
            StoreModelSelection(image, {m, b});
            const std::string text = FormatPlanText(image);
            EXPECT_NE(text.find(std::string("\nmodel = \"") + models[m] + "\"\nband = \"" +
                                bands[b] + "\"\n"),
                      std::string::npos)
                << models[m] << " " << bands[b];
        }
    }
}

}  // namespace
