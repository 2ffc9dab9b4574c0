/*
 * Simulates the radio as a byte-by-byte state machine: greeting, identification, confirmation,
 * then block reads and writes on its own image. Receive feeds the machine and replies pile up in a
 * queue until TakeReplies collects them. The greeting is watched for outside block frames in every
 * phase, and completing it resets the exchange and may bring a new fault. Faults mostly act at the
 * point of replying, so the image or the phase can move on although the PC hears nothing.
 */
#include "virtualradio/VirtualRadio.h"

#include <array>

#include "protocol/BlockMap.h"
#include "protocol/RadioProtocol.h"

namespace {

constexpr std::uint8_t kNak = 0x15;
constexpr std::uint8_t kNoise = 0x00;
// Of the 12 bytes in a full read reply, this leaves the 4-byte header and 5 data bytes.
constexpr std::size_t kShortReplySize = 9;

}  // namespace

VirtualRadio::VirtualRadio(const MemoryImage& image, RadioFault fault)
    : image_(image), fault_(fault) {}

void VirtualRadio::EndExchange() {
    // Replies already queued, the fault and the block counts stay; the next greeting resets the
    // counts.
    phase_ = Phase::Greeting;
    greetingMatched_ = 0;
    frameLength_ = 0;
    awaitingReadAck_ = false;
}

void VirtualRadio::Receive(const std::uint8_t* data, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        ReceiveByte(data[i]);
    }
}

std::size_t VirtualRadio::TakeReplies(std::uint8_t* out, std::size_t maximum) {
    std::size_t taken = 0;
    while (taken < maximum && !replies_.empty()) {
        out[taken++] = replies_.front();
        replies_.pop_front();
    }
    return taken;
}

void VirtualRadio::Reply(std::uint8_t byte) {
    // A silent radio drops its replies here but still goes through the phases and stores written
    // blocks.
    if (fault_.kind != RadioFaultKind::Silent) {
        replies_.push_back(byte);
    }
}

bool VirtualRadio::FaultAt(RadioFaultKind kind, int position) const {
    return fault_.kind == kind && fault_.position == position;
}

bool VirtualRadio::TrackGreeting(std::uint8_t byte) {
    if (byte == kGreeting[greetingMatched_]) {
        if (++greetingMatched_ == kGreeting.size()) {
            greetingMatched_ = 0;
            return true;
        }
        return false;
    }
    // The byte that broke the match may itself start a greeting: after 0x02 0x02 the count is 1,
    // and "PROGRA" still completes it.
    greetingMatched_ = byte == kGreeting[0] ? 1 : 0;
    return false;
}

void VirtualRadio::ReceiveByte(std::uint8_t byte) {
    // Inside a block frame every byte is data; elsewhere a greeting restarts the exchange.
    const bool inFrame = phase_ == Phase::Blocks && frameLength_ > 0;
    if (!inFrame && TrackGreeting(byte)) {
        // The new fault is fetched before any reply, so it already governs the answer to this
        // greeting.
        if (faultSource_) {
            fault_ = faultSource_();
        }
        phase_ = Phase::Identify;
        frameLength_ = 0;
        awaitingReadAck_ = false;
        blocksWritten_ = 0;
        blocksRead_ = 0;
        if (fault_.kind == RadioFaultKind::GreetingNoise) {
            Reply(kNoise);
        }
        Reply(kAck);
        return;
    }
    // Without this, a letter of the greeting could be taken for a command. A byte that breaks the
    // match sets the count to 0 and is handled as usual.
    if (phase_ == Phase::Blocks && !inFrame && greetingMatched_ > 0) {
        return;  // a greeting has begun where a command would stand
    }
    switch (phase_) {
        case Phase::Identify:
            if (byte == kIdentificationRequest[0]) {
                // In this phase frameLength_ just records that the first request byte was seen; it
                // does not count as a block frame.
                frameLength_ = 1;
            } else if (frameLength_ == 1 && byte == kIdentificationRequest[1]) {
                frameLength_ = 0;
                // Read at the time of the request, so an earlier write to that address changes the
                // model reported, unless SetModelByte has fixed it.
                const std::uint8_t model = modelByte_.value_or(image_[kModelCheckAddress]);
                for (std::uint8_t b : {std::uint8_t{0x49}, std::uint8_t{0x44}, std::uint8_t{0x33},
                                       std::uint8_t{0x35}, model, std::uint8_t{0x30},
                                       std::uint8_t{0x00}, std::uint8_t{0x00}}) {
                    Reply(b);
                }
                phase_ = Phase::Confirm;
            } else {
                frameLength_ = 0;
            }
            break;
        case Phase::Confirm:
            if (byte == kAck) {
                if (fault_.kind == RadioFaultKind::BadConfirm) {
                    // The phase stays at Confirm, so a repeated confirmation gets the same wrong
                    // answer.
                    Reply(kNak);
                } else {
                    Reply(kAck);
                    phase_ = Phase::Blocks;
                }
            }
            break;
        case Phase::Blocks:
            HandleBlockByte(byte);
            break;
        case Phase::Greeting:
        // Nothing is answered here; the greeting check above is the way out of both phases.
        case Phase::Deaf:
            break;
    }
}

