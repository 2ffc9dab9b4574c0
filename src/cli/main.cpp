// rk350-cli: the programmer's core without a window.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/CliVerb.h"
#include "cli/CliVerbTable.h"
#include "core/ProgramVersion.h"
#include "core/QuotedText.h"
#include "platform/ProgramArguments.h"

namespace {

// The stream is the caller's choice: standard output when the overview was asked for, standard
// error when the command line was empty.
void PrintOverview(std::FILE* out) {
    std::fprintf(
        out,
        "usage: rk350-cli VERB ARGUMENTS...\n"
        "Creates, inspects and edits RK-350A/RK-350B memory images (.m35 files). Wherever a verb\n"
        "reads or writes FILE.m35 it takes a plan text FILE.toml alike.\n\n");
    for (const CliVerb* verb : kCliVerbs) {
        std::fprintf(out, "  %-9s %s\n            %s\n", verb->name, verb->usage, verb->summary);
    }
    std::fprintf(out,
                 "\nrk350-cli VERB --help tells more about a verb. Exit status: 0 done, 1 the work "
                 "failed or\nwas refused, 2 the command line is wrong.\n\n%s",
                 VersionLine("rk350-cli").c_str());
}

int RunVerb(const CliVerb& verb, const std::vector<std::string>& args) {
    const Result<ParsedOptions> parsed = OptionParser(verb.options).Parse(args);
    if (!parsed) {
        return UsageError(verb, parsed.error());
    }
    // Parse stops early on a help request and reports no other problem, so the help appears even
    // when the rest of the line would not parse.
    if (parsed.value().HelpRequested()) {
        return PrintToStdout(VerbHelp(verb));
    }
    return verb.run(parsed.value());
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before anything is printed, so it covers all output of the program, the overview and
    // version line included.
    UseByteExactStandardStreams();
    const std::vector<std::string> words = ProgramArguments(argc, argv);
    if (words.empty()) {
        PrintOverview(stderr);
        return kExitUsage;
    }
    // A view into words[0]; `words` is const and lives as long as main, so the view stays valid.
    const std::string_view name = words[0];
    if (name == "--version") {
        return PrintToStdout(VersionLine("rk350-cli"));
    }
    if (IsHelpArgument(name) || name == "help") {
        PrintOverview(stdout);
        return kExitSuccess;
    }
    for (const CliVerb* verb : kCliVerbs) {
        if (name == verb->name) {
            // The verb's own name is left out, so its parser sees only what follows it.
            return RunVerb(*verb, std::vector<std::string>(words.begin() + 1, words.end()));
        }
    }
    // Reached only when no entry of the table matched; the name is quoted and escaped because it
    // is raw input.
    std::fprintf(stderr, "rk350-cli: unknown verb %s (see rk350-cli --help)\n",
                 QuoteForMessage(name).c_str());
    return kExitUsage;
}
