#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/ChannelTableText.h"
#include "document/ImageDump.h"
#include "document/M35File.h"
#include "support/ChildProcess.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// A folder of its own per test, which is also the tool's current folder.
class CliVerbs : public ::testing::Test {
protected:
    std::string At(const std::string& name) const { return folder_ / name; }

    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.path())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    CliRun Invoke(const std::vector<std::string>& args, const std::string& stdoutPath = "") const {
        const std::string out = stdoutPath.empty() ? At(".out") : stdoutPath;
        const std::string err = At(".err");
        std::vector<std::string> arguments = {RK350_CLI};
        arguments.insert(arguments.end(), args.begin(), args.end());
        const pid_t child = StartProcess(arguments, out, err, folder_.path());
        CliRun run{child > 0 ? WaitForProcess(child) : -1, "", TemporaryFolder::Read(err)};
        fs::remove(err);
        if (stdoutPath.empty()) {
            run.out = TemporaryFolder::Read(out);
            fs::remove(out);
        }
        return run;
    }

    TemporaryFolder folder_;
};

const std::string kHeader =
    "Channel NO.\tRX Freq\tTX Freq\tQT/DQT Dec\tQT/DQT Enc\tTX Power\tCHN Lock\tChannel Name\n";

TEST_F(CliVerbs, ExitStatusesOfEachVerb) {
    ASSERT_EQ(Invoke({"new", "plain.m35"}).status, 0);
    TemporaryFolder::Write(At("short.m35"), std::string(100, '\0'));
    TemporaryFolder::Write(At("plan.tsv"), kHeader + "Pr\t145.5\t145.5\t\t\tHigh\tLock\tCALL\n");
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    const std::vector<Case> cases = {
        {{}, 2},
        {{"--help"}, 0},
        {{"frobnicate"}, 2},
        {{"new"}, 2},
        {{"new", "a.m35", "b.m35"}, 2},
        {{"new", "--force", "a.m35"}, 2},
        {{"new", "--help"}, 0},
        {{"channels", "plain.m35"}, 0},
        {{"channels", "missing.m35"}, 1},
        {{"channels", "short.m35"}, 1},
        {{"channels"}, 2},
        {{"dump", "plain.m35"}, 0},
        {{"dump", "short.m35"}, 1},
        {{"dump", "--help"}, 0},
        {{"info", "plain.m35"}, 0},
        {{"info", "missing.m35"}, 1},
        {{"info", "-x", "plain.m35"}, 2},
        {{"apply", "plain.m35", "plan.tsv"}, 2},
        {{"apply", "plain.m35", "plan.tsv", "-o"}, 2},
        {{"apply", "--new", "plain.m35", "plan.tsv", "-o", "x.m35"}, 2},
        {{"apply", "plain.m35", "missing.tsv", "-o", "x.m35"}, 1},
        {{"apply", "short.m35", "plan.tsv", "-o", "x.m35"}, 1},
        {{"apply", "--help"}, 0},
    };
    for (const Case& c : cases) {
        const CliRun run = Invoke(c.args);
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        EXPECT_EQ(run.status, c.status) << line << "\n" << run.err;
        if (c.status == 0) {
            EXPECT_EQ(run.err, "") << line;
        } else {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n') >= 1, true) << line;
        }
    }
    EXPECT_FALSE(fs::exists(At("x.m35")));
    EXPECT_FALSE(fs::exists(At("a.m35")));
}

