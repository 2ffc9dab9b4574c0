// The virtual radio's fault names, as rk350-radiosim --fault takes them.
#include <gtest/gtest.h>

#include "virtualradio/RadioFault.h"

namespace {

// Positions are tested up to the edge: 609 is accepted, 610 refused. Addresses may be decimal or
// hexadecimal with digits in either case, and must lie outside the gap from 0x12D0 to 0x1FBF and
// below 0x2000, so 8191 (0x1FFF) is the last one. Names are case-sensitive, and a mode without a
// number refuses one.
TEST(RadioFaultTest, ParsesEveryModeAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool valid;
        RadioFaultKind kind;
        int position;
        // Rows without an address expect -1, as address rows do for the position.
        int address = -1;
    };
    const Case cases[] = {
        {"silent", true, RadioFaultKind::Silent, -1},
        {"greeting-noise", true, RadioFaultKind::GreetingNoise, -1},
        {"bad-confirm", true, RadioFaultKind::BadConfirm, -1},
        {"short-reply-at=0", true, RadioFaultKind::ShortReplyAt, 0},
        {"no-ack-at=601", true, RadioFaultKind::NoAckAt, 601},
        {"disconnect-at=609", true, RadioFaultKind::DisconnectAt, 609},
        {"disconnect-at=610", false, {}, 0},
        {"no-ack-at=-1", false, {}, 0},
        {"no-ack-at=", false, {}, 0},
        {"no-ack-at=12x", false, {}, 0},
        {"corrupt-at=0", true, RadioFaultKind::CorruptAt, -1, 0},
        {"corrupt-at=0x12CF", true, RadioFaultKind::CorruptAt, -1, 0x12CF},
        {"corrupt-at=0x1fc0", true, RadioFaultKind::CorruptAt, -1, 0x1FC0},
        {"corrupt-at=8191", true, RadioFaultKind::CorruptAt, -1, 8191},
        {"corrupt-at=0x12D0", false, {}, 0},  // never sent by a write
        {"corrupt-at=0x1FBF", false, {}, 0},
        {"corrupt-at=0x2000", false, {}, 0},
        {"corrupt-at=0x", false, {}, 0},
        {"corrupt-at=-5", false, {}, 0},
        {"silent=3", false, {}, 0},
        {"Silent", false, {}, 0},
        {"", false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto fault = ParseRadioFault(c.text);
        // ASSERT ends the test here, so an empty result is never dereferenced below. Refused rows
        // carry placeholder values that are not compared.
        ASSERT_EQ(fault.has_value(), c.valid);
        if (c.valid) {
            EXPECT_EQ(fault->kind, c.kind);
            EXPECT_EQ(fault->position, c.position);
            EXPECT_EQ(fault->address, c.address);
        }
    }
}

}  // namespace
