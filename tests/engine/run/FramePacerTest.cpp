// The frame pacer under a clock the test moves by hand.

#include "engine/run/FramePacer.h"

#include "engine/run/AppRunner.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

struct FakeClock {
    double now = 100.0;
    int reads = 0;
    std::vector<double> sleeps;  // the times slept until
    FramePacer Pacer() {
        return FramePacer([this] { return ++reads, now; },
                          [this](double at) {
                              sleeps.push_back(at);
                              if (at > now) now = at;
                          });
    }
};

TEST(FramePacerTest, SleepsOnceToEachFrameAtTheTargetRate) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer();
    const double period = 1.0 / 120;
    pacer.WaitForNextFrame(120);
    for (int frame = 1; frame <= 5; ++frame) {
        clock.now += 0.002;  // the frame's work
        int reads = clock.reads;
        double start = pacer.WaitForNextFrame(120);
        EXPECT_NEAR(start, 100.0 + (frame + 1) * period, 1e-9) << frame;
        EXPECT_LE(clock.reads - reads, 1) << "the clock is read once a frame, never polled";
    }
    ASSERT_EQ(clock.sleeps.size(), 6u);  // one sleep per frame, no busy waiting
    for (size_t i = 1; i < clock.sleeps.size(); ++i) EXPECT_NEAR(clock.sleeps[i] - clock.sleeps[i - 1], period, 1e-9);
}

TEST(FramePacerTest, ALateFrameStartsAtOnceAndDoesNotRushToCatchUp) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer();
    const double period = 1.0 / 60;
    pacer.WaitForNextFrame(60);
    clock.now += 0.5;  // a long frame (loading)
    size_t slept = clock.sleeps.size();
    double start = pacer.WaitForNextFrame(60);
    EXPECT_DOUBLE_EQ(start, clock.now);
    EXPECT_EQ(clock.sleeps.size(), slept);  // no sleep: it is late already
    // The next frame is a period after the late one, not a burst of frames.
    double next = pacer.WaitForNextFrame(60);
    EXPECT_NEAR(next - start, period, 1e-9);
}

TEST(FramePacerTest, NoTargetRateNeverSleeps) {
    FakeClock clock;
    FramePacer pacer = clock.Pacer();
    for (int i = 0; i < 3; ++i) pacer.WaitForNextFrame(0);
    EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace

TEST(FramePacerTest, TheWindowedRateIsTheTargetButNoFasterThanTheDisplay) {
    struct Case {
        int target, refresh, paced;
    };
    const Case cases[] = {
        {120, 60, 60},    // a 60 Hz display shows no more
        {120, 144, 120},  // a faster display: the target stays the cap
        {120, 0, 120},    // refresh unknown
        {30, 60, 30},     // a slower target is kept
        {0, 60, 0},       // no target: no pacing
        {-1, 60, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PacedFrameRate(c.target, c.refresh), c.paced) << c.target << " at " << c.refresh << " Hz";
}

TEST(FramePacerTest, AWindowThatDrewNothingForAWhileTicksAtTheIdleRate) {
    struct Case {
        int paced, still, rate;
    };
    const Case cases[] = {
        {120, 0, 120},                           // just drawn
        {120, kStillFramesBeforeIdle - 1, 120},  // not still for long enough
        {120, kStillFramesBeforeIdle, kIdleFrameRate},
        {144, 1000, kIdleFrameRate},
        {kIdleFrameRate, 1000, kIdleFrameRate},
        {30, 1000, 30},  // a slower rate is kept
        {0, 1000, 0},    // no pacing stays no pacing
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdleFrameRate(c.paced, c.still), c.rate) << c.paced << " after " << c.still << " still frames";
}
