#pragma once

#include <chrono>

#include "ports/SerialPort.h"

// A port whose reads end by a fixed time whatever they ask for: a radio that acknowledges the
// greeting and then stays silent would hold an 8-byte read for 4 s. Reads that end before the
// deadline keep the time-out rules they were given.
class DeadlineSerialPort : public SerialPort {
public:
    using Clock = std::chrono::steady_clock;

    // `port` (not owned) outlives this one.
    DeadlineSerialPort(SerialPort& port, Clock::time_point deadline)
        : port_(port), deadline_(deadline) {}

    Status Open(const std::string& name) override { return port_.Open(name); }
    bool SetQueueSizes(std::size_t input, std::size_t output) override {
        return port_.SetQueueSizes(input, output);
    }
    bool SetTimeouts(const SerialTimeouts& timeouts) override;
    bool SetLineSettings(const SerialLineSettings& settings) override {
        return port_.SetLineSettings(settings);
    }
    void PurgeAll() override { port_.PurgeAll(); }
    void PurgeBuffers() override { port_.PurgeBuffers(); }
    bool Write(const std::uint8_t* data, std::size_t count) override {
        return port_.Write(data, count);
    }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override;
    void Close() override { port_.Close(); }
    bool IsOpen() const override { return port_.IsOpen(); }

private:
    SerialPort& port_;
    Clock::time_point deadline_;
    SerialTimeouts timeouts_;
};
