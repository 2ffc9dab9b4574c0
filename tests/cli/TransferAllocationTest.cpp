// Nothing per block allocates: a whole read and write through the engine and the terminal's
// host, on the in-process radio, counting every heap allocation outside the port.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <thread>

#include "cli/CliTransferHost.h"
#include "cli/StreamProgress.h"
#include "protocol/TransferEngine.h"
#include "support/PatternImage.h"
#include "virtualradio/FakeSerialPort.h"
#include "virtualradio/VirtualRadio.h"

namespace {

// Allocations made on the counting thread while it is not inside the port.
thread_local bool counting = false;
thread_local int insidePort = 0;
thread_local long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting && insidePort == 0) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// Marks a call into the port for as long as it runs.
struct PortCall {
    PortCall() { ++insidePort; }
    ~PortCall() { --insidePort; }
};

// The in-process radio's port, whose own bookkeeping is not counted.
class UncountedPort : public SerialPort {
public:
    UncountedPort(VirtualRadio& radio, VirtualClock& clock) : port_(radio, clock) {}

    Status Open(const std::string& name) override {
        const PortCall call;
        return port_.Open(name);
    }
    bool SetQueueSizes(std::size_t input, std::size_t output) override {
        const PortCall call;
        return port_.SetQueueSizes(input, output);
    }
    bool SetTimeouts(const SerialTimeouts& timeouts) override {
        const PortCall call;
        return port_.SetTimeouts(timeouts);
    }
    bool SetLineSettings(const SerialLineSettings& settings) override {
        const PortCall call;
        return port_.SetLineSettings(settings);
    }
    void PurgeAll() override {
        const PortCall call;
        port_.PurgeAll();
    }
    void PurgeBuffers() override {
        const PortCall call;
        port_.PurgeBuffers();
    }
    bool Write(const std::uint8_t* data, std::size_t count) override {
        const PortCall call;
        return port_.Write(data, count);
    }
    bool Read(std::uint8_t* data, std::size_t count, std::size_t& received) override {
        const PortCall call;
        return port_.Read(data, count, received);
    }
    void Close() override {
        const PortCall call;
        port_.Close();
    }
    bool IsOpen() const override { return port_.IsOpen(); }

private:
    FakeSerialPort port_;
};

// The terminal's host with its pauses on the virtual clock; notes the allocation count at two
// block positions.
class CountedHost : public CliTransferHost {
public:
    CountedHost(CliProgressDisplay& display, VirtualClock& clock)
        : CliTransferHost({}, display), clock_(clock) {}

    void Pause(int milliseconds) override {
        clock_.Advance(std::chrono::milliseconds(milliseconds));
    }
    void ShowProgress(int position, ProgressMove move) override {
        CliTransferHost::ShowProgress(position, move);
        if (position == 10) {
            atBlock10 = allocations;
        } else if (position == 300) {
            // Long enough for the bar's next redraw to come within the blocks counted.
            std::this_thread::sleep_for(kRedrawInterval + std::chrono::milliseconds(10));
        } else if (position == 600) {
            atBlock600 = allocations;
        }
    }

    long atBlock10 = -1;
    long atBlock600 = -1;

private:
    VirtualClock& clock_;
};

TEST(TransferAllocationTest, BlocksAllocateNothingWithTheBarOrThePlainLines) {
    // The bar path needs a terminal: the progress goes to a pseudo-terminal, drained meanwhile.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    std::FILE* terminal = std::fopen(ptsname(master), "w");
    ASSERT_NE(terminal, nullptr);
    std::thread drain([master] {
        char buffer[4096];
        while (read(master, buffer, sizeof buffer) > 0) {
        }
    });
    std::FILE* plain = std::fopen("/dev/null", "w");
    ASSERT_NE(plain, nullptr);

    for (std::FILE* out : {terminal, plain}) {
        for (TransferDirection direction : {TransferDirection::Read, TransferDirection::Write}) {
            SCOPED_TRACE(std::string(out == terminal ? "bar, " : "lines, ") +
                         (direction == TransferDirection::Read ? "read" : "write"));
            VirtualClock clock;
            VirtualRadio radio(PatternImage(3));
            radio.SetModelByte(0xFF);
            UncountedPort port(radio, clock);
            StreamProgress display(out);
            CountedHost host(display, clock);
            const MemoryImage image = PatternImage(4);

            allocations = 0;
            counting = true;
            const TransferOutcome outcome = RunTransfer(direction, "COM1", image, 200, port, host);
            counting = false;

            EXPECT_EQ(outcome.kind, TransferOutcomeKind::Done);
            ASSERT_GE(host.atBlock10, 0);
            EXPECT_EQ(host.atBlock600, host.atBlock10) << "allocations in blocks 10 to 600";
        }
    }
    std::fclose(plain);
    std::fclose(terminal);
    drain.join();
    close(master);
}

}  // namespace
