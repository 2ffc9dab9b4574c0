#include "cli/ParallelWrite.h"

#include <thread>

#include "cli/CliStopSignals.h"
#include "cli/TransferFailureText.h"
#include "ports/SystemSerialPort.h"

bool Succeeded(const PortWriteResult& result) {
    const WriteOutcome& outcome = result.outcome;
    return outcome.transfer.kind == TransferOutcomeKind::WriteFinished &&
           (!outcome.verify || outcome.verify->kind == VerifyOutcomeKind::Verified);
}

std::string ResultText(const PortWriteResult& result) {
    const WriteOutcome& outcome = result.outcome;
    if (Succeeded(result)) {
        return outcome.verify ? "verified" : "done";
    }
    std::string message;
    if (outcome.verify) {
        message = outcome.verify->kind == VerifyOutcomeKind::Cancelled ? "verify cancelled"
                                                                       : outcome.verify->message;
        if (!outcome.verify->detail.empty()) {
            message += " (" + outcome.verify->detail + ")";
        }
    } else {
        message = result.failure;
    }
    return "failed: " + message;
}

std::vector<PortWriteResult> WriteToEveryPort(
    const std::vector<std::string>& ports, const MemoryImage& image, int channelCount, bool verify,
    const CliAnswers& answers, const PortResolver& resolve,
    const std::function<CliProgressDisplay&(std::size_t)>& displayOf) {
    std::vector<PortWriteResult> results(ports.size());
    const auto writeTo = [&](std::size_t i) {
        SystemSerialPort port(resolve);
        const CliStopSignals::PortToClose closing(port);
        CliTransferHost host(answers, displayOf(i));
        results[i].port = ports[i];
        results[i].outcome = RunVerifiedWrite(ports[i], image, channelCount, verify, port, host);
        if (results[i].outcome.transfer.kind != TransferOutcomeKind::WriteFinished) {
            results[i].failure = TransferFailureReason(results[i].outcome.transfer, host);
            results[i].stopped = host.CancelRequested();
        }
    };
    if (ports.size() == 1) {
        writeTo(0);
        return results;
    }
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        threads.emplace_back(writeTo, i);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return results;
}
