// rk350-cli: the programmer's core without a window.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ApplyVerb.h"
#include "cli/BackupsVerb.h"
#include "cli/ChannelsVerb.h"
#include "cli/CheckVerb.h"
#include "cli/ClearVerb.h"
#include "cli/CliSupport.h"
#include "cli/CliVerb.h"
#include "cli/ConvertVerb.h"
#include "cli/DiffVerb.h"
#include "cli/DumpVerb.h"
#include "cli/ExportVerb.h"
#include "cli/FindVerb.h"
#include "cli/IdentifyVerb.h"
#include "cli/ImportVerb.h"
#include "cli/InfoVerb.h"
#include "cli/MoveVerb.h"
#include "cli/NewVerb.h"
#include "cli/PortsVerb.h"
#include "cli/ReadVerb.h"
#include "cli/SortVerb.h"
#include "cli/WriteVerb.h"
#include "core/QuotedText.h"

namespace {

// One line per verb; a verb lives in its own file.
const CliVerb* const kVerbs[] = {
    &kNewVerb,      &kChannelsVerb, &kDumpVerb,    &kInfoVerb,    &kCheckVerb,
    &kApplyVerb,    &kMoveVerb,     &kSortVerb,    &kClearVerb,   &kExportVerb,
    &kImportVerb,   &kDiffVerb,     &kConvertVerb, &kReadVerb,    &kWriteVerb,
    &kIdentifyVerb, &kPortsVerb,    &kFindVerb,    &kBackupsVerb,
};

void PrintOverview(std::FILE* out) {
    std::fprintf(
        out,
        "usage: rk350-cli VERB ARGUMENTS...\n"
        "Creates, inspects and edits RK-350A/RK-350B memory images (.m35 files). Wherever a verb\n"
        "reads or writes FILE.m35 it takes a plan text FILE.toml alike.\n\n");
    for (const CliVerb* verb : kVerbs) {
        std::fprintf(out, "  %-9s %s\n            %s\n", verb->name, verb->usage, verb->summary);
    }
    std::fprintf(out,
                 "\nrk350-cli VERB --help tells more about a verb. Exit status: 0 done, 1 the work "
                 "failed or\nwas refused, 2 the command line is wrong.\n");
}

int RunVerb(const CliVerb& verb, const std::vector<std::string>& args) {
    const Result<ParsedOptions> parsed = OptionParser(verb.options).Parse(args);
    if (!parsed) {
        return UsageError(verb, parsed.error());
    }
    if (parsed.value().HelpRequested()) {
        return PrintToStdout(VerbHelp(verb));
    }
    return verb.run(parsed.value());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintOverview(stderr);
        return kExitUsage;
    }
    const std::string_view name = argv[1];
    if (IsHelpArgument(name) || name == "help") {
        PrintOverview(stdout);
        return kExitSuccess;
    }
    for (const CliVerb* verb : kVerbs) {
        if (name == verb->name) {
            return RunVerb(*verb, std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "rk350-cli: unknown verb %s (see rk350-cli --help)\n",
                 QuoteForMessage(name).c_str());
    return kExitUsage;
}
