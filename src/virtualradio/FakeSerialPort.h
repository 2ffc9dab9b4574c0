#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ports/SerialPort.h"
#include "virtualradio/VirtualClock.h"
#include "virtualradio/VirtualRadio.h"

enum class FakePortOperation { Write, Read, Purge };

// One call the PC side made on the line, in order.
struct LineEvent {
    enum class Kind { FullPurge, BufferPurge, Write, Read };
    Kind kind;
    std::vector<std::uint8_t> written;  // Write: the bytes
    std::size_t asked = 0;              // Read: the bytes asked for
};

// One reply byte as the PC side will see it: `delay` after the byte before it (the first one
// after the end of the write that caused the reply).
struct ArrivingByte {
    std::uint8_t value = 0;
    VirtualClock::Duration delay{0};
};

// An in-process serial port wired to a VirtualRadio, on a virtual clock: reads end by the time-out
// rules of SerialTimeouts in virtual time, so nothing ever sleeps. Records what the PC wrote.
class FakeSerialPort : public SerialPort {
public:
    FakeSerialPort(VirtualRadio& radio, VirtualClock& clock);

    // Test controls.
    void FailOpen(std::string reason) { openFailure_ = std::move(reason); }
    // Called before each operation; returning true makes that operation fail.
    void SetFailureRule(std::function<bool(FakePortOperation)> rule) {
        failureRule_ = std::move(rule);
    }
    // Turns each batch of radio replies into the bytes the PC sees, with their timing.
    void SetReplyShaper(
        std::function<std::vector<ArrivingByte>(std::vector<std::uint8_t>)> shaper) {
        shaper_ = std::move(shaper);
    }

    // What happened on the line.
    const std::vector<std::vector<std::uint8_t>>& Writes() const { return writes_; }
    int OpenCount() const { return openCount_; }
    int CloseCount() const { return closeCount_; }
    const std::string& OpenedName() const { return openedName_; }
    // Each Read: bytes asked for and the virtual time it took.
    struct ReadRecord {
        std::size_t asked = 0;
        std::size_t received = 0;
        VirtualClock::Duration took{0};
    };
    const std::vector<ReadRecord>& Reads() const { return reads_; }
    // Every purge, write and read on the open port, failed ones included.
    const std::vector<LineEvent>& Line() const { return line_; }

    Status Open(const std::string& name) override;
    bool SetQueueSizes(std::size_t input, std::size_t output) override;
    bool SetTimeouts(const SerialTimeouts& timeouts) override;
    bool SetLineSettings(const SerialLineSettings& settings) override;
    void PurgeAll() override;
    void PurgeBuffers() override;
    bool Write(const std::uint8_t* data, std::size_t count) override;
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override;
    void Close() override;
    bool IsOpen() const override { return open_; }

private:
    struct QueuedByte {
        std::uint8_t value;
        VirtualClock::Duration arrival;
    };

    bool Fails(FakePortOperation operation) const;
    void DiscardArrivedInput();
    void CollectReplies();

    VirtualRadio& radio_;
    VirtualClock& clock_;
    SerialTimeouts timeouts_;
    std::string openFailure_;
    std::function<bool(FakePortOperation)> failureRule_;
    std::function<std::vector<ArrivingByte>(std::vector<std::uint8_t>)> shaper_;
    std::deque<QueuedByte> input_;
    std::vector<std::vector<std::uint8_t>> writes_;
    std::vector<ReadRecord> reads_;
    std::vector<LineEvent> line_;
    std::string openedName_;
    bool open_ = false;
    int openCount_ = 0;
    int closeCount_ = 0;
};
