#include "cli/WriteVerb.h"

#include <cstdio>

#include "cli/CliSupport.h"
#include "cli/CliTransferHost.h"
#include "cli/TransferVerbOptions.h"
#include "radiolink/SystemSerialPort.h"
#include "radiolink/TransferEngine.h"

namespace {

int RunWrite(const std::vector<std::string>& args) {
    const TransferVerbParse parsed = ParseTransferVerbOptions(args, false);
    if (!parsed.options) {
        return UsageError(kWriteVerb, parsed.error);
    }
    const TransferVerbOptions& options = *parsed.options;
    const M35LoadResult loaded = LoadM35File(options.input);
    if (!loaded.ok()) {
        return Failure(loaded.error);
    }
    SystemSerialPort port;
    CliTransferHost host(options.answers, stderr, port);
    const TransferOutcome outcome = RunTransfer(TransferDirection::Write, options.port,
                                                loaded.image, loaded.channelCount, port, host);
    switch (outcome.kind) {
        case TransferOutcomeKind::WriteFinished:
            std::fprintf(stderr, "Wrote %s to the radio\n", options.input.c_str());
            return kExitSuccess;
        case TransferOutcomeKind::Cancelled:
            return Failure("write cancelled");
        default:
            return Failure("write failed");
    }
}

}  // namespace

const CliVerb kWriteVerb = {
    "write", "--port PORT FILE.m35 [--retry N] [--accept-model-mismatch]",
    "write an image file to the radio",
    "Writes FILE.m35 to the radio on PORT (COM1 to COM4, mapped by RK350_COM1..4 or the saved\n"
    "port devices, or a device path). Ctrl+C cancels at the next pass.\n"
    "  --retry N                answer Retry to the communication-error question up to N times\n"
    "                           (default 0: Cancel)\n"
    "  --accept-model-mismatch  answer OK when the radio's type differs from the file's\n"
    "                           (default: Cancel)\n",
    RunWrite};
