// The pause's deadline wait on a virtual clock whose sleeps wake early or late as a kernel's do.
#include <gtest/gtest.h>

#include <chrono>

#include "protocol/DeadlineWait.h"

namespace {

using std::chrono::microseconds;

// A clock whose sleeps end `lateBy` after the time asked for (negative: that much early, once),
// and where each yield lets 1 µs pass.
struct ScriptedClock {
    using TimePoint = microseconds;

    TimePoint Now() const { return now; }
    void SleepUntil(TimePoint at) {
        ++sleeps;
        EXPECT_EQ(yields, 0) << "slept after spinning";
        microseconds late = lateBy;
        if (wakeEarlyOnce) {
            late = -microseconds(500);
            wakeEarlyOnce = false;
        }
        now = std::max(now, at + late);
    }
    void Yield() {
        ++yields;
        now += microseconds(1);
    }

    TimePoint now{0};
    microseconds lateBy{0};
    bool wakeEarlyOnce = false;
    int sleeps = 0;
    int yields = 0;
};

TEST(DeadlineWaitTest, EndsOnTheDeadlineSpinningAtMostTheMarginWhateverTheSleepDoes) {
    struct Case {
        const char* name;
        microseconds lateBy;
        bool wakeEarlyOnce;
        int sleeps;
        int yields;  // 1 µs each
        microseconds end;
    };
    const microseconds deadline(2000);  // a 2 ms pause from 0
    const Case cases[] = {
        {"sleep ends on time", microseconds(0), false, 1, 200, deadline},
        {"sleep ends 0.1 ms late", microseconds(100), false, 1, 100, deadline},
        {"sleep ends 0.199 ms late", microseconds(199), false, 1, 1, deadline},
        {"sleep wakes early, then on time", microseconds(0), true, 2, 200, deadline},
        // Beyond the margin nothing can be done: no spinning at all.
        {"sleep ends 0.3 ms late", microseconds(300), false, 1, 0, microseconds(2100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedClock clock;
        clock.lateBy = c.lateBy;
        clock.wakeEarlyOnce = c.wakeEarlyOnce;
        WaitForDeadline(clock, deadline);
        EXPECT_EQ(clock.now, c.end);
        EXPECT_EQ(clock.sleeps, c.sleeps);
        EXPECT_EQ(clock.yields, c.yields);
        EXPECT_LE(clock.yields, 200);
    }
}

TEST(DeadlineWaitTest, DeadlineInThePastOrWithinTheMarginNeverSleeps) {
    ScriptedClock clock;
    clock.now = microseconds(5000);
    WaitForDeadline(clock, microseconds(4000));
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_EQ(clock.yields, 0);
    EXPECT_EQ(clock.now, microseconds(5000));

    WaitForDeadline(clock, microseconds(5150));
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_EQ(clock.yields, 150);
    EXPECT_EQ(clock.now, microseconds(5150));
}

}  // namespace
