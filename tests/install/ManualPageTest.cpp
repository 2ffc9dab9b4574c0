/*
 * Compares the manual pages with what the built programs print for --help, so that an option or
 * verb added to a program but not to its page fails here. Both sides go through Flat, which makes
 * line breaks and column padding irrelevant, and the help text is then searched for in the
 * rendered page. Another test lets groff, and man where present, report mistakes in the page
 * source.
 */
#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "InstallRun.h"

namespace {

// Runs of blanks and line ends as one blank, so filled text compares with --help's lines.
std::string Flat(const std::string& text) {
    std::string flat;
    for (const char c : text) {
        // The cast is needed because isspace is undefined for negative values, which a plain char
        // above 127 may have.
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            // Blanks at the start are dropped, but a run at the end leaves one blank behind. For
            // example "  -o,\n   --output" becomes "-o, --output".
            if (!flat.empty() && flat.back() != ' ') {
                flat += ' ';
            }
        } else {
            flat += c;
        }
    }
    return flat;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The first line of each option of a --help ("  -o, --output OUT.m35  the file to write"): its
// names, value and the start of its text, which the page's paragraph of the option begins with.
std::vector<std::string> HelpOptions(const std::string& help) {
    std::vector<std::string> options;
    for (const std::string& line : Lines(help)) {
        // Takes only lines with exactly two blanks before the dash, so deeper-indented
        // continuation lines are left out. The line in the example above comes out as "-o,
        // --output OUT.m35 the file to write".
        if (line.starts_with("  -")) {
            options.push_back(Flat(line.substr(2)));
        }
    }
    return options;
}

class ManualPage : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasTool("groff")) {
            GTEST_SKIP() << "groff is missing: install debian-packages-packaging.txt";
        }
    }

    std::string PagePath(const std::string& program) const {
        return kShare + "man/man1/" + program + ".1";
    }

    // The page as text, wide enough that no option or usage line is broken.
    std::string Rendered(const std::string& program) const {
        // The -P switches go to groff's terminal driver and turn off colour escapes, overstriking
        // and underlining. Without them bold or underlined words would carry control characters,
        // and a plain search would miss them.
        const ProcessRun run = ShellIn(
            folder_, "groff -man -Tascii -rLL=250n -P-c -P-b -P-o -P-u " + PagePath(program));
        EXPECT_EQ(run.status, 0) << run.err;
        return Flat(run.out);
    }

    std::string Help(const std::vector<std::string>& arguments) const {
        const ProcessRun run = RunIn(folder_, arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    }

    TemporaryFolder folder_;
};

TEST_F(ManualPage, EachPageIsCleanForGroffAndMan) {
    for (const std::string program : {"rk350", "rk350-cli", "rk350-radiosim"}) {
        // -ww turns on all warnings and -z drops the formatted page, so the error stream is what
        // counts.
        const ProcessRun groff = ShellIn(folder_, "groff -man -ww -z " + PagePath(program));
        EXPECT_EQ(groff.status, 0) << program;
        EXPECT_EQ(groff.err, "") << program;
        // Optional, unlike groff, which the fixture requires. This reads the compressed copy of
        // the page, while groff above reads the plain one.
        if (HasTool("man")) {
            const ProcessRun man =
                ShellIn(folder_, "MANWIDTH=80 man -l --warnings " + PagePath(program) + ".gz");
            EXPECT_EQ(man.status, 0) << program << man.err;
            EXPECT_EQ(man.err, "") << program;
            EXPECT_NE(man.out.find("NAME"), std::string::npos) << program;
        }
    }
}

TEST_F(ManualPage, NamesEveryOptionOfTheHelp) {
    for (const std::string program : {"rk350", "rk350-radiosim"}) {
        const std::string page = Rendered(program);
        const std::vector<std::string> options = HelpOptions(Help({kBin + program, "--help"}));
        // Without this an unexpected help layout would give an empty list, and the loop below
        // would pass having checked nothing.
        EXPECT_FALSE(options.empty()) << program;
        for (const std::string& option : options) {
            EXPECT_NE(page.find(option), std::string::npos) << program << ": " << option;
        }
        EXPECT_NE(page.find("--help"), std::string::npos) << program;
        EXPECT_NE(page.find("--version"), std::string::npos) << program;
    }
}

TEST_F(ManualPage, NamesEveryVerbWithItsUsageAndOptions) {
    const std::string page = Rendered("rk350-cli");
    std::vector<std::string> verbs;
    for (const std::string& line : Lines(Help({kBin + "rk350-cli", "--help"}))) {
        // A verb's line has two blanks and then a letter. For "  sort  ..." the next blank is at
        // 6, so 6 - 2 = 4 characters are taken: "sort". A line with no further blank gives its
        // whole rest.
        if (line.size() > 2 && line.starts_with("  ") && std::isalpha(line[2]) != 0) {
            verbs.push_back(line.substr(2, line.find(' ', 2) - 2));
        }
    }
    // The verbs of the first round at least; a verb added later is checked the same way.
    for (const char* verb :
         {"new", "channels", "dump", "info", "check", "apply", "move", "sort", "clear", "export",
          "import", "diff", "read", "write", "identify", "backups"}) {
        EXPECT_NE(std::find(verbs.begin(), verbs.end(), verb), verbs.end()) << verb;
    }
    for (const std::string& verb : verbs) {
        const std::string help = Help({kBin + "rk350-cli", verb, "--help"});
        // Empty help gives no lines, and at(0) then throws and fails the test.
        const std::string usage = Lines(help).at(0);
        // Must stop the test on a mismatch, because the 7 characters cut off below are those of
        // "usage: ".
        ASSERT_TRUE(usage.starts_with("usage: ")) << usage;
        EXPECT_NE(page.find(Flat(usage.substr(7))), std::string::npos) << usage;
        // The whole page is searched, not the verb's own section, so an option that several verbs
        // word alike needs to appear just once.
        for (const std::string& option : HelpOptions(help)) {
            EXPECT_NE(page.find(option), std::string::npos) << verb << ": " << option;
        }
    }
    for (const char* section :
         {"EXIT STATUS", "ENVIRONMENT", "RK350_COM1", "RK350_COM4", "RK350_BACKUP_DIR",
          "XDG_DATA_HOME", "XDG_CONFIG_HOME", "FILES", "EXAMPLES"}) {
        EXPECT_NE(page.find(section), std::string::npos) << section;
    }
}

}  // namespace
