/*
 * Moves a memory image to or from a radio over a serial port, one acknowledged block at a time. A
 * run opens the port, repeats the handshake until it succeeds or the user gives up, then writes or
 * reads the blocks in BlockMap order. Once the port is open, a transfer finishes through End,
 * which closes it and builds the outcome. Identification shares the opening and greeting steps but
 * makes one attempt and closes the port itself. Cancel is noticed only at the polling passes, so a
 * step in progress runs to its end first.
 */
#include "protocol/TransferEngine.h"

#include <array>
#include <cstdint>
#include <optional>

#include "protocol/BlockMap.h"
#include "protocol/RadioProtocol.h"

namespace {

// Four bytes ahead of the data plus the 8 data bytes of a block.
constexpr std::size_t kReadReplySize = 12;
// A first read of 10 or 11 bytes is completed by a second one; with 9 or fewer the block fails at
// once.
constexpr std::size_t kShortestReadReply = 10;
constexpr std::size_t kModelByteIndex = 4;
constexpr int kAttemptsBeforeQuestion = 15;
constexpr int kConfirmationResends = 3;
// A radio that reports this value is written to without comparing it with the image.
constexpr std::uint8_t kAnyModel = 0xFF;

// Passes of the message pump, each with a look at Cancel: before every greeting attempt, after an
// accepted model mismatch, after a wrong confirmation acknowledgement, and after each block.
constexpr int kAttemptPasses = 7;
// Handshake passes pause 1 ms each, so this count also makes a wait of at least 351 ms. The block
// passes below have no pause of their own.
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
    // Opens the port and applies its settings.
    Status OpenPort(const std::string& portName);
    // Empty once the radio acknowledged the confirmation, else how the transfer ends.
    std::optional<TransferOutcomeKind> RunHandshake();
    bool Greet();
    void RequestIdentification();
    // Passes of the handshake: PumpMessages, cancel check, 1 ms pause. False when cancelled.
    bool WaitingPasses(int count);
    // True for Retry: the caller starts a new attempt; false for Cancel.
    bool AskCommunicationError();
    bool SendConfirmation();
    bool ReadAck();
    bool Send(std::uint8_t byte) { return port_.Write(&byte, 1); }
    void ShowStatus(TransferStatus::Stage stage) { host_.ShowStatus({stage}); }
    void AdvanceProgress();

    TransferOutcome WriteBlocks();
    TransferOutcome ReadBlocks(int currentChannelCount);
    // Closes the port; `block` is the position a block failure happened at.
    TransferOutcome End(TransferOutcomeKind kind, int block = -1);

    const TransferDirection direction_;
    MemoryImage image_;  // the document's for a write, the copy being filled for a read
    SerialPort& port_;
    TransferHost& host_;
    int progress_ = 0;  // the bar's position
};

// The 4 bytes before a block: command, address high byte first, block size.
std::array<std::uint8_t, 4> BlockHeader(std::uint8_t command, std::uint16_t address) {
    // Address 0x0123 goes out as 0x01, 0x23 between the command and the size 8.
    return {command, static_cast<std::uint8_t>(address >> 8),
            static_cast<std::uint8_t>(address & 0xFF), kBlockSize};
}

Status Transfer::OpenPort(const std::string& portName) {
    Status opened = port_.Open(portName);
    if (!opened) {
        return opened;
    }
    port_.SetQueueSizes(1024, 512);
    // Must come before the first read: a DeadlineSerialPort works out its shortened reads from the
    // time-outs set here.
    port_.SetTimeouts(SerialTimeouts{});
    port_.SetLineSettings(SerialLineSettings{});
    ShowStatus(TransferStatus::Stage::Detecting);
    return opened;
}

TransferOutcome Transfer::Run(const std::string& portName, int currentChannelCount) {
    // The port never opened here, so the outcome is built directly instead of through End, which
    // would close it.
    if (const Status opened = OpenPort(portName); !opened) {
        TransferOutcome outcome;
        outcome.direction = direction_;
        outcome.kind = TransferOutcomeKind::PortError;
        outcome.portError = opened.error();
        return outcome;
    }
    if (const std::optional<TransferOutcomeKind> ended = RunHandshake()) {
        return End(*ended);
    }
    return direction_ == TransferDirection::Write ? WriteBlocks() : ReadBlocks(currentChannelCount);
}

