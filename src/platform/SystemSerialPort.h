#pragma once

#include <memory>

#include "ports/PortDevice.h"
#include "ports/SerialPort.h"

// The machine's serial port: a POSIX tty (PosixSerialPort) or a Windows COM port
// (WindowsSerialPort), whichever this build is for. The port mapping that turns "COM1".."COM4"
// into devices comes from the caller; without one, names are opened as they are.
class SystemSerialPort final : public SerialPort {
public:
    SystemSerialPort();
    explicit SystemSerialPort(PortResolver resolve);
    ~SystemSerialPort() override;

    Status Open(const std::string& name) override { return port_->Open(name); }
    bool SetQueueSizes(std::size_t input, std::size_t output) override {
        return port_->SetQueueSizes(input, output);
    }
    bool SetTimeouts(const SerialTimeouts& timeouts) override {
        return port_->SetTimeouts(timeouts);
    }
    bool SetLineSettings(const SerialLineSettings& settings) override {
        return port_->SetLineSettings(settings);
    }
    void PurgeAll() override { port_->PurgeAll(); }
    void PurgeBuffers() override { port_->PurgeBuffers(); }
    bool Write(const std::uint8_t* data, std::size_t count) override {
        return port_->Write(data, count);
    }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override {
        return port_->Read(data, count, received);
    }
    void Close() override { port_->Close(); }
    bool IsOpen() const override { return port_->IsOpen(); }

    // Why the last Open failed, as a POSIX error number: EBUSY for a port another program holds
    // (on Windows: access denied or a sharing violation), EACCES for one this user may not open,
    // ENOENT for one that is not there; 0 after an Open that succeeded.
    int LastOpenError() const;

private:
    std::unique_ptr<SerialPort> port_;
};
