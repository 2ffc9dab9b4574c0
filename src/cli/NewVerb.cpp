#include "cli/NewVerb.h"

#include "cli/CliSupport.h"

namespace {

int RunNew(const std::vector<std::string>& args) {
    std::string problem;
    const std::vector<std::string> files = Positionals(args, 1, problem);
    if (!problem.empty()) {
        return UsageError(kNewVerb, problem);
    }
    const std::string error = SaveM35File(files[0], MemoryImage::NewImage());
    return error.empty() ? kExitSuccess : Failure(error);
}

}  // namespace

const CliVerb kNewVerb = {
    "new", "OUT.m35", "write a new image: no channels, the default options",
    "Writes the image a new document holds (every byte 0xFF but the default options) to OUT.m35,\n"
    "replacing the file only once the new one is complete.\n",
    RunNew};
