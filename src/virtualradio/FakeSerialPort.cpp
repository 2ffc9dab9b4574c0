/*
 * Plays a serial port in memory: written bytes go straight to the virtual radio, and its replies
 * are queued with an arrival time on the shared virtual clock. Read then moves that clock forward
 * to the arrivals or to the time-out, while Write takes no virtual time. Calls on the open port
 * are logged before the failure rule is asked, so failed ones appear in the log too. The logs and
 * counters last across Close and Open, but the input queue does not.
 */
#include "virtualradio/FakeSerialPort.h"

#include <algorithm>

FakeSerialPort::FakeSerialPort(VirtualRadio& radio, VirtualClock& clock)
    : radio_(radio), clock_(clock) {}

bool FakeSerialPort::Fails(FakePortOperation operation) const {
    // With no rule set nothing fails. The rule runs once per operation, so one that counts its
    // calls can fail, say, the third write.
    return failureRule_ && failureRule_(operation);
}

Status FakeSerialPort::Open(const std::string& name) {
    // A failure set by the test comes before the busy check and leaves the port's state as it was.
    if (!openFailure_.empty()) {
        return Failure{openFailure_};
    }
    if (open_) {
        return Failure{name + ": Device or resource busy"};
    }
    open_ = true;
    ++openCount_;
    openedName_ = name;
    input_.clear();
    return {};
}

bool FakeSerialPort::SetQueueSizes(std::size_t, std::size_t) {
    return open_;
}

bool FakeSerialPort::SetTimeouts(const SerialTimeouts& timeouts) {
    // Stored even while the port is closed, although the call then returns false.
    timeouts_ = timeouts;
    return open_;
}

bool FakeSerialPort::SetLineSettings(const SerialLineSettings&) {
    return open_;
}

void FakeSerialPort::PurgeAll() {
    if (open_) {
        line_.push_back({LineEvent::Kind::FullPurge, {}, 0});
        DiscardArrivedInput();
    }
}

void FakeSerialPort::PurgeBuffers() {
    if (open_) {
        line_.push_back({LineEvent::Kind::BufferPurge, {}, 0});
        DiscardArrivedInput();
    }
}

void FakeSerialPort::DiscardArrivedInput() {
    if (Fails(FakePortOperation::Purge)) {
        return;
    }
    // Bytes still on their way arrive after the purge.
    const auto now = clock_.Now();
    std::erase_if(input_, [now](const QueuedByte& queued) { return queued.arrival <= now; });
}

void FakeSerialPort::CollectReplies() {
    std::vector<std::uint8_t> replies(radio_.PendingReplyBytes());
    radio_.TakeReplies(replies.data(), replies.size());
    if (replies.empty()) {
        return;
    }
    std::vector<ArrivingByte> arriving;
    if (shaper_) {
        arriving = shaper_(std::move(replies));
    } else {
        for (std::uint8_t value : replies) {
            arriving.push_back({value, {}});
        }
    }
    // A new batch queues behind bytes still on their way, which keeps arrivals in order as long as
    // delays are not negative; Read looks at the front alone. With the clock at 5 ms, the last
    // byte due at 8 ms and a delay of 2 ms, the next arrives at 10 ms.
    auto at = input_.empty() ? clock_.Now() : std::max(clock_.Now(), input_.back().arrival);
    for (const ArrivingByte& byte : arriving) {
        at += byte.delay;
        input_.push_back({byte.value, at});
    }
}

bool FakeSerialPort::Write(const std::uint8_t* data, std::size_t count) {
    if (!open_) {
        return false;
    }
    line_.push_back({LineEvent::Kind::Write, {data, data + count}, 0});
    // A failed write never reaches the radio and is missing from writes_, though line_ has it.
    if (Fails(FakePortOperation::Write)) {
        return false;
    }
    writes_.emplace_back(data, data + count);
    radio_.Receive(data, count);
    CollectReplies();
    return true;
}

bool FakeSerialPort::Read(std::uint8_t* data, std::size_t count, std::size_t& received) {
    received = 0;
    if (!open_) {
        return false;
    }
    line_.push_back({LineEvent::Kind::Read, {}, count});
    if (Fails(FakePortOperation::Read)) {
        return false;
    }
    using std::chrono::milliseconds;
    const auto start = clock_.Now();
    // With a multiplier of 10, a constant of 100 and 12 bytes asked for, the whole read may last
    // 220 ms.
    const auto deadline =
        start + milliseconds(timeouts_.readTotalMultiplier * static_cast<int>(count) +
                             timeouts_.readTotalConstant);
    const auto interval = milliseconds(timeouts_.readInterval);
    auto lastArrival = start;
    while (received < count) {
        // The gap limit starts with the first byte. If that comes at 50 ms and the interval is 20
        // ms, the next must arrive by 70 ms, or sooner if the deadline is earlier.
        const auto limit = received == 0 ? deadline : std::min(deadline, lastArrival + interval);
        // A byte due exactly at the limit is still taken. Running out of time is not a failure:
        // the read returns true with fewer bytes than asked.
        if (input_.empty() || input_.front().arrival > limit) {
            clock_.AdvanceTo(limit);
            break;
        }
        clock_.AdvanceTo(input_.front().arrival);
        lastArrival = clock_.Now();
        data[received++] = input_.front().value;
        input_.pop_front();
    }
    reads_.push_back({count, received, clock_.Now() - start});
    return true;
}

void FakeSerialPort::Close() {
    if (open_) {
        open_ = false;
        ++closeCount_;
        input_.clear();
    }
}
