/*
 * Wraps a row command in the load, edit and save steps that several verbs share. Each step that
 * fails returns before the save, so the output is written only after the command has succeeded.
 */
#include "cli/RowVerbRunner.h"

#include <optional>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "files/plantext/PlanFile.h"

int RunRowVerb(const CliVerb& verb, const ParsedOptions& args,
               const std::function<Status(ChannelRows&)>& command) {
    const std::optional<std::string> output = args.Value("--output");
    if (!output) {
        return UsageError(verb, "missing -o OUT.m35");
    }
    M35Contents loaded;
    if (const int status = LoadFileArgument(verb, args, loaded); status != kExitSuccess) {
        return status;
    }
    // FILE.m35 is edited in place, so the output may replace it.
    if (const Status writable = CheckOutputFile(*output); !writable) {
        return ReportFailure(writable.error());
    }
    std::vector<Channel> cells = DecodeChannels(loaded.image, loaded.channelCount);
    // Works on the decoded cells together with the image they came from, so both have to outlive
    // it.
    ChannelRows rows(cells, loaded.image);
    if (const Status done = command(rows); !done) {
        return ReportFailure(done.error());
    }
    // Must come before the save: the file is written from loaded.image, not from the decoded
    // cells.
    rows.CommitChangedRows();
    const Status saved = SavePlanFile(*output, loaded.image);
    return saved ? kExitSuccess : ReportFailure(saved.error());
}

// Drops the snapshot of a successful command and keeps only the error text of a failed one.
Status Carried(const Result<ChannelRowsSnapshot>& outcome) {
    if (!outcome) {
        return Failure{outcome.error()};
    }
    return {};
}
