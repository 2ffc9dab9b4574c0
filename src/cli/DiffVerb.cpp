#include "cli/DiffVerb.h"

#include <cstdio>

#include "cli/CliSupport.h"
#include "document/M35File.h"
#include "document/PlanComparison.h"

namespace {

int RunDiff(const std::vector<std::string>& args) {
    std::string problem;
    const std::vector<std::string> files = Positionals(args, 2, problem);
    if (!problem.empty()) {
        return UsageError(kDiffVerb, problem);
    }
    const M35LoadResult before = LoadM35File(files[0]);
    const M35LoadResult after = LoadM35File(files[1]);
    for (const M35LoadResult* loaded : {&before, &after}) {
        if (!loaded->ok()) {
            // As diff(1): trouble is 2, because 1 already means "they differ".
            Failure(loaded->error);
            return kExitUsage;
        }
    }
    const PlanDifference difference =
        ComparePlans({before.image, before.channelCount}, {after.image, after.channelCount});
    if (const int status = PrintToStdout(FormatPlanDifference(difference));
        status != kExitSuccess) {
        return kExitUsage;
    }
    return difference.Same() ? kExitSuccess : kExitFailed;
}

}  // namespace

const CliVerb kDiffVerb = {
    "diff", "A.m35 B.m35", "show what differs between two images; exit 0 same, 1 different",
    "Prints what differs from A.m35 to B.m35, for a person to read and a script to take:\n"
    "  one line per changed cell:    LABEL<TAB>COLUMN HEADER<TAB>old<TAB>new\n"
    "  one line per changed option:  label: old -> new   (labels as rk350-cli info prints them)\n"
    "  then, when bytes differ that neither the table nor the dialogs show:\n"
    "                                other bytes: N differ, first at 0xADDR\n"
    "Rows are compared up to the larger of the two tables. Exit status: 0 the two are the same,\n"
    "1 they differ, 2 a wrong command line or a file that does not open.\n"
    "\n"
    "example: rk350-cli read --port COM1 -o radio.m35 && rk350-cli diff plan.m35 radio.m35\n",
    RunDiff};