// Each turn of the loop is a complete handshake from the greeting on; nothing is resumed half-way.
// `attempt` counts only unanswered greetings, and later failures go to the user at once. After
// Retry the count starts again at 1, which allows another 15 greetings before the next question.
std::optional<TransferOutcomeKind> Transfer::RunHandshake() {
    bool checkModel = true;
    int attempt = 1;
    for (;;) {
        if (!WaitingPasses(kAttemptPasses)) {
            return TransferOutcomeKind::Cancelled;
        }
        if (!Greet()) {
            host_.Pause(2);
            // The first 14 failures greet again silently; the 15th raises the count to 16 and asks
            // the user.
            if (++attempt <= kAttemptsBeforeQuestion) {
                continue;
            }
            if (!AskCommunicationError()) {
                return TransferOutcomeKind::NoAnswer;
            }
            attempt = 1;
            continue;
        }

        RequestIdentification();
        std::array<std::uint8_t, kIdentificationSize> identification{};
        std::size_t received = 0;
        const bool identified = port_.Read(identification.data(), identification.size(), received);
        // Only a write compares models, because only a write needs the radio to match the image. A
        // read transfer stops here only when the port read itself fails.
        const bool checking = direction_ == TransferDirection::Write && checkModel;
        // The check needs byte 4: a shorter reply is a failed identification, never compared.
        if (!identified || (checking && received <= kModelByteIndex)) {
            if (!AskCommunicationError()) {
                return TransferOutcomeKind::NoAnswer;
            }
            attempt = 1;
            continue;
        }
        if (checking) {
            const std::uint8_t model = identification[kModelByteIndex];
            // Compares the radio's model byte with the one stored in the image about to be
            // written.
            if (model != kAnyModel && model != image_[kModelCheckAddress]) {
                if (host_.Ask(TransferQuestion::ModelMismatch) != TransferAnswer::Ok) {
                    return TransferOutcomeKind::ModelMismatchDeclined;
                }
                // The handshake starts over after the user accepts, and without this the same
                // mismatch would be asked about again on the next turn.
                checkModel = false;
                if (!WaitingPasses(kAcceptedMismatchPasses)) {
                    return TransferOutcomeKind::Cancelled;
                }
                attempt = 1;
                continue;
            }
        }

        // Two failures lead to the question at the bottom of the loop: a confirmation that could
        // not be sent, and a wrong or absent acknowledgement, which first waits at least 601 ms.
        if (SendConfirmation()) {
            std::uint8_t answer = 0;
            if (!port_.Read(&answer, 1, received)) {
                if (!AskCommunicationError()) {
                    return TransferOutcomeKind::NoAnswer;
                }
                attempt = 1;
                continue;
            }
            if (received == 1 && answer == kAck) {
                // The only successful way out: the radio is now ready for block commands.
                return std::nullopt;
            }
            if (!WaitingPasses(kWrongConfirmationPasses)) {
                return TransferOutcomeKind::Cancelled;
            }
        }
        if (!AskCommunicationError()) {
            return TransferOutcomeKind::NoAnswer;
        }
        attempt = 1;
    }
}

