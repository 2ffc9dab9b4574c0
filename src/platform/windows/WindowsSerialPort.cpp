/*
 * Drives one serial port through the table of Win32 calls in calls_, holding a single handle that
 * is null while the port is closed. Open resolves the name, takes the port exclusively and records
 * an error number; the setters, purges and transfers then work on that handle and fail or do
 * nothing without it. A failed Open turns the system error into a message, with advice drawn from
 * the port list and the port mapping.
 */
#include "platform/windows/WindowsSerialPort.h"

#include <windows.h>

#include <cerrno>

#include "platform/windows/SerialCalls.h"
#include "platform/windows/SerialPortList.h"
#include "platform/windows/SystemErrorText.h"

namespace {

std::string PortsPresent() {
    const std::vector<std::string> ports = ListWindowsSerialPorts();
    if (ports.empty()) {
        return "this computer lists no serial port";
    }
    std::string list = "the ports present are " + ports.front();
    for (std::size_t i = 1; i < ports.size(); ++i) {
        list += ", " + ports[i];
    }
    return list;
}

// The system's reason, then what the user can do about it.
std::string OpenFailure(const std::string& name, const PortDevice& port, DWORD error) {
    std::string reason = port.device + ": " + SystemErrorText(error) + ".";
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            reason += " No such port here; " + PortsPresent() + ".";
            break;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            reason +=
                " The port is busy: another program has it open. Close that program, then try "
                "again.";
            break;
        default:
            break;
    }
    // The description is empty for a device path used as given, and then no brackets are added.
    if (const std::string mapping = DescribePortMapping(name, port); !mapping.empty()) {
        reason += " (" + mapping + ")";
    }
    return reason;
}

// A COM port refused with access denied is held by another program: Windows has no other
// reason to refuse one.
int PosixError(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return EBUSY;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return ENOENT;
        default:
            return EIO;
    }
}

}  // namespace

WindowsSerialPort::~WindowsSerialPort() {
    // calls_ is a reference, so the table must outlive this object: closing an open port here
    // still goes through it.
    Close();
}

Status WindowsSerialPort::Open(const std::string& name) {
    // The old handle goes first: ports open without sharing, so reopening the same port would
    // otherwise be refused because of our own handle. A failed Open therefore leaves the port
    // closed, even if it was open before.
    Close();
    const PortDevice port = resolve_(name);
    const HANDLE handle =
        calls_.createFileA(WindowsDevicePath(port.device).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                           nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // Read at once, since later system calls can replace the last error.
        const DWORD error = calls_.getLastError();
        openError_ = PosixError(error);
        return Failure{OpenFailure(name, port, error)};
    }
    openError_ = 0;
    handle_ = handle;
    return {};
}

bool WindowsSerialPort::SetQueueSizes(std::size_t input, std::size_t output) {
    // IsOpen comes first so that the call is skipped on a null handle.
    return IsOpen() && calls_.setupComm(handle_, static_cast<DWORD>(input),
                                        static_cast<DWORD>(output)) != FALSE;
}

bool WindowsSerialPort::SetTimeouts(const SerialTimeouts& timeouts) {
    if (!IsOpen()) {
        return false;
    }
    COMMTIMEOUTS values{};
    values.ReadIntervalTimeout = static_cast<DWORD>(timeouts.readInterval);
    values.ReadTotalTimeoutMultiplier = static_cast<DWORD>(timeouts.readTotalMultiplier);
    values.ReadTotalTimeoutConstant = static_cast<DWORD>(timeouts.readTotalConstant);
    values.WriteTotalTimeoutMultiplier = static_cast<DWORD>(timeouts.writeTotalMultiplier);
    values.WriteTotalTimeoutConstant = static_cast<DWORD>(timeouts.writeTotalConstant);
    return calls_.setCommTimeouts(handle_, &values) != FALSE;
}

bool WindowsSerialPort::SetLineSettings(const SerialLineSettings& settings) {
    if (!IsOpen() || settings.parity) {
        return false;  // the radio's line has no parity bit
    }
    DCB line{};
    // The Win32 calls expect the structure's size to be filled in beforehand.
    line.DCBlength = sizeof line;
    // Writing back a block that could not be read would reset flow control and modem lines.
    if (calls_.getCommState(handle_, &line) == FALSE) {
        return false;
    }
    // Only these six fields change; the rest go back as getCommState read them.
    line.BaudRate = static_cast<DWORD>(settings.baudRate);
    line.ByteSize = static_cast<BYTE>(settings.dataBits);
    line.Parity = NOPARITY;
    // Any value other than 2 gives one stop bit.
    line.StopBits = settings.stopBits == 2 ? TWOSTOPBITS : ONESTOPBIT;
    line.fBinary = settings.binary ? TRUE : FALSE;
    line.fParity = FALSE;
    return calls_.setCommState(handle_, &line) != FALSE;
}

void WindowsSerialPort::PurgeAll() {
    if (IsOpen()) {
        calls_.purgeComm(handle_, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR);
    }
}

void WindowsSerialPort::PurgeBuffers() {
    if (IsOpen()) {
        calls_.purgeComm(handle_, PURGE_RXCLEAR);
    }
}

bool WindowsSerialPort::Write(const std::uint8_t* data, std::size_t count) {
    DWORD written = 0;
    // WriteFile can succeed after a time-out with only part of the data sent, so the count
    // decides: 3 bytes written of 8 returns false.
    return IsOpen() &&
           calls_.writeFile(handle_, data, static_cast<DWORD>(count), &written, nullptr) != FALSE &&
           written == count;
}

bool WindowsSerialPort::Read(std::uint8_t* data, std::size_t count, std::size_t& received) {
    // Zeroed before anything can fail, so the caller finds no stale count after a false return.
    received = 0;
    DWORD got = 0;
    if (!IsOpen() ||
        calls_.readFile(handle_, data, static_cast<DWORD>(count), &got, nullptr) == FALSE) {
        return false;
    }
    // A time-out also ends here, with fewer bytes than asked or none, so callers must look at
    // received and not only at the result.
    received = got;
    return true;
}

void WindowsSerialPort::Close() {
    if (handle_ != nullptr) {
        calls_.closeHandle(handle_);
        // Clearing the handle makes IsOpen false and lets a second Close, such as the
        // destructor's, do nothing.
        handle_ = nullptr;
    }
}
