#include "platform/posix/PosixSerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "core/QuotedText.h"
#include "platform/posix/TtyCalls.h"
#include "ports/PermissionAdvice.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kLongestWait = std::chrono::milliseconds(50);

std::string OpenFailure(const std::string& name, const PortDevice& port, int error) {
    if (port.AdapterMissing() && error == ENOENT) {
        return DescribePortMapping(name, port);  // names the stable name already
    }
    std::string reason = EscapeFileName(port.device) + ": " + std::strerror(error);
    if (error == EACCES) {
        reason += PermissionAdvice(port.device);
    }
    if (const std::string mapping = DescribePortMapping(name, port); !mapping.empty()) {
        reason += " (" + mapping + ")";
    }
    return reason;
}

// Time left until `deadline`, rounded up so a wait never ends early.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) {
        return 0;
    }
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

PosixSerialPort::~PosixSerialPort() {
    Close();
}

Status PosixSerialPort::Open(const std::string& name) {
    Close();
    const PortDevice port = resolve_(name);
    const int fd = ::open(port.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        openError_ = errno;
        return Failure{OpenFailure(name, port, openError_)};
    }
    termios settings{};
    if (tcgetattr(fd, &settings) != 0) {
        openError_ = errno;
        ::close(fd);
        return Failure{OpenFailure(name, port, openError_)};
    }
    // The lock on the device's inode catches a second open by another name (a symbolic link) or
    // by root; the kernel's exclusive flag keeps other programs out. The lock comes first, so a
    // refused open leaves the flag of the port's holder alone.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !SetExclusive(fd)) {
        ::close(fd);
        openError_ = EBUSY;
        return Failure{OpenFailure(name, port, EBUSY)};
    }
    openError_ = 0;
    fd_ = fd;
    return {};
}

bool PosixSerialPort::SetQueueSizes(std::size_t, std::size_t) {
    // The tty layer sizes its own queues.
    return false;
}

bool PosixSerialPort::SetTimeouts(const SerialTimeouts& timeouts) {
    timeouts_ = timeouts;
    return IsOpen();
}

bool PosixSerialPort::SetLineSettings(const SerialLineSettings& line) {
    termios settings{};
    if (!IsOpen() || tcgetattr(fd_, &settings) != 0) {
        return false;
    }
    if (line.baudRate != 9600 || line.dataBits != 8 || line.parity || line.stopBits != 1) {
        return false;  // the only line the radio speaks
    }
    cfsetispeed(&settings, B9600);
    cfsetospeed(&settings, B9600);
    settings.c_cflag =
        (settings.c_cflag & ~(CSIZE | CSTOPB | PARENB | CRTSCTS)) | CS8 | CREAD | CLOCAL;
    settings.c_iflag &= ~(INPCK | PARMRK | IXON | IXOFF | IXANY);
    if (line.binary) {
        settings.c_iflag &= ~(IGNBRK | BRKINT | ISTRIP | INLCR | IGNCR | ICRNL);
        settings.c_oflag &= ~OPOST;
        settings.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    }
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return tcsetattr(fd_, TCSANOW, &settings) == 0;
}

void PosixSerialPort::PurgeAll() {
    if (IsOpen()) {
        tcflush(fd_, TCIOFLUSH);
    }
}

void PosixSerialPort::PurgeBuffers() {
    // Writes return only once their bytes have left, so there is no unsent output to discard; an
    // output flush on a pseudo-terminal would throw away bytes the radio side has not read yet.
    if (IsOpen()) {
        tcflush(fd_, TCIFLUSH);
    }
}

bool PosixSerialPort::Write(const std::uint8_t* data, std::size_t count) {
    if (!IsOpen()) {
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeouts_.writeTotalMultiplier *
                                                                       static_cast<int>(count) +
                                                                   timeouts_.writeTotalConstant);
    std::size_t written = 0;
    while (written < count) {
        const ssize_t result = ::write(fd_, data + written, count - written);
        if (result > 0) {
            written += static_cast<std::size_t>(result);
            continue;
        }
        if (result < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        }
        pollfd waiting{fd_, POLLOUT, 0};
        const int timeout = MillisecondsUntil(deadline);
        if (timeout == 0 || poll(&waiting, 1, timeout) < 0 ||
            (waiting.revents & (POLLERR | POLLHUP))) {
            return false;
        }
    }
    // Wait until the driver has sent them, so that a purge before the next write loses nothing;
    // bytes still queued at the deadline make the write a failure like any other time-out.
    while (OutputStillQueued(fd_)) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return true;
}

bool PosixSerialPort::Read(std::uint8_t* data, std::size_t count, std::size_t& received) {
    received = 0;
    if (!IsOpen()) {
        return false;
    }
    const auto start = Clock::now();
    const auto deadline =
        start + std::chrono::milliseconds(timeouts_.readTotalMultiplier * static_cast<int>(count) +
                                          timeouts_.readTotalConstant);
    const auto interval = std::chrono::milliseconds(timeouts_.readInterval);
    auto lastByte = start;
    while (received < count) {
        const auto limit = received == 0 ? deadline : std::min(deadline, lastByte + interval);
        const auto left = limit - Clock::now();
        if (left <= Clock::duration::zero()) {
            break;
        }
        // The kernel lets a poll overrun by 0.1 % of its time-out (4 ms on a 4 s read); waits
        // of at most 50 ms keep that below 0.05 ms.
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::min<Clock::duration>(left, kLongestWait))
                                     .count();
        const timespec timeout{static_cast<time_t>(nanoseconds / 1000000000),
                               static_cast<long>(nanoseconds % 1000000000)};
        pollfd waiting{fd_, POLLIN, 0};
        const int ready = ppoll(&waiting, 1, &timeout, nullptr);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (ready == 0) {
            continue;  // the loop ends the read once its limit has passed
        }
        if ((waiting.revents & POLLIN) == 0) {
            return false;  // hang-up or error: the device is gone
        }
        const ssize_t result = ::read(fd_, data + received, count - received);
        if (result > 0) {
            received += static_cast<std::size_t>(result);
            lastByte = Clock::now();
        } else if (result == 0 || (errno != EAGAIN && errno != EINTR)) {
            return false;  // end of file after readiness: the line was hung up
        }
    }
    return true;
}

void PosixSerialPort::Close() {
    if (fd_ >= 0) {
        // The exclusive flag lives on the device until its last close, and the virtual radio
        // keeps its end open: clear it, or the next open by a non-root user is refused.
        ClearExclusive(fd_);
        ::close(fd_);
        fd_ = -1;
    }
}
