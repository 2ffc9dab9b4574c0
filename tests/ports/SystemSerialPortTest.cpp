// SystemSerialPort on a real pseudo-terminal: the read time-out rules, purges, exclusive open and
// the reasons it gives when a device cannot be opened.
#include <grp.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "platform/SystemSerialPort.h"
#include "support/TemporaryFolder.h"
#include "support/UnprivilegedUser.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Joins a SystemSerialPort to the slave end of a pseudo-terminal while the test plays the radio on
// the master end. The fixture also keeps its own slave descriptor, which holds the terminal open
// while the port is closed and lets tests change the owner and mode of the node.
class SystemSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256];
        ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
        // On Linux the settings made through the master apply to the slave's line. Raw mode turns
        // off echo and translation, which would otherwise send bytes back or alter them.
        termios raw{};
        tcgetattr(master, &raw);
        cfmakeraw(&raw);
        tcsetattr(master, TCSANOW, &raw);
        device = name;
        // A failed assertion in SetUp keeps the test body from running, so the tests can count on
        // an open port.
        ASSERT_TRUE(port.Open(device).ok());
        port.SetLineSettings(SerialLineSettings{});
        port.SetTimeouts(SerialTimeouts{});
    }
    void TearDown() override {
        port.Close();
        // PulledCableFailsTheRead closes the master itself and leaves -1 here.
        if (master >= 0) {
            close(master);
        }
        close(slave);
    }

    // Bytes written to the master arrive as input on the slave. The assertion returns from this
    // helper alone, so the calling test goes on after a failed write.
    void RadioSends(std::vector<std::uint8_t> bytes) const {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    int master = -1;
    int slave = -1;
    std::string device;
    SystemSerialPort port;
};

TEST_F(SystemSerialPortTest, ReadEndsByItsTimeOutRules) {
    // The end is measured from when a byte really left, not from when it was due, so a busy
    // machine that wakes the sending thread late does not move the expected end.
    struct Case {
        const char* name;
        std::size_t asked;
        std::vector<int> sendAt;  // ms after the read starts, one byte each
        std::size_t expectedBytes;
        int fromByte;   // the byte the end is counted from; -1: the start of the read
        int endsAfter;  // ms
    };
    // A gap of 30 ms ends a read that has begun. Sent at 10, 25 and 40, the bytes are 15 ms apart,
    // so the read goes on and ends near 70 with 3 bytes. Sent at 10 and 100, it ends near 40 with
    // 1 byte. With nothing sent, a read of one byte lasts 590 ms.
    const Case cases[] = {
        {"silent, 1 byte asked", 1, {}, 0, -1, 590},
        {"all there", 12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12, 11, 0},
        {"short gaps keep the read going", 12, {10, 25, 40}, 3, 2, 30},
        {"a long gap ends it", 12, {10, 100}, 1, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = Clock::now();
        std::vector<Clock::time_point> sent;
        std::thread radio([&] {
            for (int at : c.sendAt) {
                // Sleeping until a point counted from the start keeps the delays of earlier bytes
                // from adding up.
                std::this_thread::sleep_until(start + milliseconds(at));
                RadioSends({0x55});
                sent.push_back(Clock::now());
            }
        });
        std::uint8_t data[12];
        // A value no case expects, which shows whether Read sets the count, also when it is zero.
        std::size_t received = 99;
        // Running out of time is a success with fewer bytes; compare the pulled cable, where Read
        // returns false.
        EXPECT_TRUE(port.Read(data, c.asked, received));
        const auto end = Clock::now();
        // The thread fills `sent` without a lock, so it must have ended before the vector is read.
        radio.join();
        EXPECT_EQ(received, c.expectedBytes);
        const auto from = c.fromByte < 0 ? start : sent.at(c.fromByte);
        const auto took = std::chrono::duration_cast<milliseconds>(end - from).count();
        // The time is cut to whole milliseconds and a byte is stamped just after its write, so the
        // result may come out slightly short. The upper bound leaves 40 ms for a busy machine.
        EXPECT_GE(took, c.endsAfter - 1);
        EXPECT_LT(took, c.endsAfter + 40);
        // In the long-gap case the byte sent at 100 ms comes after the read has ended. It gets a
        // moment to arrive and is then purged, or the next read would count it.
        std::this_thread::sleep_for(milliseconds(5));
        port.PurgeBuffers();
    }
}

TEST_F(SystemSerialPortTest, WritesReachTheRadioAndBufferPurgeKeepsThem) {
    const std::uint8_t header[] = {0x57, 0x12, 0xC8, 0x08};
    ASSERT_TRUE(port.Write(header, sizeof header));
    // The radio has not read them yet: a buffer purge must not throw them away.
    port.PurgeBuffers();
    std::uint8_t seen[8] = {};
    ASSERT_EQ(read(master, seen, sizeof seen), 4);
    EXPECT_EQ(std::vector<std::uint8_t>(seen, seen + 4),
              std::vector<std::uint8_t>(header, header + 4));

    RadioSends({0x06, 0x06});
    // The two bytes must be in the input queue before the purge, or they would arrive after it and
    // be read.
    std::this_thread::sleep_for(milliseconds(5));
    port.PurgeBuffers();
    std::uint8_t answer = 0;
    std::size_t received = 9;
    ASSERT_TRUE(port.Read(&answer, 1, received));
    EXPECT_EQ(received, 0u);
}

TEST_F(SystemSerialPortTest, LineIsBinary) {
    // These include carriage return 0x0D, line feed 0x0A and the flow control bytes 0x11 and 0x13,
    // which a terminal outside raw mode may translate or keep for itself.
    const std::vector<std::uint8_t> bytes = {0x0D, 0x0A, 0x11, 0x13, 0x03, 0x1A, 0x7F, 0xFF};
    RadioSends(bytes);
    std::uint8_t data[8] = {};
    std::size_t received = 0;
    ASSERT_TRUE(port.Read(data, 8, received));
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + received), bytes);
}

