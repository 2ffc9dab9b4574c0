/*
 * Loads the plan and saves the same image under the output name. No file form is chosen here: both
 * names go as given to LoadPlanFile and SavePlanFile.
 */
#include "cli/ConvertVerb.h"

#include <optional>

#include "cli/CliSupport.h"

namespace {

constexpr OptionSpec kOptions[] = {
    {"--output", "-o", "OUT", "the file to write, .m35 or .toml (required)"},
};

int RunConvert(const ParsedOptions& args) {
    const std::optional<std::string> output = args.Value("--output");
    if (!output) {
        return UsageError(kConvertVerb, "missing -o OUT");
    }
    M35Contents loaded;
    if (const int status = LoadFileArgument(kConvertVerb, args, loaded); status != kExitSuccess) {
        return status;
    }
    // Positionals()[0] exists because LoadFileArgument has already insisted on exactly one.
    // Listing it as an input means a file cannot be converted onto itself, even under another
    // name.
    if (const Status writable = CheckOutputFile(*output, {args.Positionals()[0]}); !writable) {
        return ReportFailure(writable.error());
    }
    const Status saved = SavePlanFile(*output, loaded.image);
    return saved ? kExitSuccess : ReportFailure(saved.error());
}

}  // namespace

// A const at namespace scope is private to its file unless declared extern before; the included
// header does that, so the verb table can take this object's address.
const CliVerb kConvertVerb = {
    "convert",
    "IN -o OUT",
    "convert a plan between an image (.m35) and a plan text (.toml)",
    "Reads IN and writes the same plan to OUT, each in the form its name gives: NAME.toml is a\n"
    "plan text, any other name an .m35 image. The text holds every byte of the image, so\n"
    "converting there and back gives the same 8192 bytes. A text changed by hand is checked as\n"
    "apply checks a table; a refusal names FILE.toml:LINE:COLUMN, the key and the reason, and\n"
    "nothing is written. Comments in a text are not kept.\n"
    "\n"
    "examples: rk350-cli convert plan.m35 -o plan.toml   (keep plan.toml under version control)\n"
    "          rk350-cli convert plan.toml -o plan.m35\n",
    kOptions,
    RunConvert};
