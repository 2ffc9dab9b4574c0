/*
 * Checks that the path decides between plan text and the raw image, and that a load reports
 * comments in the text. Files go into a temporary folder and are compared with small.toml or with
 * SmallPlanImage. The comment cases run through both PlanTextHoldsComments and LoadPlan, and the
 * two must agree wherever the load succeeds.
 */
#include "files/plantext/PlanFile.h"

#include <gtest/gtest.h>

#include <string>

#include "PlanFixtures.h"
#include "files/plantext/PlanTextBounds.h"
#include "support/TemporaryFolder.h"

namespace {

TEST(PlanFile, TheNameDecidesTheForm) {
    const struct {
        const char* path;
        bool text;
    } cases[] = {
        {"plan.toml", true}, {"PLAN.TOML", true},      {"dir.toml/plan.m35", false},
        {"plan.m35", false}, {"plan.toml.m35", false}, {".toml", false},
        {"plantoml", false}, {"a/b/Plan.Toml", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPlanTextPath(c.path), c.text) << c.path;
    }

    TemporaryFolder folder;
    ASSERT_TRUE(SavePlanFile(folder / "a.TOML", SmallPlanImage()).ok());
    EXPECT_EQ(TemporaryFolder::Read(folder / "a.TOML"), ReadFixture("small.toml"));
    ASSERT_TRUE(SavePlanFile(folder / "a.m35", SmallPlanImage()).ok());
    const std::string image = TemporaryFolder::Read(folder / "a.m35");
    // The size is checked first because std::equal below is bounded only by the file's length; a
    // longer file would make it read past the image.
    ASSERT_EQ(image.size(), kImageSize);
    // char may be signed, so without the cast a file byte 0xFF could turn into -1 and differ from
    // the image's 255.
    EXPECT_TRUE(
        std::equal(image.begin(), image.end(), SmallPlanImage().data(),
                   [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

// Comments a person wrote are what a save loses; the first line the writer puts there is not one.
TEST(PlanFile, ALoadSaysWhetherTheTextHeldComments) {
    const std::string written = ReadFixture("small.toml");
    // The model line has 17 characters, so the first newline plus 18 is the end of that line,
    // where " # ours" goes in.
    const struct {
        const char* what;
        std::string text;
        bool comments;
    } cases[] = {
        {"as written", written, false},
        {"a comment line", written + "# checked in May\n", true},
        {"a comment after a value", std::string(written).insert(written.find('\n') + 18, " # ours"),
         true},
        {"another first line", "# our plan\n" + written.substr(written.find('\n') + 1), true},
        {"a hash in a string", "[channels]\n1 = { name = \"#1\" }\n", false},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        EXPECT_EQ(PlanTextHoldsComments(c.text), c.comments) << c.what;
        TemporaryFolder::Write(folder / "plan.toml", c.text);
        const Result<LoadedPlan> loaded = LoadPlan(folder / "plan.toml");
        // The flag exists only in a loaded plan, while PlanTextHoldsComments also answers for text
        // that the load refuses.
        if (loaded.ok()) {
            EXPECT_EQ(loaded.value().holdsComments, c.comments) << c.what;
        }
    }
    TemporaryFolder::Write(folder / "plan.m35", std::string(kImageSize, '\xFF'));
    const Result<LoadedPlan> image = LoadPlan(folder / "plan.m35");
    ASSERT_TRUE(image.ok()) << image.error();
    EXPECT_FALSE(image.value().holdsComments);
}

}  // namespace
