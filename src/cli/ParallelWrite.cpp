/*
 * Writes one image to several ports in parallel and words each port's result. WriteToEveryPort
 * fills one PortWriteResult per port; Succeeded and ResultText then judge a finished result, the
 * second building on the first.
 */
#include "cli/ParallelWrite.h"

#include <thread>

#include "cli/TransferFailureText.h"
#include "platform/StopSignals.h"
#include "platform/SystemSerialPort.h"
#include "transfertexts/TransferTexts.h"

bool Succeeded(const PortWriteResult& result) {
    const WriteOutcome& outcome = result.outcome;
    // No verify result counts as success, because the outcome then rests on the transfer alone.
    return outcome.transfer.Done() &&
           (!outcome.verify || outcome.verify->kind == VerifyOutcomeKind::Verified);
}

std::string ResultText(const PortWriteResult& result) {
    const WriteOutcome& outcome = result.outcome;
    if (Succeeded(result)) {
        return outcome.verify ? "verified" : "done";
    }
    // Not succeeded and no verify result means that the transfer itself failed, so its reason is
    // given.
    if (!outcome.verify) {
        return "failed: " + TransferFailureReason(outcome.transfer);
    }
    // From here on the verify is what failed; a verify without a message is taken as cancelled.
    const std::optional<TransferMessage> verdict = VerifyMessage(*outcome.verify);
    if (!verdict) {
        return "failed: verify cancelled";
    }
    return "failed: " + verdict->text +
           (verdict->detail.empty() ? "" : " (" + verdict->detail + ")");
}

std::vector<PortWriteResult> WriteToEveryPort(
    const std::vector<std::string>& ports, const MemoryImage& image, int channelCount, bool verify,
    const CliAnswers& answers, const PortResolver& resolve,
    const std::function<CliProgressDisplay&(std::size_t)>& displayOf) {
    // Sized before any thread starts: each thread writes only its own element and the vector never
    // reallocates, so the results need no lock.
    std::vector<PortWriteResult> results(ports.size());
    const auto writeTo = [&](std::size_t i) {
        SystemSerialPort port(resolve);
        const StopSignals::PortToClose closing(port);
        CliTransferHost host(answers, displayOf(i));
        results[i].port = ports[i];
        results[i].outcome = RunVerifiedWrite(ports[i], image, channelCount, verify, port, host);
        host.Finish(EndMessage(results[i].outcome.transfer));
    };
    // A single port runs on the calling thread.
    if (ports.size() == 1) {
        writeTo(0);
        return results;
    }
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        threads.emplace_back(writeTo, i);
    }
    // The threads use the locals and parameters of this function by reference, so all must have
    // ended before it returns.
    for (std::thread& thread : threads) {
        thread.join();
    }
    return results;
}
