#include "cli/WriteVerb.h"

#include <cstdio>

#include "cli/CliSupport.h"
#include "cli/CliTransferHost.h"
#include "cli/TransferVerbOptions.h"
#include "radiolink/PortMapping.h"
#include "radiolink/SystemSerialPort.h"
#include "radiolink/TransferEngine.h"

namespace {

int RunWrite(const ParsedOptions& args) {
    const Result<TransferVerbOptions> parsed = ReadTransferVerbOptions(args, false);
    if (!parsed) {
        return UsageError(kWriteVerb, parsed.error());
    }
    const TransferVerbOptions& options = parsed.value();
    const Result<M35Contents> file = LoadM35File(options.input);
    if (!file) {
        return ReportFailure(file.error());
    }
    const M35Contents& loaded = file.value();
    SystemSerialPort port(ResolvePortDevice);
    CliTransferHost host(options.answers, stderr);
    const TransferOutcome outcome = RunTransfer(TransferDirection::Write, options.port,
                                                loaded.image, loaded.channelCount, port, host);
    switch (outcome.kind) {
        case TransferOutcomeKind::WriteFinished:
            std::fprintf(stderr, "Wrote %s to the radio\n", options.input.c_str());
            return kExitSuccess;
        case TransferOutcomeKind::Cancelled:
            return ReportFailure("write cancelled");
        default:
            return ReportFailure("write failed");
    }
}

}  // namespace

const CliVerb kWriteVerb = {
    "write",
    "--port PORT FILE.m35 [--retry N] [--accept-model-mismatch]",
    "write an image file to the radio",
    "Writes FILE.m35 to the radio on PORT (COM1 to COM4, mapped by RK350_COM1..4 or the saved\n"
    "port devices, or a device path). Ctrl+C cancels at the next pass.\n",
    kWriteOptions,
    RunWrite};
