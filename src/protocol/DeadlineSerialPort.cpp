/*
 * Forwards calls to the wrapped port, but shortens the total time-out of a read that could outlast
 * the deadline and restores the caller's rules after it.
 */
#include "protocol/DeadlineSerialPort.h"

#include <algorithm>

bool DeadlineSerialPort::SetTimeouts(const SerialTimeouts& timeouts) {
    // Kept because Read works out a read's full time from it and restores it afterwards.
    timeouts_ = timeouts;
    return port_.SetTimeouts(timeouts);
}

bool DeadlineSerialPort::Read(std::uint8_t* data, std::size_t count, std::size_t& received) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    const long long full =
        static_cast<long long>(timeouts_.readTotalMultiplier) * static_cast<long long>(count) +
        timeouts_.readTotalConstant;
    if (full <= left.count()) {
        return port_.Read(data, count, received);
    }
    SerialTimeouts shortened = timeouts_;
    shortened.readTotalMultiplier = 0;
    // With 300 ms left, a read worth 590 ms gets a constant of 300; past the deadline it gets 0.
    shortened.readTotalConstant = static_cast<int>(std::max<long long>(left.count(), 0));
    port_.SetTimeouts(shortened);
    const bool read = port_.Read(data, count, received);
    port_.SetTimeouts(timeouts_);
    return read;
}
