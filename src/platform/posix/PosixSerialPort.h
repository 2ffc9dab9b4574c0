#pragma once

#include <utility>

#include "ports/PortDevice.h"
#include "ports/SerialPort.h"

// A POSIX serial port (a tty): opens the device a port name leads to, exclusively, and keeps the
// time-out rules of SerialTimeouts on its own clock. Plain POSIX; the port mapping that turns
// "COM1".."COM4" into devices comes from the caller.
class PosixSerialPort : public SerialPort {
public:
    // Opens names as device paths.
    PosixSerialPort() = default;
    explicit PosixSerialPort(PortResolver resolve) : resolve_(std::move(resolve)) {}
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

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

    // The system's error number of the last Open that failed (EBUSY for a port another program
    // holds), 0 after one that succeeded.
    int LastOpenError() const { return openError_; }

private:
    PortResolver resolve_ = [](const std::string& name) { return PortDevice{name}; };
    int fd_ = -1;
    int openError_ = 0;
    SerialTimeouts timeouts_;
};
