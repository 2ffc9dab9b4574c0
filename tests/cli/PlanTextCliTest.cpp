// The verbs with plan texts (.toml) in and out.
#include <gtest/gtest.h>

#include <string>

#include "CliVerbs.h"
#include "RadioProcess.h"
#include "files/M35File.h"
#include "files/plantext/PlanFile.h"
#include "files/plantext/PlanTextWriter.h"
#include "image/ChannelRow.h"
#include "protocol/BlockMap.h"
#include "support/PatternImage.h"

namespace {

// Each test starts from one plan stored twice, as plan.m35 and as plan.toml, and runs command-line
// verbs on both. The two files hold the same image, so a difference in output, status or written
// bytes comes from the format the verb was given.
class PlanTextCli : public CliVerbs {
protected:
    // A plan with channels, a 160-row model and bytes no view shows.
    static MemoryImage Plan() {
        // The pattern comes first and the settings and rows go over it, so the bytes left alone
        // still hold pattern values that a plan text has to carry.
        MemoryImage image = PatternImage(3);
        image[Settings::ModelType] = 4;
        image[kModelCheckAddress] = 0x03;
        EncodeChannelRow(image, 0,
                         {{"146.52000", "146.52000", "67.0", "D023N", "High", "Lock", "CALL"}});
        // Row 12 leaves the transmit frequency and both tones empty. The later tests find it by
        // its name PMR, so that name has to stay unique in the text.
        EncodeChannelRow(image, 12, {{"446.00625", "", "", "", "Low", "UnLock", "PMR"}});
        return image;
    }

    void SetUp() override {
        ASSERT_TRUE(SaveM35File(At("plan.m35"), Plan()).ok());
        TemporaryFolder::Write(At("plan.toml"), FormatPlanText(Plan()));
    }
};

// A verb that reads FILE.m35 prints the same for the plan text of that file.
TEST_F(PlanTextCli, ReadingVerbsTakeAPlanTextAsTheImage) {
    const std::vector<std::vector<std::string>> verbs = {
        {"channels"}, {"info"}, {"dump"}, {"check"}, {"export"},
    };
    for (const std::vector<std::string>& verb : verbs) {
        std::vector<std::string> image = verb;
        std::vector<std::string> text = verb;
        image.push_back("plan.m35");
        text.push_back("plan.toml");
        const CliRun fromImage = Invoke(image);
        const CliRun fromText = Invoke(text);
        // The statuses are compared and not required to be 0, so a verb that ends with another
        // status on this plan passes as long as both forms agree.
        EXPECT_EQ(fromText.status, fromImage.status) << verb[0] << ": " << fromText.err;
        EXPECT_EQ(fromText.out, fromImage.out) << verb[0];
        // Two empty outputs would also be equal; this shows that the verb printed something.
        EXPECT_FALSE(fromImage.out.empty()) << verb[0];
    }
    const CliRun same = Invoke({"diff", "plan.m35", "plan.toml"});
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "");
}

// Each verb that writes -o OUT.toml writes the plan text of what it would write as OUT.m35.
TEST_F(PlanTextCli, WritingVerbsWriteAPlanTextByTheOutputsName) {
    TemporaryFolder::Write(At("table.tsv"),
                           "Channel NO.\tRX Freq\tTX Freq\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tCHN "
                           "Lock\tChannel Name\n  5\t145.5\t\t\t\t\t\tNEW\n");
    TemporaryFolder::Write(At("club.csv"), "Location,Name,Frequency\n7,CLUB,145.6\n");
    // Each list stops just before the output's name, which the loop appends. new takes that name
    // as a plain argument, the others after -o.
    const std::vector<std::vector<std::string>> verbs = {
        {"new"},
        {"apply", "plan.toml", "table.tsv", "-o"},
        {"move", "plan.toml", "--from", "12", "--to", "40", "-o"},
        {"sort", "plan.m35", "--by", "name", "-o"},
        {"clear", "plan.toml", "--rows", "1-20", "-o"},
        {"import", "club.csv", "--into", "plan.toml", "-o"},
        {"convert", "plan.m35", "-o"},
    };
    // The loop takes a copy because a name is appended to it; asImage is split off before that, so
    // the two runs differ in the last argument alone.
    for (std::vector<std::string> verb : verbs) {
        std::vector<std::string> asImage = verb;
        asImage.push_back("out.m35");
        verb.push_back("out.toml");
        const CliRun image = Invoke(asImage);
        // out.m35 is reused from verb to verb. Stopping at a failed run keeps a file from the verb
        // before from being taken for this one's result.
        ASSERT_EQ(image.status, 0) << verb[0] << ": " << image.err;
        const CliRun text = Invoke(verb);
        ASSERT_EQ(text.status, 0) << verb[0] << ": " << text.err;
        const Result<M35Contents> written = LoadM35File(At("out.m35"));
        ASSERT_TRUE(written.ok());
        EXPECT_EQ(TemporaryFolder::Read(At("out.toml")), FormatPlanText(written.value().image))
            << verb[0];
    }
}

