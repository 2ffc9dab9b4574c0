/*
 * Loads two plans, compares them and prints the differences, with the result also told by the exit
 * status. The shared statuses carry other meanings here: kExitFailed (1) says that the plans
 * differ, and kExitUsage (2) covers every kind of trouble.
 */
#include "cli/DiffVerb.h"

#include <cstdio>

#include "cli/CliSupport.h"
#include "files/plantext/PlanFile.h"
#include "files/PlanComparison.h"

namespace {

int RunDiff(const ParsedOptions& args) {
    if (const Status two = args.ExpectPositionals(2); !two) {
        return UsageError(kDiffVerb, two.error());
    }
    std::vector<M35Contents> plans;
    // Argument order is kept: the first file becomes plans[0], the old side, and the second
    // plans[1], the new side.
    for (const std::string& file : args.Positionals()) {
        Result<M35Contents> loaded = LoadPlanFile(file);
        if (!loaded) {
            // As diff(1): trouble is 2, because 1 already means "they differ".
            ReportFailure(loaded.error());
            return kExitUsage;
        }
        plans.push_back(std::move(loaded).value());
    }
    // Both elements exist here, since the count was checked to be two and each pass of the loop
    // either adds a plan or returns.
    const PlanDifference difference = ComparePlans({plans[0].image, plans[0].channelCount},
                                                   {plans[1].image, plans[1].channelCount});
    // PrintToStdout reports a failed write as 1, which would read as a difference, so it is
    // changed to 2.
    if (PrintToStdout(FormatPlanDifference(difference)) != kExitSuccess) {
        return kExitUsage;
    }
    return difference.Same() ? kExitSuccess : kExitFailed;
}

}  // namespace

const CliVerb kDiffVerb = {
    "diff",
    "A.m35 B.m35",
    "show what differs between two images; exit 0 same, 1 different",
    "Prints what differs from A.m35 to B.m35, for a person to read and a script to take:\n"
    "  one line per changed cell:    LABEL<TAB>COLUMN HEADER<TAB>old<TAB>new\n"
    "  one line per changed option:  label: old -> new   (labels as rk350-cli info prints them)\n"
    "  then, when bytes differ that neither the table nor the dialogs show:\n"
    "                                other bytes: N differ, first at 0xADDR\n"
    "Rows are compared up to the larger of the two tables. Exit status: 0 the two are the same,\n"
    "1 they differ, 2 a wrong command line or a file that does not open.\n"
    "\n"
    "example: rk350-cli read --port COM1 -o radio.m35 && rk350-cli diff plan.m35 radio.m35\n",
    {},
    RunDiff};