void VirtualRadio::HandleBlockByte(std::uint8_t byte) {
    if (frameLength_ == 0) {
        if (byte == kAck && awaitingReadAck_) {
            // Cleared even when the fault withholds the reply, so sending the acknowledgement
            // again has no effect and the block is not counted as read.
            awaitingReadAck_ = false;
            if (!FaultAt(RadioFaultKind::NoAckAt, readAckPosition_)) {
                Reply(kAck);
                if (++blocksRead_ == kBlockCount) {
                    ++completedReads_;
                    blocksRead_ = 0;
                }
            }
            return;
        }
        if (byte != kWriteCommand && byte != kReadCommand) {
            return;
        }
    }
    frame_[frameLength_++] = byte;
    // A wrong size byte drops the frame, and the byte after it is looked at as a possible command.
    if (frameLength_ == 4 && frame_[3] != kBlockSize) {
        frameLength_ = 0;  // not a frame of ours
        return;
    }
    if (frameLength_ == 4 && frame_[0] == kReadCommand) {
        // The length is reset before the handler runs, but frame_ keeps its bytes and the handler
        // still reads the address from them.
        frameLength_ = 0;
        AnswerReadRequest();
    } else if (frameLength_ == 4 + kBlockSize) {
        frameLength_ = 0;
        FinishWriteBlock();
    }
}

int VirtualRadio::FramePosition() {
    const int position = BlockMap::BlockPosition(FrameAddress());
    // This lookup can change state: at the chosen block the radio goes deaf before anything is
    // stored or answered.
    if (position >= 0 && FaultAt(RadioFaultKind::DisconnectAt, position)) {
        phase_ = Phase::Deaf;
        return -1;
    }
    return position;
}

void VirtualRadio::FinishWriteBlock() {
    const int position = FramePosition();
    if (position < 0) {
        return;
    }
    const std::uint16_t address = FrameAddress();
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        image_[address + i] = frame_[4 + i];
    }
    // Runs after the copy, so the stored byte is the sent one with all its bits flipped: 0x3C
    // becomes 0xC3.
    if (fault_.kind == RadioFaultKind::CorruptAt && fault_.address >= address &&
        fault_.address < address + static_cast<int>(kBlockSize)) {
        image_[static_cast<std::size_t>(fault_.address)] ^= 0xFF;
    }
    // The block is already in the image by now; just the acknowledgement and the count are left
    // out.
    if (FaultAt(RadioFaultKind::NoAckAt, position)) {
        return;
    }
    Reply(kAck);
    if (++blocksWritten_ == kBlockCount) {
        ++completedWrites_;
        blocksWritten_ = 0;
    }
}

void VirtualRadio::AnswerReadRequest() {
    const int position = FramePosition();
    if (position < 0) {
        return;
    }
    const std::uint16_t address = FrameAddress();
    // A read is answered in the shape of a write frame: the write command, the address as asked,
    // the size, then the data.
    std::array<std::uint8_t, 12> reply = {kWriteCommand, frame_[1], frame_[2], kBlockSize};
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        reply[4 + i] = image_[address + i];
    }
    const std::size_t length =
        FaultAt(RadioFaultKind::ShortReplyAt, position) ? kShortReplySize : reply.size();
    for (std::size_t i = 0; i < length; ++i) {
        Reply(reply[i]);
    }
    // Set after a short reply as well, so an acknowledgement of it is still answered.
    awaitingReadAck_ = true;
    readAckPosition_ = position;
}