TEST_F(SystemSerialPortTest, SecondOpenIsRefusedAlsoThroughALink) {
    const TemporaryFolder folder;
    const std::string link = folder / "radio";
    std::filesystem::create_symlink(device, link);
    // Exclusive use belongs to the device, not to the name it is opened by. The fixture's own
    // slave descriptor does not count as a user, as the successful open after Close shows.
    for (const std::string& name : {device, link}) {
        SystemSerialPort second;
        const Status result = second.Open(name);
        EXPECT_FALSE(result.ok()) << name;
        EXPECT_NE(result.error().find("busy"), std::string::npos) << result.error();
    }
    port.Close();
    SystemSerialPort third;
    EXPECT_TRUE(third.Open(link).ok());
}

TEST_F(SystemSerialPortTest, PulledCableFailsTheRead) {
    close(master);
    // Keeps TearDown from closing the same descriptor number again.
    master = -1;
    std::uint8_t data[12];
    std::size_t received = 0;
    EXPECT_FALSE(port.Read(data, 12, received));
    EXPECT_EQ(received, 0u);
}

TEST_F(SystemSerialPortTest, RefusedDeviceNamesItsOwnerGroupModeAndTheGroupToJoin) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to open the device as another user";
    }
    // The fixture's own open has to end first, so that the refusal comes from the mode and not
    // from the device being in use.
    port.Close();
    const gid_t tty = getgrnam("tty") != nullptr ? getgrnam("tty")->gr_gid : 5;
    const struct {
        mode_t mode;
        gid_t group;
        std::string reason;
    } cases[] = {
        {0620, tty,
         ": Permission denied (owner root, group tty, mode 620). Join the group tty (sudo "
         "usermod -aG tty $USER) and log in again."},
        // Root's group is no group to join.
        {0660, 0, ": Permission denied (owner root, group root, mode 660)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        fchmod(slave, c.mode);
        fchown(slave, 0, c.group);
        const std::string reason = RunAsNobody([&] {
            const Status opened = SystemSerialPort().Open(device);
            // A successful open gives an empty text, which cannot equal the expected message.
            return opened.ok() ? std::string() : opened.error();
        });
        EXPECT_EQ(reason, device + c.reason);
    }
}

TEST_F(SystemSerialPortTest, UserCanOpenTheDeviceAgainAfterClosingIt) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to run as another user";
    }
    port.Close();
    fchmod(slave, 0666);
    // Linux lets a privileged process past a terminal's exclusive mode, so as root a mode left set
    // would go unseen. The fixture's slave descriptor keeps the terminal alive between the two
    // opens, so such a leftover would still be there for the second.
    const std::string opens = RunAsNobody([&] {
        std::string text;
        for (int i = 0; i < 2; ++i) {
            // There is no call of Close: the destructor at the end of the pass has to release the
            // device.
            SystemSerialPort again;
            const Status result = again.Open(device);
            text += result.ok() ? "ok;" : result.error() + ";";
        }
        return text;
    });
    EXPECT_EQ(opens, "ok;ok;");
}

TEST(SystemSerialPortOpenTest, FailureNamesTheDeviceAndTheReason) {
    const TemporaryFolder folder;
    const std::string file = folder / "plain";
    TemporaryFolder::Write(file, "not a serial port");
    struct Case {
        std::string name;
        std::string expected;
    };
    // The plain file exists and can be opened, but it is refused as soon as a terminal request is
    // made on it. The port must then report itself closed.
    const Case cases[] = {
        {"/dev/rk350-no-such-device", "/dev/rk350-no-such-device: No such file or directory"},
        {file, file + ": Inappropriate ioctl for device"},
    };
    for (const Case& c : cases) {
        SystemSerialPort port;
        const Status result = port.Open(c.name);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error(), c.expected);
        EXPECT_FALSE(port.IsOpen());
    }
}

TEST(SystemSerialPortOpenTest, MappedNameSaysWhereTheMappingCameFrom) {
    struct Case {
        PortMappingSource source;
        std::string expected;
    };
    const std::string missing = "/dev/rk350-missing-adapter: No such file or directory";
    const Case cases[] = {
        {PortMappingSource::Environment, missing + " (COM3 set by RK350_COM3)"},
        {PortMappingSource::Settings, missing + " (COM3 as saved in Port Devices)"},
        {PortMappingSource::Default,
         missing + " (COM3 by default; set RK350_COM3 or choose another device in Port Devices)"},
        {PortMappingSource::AsGiven, missing},
    };
    for (const Case& c : cases) {
        // The resolver ignores the name asked for and gives the same missing device, so the
        // messages differ only in the origin added after the system's reason. AsGiven adds
        // nothing.
        SystemSerialPort port([&](const std::string&) {
            return PortDevice{"/dev/rk350-missing-adapter", c.source};
        });
        const Status result = port.Open("COM3");
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error(), c.expected);
    }
}

}  // namespace
