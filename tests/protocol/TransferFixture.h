#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ScriptedTransferHost.h"
#include "protocol/TransferEngine.h"
#include "support/PatternImage.h"
#include "virtualradio/FakeSerialPort.h"
#include "virtualradio/VirtualRadio.h"

// A virtual radio on a fake port and a scripted host, on one virtual clock: one case's own in a
// table of cases.
struct TransferRig {
    explicit TransferRig(RadioFault fault = {})
        : radio(PatternImage(0x40), fault), port(radio, clock), host(clock) {}

    VirtualClock clock;
    VirtualRadio radio;
    FakeSerialPort port;
    ScriptedTransferHost host;
};

// A document, a virtual radio on a fake port and a scripted host, on one virtual clock.
class TransferFixture : public ::testing::Test {
protected:
    explicit TransferFixture(RadioFault fault = {})
        : radio(PatternImage(0x40), fault), port(radio, clock), host(clock) {}

    TransferOutcome Run(TransferDirection direction, int channelCount = 200) {
        return RunTransfer(direction, "COM1", document, channelCount, port, host);
    }

    // Writes the PC made that are one byte long and equal `byte`.
    int CountSingleByteWrites(std::uint8_t byte) const {
        int count = 0;
        for (const auto& bytes : port.Writes()) {
            count += bytes.size() == 1 && bytes[0] == byte ? 1 : 0;
        }
        return count;
    }

    // The 4-byte block headers (W or R frames) in order.
    std::vector<std::vector<std::uint8_t>> BlockHeaders(std::uint8_t command) const {
        std::vector<std::vector<std::uint8_t>> headers;
        for (const auto& bytes : port.Writes()) {
            if (bytes.size() == 4 && bytes[0] == command) {
                headers.push_back(bytes);
            }
        }
        return headers;
    }

    void ExpectPortClosed() const {
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.OpenCount(), port.CloseCount());
    }

    MemoryImage document = PatternImage(0x11);
    VirtualClock clock;
    VirtualRadio radio;
    FakeSerialPort port;
    ScriptedTransferHost host;
};
