#include "protocol/TransferEngine.h"

#include <array>
#include <cstdint>

#include "protocol/BlockMap.h"
#include "protocol/RadioProtocol.h"
#include "protocol/TransferTexts.h"

namespace {

constexpr int kLastPosition = kBlockCount - 1;
constexpr std::size_t kReadReplySize = 12;
constexpr std::size_t kShortestReadReply = 10;
constexpr std::size_t kModelByteIndex = 4;
constexpr int kAttemptsBeforeQuestion = 15;
constexpr int kConfirmationResends = 3;
constexpr std::uint8_t kAnyModel = 0xFF;

// Passes of the message pump, each with a look at Cancel: before every greeting attempt, after an
// accepted model mismatch, after a wrong confirmation acknowledgement, and after each block.
constexpr int kAttemptPasses = 7;
constexpr int kAcceptedMismatchPasses = 351;
constexpr int kWrongConfirmationPasses = 601;
constexpr int kWriteBlockPasses = 21;
constexpr int kReadBlockPasses = 19;

// One transfer from open to its end. Each step answers whether the transfer goes on.
class Transfer {
public:
    Transfer(TransferDirection direction, const MemoryImage& documentImage, SerialPort& port,
             TransferHost& host)
        : direction_(direction), image_(documentImage), port_(port), host_(host) {}

    TransferOutcome Run(const std::string& portName, int currentChannelCount);
    IdentifyOutcome Identify(const std::string& portName);

private:
    enum class Handshake { Complete, Cancelled };

    // Opens the port and applies its settings; shows the open failure.
    Status OpenPort(const std::string& portName);
    Handshake RunHandshake();
    bool Greet();
    void RequestIdentification();
    // Passes of the handshake: PumpMessages, cancel check, 1 ms pause. False when cancelled.
    bool WaitingPasses(int count);
    // True for Retry: the caller starts a new attempt; false for Cancel.
    bool AskCommunicationError();
    bool SendConfirmation();
    bool ReadAck();
    bool Send(std::uint8_t byte) { return port_.Write(&byte, 1); }
    void AdvanceProgress();

    TransferOutcome WriteBlocks();
    TransferOutcome ReadBlocks(int currentChannelCount);
    TransferOutcome End(TransferOutcomeKind kind);

