// Random radio and port behaviour: whatever happens, the engine ends, keeps its time-out bounds,
// closes the port once, hands back an image only after a complete read and reports a write done
// only when the radio holds every block.
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string_view>

#include "TransferFixture.h"
#include "protocol/BlockMap.h"

namespace {

using std::chrono::milliseconds;

struct Chaos {
    std::mt19937 random;
    double intensity = 1;  // scales the chance of every disturbance of the line
    double Chance() { return std::uniform_real_distribution<double>(0, 1)(random); }
    bool Disturb(double chance) { return Chance() < chance * intensity; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    std::vector<ArrivingByte> Shape(const std::vector<std::uint8_t>& replies) {
        std::vector<ArrivingByte> arriving;
        if (Disturb(0.01)) {
            return arriving;  // lost
        }
        for (std::uint8_t byte : replies) {
            if (Disturb(0.002)) {
                break;  // cut short
            }
            VirtualClock::Duration delay{};
            if (Disturb(0.002)) {
                delay = milliseconds(Between(0, 800));
            } else if (Disturb(0.01)) {
                delay = milliseconds(Between(20, 40));
            }
            arriving.push_back(
                {Disturb(0.002) ? static_cast<std::uint8_t>(Between(0, 255)) : byte, delay});
            if (Disturb(0.002)) {
                arriving.push_back({static_cast<std::uint8_t>(Between(0, 255)), {}});  // noise
            }
        }
        return arriving;
    }
};

// Answers questions at random, with a bounded number of Retry and OK answers so that every run
// ends.
class ChaoticHost : public ScriptedTransferHost {
public:
    ChaoticHost(VirtualClock& clock, Chaos& chaos) : ScriptedTransferHost(clock), chaos_(chaos) {}
    TransferAnswer Ask(TransferQuestion question) override {
        ScriptedTransferHost::Ask(question);
        if (question == TransferQuestion::SendOrderError) {
            return TransferAnswer::Ok;
        }
        if (goOns_ < 4 && chaos_.Chance() < 0.7) {
            ++goOns_;
            return question == TransferQuestion::CommunicationError ? TransferAnswer::Retry
                                                                    : TransferAnswer::Ok;
        }
        return TransferAnswer::Cancel;
    }

private:
    Chaos& chaos_;
    int goOns_ = 0;
};

constexpr std::array<RadioFaultKind, 7> kFaults = {
    RadioFaultKind::None,        RadioFaultKind::Silent,       RadioFaultKind::GreetingNoise,
    RadioFaultKind::BadConfirm,  RadioFaultKind::ShortReplyAt, RadioFaultKind::NoAckAt,
    RadioFaultKind::DisconnectAt};

struct SeedRange {
    unsigned first = 1;
    unsigned last = 10'000;
};

// Seeds 1 to 10000, or those RK350_TRANSFER_SEEDS names ("N" or "FIRST-LAST") to replay a failure.
SeedRange SeedsToRun() {
    SeedRange range;
    const char* chosen = std::getenv("RK350_TRANSFER_SEEDS");
    if (chosen == nullptr) {
        return range;
    }
    const std::string_view text = chosen;
    const char* end = text.data() + text.size();
    std::from_chars_result read = std::from_chars(text.data(), end, range.first);
    range.last = range.first;
    if (read.ec == std::errc() && read.ptr != end && *read.ptr == '-') {
        read = std::from_chars(read.ptr + 1, end, range.last);
    }
    if (read.ec != std::errc() || read.ptr != end || range.last < range.first) {
        ADD_FAILURE() << "RK350_TRANSFER_SEEDS is N or FIRST-LAST, not " << text;
        return {1, 0};
    }
    return range;
}

TEST(TransferPropertyTest, RandomRadioBehaviourNeverBreaksTheEnds) {
    const SeedRange seeds = SeedsToRun();
    std::cout << "Seeds " << seeds.first << " to " << seeds.last
              << " (replay with RK350_TRANSFER_SEEDS=FIRST-LAST)" << std::endl;
    int completedReads = 0;
    for (unsigned seed = seeds.first; seed <= seeds.last && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        Chaos chaos{std::mt19937(seed)};
        chaos.intensity = std::array{0.0, 0.001, 0.01, 0.1, 1.0}[seed % 5];
        const auto direction = seed % 2 == 0 ? TransferDirection::Read : TransferDirection::Write;
        const RadioFault fault =
            chaos.Chance() < 0.5 ? RadioFault{}
                                 : RadioFault{kFaults[chaos.Between(0, 6)], chaos.Between(0, 609)};
        VirtualClock clock;
        VirtualRadio radio(PatternImage(0x40), fault);
        if (chaos.Chance() < 0.3) {
            radio.SetModelByte(static_cast<std::uint8_t>(chaos.Between(0, 255)));
        }
        FakeSerialPort port(radio, clock);
        port.SetReplyShaper(
            [&](std::vector<std::uint8_t> replies) { return chaos.Shape(replies); });
        port.SetFailureRule([&](FakePortOperation) { return chaos.Disturb(0.0005); });
        ChaoticHost host(clock, chaos);
        const int cancelAt = chaos.Chance() < 0.3 ? chaos.Between(1, 13000) : -1;
        host.onPump = [&](int pass) { host.cancel = host.cancel || pass == cancelAt; };
        const MemoryImage document = PatternImage(0x11);

        const TransferOutcome outcome = RunTransfer(direction, "COM1", document, 200, port, host);

        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(port.OpenCount(), 1);
        EXPECT_EQ(port.CloseCount(), 1);
        for (const auto& read : port.Reads()) {
            ASSERT_LE(read.took, milliseconds(500 * static_cast<int>(read.asked) + 90));
        }
        // Between two questions at most 15 attempts of 1.2 s and the identification's 4.1 s;
        // a block at most its 12-byte read, one completing read and the acknowledgement's.
        const auto bound = static_cast<int>(host.asked.size() + 1) * milliseconds(25'000) +
                           610 * milliseconds(6090 + 5590 + 590 + 20);
        EXPECT_LE(clock.Now(), bound);
        EXPECT_EQ(outcome.direction, direction);
        if (outcome.Done() && direction == TransferDirection::Read) {
            ++completedReads;
            ASSERT_TRUE(outcome.image.has_value());
            for (std::size_t a = 0; a < kImageSize; ++a) {
                if (!BlockMap::IsTransferred(a)) {
                    ASSERT_EQ((*outcome.image)[a], document[a]);
                }
            }
        } else {
            EXPECT_FALSE(outcome.image.has_value());
        }
        if (outcome.Done() && direction == TransferDirection::Write) {
            // The radio's side of the line took every block: nothing reported written was lost.
            EXPECT_EQ(radio.CompletedWrites(), 1);
            for (std::size_t a = 0; a < kImageSize; ++a) {
                if (BlockMap::IsTransferred(a)) {
                    ASSERT_EQ(radio.Image()[a], document[a]) << a;
                }
            }
        }
        // A block's end names its block; a short reply only ends a read.
        const bool blockEnd = outcome.kind == TransferOutcomeKind::ShortReply ||
                              outcome.kind == TransferOutcomeKind::MissingAcknowledgement;
        EXPECT_EQ(blockEnd, outcome.block >= 0 && outcome.block < 610) << outcome.block;
        if (direction == TransferDirection::Write) {
            EXPECT_NE(outcome.kind, TransferOutcomeKind::ShortReply);
        } else {
            EXPECT_NE(outcome.kind, TransferOutcomeKind::ModelMismatchDeclined);
        }
    }
    if (seeds.last - seeds.first >= 100) {
        EXPECT_GT(completedReads, 0);  // the random cases still reach the success end
    }
}

}  // namespace
