/*
 * Wraps a PosixSerialPort, which both constructors create.
 */
#include "platform/SystemSerialPort.h"

#include "platform/posix/PosixSerialPort.h"

SystemSerialPort::SystemSerialPort() : port_(std::make_unique<PosixSerialPort>()) {}

SystemSerialPort::SystemSerialPort(PortResolver resolve)
    : port_(std::make_unique<PosixSerialPort>(std::move(resolve))) {}

SystemSerialPort::~SystemSerialPort() = default;

int SystemSerialPort::LastOpenError() const {
    // The cast is unchecked, so port_ must never hold another kind of port.
    return static_cast<const PosixSerialPort&>(*port_).LastOpenError();
}
