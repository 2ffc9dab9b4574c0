#include "platform/SystemSerialPort.h"

#include "platform/windows/WindowsSerialPort.h"

SystemSerialPort::SystemSerialPort() : port_(std::make_unique<WindowsSerialPort>()) {}

SystemSerialPort::SystemSerialPort(PortResolver resolve)
    : port_(std::make_unique<WindowsSerialPort>(std::move(resolve))) {}

SystemSerialPort::~SystemSerialPort() = default;

int SystemSerialPort::LastOpenError() const {
    return static_cast<const WindowsSerialPort&>(*port_).LastOpenError();
}
