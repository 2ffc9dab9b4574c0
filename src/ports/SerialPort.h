#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Result.h"

// Line settings the transfer applies on every open: 9600 baud, 8 data bits, no parity (checking
// off), 1 stop bit, binary. Flow control and modem lines stay as the port has them.
struct SerialLineSettings {
    int baudRate = 9600;
    int dataBits = 8;
    bool parity = false;
    int stopBits = 1;
    bool binary = true;
};

// Read and write time-outs in milliseconds. A read of n bytes ends at the latest after
// readTotalMultiplier * n + readTotalConstant, and readInterval after the last byte once one has
// arrived. A write of n bytes may take at most writeTotalMultiplier * n + writeTotalConstant.
struct SerialTimeouts {
    int readInterval = 30;
    int readTotalMultiplier = 500;
    int readTotalConstant = 90;
    int writeTotalMultiplier = 50;
    int writeTotalConstant = 50;
};

// A byte-stream serial port as the transfer engine uses it. Every operation but Open works on the
// port opened last; on a closed port they fail (or do nothing) without touching any device.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the port exclusively: "COM1".."COM4" through the port mapping, or a device path.
    // Fails with the system's reason, with what to do where that is known.
    virtual Status Open(const std::string& name) = 0;

    // Each returns whether the setting took; the engine does not look at the results.
    virtual bool SetQueueSizes(std::size_t input, std::size_t output) = 0;
    virtual bool SetTimeouts(const SerialTimeouts& timeouts) = 0;
    virtual bool SetLineSettings(const SerialLineSettings& settings) = 0;

    // Ends pending I/O and discards both directions' buffers.
    virtual void PurgeAll() = 0;
    // Discards unread input (and output not yet handed to the line).
    virtual void PurgeBuffers() = 0;

    // Returns once the bytes have left or the write time-out has passed; false on a port error
    // or a time-out.
    virtual bool Write(const std::uint8_t* data, std::size_t count) = 0;

    // Reads up to `count` bytes into `data`, ending as the time-outs say, and stores how many
    // arrived in `received`. A time-out is a successful (short) read; false only on a port error.
    virtual bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) = 0;

    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};