bool Transfer::Greet() {
    // Clears the line before each greeting, so that a late byte from an earlier attempt is not
    // taken for this one's answer.
    port_.PurgeAll();
    ShowStatus(TransferStatus::Stage::Waiting);
    for (std::uint8_t byte : kGreeting) {
        // The greeting goes out byte by byte with at least 1 ms before each, not as one 7-byte
        // write.
        host_.Pause(1);
        port_.PurgeBuffers();
        Send(byte);
    }
    ShowStatus(TransferStatus::Stage::Waiting);
    std::uint8_t answer = 0;
    std::size_t received = 0;
    // A failed read ends the attempt at once, while a read that succeeds with no byte goes on to
    // ReadAck. A silent radio can therefore cost two 1-byte time-outs, 1180 ms at 590 ms each,
    // which the time limit of a probe has to cover.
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
        outcome.kind = IdentifyOutcomeKind::PortError;
        outcome.portError = opened.error();
        return outcome;
    }
    if (!WaitingPasses(kAttemptPasses)) {
        outcome.kind = IdentifyOutcomeKind::Cancelled;
    } else if (!Greet()) {
        outcome.kind = IdentifyOutcomeKind::NoAnswer;
    } else {
        RequestIdentification();
        // A short reply still counts as Identified, so the caller must check `received` before
        // using a byte.
        outcome.kind = port_.Read(outcome.identification.data(), outcome.identification.size(),
                                  outcome.received)
                           ? IdentifyOutcomeKind::Identified
                           : IdentifyOutcomeKind::NoAnswer;
    }
    // Reached by every path after a successful open, so the port is closed whether the radio
    // answered or not.
    port_.Close();
    return outcome;
}

bool Transfer::ReadAck() {
    std::uint8_t answer = 0;
    std::size_t received = 0;
    // Three things must hold: the read succeeded, a byte arrived, and it is the acknowledgement. A
    // time-out that returns no byte therefore counts as a refusal.
    return port_.Read(&answer, 1, received) && received == 1 && answer == kAck;
}

bool Transfer::WaitingPasses(int count) {
    for (int pass = 0; pass < count; ++pass) {
        // Pumping comes before the check, so a Cancel click dispatched in this pass is seen in the
        // same pass.
        host_.PumpMessages();
        if (host_.CancelRequested()) {
            return false;
        }
        host_.Pause(1);
    }
    return true;
}

bool Transfer::AskCommunicationError() {
    return host_.Ask(TransferQuestion::CommunicationError) == TransferAnswer::Retry;
}

bool Transfer::SendConfirmation() {
    port_.PurgeBuffers();
    if (Send(kAck)) {
        return true;
    }
    // A port that keeps refusing the write would loop for ever: re-send a few times, then let the
    // caller ask the communication-error question.
    for (int resend = 0; resend < kConfirmationResends; ++resend) {
        // The question only informs the user: its answer is not used, and the confirmation is sent
        // again either way. With the first try that makes at most four sends.
        host_.Ask(TransferQuestion::SendOrderError);
        port_.PurgeBuffers();
        if (Send(kAck)) {
            return true;
        }
    }
    return false;
}

void Transfer::AdvanceProgress() {
    // There are 610 blocks but the last position is 609, so the bar reaches its end with the
    // next-to-last block. The last block then reports nothing here, and End sets the final
    // position.
    if (progress_ < kLastProgressPosition) {
        ++progress_;
        host_.ShowProgress(progress_, ProgressMove::Block);
        host_.ShowStatus({TransferStatus::Stage::BlocksDone, progress_});
    }
}

TransferOutcome Transfer::WriteBlocks() {
    // Shows the empty bar before the first block.
    host_.ShowProgress(progress_, ProgressMove::Set);
    for (int position = 0; position < kBlockCount; ++position) {
        // The loop counts positions, not addresses; the map gives each position its place in the
        // image, and the address it returns must leave 8 bytes inside the image.
        const std::uint16_t address = BlockMap::BlockAddress(position);
        const std::array<std::uint8_t, 4> header = BlockHeader(kWriteCommand, address);
        port_.PurgeBuffers();
        // A frame that did not go out is answered by no acknowledgement: end as if none came.
        bool sent = port_.Write(header.data(), header.size());
        if (sent) {
            host_.Pause(1);
            port_.PurgeBuffers();
            // Header and data are two separate writes at least 1 ms apart, and the radio's single
            // acknowledgement covers both.
            sent = port_.Write(image_.data() + address, kBlockSize);
        }
        if (!sent || !ReadAck()) {
            return End(TransferOutcomeKind::MissingAcknowledgement, position);
        }
        AdvanceProgress();
        for (int pass = 0; pass < kWriteBlockPasses; ++pass) {
            // Here the check comes before the pump, so a Cancel dispatched in one pass is seen in
            // the next; one from a block's last pass is seen after the following block.
            if (host_.CancelRequested()) {
                return End(TransferOutcomeKind::Cancelled);
            }
            host_.PumpMessages();
        }
        host_.Pause(2);
    }
    return End(TransferOutcomeKind::Done);
}

