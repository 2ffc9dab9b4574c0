#pragma once

#include "radiolink/SerialPort.h"

// The machine's serial port: opens "COM1".."COM4" through PortMapping or a device path as it
// is, exclusively, and keeps the time-out rules of SerialTimeouts on its own clock.
class SystemSerialPort : public SerialPort {
public:
    SystemSerialPort() = default;
    ~SystemSerialPort() override;
    SystemSerialPort(const SystemSerialPort&) = delete;
    SystemSerialPort& operator=(const SystemSerialPort&) = delete;

    Status Open(const std::string& name) override;
    bool SetQueueSizes(std::size_t input, std::size_t output) override;
    bool SetTimeouts(const SerialTimeouts& timeouts) override;
    bool SetLineSettings(const SerialLineSettings& settings) override;
    void PurgeAll() override;
    void PurgeBuffers() override;
    bool Write(const std::uint8_t* data, std::size_t count) override;
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override;
    void Close() override;
    bool IsOpen() const override { return fd_ >= 0; }

private:
    int fd_ = -1;
    SerialTimeouts timeouts_;
};
