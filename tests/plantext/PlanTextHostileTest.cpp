/*
 * Feeds damaged, oversized and deeply nested texts to the reader and checks the refusals, then
 * checks texts that sit just inside the limits. Most cases go straight to ParsePlanText, and the
 * last one goes through a file on disk with LoadPlanFile. Damaged texts are made from small.toml
 * by replacing a few bytes, so the expected line numbers follow that file's layout.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlanFixtures.h"
#include "files/plantext/PlanFile.h"
#include "files/plantext/PlanTextReader.h"
#include "support/TemporaryFolder.h"

namespace {

// Files no program wrote: each is refused with one line naming where, never a crash, and a file
// on disk is read no further than the bound.
TEST(PlanTextHostileFiles, AreRefusedWithALineNamingWhere) {
    // The ninth brace is the first one too deep. It stands after "a = " and eight groups of six
    // characters, so its column is 4 + 8 * 6 + 1 = 53.
    std::string deepTables = "a = ";
    for (int i = 0; i < 100000; ++i) {
        deepTables += "{ b = ";
    }
    std::string twoMegabytes = "# " + std::string(2 * 1024 * 1024, 'x') + "\n";
    std::string small = ReadFixture("small.toml");
    std::string invalidUtf8 = small;
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is not a valid second byte.
    invalidUtf8.replace(invalidUtf8.find("PMR1"), 4, "PM\xC3\x28");
    std::string nul = small;
    // The explicit length keeps the NUL and the R; without it the string would end after "PM".
    nul.replace(nul.find("PMR1"), 4, std::string("PM\0R", 4));
    std::string nulOutside = small;
    nulOutside.replace(nulOutside.find("\n[options]"), 1, std::string("\n\0", 2));
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"1 MB of [", std::string(1024 * 1024, '['),
         "plan.toml:1:9: brackets and braces nest deeper than 8 levels; a plan text nests two"},
        {"deep inline tables", deepTables,
         "plan.toml:1:53: brackets and braces nest deeper than 8 levels; a plan text nests two"},
        {"2 MB", twoMegabytes,
         "plan.toml:1:1: the file holds more than 1048576 bytes (1 MB); a plan text of 200 "
         "channels holds about 30 KB"},
        {"invalid UTF-8", invalidUtf8, "plan.toml:24:"},
        {"a NUL byte in a value", nul, "plan.toml:24:"},
        {"a NUL byte between keys", nulOutside, "plan.toml:5:1: "},
        {"an unclosed string", "model = \"RK-350A\n", "plan.toml:1:"},
        {"a table where a text belongs", "model = { a = \"b\" }\n",
         "plan.toml:1:9: model: the value must be a quoted string"},
        {"an array of tables", "[[channels]]\n",
         "plan.toml:1:1: channels: must be a table of rows named Pr, 1 ... 199"},
        {"a date", "band = 2027-01-01\n", "plan.toml:1:8: band: the value must be a quoted string"},
    };
    for (const auto& c : cases) {
        const Result<M35Contents> read = ParsePlanText(c.text, "plan.toml");
        ASSERT_FALSE(read.ok()) << c.what;
        // Some cases give only the position, because the wording after it is left open.
        EXPECT_EQ(read.error().substr(0, c.message.size()), c.message) << c.what;
        // A message must stay on one line and free of NUL bytes even when the refused text
        // contains them.
        EXPECT_EQ(read.error().find('\n'), std::string::npos) << c.what;
        EXPECT_EQ(read.error().find('\0'), std::string::npos) << c.what;
    }
}

// Brackets inside strings and comments are no nesting; a file of exactly 1 MB is read.
TEST(PlanTextHostileFiles, TheBoundsCountOnlyWhatTheyMustCount) {
    std::string text = ReadFixture("small.toml");
    text.insert(text.find("[options]"), "# [[[[[[[[[[[[[[[[[[[[ {{{{{{{{{{{{{{\n");
    // Pads to exactly 1048576 bytes; the 3 subtracted are the "# " and the newline. The text must
    // be shorter than that beforehand, or the unsigned subtraction would wrap.
    text += "# " + std::string(1024 * 1024 - text.size() - 3, 'x') + "\n";
    ASSERT_EQ(text.size(), 1024u * 1024u);
    Result<M35Contents> read = ParsePlanText(text, "plan.toml");
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().image == SmallPlanImage());

    // The string holds more than eight brackets, so a refusal for the unknown model, and not for
    // depth, shows that they were not counted.
    const std::string inString = "model = \"[[[[[[[[[[[[[[{{{{{{{{{\"\n";
    read = ParsePlanText(inString, "plan.toml");
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(),
              "plan.toml:1:9: model: \"[[[[[[[[[[[[[[{{{{{{{{{\" is not an entry of Model Type "
              "(RK-350A, RK-350B)");
}

TEST(PlanTextHostileFiles, AFileOverTheBoundIsRefusedByName) {
    TemporaryFolder folder;
    TemporaryFolder::Write(folder / "big.toml", std::string(3 * 1024 * 1024, '#'));
    const Result<M35Contents> read = LoadPlanFile(folder / "big.toml");
    ASSERT_FALSE(read.ok());
    // The message starts with the whole path that was passed in, not just the file's own name.
    EXPECT_EQ(read.error(), folder / "big.toml" +
                                ":1:1: the file holds more than 1048576 bytes (1 MB); a plan "
                                "text of 200 channels holds about 30 KB");
}

}  // namespace
