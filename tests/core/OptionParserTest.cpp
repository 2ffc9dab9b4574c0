/*
 * Checks how a table of options turns an argument list into values, flags and positionals, and how
 * refusals and help are worded. Each parse uses a new OptionParser over the same kOptions table,
 * so no state passes between cases. Parse gives either a ParsedOptions to query or the text of the
 * first error. The number of positionals is checked in a separate step after a successful parse,
 * and the help text comes from the table alone.
 */
#include "core/OptionParser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each row holds the long name, a short name or null, the value's placeholder or null, and the
// help text. A null placeholder makes the option a flag, which is why --new=1 is refused below.
constexpr OptionSpec kOptions[] = {
    {"--output", "-o", "OUT.m35", "the file to write"},
    {"--port", nullptr, "PORT", "a port; may come more than once"},
    {"--new", nullptr, nullptr, "start from a new image\nin place of FILE.m35"},
};

using Args = std::vector<std::string>;

TEST(OptionParser, ReadsTheLineByTheTable) {
    const struct {
        Args args;
        std::vector<std::string> outputs;
        std::vector<std::string> ports;
        bool isNew;
        Args positionals;
    } cases[] = {
        {{"-o", "a.m35"}, {"a.m35"}, {}, false, {}},
        {{"--output", "a.m35"}, {"a.m35"}, {}, false, {}},
        {{"--output=a.m35"}, {"a.m35"}, {}, false, {}},
        {{"--output="}, {""}, {}, false, {}},
        {{"--port=x=y"}, {}, {"x=y"}, false, {}},
        {{"-o", "-x"}, {"-x"}, {}, false, {}},
        {{"--port", "COM1", "--port", "COM2", "-o", "a", "--output", "b"},
         {"a", "b"},
         {"COM1", "COM2"},
         false,
         {}},
        {{"f.m35", "--new", "-", "t.tsv"}, {}, {}, true, {"f.m35", "-", "t.tsv"}},
        {{"--new", "--new"}, {}, {}, true, {}},
        // After "--" every word is an argument.
        {{"--", "-x.m35"}, {}, {}, false, {"-x.m35"}},
        {{"-o", "a", "--", "--new", "--help", "-o", "--"},
         {"a"},
         {},
         false,
         {"--new", "--help", "-o", "--"}},
        {{"-o", "--", "f"}, {"--"}, {}, false, {"f"}},
        {{"f", "--"}, {}, {}, false, {"f"}},
    };
    for (const auto& c : cases) {
        const Result<ParsedOptions> parsed = OptionParser(kOptions).Parse(c.args);
        // Needs at least one argument, which every row above has.
        const std::string line = c.args.front() + " ...";
        ASSERT_TRUE(parsed.ok()) << line << ": " << parsed.error();
        const ParsedOptions& given = parsed.value();
        EXPECT_FALSE(given.HelpRequested()) << line;
        EXPECT_EQ(given.Values("--output"), c.outputs) << line;
        // Value gives the last occurrence and Values gives all in order: "-o a --output b" yields
        // "b" and {"a", "b"}. An empty value from "--output=" still counts as given.
        EXPECT_EQ(given.Value("--output"),
                  c.outputs.empty() ? std::nullopt : std::optional(c.outputs.back()))
            << line;
        EXPECT_EQ(given.Values("--port"), c.ports) << line;
        EXPECT_EQ(given.Has("--new"), c.isNew) << line;
        EXPECT_EQ(given.Positionals(), c.positionals) << line;
    }
}

TEST(OptionParser, RefusesTheFirstArgumentThatDoesNotFit) {
    // The last row shows unknown options being escaped and cut: seven characters come before the
    // y's, so 33 of them fill the limit of 40.
    const struct {
        Args args;
        std::string error;
    } cases[] = {
        {{"-o"}, "-o needs a value"},
        {{"a", "--output"}, "--output needs a value"},
        {{"--new=1"}, "--new takes no value"},
        {{"-x", "a"}, "unknown option -x"},
        {{"--fast=1"}, "unknown option --fast"},
        {{"-o=a"}, "unknown option -o=a"},
        {{"--new", "--Port", "COM1", "-x"}, "unknown option --Port"},
        {{"-x\n\x1B[2J" + std::string(50, 'y')},
         "unknown option -x\\n\\x1B[2J" + std::string(33, 'y') + "..."},
    };
    for (const auto& c : cases) {
        const Result<ParsedOptions> parsed = OptionParser(kOptions).Parse(c.args);
        ASSERT_FALSE(parsed.ok()) << c.error;
        EXPECT_EQ(parsed.error(), c.error);
    }
}

TEST(OptionParser, HelpAnywhereWinsOverEverythingElse) {
    // Help wins even after an unknown option and even in the place of a value, as in "-o --help".
    // Only a "--" before it turns it into a plain argument, as the first test shows.
    for (const Args& args :
         {Args{"--help"}, Args{"-h"}, Args{"--bogus", "a", "-h"}, Args{"-o", "--help"}}) {
        const Result<ParsedOptions> parsed = OptionParser(kOptions).Parse(args);
        ASSERT_TRUE(parsed.ok()) << args.back();
        EXPECT_TRUE(parsed.value().HelpRequested()) << args.back();
    }
    // The word must match exactly; a longer one that starts the same is an unknown option.
    EXPECT_FALSE(OptionParser(kOptions).Parse(Args{"--helpful"}).ok());
}

TEST(OptionParser, CountsThePositionals) {
    const struct {
        Args args;
        std::size_t expected;
        std::string error;
    } cases[] = {
        {{}, 0, ""},
        {{"a"}, 1, ""},
        {{"a", "-o", "x", "b"}, 2, ""},
        {{}, 1, "missing argument"},
        {{"a"}, 2, "missing argument"},
        {{"a", "b"}, 1, "too many arguments"},
        {{"a"}, 0, "too many arguments"},
    };
    for (const auto& c : cases) {
        const Result<ParsedOptions> parsed = OptionParser(kOptions).Parse(c.args);
        ASSERT_TRUE(parsed.ok());
        const Status counted = parsed.value().ExpectPositionals(c.expected);
        // An empty expected error stands for success, and the error text of a successful status
        // must be empty too.
        EXPECT_EQ(counted.ok(), c.error.empty()) << c.args.size() << " for " << c.expected;
        EXPECT_EQ(counted.error(), c.error) << c.args.size() << " for " << c.expected;
    }
}

TEST(OptionParser, HelpListsTheTableAligned) {
    // The widest left part, "  -o, --output OUT.m35", has 22 characters; two spaces later, at
    // column 24, all help texts and their continuation lines begin.
    EXPECT_EQ(OptionParser(kOptions).Help(),
              "  -o, --output OUT.m35  the file to write\n"
              "  --port PORT           a port; may come more than once\n"
              "  --new                 start from a new image\n"
              "                        in place of FILE.m35\n");
}

}  // namespace
