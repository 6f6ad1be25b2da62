/*
 * Drives the coroutine helper frame by frame and checks at which game time or frame its delayed,
 * repeated and fading callbacks run. Most schedules are recorded by Stamp(), which appends the
 * current time to times, so a test can compare a whole run as one vector. Where a test plays
 * several schedules on the clock, engine::Engine::Reset starts time again and times is cleared
 * beside it, since old stamps would otherwise stay in front of the new ones.
 */
#include "game/framework/IEnumeratorHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "game/framework/FrameworkFixture.h"

namespace game {
namespace {

// 1/8 s frames keep game time exact in binary.
constexpr float kDt = 0.125f;

class IEnumeratorHelperTest : public game::testing::FrameworkTest {
protected:
    IEnumeratorHelper& helper() { return IEnumeratorHelper::Instance(); }
    std::vector<double> times;
    // The returned action reads the clock when it runs, not when it is scheduled, and it holds a
    // pointer to the fixture.
    IEnumeratorHelper::Action Stamp() {
        return [this] { times.push_back(engine::Time::time()); };
    }
};

TEST_F(IEnumeratorHelperTest, DelayCallbackRepeatsItsCountOrWithoutEnd) {
    struct Case {
        int count;
        std::vector<double> want;  // within 2.5 s
    };
    // Counts 0 and -1 must give the same endless schedule. Twenty frames of 0.125 s make exactly
    // 2.5 s, so the call due at 2.5 still belongs to the result.
    for (const auto& c : std::vector<Case>{
             {1, {0.5}}, {3, {0.5, 1.0, 1.5}}, {-1, {0.5, 1.0, 1.5, 2.0, 2.5}}, {0, {0.5, 1.0, 1.5, 2.0, 2.5}}}) {
        SCOPED_TRACE(c.count);
        engine::Engine::Reset();
        times.clear();
        auto h = helper().DelayCallback(0.5f, Stamp(), c.count);
        Frames(20, kDt);
        EXPECT_EQ(times, c.want);
        EXPECT_EQ(h.IsRunning(), c.count <= 0);
    }
}

TEST_F(IEnumeratorHelperTest, RepeatCallbackActsFirstAndWaitsAfter) {
    // A start delay of 0 still waits for the first frame, hence 0.125 and not 0. The next calls
    // follow a full second apart, and 3.125 would lie past the 2.5 s played.
    auto endless = helper().RepeatCallback(1.0f, Stamp(), 0, 0.0f);
    Frames(20, kDt);
    EXPECT_EQ(times, (std::vector<double>{0.125, 1.125, 2.125}));
    EXPECT_TRUE(endless.IsRunning());
    helper().Stop(endless);
    EXPECT_FALSE(endless.IsRunning());

    engine::Engine::Reset();
    times.clear();
    auto twice = helper().RepeatCallback(0.25f, Stamp(), 2, 0.5f);
    Frames(7, kDt);  // to 0.875: the last wait is still running
    EXPECT_EQ(times, (std::vector<double>{0.5, 0.75}));
    EXPECT_TRUE(twice.IsRunning());
    Frames(2, kDt);
    EXPECT_FALSE(twice.IsRunning());
}

TEST_F(IEnumeratorHelperTest, DelayFrameToDoCountsFrames) {
    std::vector<int64_t> frames;
    auto stamp = [&] { frames.push_back(engine::Time::frameCount()); };

    helper().DelayFrameToDo(1, stamp, 1);
    EXPECT_TRUE(frames.empty());
    Frames(3, kDt);
    EXPECT_EQ(frames, (std::vector<int64_t>{1}));

    // The frame count stands at 3 here, so waits of two frames end at 3 + 2 = 5 and 5 + 2 = 7.
    frames.clear();
    helper().DelayFrameToDo(2, stamp, 2);
    Frames(6, kDt);
    EXPECT_EQ(frames, (std::vector<int64_t>{5, 7}));

    frames.clear();
    auto h = helper().DelayFrameToDo(0, stamp, 2);  // both at once, inside the call
    EXPECT_EQ(frames.size(), 2u);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(IEnumeratorHelperTest, EndlessFrameRepeatWithoutFramesRunsOncePerFrame) {
    int calls = 0;
    auto h = helper().DelayFrameToDo(
        0, [&] { ++calls; }, -1);
    EXPECT_EQ(calls, 0);  // would never return if it did not wait
    Frames(4, kDt);
    EXPECT_EQ(calls, 4);
    helper().Stop(h);
    Frames(2, kDt);
    EXPECT_EQ(calls, 4);
}

TEST_F(IEnumeratorHelperTest, FadeValueStepsOncePerFrameAndEndsOnTheTarget) {
    Frame(0.25f);  // the first step reads the last frame time
    std::vector<float> values;
    int completed = 0;
    helper().FadeValue(
        0, 10, 1.0f, [&](float v) { values.push_back(v); }, [&] { ++completed; });
    Frames(6, 0.25f);
    // Each 0.25 s frame adds 10 * 0.25 / 1.0 = 2.5. The target arrives twice, so a setter has to
    // tolerate the repeated last value, while the completion callback runs just once.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f, 10.0f}));
    EXPECT_EQ(completed, 1);

    values.clear();
    // With no duration the start value 3 is never handed out, the target again comes twice, and a
    // null completion callback is accepted.
    helper().FadeValue(
        3, 7, 0.0f, [&](float v) { values.push_back(v); }, nullptr);
    Frames(2, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{7.0f, 7.0f}));
}

TEST_F(IEnumeratorHelperTest, StopHandlesAndTheHelperObjectEndRoutines) {
    int a = 0, b = 0;
    auto ha = helper().DelayCallback(
        0.25f, [&] { ++a; }, -1);
    helper().DelayCallback(
        0.25f, [&] { ++b; }, -1);
    helper().Stop({});  // no handle: nothing
    Frames(2, kDt);
    // Two frames make 0.25 s, so both routines have fired once by now. Stopping one handle must
    // leave the other routine running to its second call.
    helper().Stop(ha);
    Frames(2, kDt);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);

    helper().StopAll();
    Frames(2, kDt);
    EXPECT_EQ(b, 2);

    helper().DelayCallback(
        0.25f, [&] { ++b; }, -1);
    // The new routine would be due after 0.25 s, well within the four frames below, so an
    // unchanged b shows that it ended with the object.
    engine::Destroy(helper().gameObject());
    Frames(4, kDt);
    EXPECT_EQ(b, 2);
}

}  // namespace
}  // namespace game
