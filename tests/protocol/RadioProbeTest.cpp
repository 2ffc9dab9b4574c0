// The probe behind `find` and Find Radio: every port greeted at the same time, once, with the
// identification and no confirmation; what each port's line says; and reads that end by the
// probe's deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "TransferFixture.h"
#include "protocol/DeadlineSerialPort.h"
#include "protocol/RadioProbe.h"

namespace {

using std::chrono::milliseconds;
using Bytes = std::vector<std::uint8_t>;

// Counts the ports whose greeting has gone out. A port's reply wait holds until every port's
// greeting is out, so a probe that waits on one port before greeting the next is caught; the
// guard only keeps such a probe from hanging the test.
class GreetingBarrier {
public:
    explicit GreetingBarrier(int ports) : ports_(ports) {}

    void Greeted() {
        const std::lock_guard lock(mutex_);
        ++greeted_;
        allGreeted_.notify_all();
    }

    // Whether every greeting was out before the guard ran out.
    bool WaitForAll() {
        std::unique_lock lock(mutex_);
        if (!broken_ && !allGreeted_.wait_for(lock, std::chrono::seconds(3),
                                              [&] { return greeted_ == ports_; })) {
            broken_ = true;  // one late wait is enough to know
        }
        return greeted_ == ports_;
    }

private:
    std::mutex mutex_;
    std::condition_variable allGreeted_;
    const int ports_;
    int greeted_ = 0;
    bool broken_ = false;
};

// A fake port that tells the barrier when its seventh byte (the greeting's last) has gone out
// and records each reply wait that ended before every port was greeted.
class BarrierPort : public DeadlineSerialPort {
public:
    BarrierPort(SerialPort& port, GreetingBarrier& barrier)
        : DeadlineSerialPort(port, Clock::time_point::max()), barrier_(barrier) {}

    bool Write(const std::uint8_t* data, std::size_t count) override {
        const bool written = DeadlineSerialPort::Write(data, count);
        if (++writes_ == 7) {
            barrier_.Greeted();
        }
        return written;
    }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override {
        const bool read = DeadlineSerialPort::Read(data, count, received);
        earlyEnds += barrier_.WaitForAll() ? 0 : 1;
        return read;
    }

    int earlyEnds = 0;

private:
    GreetingBarrier& barrier_;
    int writes_ = 0;
};

struct ProbedPort {
    RadioFault fault;
    std::optional<std::uint8_t> model;
    std::string openFailure;
};

TEST(RadioProbeTest, EveryPortIsGreetedBeforeAnyReplyWaitEndsAndNoneIsConfirmed) {
    const std::map<std::string, ProbedPort> setups = {
        {"/dev/ttyUSB0", {{}, 0x00, ""}},
        {"/dev/ttyUSB1", {{RadioFaultKind::Silent}, std::nullopt, ""}},
        {"/dev/ttyUSB2", {{}, 0x01, ""}},
        {"/dev/ttyUSB3", {{RadioFaultKind::Silent}, std::nullopt, ""}},
        {"/dev/ttyUSB4", {{}, 0x07, ""}},
        {"/dev/ttyUSB5", {{}, 0x00, "/dev/ttyUSB5: Permission denied"}},
    };
    const std::vector<std::string> ports = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2",
                                            "/dev/ttyUSB3", "/dev/ttyUSB4", "/dev/ttyUSB5"};
    // The refused port never greets, so the barrier counts only the ports that open.
    GreetingBarrier barrier(5);
    std::map<std::string, std::unique_ptr<TransferRig>> rigs;
    std::map<std::string, std::unique_ptr<BarrierPort>> watched;
    for (const auto& [name, setup] : setups) {
        auto rig = std::make_unique<TransferRig>(setup.fault);
        if (setup.model) {
            rig->radio.SetModelByte(*setup.model);
        }
        rig->port.FailOpen(setup.openFailure);
        watched[name] = std::make_unique<BarrierPort>(rig->port, barrier);
        rigs[name] = std::move(rig);
    }

    const std::vector<ProbeAnswer> answers = ProbeRadios(ports, [&](const std::string& port) {
        return ProbeRadio(port, *watched.at(port), rigs.at(port)->host);
    });

