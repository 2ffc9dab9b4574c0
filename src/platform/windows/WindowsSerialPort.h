#pragma once

#include <utility>

#include "ports/PortDevice.h"
#include "ports/SerialPort.h"

struct SerialCalls;
const SerialCalls& SystemSerialCalls();

// A Windows serial port driven with the Win32 calls the protocol was written for: CreateFileA
// without sharing (the exclusive open), SetupComm, SetCommTimeouts, GetCommState and
// SetCommState, PurgeComm, then blocking WriteFile and ReadFile whose time-outs do the waiting.
// "COMn" opens as "\\.\COMn". The calls go through `calls`, which tests replace.
class WindowsSerialPort : public SerialPort {
public:
    explicit WindowsSerialPort(
        PortResolver resolve = [](const std::string& name) { return PortDevice{name}; },
        const SerialCalls& calls = SystemSerialCalls())
        : resolve_(std::move(resolve)), calls_(calls) {}
    ~WindowsSerialPort() override;
    WindowsSerialPort(const WindowsSerialPort&) = delete;
    WindowsSerialPort& operator=(const WindowsSerialPort&) = delete;

    Status Open(const std::string& name) override;
    bool SetQueueSizes(std::size_t input, std::size_t output) override;
    bool SetTimeouts(const SerialTimeouts& timeouts) override;
    bool SetLineSettings(const SerialLineSettings& settings) override;
    void PurgeAll() override;
    // Clears input only: clearing output could throw away bytes the radio has not read yet.
    void PurgeBuffers() override;
    bool Write(const std::uint8_t* data, std::size_t count) override;
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override;
    void Close() override;
    bool IsOpen() const override { return handle_ != nullptr; }

    // Why the last Open failed, as a POSIX error number (EBUSY, ENOENT, EIO), 0 after one that
    // succeeded.
    int LastOpenError() const { return openError_; }

private:
    PortResolver resolve_;
    const SerialCalls& calls_;
    void* handle_ = nullptr;  // the open port's HANDLE
    int openError_ = 0;
};
