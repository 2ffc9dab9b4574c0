/*
 * Carries out the write verb: it checks the command line, loads the image, writes it to the ports,
 * reports and then stores backups. One port and several go through the same WriteToEveryPort call
 * and differ in display and report. A single port gets a progress bar and its verdict on standard
 * error; several share a board and end in a table on standard output. The list of results feeds
 * both the report and the backups, so it lives until the end of the run.
 */
#include "cli/WriteVerb.h"

#include <algorithm>
#include <cstdio>

#include "cli/CliBackup.h"
#include "cli/CliPortResolution.h"
#include "cli/CliSupport.h"
#include "cli/OutsideBandWarning.h"
#include "cli/ParallelWrite.h"
#include "cli/PortBoard.h"
#include "cli/SamePort.h"
#include "cli/StreamProgress.h"
#include "cli/TransferFailureText.h"
#include "cli/TransferVerbOptions.h"
#include "core/QuotedText.h"
#include "platform/StopSignals.h"
#include "portmapping/PortMapping.h"
#include "transfertexts/TransferTexts.h"

namespace {

// One backup per distinct image: the image written once, and each read-back that differed.
void StoreBackups(const std::vector<PortWriteResult>& results, const MemoryImage& written) {
    bool writtenStored = false;
    // Pointers into `results`, which outlives this call, so no image is copied just to compare it.
    std::vector<const MemoryImage*> readBacks;
    for (const PortWriteResult& result : results) {
        switch (WhatTheRadioHolds(result.outcome)) {
            case HeldImage::Written:
                if (!writtenStored) {
                    StoreCliBackup(written, BackupDirection::Written);
                    writtenStored = true;
                }
                break;
            case HeldImage::ReadBack: {
                // Both members are dereferenced without a check, so HeldImage::ReadBack has to
                // imply that a verify ran and kept its read-back.
                const MemoryImage& held = *result.outcome.verify->readBack;
                // Images are compared by content: two radios that read back the same differing
                // image lead to one stored backup, a third with other bytes to a second one.
                if (std::none_of(readBacks.begin(), readBacks.end(),
                                 [&](const MemoryImage* seen) { return *seen == held; })) {
                    StoreCliBackup(held, BackupDirection::Read);
                    readBacks.push_back(&held);
                }
                break;
            }
            case HeldImage::Unknown:
                break;
        }
    }
}

// One radio: the lines as they always were, and the verify's verdict verbatim.
int ReportOnePort(const PortWriteResult& result, const std::string& file) {
    const WriteOutcome& outcome = result.outcome;
    // The transfer comes first: when it did not finish, its failure is the whole report and the
    // verify is not looked at.
    if (!outcome.transfer.Done()) {
        return ReportFailure(TransferFailureText("write", outcome.transfer));
    }
    // No verify result here means a finished write that was not verified, which counts as success.
    if (!outcome.verify) {
        std::fprintf(stderr, "Wrote %s to the radio\n", file.c_str());
        return kExitSuccess;
    }
    const std::optional<TransferMessage> verdict = VerifyMessage(*outcome.verify);
    // A verify without a message is reported as cancelled, and the run counts as failed although
    // the write itself was done.
    if (!verdict) {
        return ReportFailure("verify cancelled");
    }
    if (outcome.verify->kind != VerifyOutcomeKind::Verified) {
        std::fprintf(stderr, "%s\n", verdict->text.c_str());
        if (!verdict->detail.empty()) {
            std::fprintf(stderr, "%s\n", verdict->detail.c_str());
        }
        return kExitFailed;
    }
    std::fprintf(stderr, "Wrote %s to the radio\n%s\n", EscapeFileName(file).c_str(),
                 verdict->text.c_str());
    return kExitSuccess;
}

int RunWrite(const ParsedOptions& args) {
    const Result<TransferVerbOptions> parsed = ReadTransferVerbOptions(args, false);
    if (!parsed) {
        return UsageError(kWriteVerb, parsed.error());
    }
    const TransferVerbOptions& options = parsed.value();
    // Checked before any transfer starts, because the ports are written at the same time and two
    // names for one device would put two transfers on it. The message gives both names and the
    // device they share.
    if (const auto twice = FindPortNamedTwice(options.ports, ResolveCliPort)) {
        return UsageError(kWriteVerb, twice->first + " and " + twice->second + " are one port (" +
                                          PortIdentity(twice->first, ResolveCliPort) + ")");
    }
    // The file is loaded before the transfers, so one that cannot be read ends the run with no
    // radio written.
    const Result<M35Contents> file = LoadPlanFile(options.input);
    if (!file) {
        return ReportFailure(file.error());
    }
    const M35Contents& loaded = file.value();
    // Only a warning: the run goes on whatever it says.
    std::fputs(OutsideBandWarning(kWriteVerb.name, loaded.image, loaded.channelCount).c_str(),
               stderr);
    // Constructed before the first transfer and kept until the function returns, so it spans the
    // transfers, the report and the backups.
    const StopSignals stopSignals;

    std::vector<PortWriteResult> results;
    int status = kExitSuccess;
    if (options.ports.size() == 1) {
        StreamProgress display(stderr);
        // With one port the index does not matter, so the callback hands out the same display each
        // time. The display is declared outside the call because the callback returns a reference
        // to it.
        results = WriteToEveryPort(options.ports, loaded.image, loaded.channelCount, options.verify,
                                   options.answers, ResolveCliPort,
                                   [&](std::size_t) -> CliProgressDisplay& { return display; });
        status = ReportOnePort(results.front(), options.input);
    } else {
        PortBoard board(stderr, options.ports);
        results = WriteToEveryPort(
            options.ports, loaded.image, loaded.channelCount, options.verify, options.answers,
            ResolveCliPort, [&](std::size_t i) -> CliProgressDisplay& { return board.Row(i); });
        // The board is finished before the result table is printed, so the table follows the live
        // display.
        board.Finish();
        std::string lines;
        for (const PortWriteResult& result : results) {
            lines += EscapeFileName(result.port) + ": " + ResultText(result) + "\n";
            // One failure sticks: results done, failed, done leave the status at success,
            // kExitFailed, kExitFailed.
            status = Succeeded(result) ? status : kExitFailed;
        }
        // A table that could not be printed replaces the status, even when every port succeeded.
        if (const int printed = PrintToStdout(lines); printed != kExitSuccess) {
            status = printed;
        }
    }
    // Backups come after the report and leave the exit status as it is. They are stored for failed
    // writes too, where the outcome tells what the radio holds.
    if (options.backup) {
        StoreBackups(results, loaded.image);
    }
    return status;
}

}  // namespace

// The fields are filled by position, so their order has to follow the declaration of CliVerb.
const CliVerb kWriteVerb = {
    "write",
    "--port PORT [--port PORT...] FILE.m35 [--verify] [OPTIONS]",
    "write an image file to the radio, or to several radios at once",
    "Writes FILE.m35 to the radio on PORT (COM1 to COM4, mapped by RK350_COM1..4 or the saved\n"
    "port devices, or a device path). Given several ports, writes them all at the same time and\n"
    "ends with one line per port on standard output: \"PORT: done\", \"PORT: verified\" or\n"
    "\"PORT: failed: MESSAGE\"; the exit status is 0 only when every port succeeded. The image\n"
    "written is stored in the backup folder (see rk350-cli backups). Channels outside the band\n"
    "that Model Information sets are named in a warning and written. Ctrl+C cancels at the next\n"
    "pass.\n",
    kWriteOptions,
    RunWrite};
