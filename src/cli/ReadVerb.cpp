/*
 * Reads a radio's memory over one port and saves it as an image file. RunRead checks options and
 * output, runs the transfer through port and host, and stores the result twice: as a backup,
 * unless that is turned off, and as the output file. An incomplete transfer returns before either
 * is stored, and messages go to standard error.
 */
#include "cli/ReadVerb.h"

#include <cstdio>

#include "cli/CliBackup.h"
#include "cli/CliPortResolution.h"
#include "cli/CliSupport.h"
#include "cli/CliTransferHost.h"
#include "cli/StreamProgress.h"
#include "cli/TransferFailureText.h"
#include "cli/TransferVerbOptions.h"
#include "core/QuotedText.h"
#include "platform/StopSignals.h"
#include "platform/SystemSerialPort.h"
#include "portmapping/PortMapping.h"
#include "protocol/TransferEngine.h"
#include "transfertexts/TransferTexts.h"

namespace {

int RunRead(const ParsedOptions& args) {
    // Option errors are reported as usage errors, with the verb's own usage; later failures are
    // plain ones.
    const Result<TransferVerbOptions> parsed = ReadTransferVerbOptions(args, true);
    if (!parsed) {
        return UsageError(kReadVerb, parsed.error());
    }
    const TransferVerbOptions& options = parsed.value();
    // Checked first: a read takes 11 seconds.
    if (const Status writable = CheckOutputFile(options.output); !writable) {
        return ReportFailure(writable.error());
    }
    const StopSignals stopSignals;
    SystemSerialPort port(ResolveCliPort);
    // Refers to port, so it is declared after it and destroyed before it. Both last until the
    // function returns.
    const StopSignals::PortToClose closing(port);
    StreamProgress display(stderr);
    CliTransferHost host(options.answers, display);
    // A new image underneath, so the bytes the radio never sends hold the new-image values.
    const TransferOutcome outcome = RunTransfer(TransferDirection::Read, options.ports.front(),
                                                MemoryImage::NewImage(), kRecordCount, port, host);
    // Called for each outcome, so the display is ended before any of the messages below are
    // printed.
    host.Finish(EndMessage(outcome));
    // The image is dereferenced only past this check. The message names the output file to make
    // clear that it was not written.
    if (!outcome.Done()) {
        return ReportFailure(TransferFailureText("read", outcome) + "; " +
                             EscapeFileName(options.output) + " not written");
    }
    // Kept first: the backup holds what was read even when the output cannot be written.
    if (options.backup) {
        StoreCliBackup(*outcome.image, BackupDirection::Read);
    }
    if (const Status saved = SavePlanFile(options.output, *outcome.image); !saved) {
        return ReportFailure(saved.error());
    }
    // Reached only after the output was saved; the count is the one the transfer reported.
    std::fprintf(stderr, "Read %d channel rows into %s\n", outcome.channelCount,
                 EscapeFileName(options.output).c_str());
    return kExitSuccess;
}

}  // namespace

const CliVerb kReadVerb = {
    "read",
    "--port PORT -o OUT.m35 [--retry N] [--no-backup]",
    "read the radio's memory into a new image file",
    "Reads the radio on PORT (COM1 to COM4, mapped by RK350_COM1..4 or the saved port devices,\n"
    "or a device path) and writes OUT.m35 once all 610 blocks have arrived; a failed or cancelled\n"
    "read leaves OUT.m35 as it was. The image read is also stored in the backup folder (see\n"
    "rk350-cli backups). Ctrl+C cancels at the next pass.\n",
    kReadOptions,
    RunRead};
