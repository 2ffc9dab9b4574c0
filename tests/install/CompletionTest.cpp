/*
 * Runs the built bash completion scripts on half-typed command lines and compares everything they
 * offer. Each case is a list of words whose last one is being completed, with an empty string
 * where nothing has been typed yet. The fixture gives each test a fresh folder of sample files,
 * which is also the working folder of the completion, so the file names offered come from there.
 */
#include <string>
#include <vector>

#include "InstallRun.h"

namespace {

// What bash's completion of the built script offers for `words`, one a line, sorted.
std::string Complete(const TemporaryFolder& folder, const std::vector<std::string>& words) {
    // Picks the completion file by the bare program name: "./rk350-cli" gives "rk350-cli". Without
    // a slash rfind returns npos, and npos + 1 wraps to 0, which keeps the whole word.
    const std::string program = words[0].substr(words[0].rfind('/') + 1);
    std::vector<std::string> arguments = {"bash", RK350_COMPLETE_SCRIPT,
                                          kShare + "bash-completion/completions/" + program};
    arguments.insert(arguments.end(), words.begin(), words.end());
    const ProcessRun run = RunIn(folder, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    // A script can print an error and still end with 0, so anything on the error stream counts as
    // a failure too.
    EXPECT_EQ(run.err, "");
    return run.out;
}

class Completion : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("/usr/share/bash-completion/bash_completion")) {
            GTEST_SKIP() << "bash-completion is missing: install debian-packages-packaging.txt";
        }
        // The contents do not matter, only the endings: each case shows which of them a verb takes
        // and which it leaves out.
        for (const char* name : {"plan.m35", "plan.toml", "list.csv", "table.tsv", "notes.txt"}) {
            TemporaryFolder::Write(folder_ / name, "");
        }
        // A folder is offered beside the matching files, because the wanted file may lie inside
        // it.
        std::filesystem::create_directory(folder_ / "sub");
    }

    TemporaryFolder folder_;
};

TEST_F(Completion, VerbsOptionsAndTheirValues) {
    struct Case {
        std::vector<std::string> words;
        std::string offered;
    };
    // A lone "=" is a word of its own because bash splits "--by=n" there. The "(nospace)" line is
    // expected where the single match ends in "=", so that its value can be typed straight on;
    // with several matches, as for an empty "--fault", it is absent. An unknown verb and a free
    // value such as that of "--rows" offer nothing.
    const std::vector<Case> cases = {
        {{"rk350-cli", "so"}, "sort\n"},
        {{"rk350-cli", "--v"}, "--version\n"},
        {{"rk350-cli", "sort", "-"}, "--by\n--help\n--output\n--rows\n-o\n"},
        {{"rk350-cli", "sort", "--by", ""}, "name\nrx\ntx\n"},
        {{"rk350-cli", "sort", "--by", "=", "n"}, "name\n"},
        {{"rk350-cli", "sort", "--rows", ""}, ""},
        {{"rk350-cli", "read", "--port", ""}, "COM1\nCOM2\nCOM3\nCOM4\n"},
        {{"rk350-cli", "write", "--verify", "--port", "COM1", "--port", "CO"},
         "COM1\nCOM2\nCOM3\nCOM4\n"},
        {{"rk350-cli", "write", "--v"}, "--verify\n"},
        {{"rk350-cli", "backups", ""}, "--help\n"},
        {{"rk350-cli", "frobnicate", ""}, ""},
        {{"rk350-radiosim", "--l"}, "--line-time\n--link\n"},
        {{"rk350-radiosim", "--fault", ""},
         "bad-confirm\ncorrupt-at=\ndisconnect-at=\ngreeting-noise\nno-ack-at=\nshort-reply-at=\n"
         "silent\n"},
        {{"rk350-radiosim", "--fault", "si"}, "silent\n"},
        {{"rk350-radiosim", "--fault", "c"}, "corrupt-at=\n(nospace)\n"},
        {{"rk350-radiosim", "--fault", "=", "sh"}, "short-reply-at=\n(nospace)\n"},
    };
    for (const Case& c : cases) {
        // Brackets keep an empty last word visible in a failure, as in [rk350-cli][sort][--by][].
        std::string line;
        for (const std::string& word : c.words) {
            line += "[" + word + "]";
        }
        EXPECT_EQ(Complete(folder_, c.words), c.offered) << line;
    }
}

TEST_F(Completion, PortsAreTheComNamesAndWhatThePortsVerbLists) {
    // A stand-in for the program that lists one adapter, as `ports` prints it.
    TemporaryFolder::Write(folder_ / "rk350-cli",
                           "#!/bin/sh\n[ \"$1\" = ports ] && printf '/dev/ttyUSB7\\t"
                           "/dev/serial/by-id/usb-FTDI_A1-port0\\tFT232R\\tFTDI\\t0403:6001\\t"
                           "A1\\tok\\n'\n");
    // The completion is asked about "./rk350-cli", so the script must be executable to be run
    // under that name.
    std::filesystem::permissions(folder_ / "rk350-cli", std::filesystem::perms::owner_all);
    // A build may lack the `ports` verb. Its help then has no such line, and only the COM names
    // are expected below.
    const bool listsPorts =
        RunIn(folder_, {kBin + "rk350-cli", "--help"}).out.find("\n  ports ") != std::string::npos;
    // The first two tab-separated columns, device and by-id link, are both offered, and the other
    // columns are not. The paths come before the COM names because "/" sorts before "C".
    EXPECT_EQ(Complete(folder_, {"./rk350-cli", "read", "--port", ""}),
              std::string(listsPorts ? "/dev/serial/by-id/usb-FTDI_A1-port0\n/dev/ttyUSB7\n" : "") +
                  "COM1\nCOM2\nCOM3\nCOM4\n");
    EXPECT_EQ(Complete(folder_, {"./rk350-cli", "identify", "--port", "CO"}),
              "COM1\nCOM2\nCOM3\nCOM4\n");
}

TEST_F(Completion, FileNamesByWhatTheVerbReads) {
    struct Case {
        std::vector<std::string> words;
        std::string offered;
    };
    // The place on the line matters as well as the verb: the first file of `info` may be a plan,
    // while the second of `apply` may also be a .tsv table. "--link" is not bound to these endings
    // and offers notes.txt.
    const std::vector<Case> cases = {
        {{"rk350-cli", "info", ""}, "plan.m35\nplan.toml\nsub\n"},
        {{"rk350-cli", "apply", "plan.m35", ""}, "plan.m35\nplan.toml\nsub\ntable.tsv\n"},
        {{"rk350-cli", "import", ""}, "list.csv\nsub\n"},
        {{"rk350-cli", "convert", ""}, "plan.m35\nplan.toml\nsub\n"},
        {{"rk350-cli", "convert", "plan.m35", "-o", "plan."}, "plan.m35\nplan.toml\n"},
        {{"rk350-cli", "import", "list.csv", "--into", ""}, "plan.m35\nplan.toml\nsub\n"},
        {{"rk350-cli", "export", "plan.m35", "-o", ""}, "list.csv\nsub\n"},
        {{"rk350-cli", "read", "--port", "COM1", "-o", "pl"}, "plan.m35\nplan.toml\n"},
        {{"rk350-radiosim", "--image", "pl"}, "plan.m35\nplan.toml\n"},
        {{"rk350-radiosim", "--link", "n"}, "notes.txt\n"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& word : c.words) {
            line += "[" + word + "]";
        }
        EXPECT_EQ(Complete(folder_, c.words), c.offered) << line;
    }
}

}  // namespace