// The first step must give the text SetUp wrote, the second the bytes of plan.m35. Then come a
// missing output, a usage error with status 2, and an output that is also the input, refused with
// status 1 and the file unchanged.
TEST_F(PlanTextCli, ConvertGoesThereAndBackByteForByte) {
    ASSERT_EQ(Invoke({"convert", "plan.m35", "-o", "a.toml"}).status, 0);
    EXPECT_EQ(TemporaryFolder::Read(At("a.toml")), TemporaryFolder::Read(At("plan.toml")));
    ASSERT_EQ(Invoke({"convert", "a.toml", "--output", "b.m35"}).status, 0);
    EXPECT_EQ(TemporaryFolder::Read(At("b.m35")), TemporaryFolder::Read(At("plan.m35")));
    const CliRun usage = Invoke({"convert", "plan.m35"});
    EXPECT_EQ(usage.status, 2);
    const CliRun itself = Invoke({"convert", "plan.toml", "-o", "plan.toml"});
    EXPECT_EQ(itself.status, 1);
    EXPECT_EQ(TemporaryFolder::Read(At("plan.toml")), FormatPlanText(Plan()));
}

// A refused text writes nothing: the output stays as it was, and no new file appears.
TEST_F(PlanTextCli, ARefusedTextWritesNothingAndNamesWhere) {
    std::string text = FormatPlanText(Plan());
    // Both strings are 12 characters long, so the edit swaps three letters and shifts nothing else
    // in the text.
    text.replace(text.find("name = \"PMR\""), 12, "name = \"pmr\"");
    TemporaryFolder::Write(At("edited.toml"), text);
    TemporaryFolder::Write(At("out.m35"), "old");
    // The listing is taken after the input and the old output are in place, so a later difference
    // can come only from the verbs.
    const std::vector<std::string> before = Entries();
    const CliRun convert = Invoke({"convert", "edited.toml", "-o", "out.m35"});
    EXPECT_EQ(convert.status, 1);
    const std::size_t line = static_cast<std::size_t>(
        std::count(text.begin(), text.begin() + static_cast<long>(text.find("\"pmr\"")), '\n') + 1);
    EXPECT_EQ(convert.err, "rk350-cli: edited.toml:" + std::to_string(line) +
                               ":100: channels.12.name: \"pmr\" holds 'p'; a name takes 0-9, A-Z, "
                               "- and _\n");
    EXPECT_EQ(TemporaryFolder::Read(At("out.m35")), "old");
    const CliRun apply = Invoke({"clear", "edited.toml", "--rows", "1", "-o", "new.toml"});
    EXPECT_EQ(apply.status, 1);
    EXPECT_EQ(Entries(), before);
    // diff answers a file it cannot load with 2, where convert and clear answer 1.
    const CliRun diff = Invoke({"diff", "plan.m35", "edited.toml"});
    EXPECT_EQ(diff.status, 2);
}

// read -o OUT.toml and write FILE.toml against the virtual radio, which takes plan texts too.
TEST_F(PlanTextCli, ReadAndWriteTakePlanTexts) {
    RadioProcess radio(folder_.path(), "radio");
    radio.Start({"--image", At("plan.toml"), "--save", At("saved.toml")});
    const CliRun read = Invoke({"read", "--port", radio.Link(), "-o", "read.toml"});
    ASSERT_EQ(read.status, 0) << read.err;
    const Result<M35Contents> got = LoadPlanFile(At("read.toml"));
    ASSERT_TRUE(got.ok()) << got.error();
    const MemoryImage blank = MemoryImage::NewImage();
    for (std::size_t a = 0; a < kImageSize; ++a) {
        // Addresses that take part in a transfer hold the radio's bytes; the rest keep the values
        // of a new image.
        ASSERT_EQ(got.value().image[a], BlockMap::IsTransferred(a) ? Plan()[a] : blank[a]) << a;
    }
    std::string text = TemporaryFolder::Read(At("read.toml"));
    text.replace(text.find("name = \"PMR\""), 12, "name = \"PMR2\"");
    TemporaryFolder::Write(At("edited.toml"), text);
    const CliRun write = Invoke({"write", "--port", radio.Link(), "edited.toml"});
    ASSERT_EQ(write.status, 0) << write.err;
    // Stop waits for the process to end, so saved.toml is no longer being written when it is
    // loaded.
    radio.Stop();
    const Result<M35Contents> saved = LoadPlanFile(At("saved.toml"));
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(DecodeChannelRow(saved.value().image, 12)[ColumnName], "PMR2");
}

}  // namespace