    const TransferDirection direction_;
    MemoryImage image_;  // the document's for a write, the copy being filled for a read
    SerialPort& port_;
    TransferHost& host_;
};

// The 4 bytes before a block: command, address high byte first, block size.
std::array<std::uint8_t, 4> BlockHeader(std::uint8_t command, std::uint16_t address) {
    return {command, static_cast<std::uint8_t>(address >> 8),
            static_cast<std::uint8_t>(address & 0xFF), kBlockSize};
}

Status Transfer::OpenPort(const std::string& portName) {
    Status opened = port_.Open(portName);
    if (!opened) {
        host_.ShowMessage(TransferText::kOpenFailed, HostButtons::Ok, opened.error());
        host_.CloseProgress();
        return opened;
    }
    port_.SetQueueSizes(1024, 512);
    port_.SetTimeouts(SerialTimeouts{});
    port_.SetLineSettings(SerialLineSettings{});
    host_.SetStatusText(TransferText::kDetecting);
    return opened;
}

TransferOutcome Transfer::Run(const std::string& portName, int currentChannelCount) {
    if (const Status opened = OpenPort(portName); !opened) {
        TransferOutcome outcome;
        outcome.kind = TransferOutcomeKind::OpenFailed;
        outcome.openFailureReason = opened.error();
        return outcome;
    }
    if (RunHandshake() == Handshake::Cancelled) {
        return End(TransferOutcomeKind::Cancelled);
    }
    return direction_ == TransferDirection::Write ? WriteBlocks() : ReadBlocks(currentChannelCount);
}

Transfer::Handshake Transfer::RunHandshake() {
    bool checkModel = true;
    int attempt = 1;
    for (;;) {
        if (!WaitingPasses(kAttemptPasses)) {
            return Handshake::Cancelled;
        }
        if (!Greet()) {
            host_.Pause(2);
            if (++attempt <= kAttemptsBeforeQuestion) {
                continue;
            }
            if (!AskCommunicationError()) {
                return Handshake::Cancelled;
            }
            attempt = 1;
            continue;
        }

        RequestIdentification();
        std::array<std::uint8_t, kIdentificationSize> identification{};
        std::size_t received = 0;
        const bool identified = port_.Read(identification.data(), identification.size(), received);
        const bool checking = direction_ == TransferDirection::Write && checkModel;
        // The check needs byte 4: a shorter reply is a failed identification, never compared.
        if (!identified || (checking && received <= kModelByteIndex)) {
            if (!AskCommunicationError()) {
                return Handshake::Cancelled;
            }
            attempt = 1;
            continue;
        }
        if (checking) {
            const std::uint8_t model = identification[kModelByteIndex];
            if (model != kAnyModel && model != image_[kModelCheckAddress]) {
                if (host_.ShowMessage(TransferText::kModelMismatch, HostButtons::OkCancel, {}) !=
                    HostAnswer::Ok) {
                    return Handshake::Cancelled;
                }
                checkModel = false;
                if (!WaitingPasses(kAcceptedMismatchPasses)) {
                    return Handshake::Cancelled;
                }
                attempt = 1;
                continue;
            }
        }

        if (SendConfirmation()) {
            std::uint8_t answer = 0;
            if (!port_.Read(&answer, 1, received)) {
                if (!AskCommunicationError()) {
                    return Handshake::Cancelled;
                }
                attempt = 1;
                continue;
            }
            if (received == 1 && answer == kAck) {
                return Handshake::Complete;
            }
            if (!WaitingPasses(kWrongConfirmationPasses)) {
                return Handshake::Cancelled;
            }
        }
        if (!AskCommunicationError()) {
            return Handshake::Cancelled;
        }
        attempt = 1;
    }
}

bool Transfer::Greet() {
    port_.PurgeAll();
    host_.SetStatusText(TransferText::kWaiting);
    for (std::uint8_t byte : kGreeting) {
        host_.Pause(1);
        port_.PurgeBuffers();
        Send(byte);
    }
    host_.SetStatusText(TransferText::kWaiting);
    std::uint8_t answer = 0;
    std::size_t received = 0;
    if (!port_.Read(&answer, 1, received)) {
        return false;
    }
    if (received == 1 && answer == kAck) {
        return true;
    }
    // The radio may send another byte first; the acknowledgement must be the next one.
    return ReadAck();
}

void Transfer::RequestIdentification() {
    for (std::uint8_t byte : kIdentificationRequest) {
        host_.Pause(1);
        port_.PurgeBuffers();
        Send(byte);
    }
}

IdentifyOutcome Transfer::Identify(const std::string& portName) {
    IdentifyOutcome outcome;
    if (const Status opened = OpenPort(portName); !opened) {
        outcome.kind = IdentifyOutcomeKind::OpenFailed;
        outcome.openFailureReason = opened.error();
        return outcome;
    }
    if (!WaitingPasses(7)) {
        outcome.kind = IdentifyOutcomeKind::Cancelled;
    } else if (!Greet()) {
        outcome.kind = IdentifyOutcomeKind::NoAnswer;
    } else {
        RequestIdentification();
        outcome.kind = port_.Read(outcome.identification.data(), outcome.identification.size(),
                                  outcome.received)
                           ? IdentifyOutcomeKind::Identified
                           : IdentifyOutcomeKind::NoAnswer;
    }
    port_.Close();
    host_.CloseProgress();
    return outcome;
}

bool Transfer::ReadAck() {
    std::uint8_t answer = 0;
    std::size_t received = 0;
    return port_.Read(&answer, 1, received) && received == 1 && answer == kAck;
}

bool Transfer::WaitingPasses(int count) {
    for (int pass = 0; pass < count; ++pass) {
        host_.PumpMessages();
        if (host_.CancelRequested()) {
            return false;
        }
        host_.Pause(1);
    }
    return true;
}

bool Transfer::AskCommunicationError() {
    return host_.ShowMessage(TransferText::kCommunicationError, HostButtons::RetryCancel, {}) ==
           HostAnswer::Retry;
}

bool Transfer::SendConfirmation() {
    port_.PurgeBuffers();
    if (Send(kAck)) {
        return true;
    }
    // A port that keeps refusing the write would loop for ever: re-send a few times, then let the
    // caller ask the communication-error question.
    for (int resend = 0; resend < kConfirmationResends; ++resend) {
        host_.ShowMessage(TransferText::kSendOrderError, HostButtons::Ok, {});
        port_.PurgeBuffers();
        if (Send(kAck)) {
            return true;
        }
    }
    return false;
}

void Transfer::AdvanceProgress() {
    if (host_.ProgressPosition() < kLastPosition) {
        host_.StepProgress();
        host_.ShowProgressCount(host_.ProgressPosition());
    }
}

TransferOutcome Transfer::WriteBlocks() {
    host_.SetProgressRange(0, kLastPosition);
    for (int position = 0; position < kBlockCount; ++position) {
        const std::uint16_t address = BlockMap::BlockAddress(position);
        const std::array<std::uint8_t, 4> header = BlockHeader(kWriteCommand, address);
        port_.PurgeBuffers();
        // A frame that did not go out is answered by no acknowledgement: end as if none came.
        bool sent = port_.Write(header.data(), header.size());
        if (sent) {
            host_.Pause(1);
            port_.PurgeBuffers();
            sent = port_.Write(image_.data() + address, kBlockSize);
        }
        if (!sent || !ReadAck()) {
            host_.ShowMessage(TransferText::kProgramInterrupt, HostButtons::Ok, {});
            return End(TransferOutcomeKind::WriteInterrupted);
        }
        AdvanceProgress();
        for (int pass = 0; pass < kWriteBlockPasses; ++pass) {
            if (host_.CancelRequested()) {
                return End(TransferOutcomeKind::Cancelled);
            }
            host_.PumpMessages();
        }
        host_.Pause(2);
    }
    return End(TransferOutcomeKind::WriteFinished);
}

TransferOutcome Transfer::ReadBlocks(int currentChannelCount) {
    for (int position = 0; position < kBlockCount; ++position) {
        const std::uint16_t address = BlockMap::BlockAddress(position);
        const std::array<std::uint8_t, 4> request = BlockHeader(kReadCommand, address);
        port_.PurgeBuffers();
        if (!port_.Write(request.data(), request.size())) {
            host_.ShowMessage(TransferText::kReadAckError, HostButtons::Ok, {});
            return End(TransferOutcomeKind::ReadFailed);
        }

        std::array<std::uint8_t, kReadReplySize> reply{};
        std::size_t received = 0;
        if (!port_.Read(reply.data(), reply.size(), received)) {
            received = 0;
        }
        // A reply cut short by a gap on the line gets one more read for its missing bytes, so no
        // data byte is left unfilled.
        if (received >= kShortestReadReply && received < kReadReplySize) {
            std::size_t rest = 0;
            if (port_.Read(reply.data() + received, kReadReplySize - received, rest)) {
                received += rest;
            }
        }
        if (received < kReadReplySize) {
            host_.ShowMessage(TransferText::kNotEnoughBytes, HostButtons::Ok, {});
            return End(TransferOutcomeKind::ReadFailed);
        }
        port_.PurgeBuffers();
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            image_[address + i] = reply[4 + i];
        }
        if (position == 0) {
            host_.SetProgressRange(0, kLastPosition);
        }
        AdvanceProgress();
        host_.Pause(15);
        port_.PurgeBuffers();
        Send(kAck);
        if (!ReadAck()) {
            host_.ShowMessage(TransferText::kReadAckError, HostButtons::Ok, {});
            return End(TransferOutcomeKind::ReadFailed);
        }
        for (int pass = 0; pass < kReadBlockPasses; ++pass) {
            host_.PumpMessages();
            if (host_.CancelRequested()) {
                return End(TransferOutcomeKind::Cancelled);
            }
        }
        host_.Pause(2);
    }
    TransferOutcome outcome = End(TransferOutcomeKind::ReadSucceeded);
    outcome.channelCount = DeriveChannelCount(image_, currentChannelCount);
    outcome.image = image_;
    return outcome;
}

TransferOutcome Transfer::End(TransferOutcomeKind kind) {
    port_.Close();
    if (kind == TransferOutcomeKind::WriteFinished ||
        kind == TransferOutcomeKind::WriteInterrupted ||
        kind == TransferOutcomeKind::ReadSucceeded) {
        host_.SetProgressPosition(kLastPosition);
    }
    host_.CloseProgress();
    TransferOutcome outcome;
    outcome.kind = kind;
    return outcome;
}

}  // namespace

TransferOutcome RunTransfer(TransferDirection direction, const std::string& portName,
                            const MemoryImage& documentImage, int currentChannelCount,
                            SerialPort& port, TransferHost& host) {
    Transfer transfer(direction, documentImage, port, host);
    return transfer.Run(portName, currentChannelCount);
}

IdentifyOutcome IdentifyRadio(const std::string& portName, SerialPort& port, TransferHost& host) {
    Transfer transfer(TransferDirection::Read, MemoryImage(), port, host);
    return transfer.Identify(portName);
}