TransferOutcome Transfer::ReadBlocks(int currentChannelCount) {
    for (int position = 0; position < kBlockCount; ++position) {
        const std::uint16_t address = BlockMap::BlockAddress(position);
        const std::array<std::uint8_t, 4> request = BlockHeader(kReadCommand, address);
        port_.PurgeBuffers();
        if (!port_.Write(request.data(), request.size())) {
            return End(TransferOutcomeKind::MissingAcknowledgement, position);
        }

        std::array<std::uint8_t, kReadReplySize> reply{};
        std::size_t received = 0;
        if (!port_.Read(reply.data(), reply.size(), received)) {
            // Bytes from a failed read are not used, so the block ends as ShortReply and not with
            // a partly trusted buffer.
            received = 0;
        }
        // A reply cut short by a gap on the line gets one more read for its missing bytes, so no
        // data byte is left unfilled.
        if (received >= kShortestReadReply && received < kReadReplySize) {
            std::size_t rest = 0;
            // The second read appends to the first: after 10 bytes it asks for 2 more at offset
            // 10, and anything still missing fails the size check below.
            if (port_.Read(reply.data() + received, kReadReplySize - received, rest)) {
                received += rest;
            }
        }
        if (received < kReadReplySize) {
            return End(TransferOutcomeKind::ShortReply, position);
        }
        port_.PurgeBuffers();
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            // Data starts at reply byte 4, so bytes 4 to 11 fill the 8 image bytes from `address`
            // on.
            image_[address + i] = reply[4 + i];
        }
        AdvanceProgress();
        host_.Pause(15);
        port_.PurgeBuffers();
        // The acknowledgement goes both ways: the block is confirmed to the radio, and the radio
        // must answer before the next request.
        Send(kAck);
        if (!ReadAck()) {
            // The block is already in `image_`, but the image is handed out only after the loop,
            // so a failed read exposes no partial result.
            return End(TransferOutcomeKind::MissingAcknowledgement, position);
        }
        for (int pass = 0; pass < kReadBlockPasses; ++pass) {
            host_.PumpMessages();
            if (host_.CancelRequested()) {
                return End(TransferOutcomeKind::Cancelled);
            }
        }
        host_.Pause(2);
    }
    // The port is closed before the channel count is derived, since that works on the finished
    // image alone.
    TransferOutcome outcome = End(TransferOutcomeKind::Done);
    outcome.channelCount = DeriveChannelCount(image_, currentChannelCount);
    outcome.image = image_;
    return outcome;
}

TransferOutcome Transfer::End(TransferOutcomeKind kind, int block) {
    // Closing comes first, so the radio link is released whatever the kind of ending.
    port_.Close();
    if (kind == TransferOutcomeKind::Done) {
        // Moves the bar to 609 on success only; after a failure or a cancel it stays at the last
        // block reported.
        progress_ = kLastProgressPosition;
        host_.ShowProgress(progress_, ProgressMove::Set);
    }
    TransferOutcome outcome;
    outcome.direction = direction_;
    outcome.kind = kind;
    outcome.block = block;
    return outcome;
}

}  // namespace

TransferOutcome RunTransfer(TransferDirection direction, const std::string& portName,
                            const MemoryImage& documentImage, int currentChannelCount,
                            SerialPort& port, TransferHost& host) {
    // The transfer holds its own copy of the image, so a read fills that copy and never touches
    // `documentImage`.
    Transfer transfer(direction, documentImage, port, host);
    return transfer.Run(portName, currentChannelCount);
}

IdentifyOutcome IdentifyRadio(const std::string& portName, SerialPort& port, TransferHost& host) {
    // Identify uses neither the direction nor the image, so both are mere placeholders.
    Transfer transfer(TransferDirection::Read, MemoryImage(), port, host);
    return transfer.Identify(portName);
}