TEST_F(CliVerbs, OfflineVerbsShowTheFile) {
    ASSERT_EQ(Invoke({"new", "plain.m35"}).status, 0);
    EXPECT_EQ(
        TemporaryFolder::Read(At("plain.m35")),
        std::string(reinterpret_cast<const char*>(MemoryImage::NewImage().data()), kImageSize));

    const CliRun channels = Invoke({"channels", "plain.m35"});
    EXPECT_EQ(channels.out, FormatChannelTable(MemoryImage::NewImage(), 200));
    EXPECT_EQ(channels.out.substr(0, kHeader.size() + 21),
              kHeader + "Pr\t\t\t\t\t\t\t\n  1\t\t\t\t\t\t\t\n");

    EXPECT_EQ(Invoke({"dump", "plain.m35"}).out, FormatImageDump(MemoryImage::NewImage()));

    const CliRun info = Invoke({"info", "plain.m35"});
    EXPECT_EQ(
        info.out,
        "Model Type: RK-350A\nFrequency: VHF: 136-174MHz\nChannels: 200\nTime out timer(TOT): 1m\n"
        "Squelch Level: 5\nBeep: On\nCall Tone: 1\nBattery Save: 0.4\nChannel Display: Off\n"
        "Priority Scan: Off\nBusy: Off\nPri-scanning  time: 3s\nScan Mode: CO\nKeypad lock: "
        "Manual\n"
        "LED: Auto\nMode: Frequency\nEncoder: On\nVoice Sensitivity: OFF\nStep: 25k\n");

    MemoryImage odd = MemoryImage::NewImage();
    odd[Settings::ModelType] = 4;
    ASSERT_EQ(SaveM35File(At("odd.m35"), odd), "");
    const CliRun oddInfo = Invoke({"info", "odd.m35"});
    EXPECT_NE(oddInfo.out.find("Model Type: (no entry: the byte holds 4)\n"), std::string::npos)
        << oddInfo.out;
    EXPECT_NE(oddInfo.out.find("Channels: 160\n"), std::string::npos);
    const std::string oddTable = Invoke({"channels", "odd.m35"}).out;
    EXPECT_EQ(std::count(oddTable.begin(), oddTable.end(), '\n'), 161);

    const CliRun shortFile = Invoke({"channels", "missing.m35"});
    EXPECT_EQ(shortFile.err, "rk350-cli: missing.m35: No such file or directory\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"odd.m35", "plain.m35"}))
        << "no 1.txt, no leftovers";
}

TEST_F(CliVerbs, ApplyWritesTheCommittedTable) {
    TemporaryFolder::Write(At("plan.tsv"),
                           kHeader + "  2\t146.52\t146.52\t88.5\t88.5\tMiddle\tUnLock\tRPT\n");
    const CliRun run = Invoke({"apply", "--new", "plan.tsv", "-o", "out.m35"});
    ASSERT_EQ(run.status, 0) << run.err;
    const M35LoadResult out = LoadM35File(At("out.m35"));
    ASSERT_TRUE(out.ok());
    const std::string table = Invoke({"channels", "out.m35"}).out;
    EXPECT_NE(table.find("\n  2\t146.52000\t146.52000\t88.5\t88.5\tMiddle\tUnLock\tRPT\n"),
              std::string::npos);
    EXPECT_EQ(out.image.Record(0)[12], 0xC7) << "every row is committed as a save does";

    // Editing the result in place keeps the rows the table leaves out.
    TemporaryFolder::Write(At("edit.tsv"), kHeader + "Pr\t433.5\t\t\t\tLow\tLock\t\n");
    ASSERT_EQ(Invoke({"apply", "out.m35", "edit.tsv", "-o", "out.m35"}).status, 0);
    const std::string edited = Invoke({"channels", "out.m35"}).out;
    EXPECT_NE(edited.find("\nPr\t433.50000\t\t\t\tLow\tLock\t\n"), std::string::npos);
    EXPECT_NE(edited.find("\n  2\t146.52000\t"), std::string::npos);
    EXPECT_FALSE(fs::exists(At("1.txt")));
}

TEST_F(CliVerbs, ApplyTakesTonesByValueAndFrequenciesWithADecimalComma) {
    TemporaryFolder::Write(At("plan.tsv"),
                           kHeader + "  3\t146,52\t145,5\t100\t67.00\tHigh\tLock\t\n" +
                               "  4\t433,0125\t433.0125\t0100.0\td023n\tLow\tLock\t\n");
    const CliRun run = Invoke({"apply", "--new", "plan.tsv", "-o", "out.m35"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = Invoke({"channels", "out.m35"}).out;
    EXPECT_NE(table.find("\n  3\t146.52000\t145.50000\t100.0\t67.0\tHigh\tLock\t\n"),
              std::string::npos)
        << table;
    EXPECT_NE(table.find("\n  4\t433.01250\t433.01250\t100.0\tD023N\tLow\tLock\t\n"),
              std::string::npos)
        << table;
}

TEST_F(CliVerbs, ARefusedApplyWritesNothing) {
    ASSERT_EQ(Invoke({"new", "kept.m35"}).status, 0);
    const std::string kept = TemporaryFolder::Read(At("kept.m35"));
    const std::vector<std::pair<std::string, std::string>> tables = {
        {kHeader + "  1\t145.0025\t\t\t\t\t\t\n",
         "rk350-cli: bad.tsv: line 2, row \"1\", column \"RX Freq\": Error data "
         "Value\xEF\xBC\x8CPlease input "
         "according the step value(6.25K/5k)\n"},
        {kHeader + "  1\t145.5\n",
         "rk350-cli: bad.tsv: line 2: 2 columns; a row has 8, separated by tabs\n"},
        {kHeader + "999\t\t\t\t\t\t\t\n",
         "rk350-cli: bad.tsv: line 2: \"999\" is not a row of this table (Pr, 1 to 199)\n"},
        {kHeader + "  1\t145.5\t145.5\tD000N\t\t\t\t\n",
         "rk350-cli: bad.tsv: line 2, row \"1\", column \"QT/DQT Dec\": \"D000N\" is not a tone of "
         "the list (e.g. OFF, "
         "67.0, D023N)\n"},
        {kHeader + "  1\t\t\t\t\t\t\tab\n",
         "rk350-cli: bad.tsv: line 2, row \"1\", column \"Channel Name\": \"ab\" holds 'a'; a name "
         "takes 0-9, A-Z, - and "
         "_\n"},
    };
    for (const auto& [table, error] : tables) {
        TemporaryFolder::Write(At("bad.tsv"), table);
        const CliRun fresh = Invoke({"apply", "--new", "bad.tsv", "-o", "new.m35"});
        EXPECT_EQ(fresh.status, 1);
        EXPECT_EQ(fresh.err, error);
        EXPECT_EQ(fresh.out, "");
        EXPECT_EQ(Invoke({"apply", "kept.m35", "bad.tsv", "-o", "kept.m35"}).status, 1);
        EXPECT_EQ(TemporaryFolder::Read(At("kept.m35")), kept);
    }
    EXPECT_EQ(Entries(), (std::vector<std::string>{"bad.tsv", "kept.m35"}));
}

TEST_F(CliVerbs, AnOutputThatCannotBeWrittenFails) {
    ASSERT_EQ(Invoke({"new", "plain.m35"}).status, 0);
    const CliRun full = Invoke({"channels", "plain.m35"}, "/dev/full");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.err, "rk350-cli: cannot write the output: No space left on device\n");
    const CliRun noFolder = Invoke({"new", "no/such/out.m35"});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(noFolder.err, "rk350-cli: no/such/out.m35: No such file or directory\n");
}

}  // namespace