    std::vector<std::string> lines;
    for (const ProbeAnswer& answer : answers) {
        lines.push_back(ProbeAnswerLine(answer));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "/dev/ttyUSB0: RK-350A (model byte 0x00)",
                         "/dev/ttyUSB1: no answer",
                         "/dev/ttyUSB2: RK-350B (model byte 0x01)",
                         "/dev/ttyUSB3: no answer",
                         "/dev/ttyUSB4: unknown model (model byte 0x07)",
                         "/dev/ttyUSB5: cannot be opened: /dev/ttyUSB5: Permission denied",
                     }));
    for (const auto& [name, port] : watched) {
        EXPECT_EQ(port->earlyEnds, 0) << name << ": a reply wait ended before every greeting";
    }
    // One attempt each, on each port's own clock: a silent port's two 1-byte reads of 590 ms.
    EXPECT_EQ(rigs.at("/dev/ttyUSB1")->clock.Now(), milliseconds(7 + 7 + 590 + 590));
    // A radio gets the greeting byte by byte, then M and 0x02, and no confirmation 0x06.
    std::vector<Bytes> identify;
    for (int b : {0x02, 0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D, 0x02}) {
        identify.push_back({static_cast<std::uint8_t>(b)});
    }
    for (const char* radio : {"/dev/ttyUSB0", "/dev/ttyUSB2", "/dev/ttyUSB4"}) {
        EXPECT_EQ(rigs.at(radio)->port.Writes(), identify) << radio;
        EXPECT_FALSE(rigs.at(radio)->port.IsOpen()) << radio;
        EXPECT_TRUE(rigs.at(radio)->host.asked.empty()) << radio;
    }
}

TEST(RadioProbeTest, EachKindOfAnswerHasItsLine) {
    struct Case {
        ProbeAnswer answer;
        const char* line;
    };
    const Case cases[] = {
        {{"COM1", ProbeAnswerKind::Radio, 0x00, ""}, "COM1: RK-350A (model byte 0x00)"},
        {{"COM2", ProbeAnswerKind::Radio, 0x01, ""}, "COM2: RK-350B (model byte 0x01)"},
        {{"/dev/ttyUSB0", ProbeAnswerKind::Radio, 0x03, ""},
         "/dev/ttyUSB0: unknown model (model byte 0x03)"},
        {{"/dev/ttyUSB0", ProbeAnswerKind::Radio, 0xFF, ""},
         "/dev/ttyUSB0: unknown model (model byte 0xFF)"},
        {{"/dev/ttyUSB1", ProbeAnswerKind::NoAnswer, 0, ""}, "/dev/ttyUSB1: no answer"},
        {{"/dev/ttyUSB2", ProbeAnswerKind::Busy, 0, ""}, "/dev/ttyUSB2: busy"},
        {{"/dev/ttyUSB3", ProbeAnswerKind::NoPermission, 0, ""}, "/dev/ttyUSB3: no permission"},
        {{"/dev/x", ProbeAnswerKind::OpenFailed, 0, "/dev/x: No such file or directory"},
         "/dev/x: cannot be opened: /dev/x: No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProbeAnswerLine(c.answer), c.line);
    }
}

// A radio that acknowledges the greeting and then keeps silent would hold the 8-byte read for
// 4090 ms; the probe's deadline ends it, and a reply of fewer than five bytes names no model.
TEST(RadioProbeTest, TheDeadlineEndsAReadThatWouldOutlastIt) {
    TransferRig rig;
    rig.port.SetReplyShaper([](std::vector<std::uint8_t> replies) {
        std::vector<ArrivingByte> arriving;
        if (replies.size() == 1) {
            arriving.push_back({replies[0], {}});
        }
        return arriving;
    });
    DeadlineSerialPort port(rig.port, DeadlineSerialPort::Clock::now() + milliseconds(200));
    const ProbeAnswer answer = ProbeRadio("COM1", port, rig.host);
    EXPECT_EQ(answer.kind, ProbeAnswerKind::NoAnswer);
    ASSERT_EQ(rig.port.Reads().size(), 2u);
    EXPECT_EQ(rig.port.Reads()[0].received, 1u);  // the acknowledgement
    EXPECT_EQ(rig.port.Reads()[1].asked, 8u);
    EXPECT_LE(rig.port.Reads()[1].took, milliseconds(200));
    EXPECT_GT(rig.port.Reads()[1].took, milliseconds(100));
}

}  // namespace
