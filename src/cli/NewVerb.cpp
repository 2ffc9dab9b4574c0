/*
 * Writes MemoryImage::NewImage() to the one file named on the command line, after checking that
 * the file can be an output.
 */
#include "cli/NewVerb.h"

#include "cli/CliSupport.h"

namespace {

int RunNew(const ParsedOptions& args) {
    if (const Status one = args.ExpectPositionals(1); !one) {
        return UsageError(kNewVerb, one.error());
    }
    const std::string& output = args.Positionals()[0];
    // An output that fails this check ends the verb with its reason before SavePlanFile is called.
    if (const Status writable = CheckOutputFile(output); !writable) {
        return ReportFailure(writable.error());
    }
    const Status saved = SavePlanFile(output, MemoryImage::NewImage());
    return saved ? kExitSuccess : ReportFailure(saved.error());
}

}  // namespace

const CliVerb kNewVerb = {
    "new",
    "OUT.m35",
    "write a new image: no channels, the default options",
    "Writes the image a new document holds (every byte 0xFF but the default options) to OUT.m35,\n"
    "replacing the file only once the new one is complete.\n",
    {},
    RunNew};
