// Measures how closely two ways of reading a serial port keep the read time-out rules on a
// pseudo-terminal (a read of n bytes ends after 500 * n + 90 ms at the latest, and 30 ms after the
// last byte): SystemSerialPort (termios + ppoll) and the same rules over QSerialPort's
// waitForReadyRead. Prints the overshoot of each case in milliseconds.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSerialPort>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/SystemSerialPort.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

// The read rules written over QSerialPort, as a candidate.
std::size_t QtRead(QSerialPort& port, char* data, std::size_t count) {
    // Takes what is already buffered before it looks at any limit, so a passed limit ends the read
    // only when no byte is at hand. Returns fewer than count bytes when a limit runs out or the
    // wait fails.
    const auto start = Clock::now();
    // For 12 bytes this is 12 * 500 + 90 = 6090 ms after the start; bytes that arrive do not move
    // it.
    const auto deadline = start + std::chrono::milliseconds(500 * static_cast<int>(count) + 90);
    auto lastByte = start;
    std::size_t received = 0;
    while (received < count) {
        if (port.bytesAvailable() == 0) {
            // Before the first byte only the deadline counts, so silence at the start is not cut
            // off after 30 ms.
            const auto limit = received == 0
                                   ? deadline
                                   : std::min(deadline, lastByte + std::chrono::milliseconds(30));
            // Rounded up, so 0.4 ms left still waits 1 ms; rounding down would end the read early.
            // The check for zero or less also keeps negative numbers from waitForReadyRead, where
            // -1 means no time-out.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(limit - Clock::now());
            if (left.count() <= 0 || !port.waitForReadyRead(static_cast<int>(left.count()))) {
                break;
            }
        }
        const qint64 got = port.read(data + received, static_cast<qint64>(count - received));
        if (got > 0) {
            received += static_cast<std::size_t>(got);
            lastByte = Clock::now();
        }
    }
    return received;
}

struct Case {
    const char* name;
    std::size_t asked;
    std::vector<int> sendAtMs;  // when the radio side sends one byte each
    double expectedMs;          // when the read should end
    std::size_t expectedBytes;
};

// The ends follow from the rules: 500 * 8 + 90 = 4090 for silence, 32 + 30 = 62 after a second
// byte. A byte at 38 comes after 5 + 30 = 35 and is not counted, and twelve of twelve bytes end
// the read at 5 with no silence to wait for.
const Case kCases[] = {
    {"silent, n=1", 1, {}, 590, 0},
    {"silent, n=8", 8, {}, 4090, 0},
    {"one byte, then 30 ms", 12, {5}, 35, 1},
    {"gap of 27 ms keeps reading", 12, {5, 32}, 62, 2},
    {"gap of 33 ms ends the read", 12, {5, 38}, 35, 1},
    {"all 12 bytes at once", 12, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, 5, 12},
};

template <typename ReadFunction, typename PurgeFunction>
void Measure(const char* candidate, int master, ReadFunction read, PurgeFunction purge) {
    std::printf("%s\n", candidate);
    for (const Case& c : kCases) {
        std::vector<double> overshoot;
        std::size_t wrongCounts = 0;
        for (int round = 0; round < 5; ++round) {
            const auto start = Clock::now();
            std::thread radio([&] {
                for (int at : c.sendAtMs) {
                    std::this_thread::sleep_until(start + std::chrono::milliseconds(at));
                    const unsigned char byte = 0x55;
                    (void)!write(master, &byte, 1);
                }
            });
            const std::size_t received = read(c.asked);
            const double took = Milliseconds(Clock::now() - start).count();
            // Joined after the time is taken, so a byte sent past the end of the read does not
            // lengthen the figure, and before the purge, so no send falls into the next round.
            radio.join();
            overshoot.push_back(took - c.expectedMs);
            wrongCounts += received == c.expectedBytes ? 0 : 1;
            // In the 33 ms case the second byte goes out after the read should have ended; the
            // pause gives it time to reach the slave side, where the purge drops it before it
            // could count as the next round's first byte.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            purge();
        }
        std::sort(overshoot.begin(), overshoot.end());
        std::printf("  %-28s expected %6.0f ms  overshoot median %+6.2f max %+6.2f ms%s\n", c.name,
                    c.expectedMs, overshoot[overshoot.size() / 2], overshoot.back(),
                    wrongCounts != 0 ? "  WRONG BYTE COUNT" : "");
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    int master = -1;
    int slave = -1;
    char name[256];
    if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
        std::perror("openpty");
        return 1;
    }
    // Without raw mode the terminal would hold the bytes back until a line end, and the radio side
    // sends only 0x55.
    termios raw{};
    tcgetattr(master, &raw);
    cfmakeraw(&raw);
    tcsetattr(master, TCSANOW, &raw);

    {
        SystemSerialPort port;
        if (!port.Open(name).ok()) {
            std::fprintf(stderr, "cannot open %s\n", name);
            return 1;
        }
        port.SetLineSettings(SerialLineSettings{});
        port.SetTimeouts(SerialTimeouts{});
        Measure(
            "termios + ppoll (SystemSerialPort)", master,
            [&](std::size_t n) {
                // Has room for the largest request in kCases, 12 bytes.
                unsigned char data[16];
                std::size_t received = 0;
                port.Read(data, n, received);
                return received;
            },
            [&] { port.PurgeBuffers(); });
    }
    {
        QSerialPort port;
        port.setPortName(QString::fromLocal8Bit(name));
        port.setBaudRate(9600);
        if (!port.open(QIODevice::ReadWrite)) {
            std::fprintf(stderr, "QSerialPort cannot open %s\n", name);
            return 1;
        }
        port.clear();
        Measure(
            "QSerialPort + waitForReadyRead", master,
            [&](std::size_t n) {
                char data[16];
                return QtRead(port, data, n);
            },
            [&] { port.clear(QSerialPort::Input); });
    }
    close(slave);
    close(master);
    return 0;
}
