#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "image/MemoryImage.h"
#include "virtualradio/RadioFault.h"

// The radio's side of the serial protocol: consumes the bytes the PC sends and queues the radio's
// replies, working on an image of its own. A greeting (0x02 "PROGRA") restarts the exchange from
// any state; bytes that fit no step are ignored, as a radio would.
class VirtualRadio {
public:
    explicit VirtualRadio(const MemoryImage& image = MemoryImage::NewImage(),
                          RadioFault fault = {});

    // Byte 4 of the identification reply; by default the image's byte 0x081B.
    void SetModelByte(std::uint8_t modelByte) { modelByte_ = modelByte; }

    // Asks `source` for the fault at every greeting, so one radio can misbehave differently from
    // one transfer to the next; the fault given at construction holds until the first greeting.
    void SetFaultSource(std::function<RadioFault()> source) { faultSource_ = std::move(source); }

    // The line has been quiet for kExchangeTimeout: the radio gives up the exchange it was in
    // (say, waiting for the confirmation after an identification) and waits for a greeting.
    void EndExchange();
    static constexpr std::chrono::milliseconds kExchangeTimeout{2000};

    // Consumes bytes from the PC, queueing any replies.
    void Receive(const std::uint8_t* data, std::size_t count);

    // Reply bytes not yet taken, oldest first.
    std::size_t PendingReplyBytes() const { return replies_.size(); }
    std::size_t TakeReplies(std::uint8_t* out, std::size_t maximum);

    const MemoryImage& Image() const { return image_; }

    // Whole transfers seen so far: all 610 blocks written (the image then holds them) or read.
    int CompletedWrites() const { return completedWrites_; }
    int CompletedReads() const { return completedReads_; }

private:
    enum class Phase { Greeting, Identify, Confirm, Blocks, Deaf };

    void Reply(std::uint8_t byte);
    void ReceiveByte(std::uint8_t byte);
    bool TrackGreeting(std::uint8_t byte);
    void HandleBlockByte(std::uint8_t byte);
    void FinishWriteBlock();
    void AnswerReadRequest();
    bool FaultAt(RadioFaultKind kind, int position) const;
    std::uint16_t FrameAddress() const {
        return static_cast<std::uint16_t>(frame_[1] << 8 | frame_[2]);
    }
    // The block position the frame names, or -1 when it names none or the line is cut there.
    int FramePosition();

    MemoryImage image_;
    RadioFault fault_;
    std::function<RadioFault()> faultSource_;
    std::optional<std::uint8_t> modelByte_;
    std::deque<std::uint8_t> replies_;
    Phase phase_ = Phase::Greeting;
    std::size_t greetingMatched_ = 0;
    std::uint8_t frame_[12] = {};
    std::size_t frameLength_ = 0;
    bool awaitingReadAck_ = false;
    int readAckPosition_ = -1;
    int blocksWritten_ = 0;
    int blocksRead_ = 0;
    int completedWrites_ = 0;
    int completedReads_ = 0;
};
