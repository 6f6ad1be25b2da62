/*
 * Plays sequences of tweens on a stepped clock and checks values, callback order and callback
 * times at chosen moments. Frames advances the engine by a number of steps of a given length, and
 * the updates inside it move the timelines. Box supplies a float to animate, while Trail notes
 * which callback ran and when. The tests build a timeline first and step it afterwards, because a
 * sequence that has begun to run refuses further steps. Tweens placed in a sequence are controlled
 * through it and end with it.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An eighth is exact in binary, so sums such as 0.625 or 1.25 land right on the step boundaries
// and event times can be compared as text.
constexpr float kStep = 0.125f;

struct Box {
    float value = 0;
    // The lambdas hold this, so a Box must stay at its address while its tween may run. The linear
    // ease keeps expected values simple: 0.25 s into a one-second tween to 1 reads 0.25.
    Tween To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float x) { value = x; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

struct Trail {
    std::vector<std::string> events;
    // The name is captured by value because the callback outlives the argument. The time is read
    // when the callback runs, not when it is built.
    std::function<void()> Mark(std::string name) {
        return [this, name] { events.push_back(name + "@" + ToText(Time::time())); };
    }
};

}  // namespace

using Sequences = EngineTest;

TEST_F(Sequences, TimelineWithJoinInsertIntervalsAndCallbacks) {
    Box a, b, c;
    Trail log;
    Sequence seq = Tweens::NewSequence();
    // Times after the prepended half second:
    seq.Append(a.To(1, 1))                       // 0.5 .. 1.5
        .Join(b.To(2, 0.5f))                     // 0.5 .. 1.0
        .AppendInterval(0.5f)                    // to 2.0
        .AppendCallback(log.Mark("end"))         // 2.0
        .Insert(0.25f, c.To(4, 0.5f))            // 0.75 .. 1.25
        .InsertCallback(0.75f, log.Mark("mid"))  // 1.25
        .PrependInterval(0.5f)
        .OnComplete(log.Mark("done"));
    // One second of a, half a second of interval and the half second put in front. The tweens of b
    // and c lie inside that span and add nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    Frames(4, kStep);  // 0.5
    EXPECT_FLOAT_EQ(a.value, 0.0f);
    Frames(2, kStep);  // 0.75
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_FLOAT_EQ(c.value, 0.0f);
    Frames(4, kStep);  // 1.25
    EXPECT_FLOAT_EQ(b.value, 2.0f);
    EXPECT_FLOAT_EQ(c.value, 4.0f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"mid@1.25"}));
    Frames(5, kStep);  // 1.875
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_EQ(log.events.size(), 1u);
    Frames(1, kStep);
    // A callback placed at the very end of the timeline runs before the completion callback of the
    // same frame.
    EXPECT_EQ(log.events, (std::vector<std::string>{"mid@1.25", "end@2", "done@2"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(Sequences, AppendedTweensStartFromWhereThePreviousOneEnded) {
    Transform* t = GameObject::Create("t")->transform();
    Sequence seq = Tweens::NewSequence();
    seq.Append(DOMoveX(t, 1, 1).SetEase(Ease::Linear)).Append(DOMoveX(t, 3, 1).SetEase(Ease::Linear));
    Frames(12, kStep);
    // At 1.5 s the second tween is half way from 1 to 3. Had it read its start when appended, at x
    // = 0, this would be 1.5.
    EXPECT_NEAR(t->position().x, 2.0f, 1e-5f);
    Frames(4, kStep);
    EXPECT_NEAR(t->position().x, 3.0f, 1e-5f);
}

TEST_F(Sequences, NestedSequencesAndZeroLengthSteps) {
    Box a;
    Trail log;
    Sequence inner = Tweens::NewSequence();
    inner.AppendCallback(log.Mark("inner-start")).Append(a.To(1, 0.5f)).AppendCallback(log.Mark("inner-end"));
    Sequence outer = Tweens::NewSequence();
    outer.AppendInterval(0.25f).Append(inner).AppendCallback(log.Mark("outer-end"));
    EXPECT_FLOAT_EQ(outer.Duration(), 0.75f);
    Frames(6, kStep);
    // The inner times are shifted by the outer interval of 0.25. Where both sequences end together
    // at 0.75, the inner callback comes first.
    EXPECT_EQ(log.events, (std::vector<std::string>{"inner-start@0.25", "inner-end@0.75", "outer-end@0.75"}));
    EXPECT_FALSE(inner.IsActive());

    // A sequence of only a callback (a delayed call of 0) runs it at the next update.
    int calls = 0;
    Tweens::NewSequence().AppendCallback([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(Sequences, LoopsRestartOrReverseTheWholeTimeline) {
    Box a;
    int ticks = 0, steps = 0;
    Tweens::NewSequence()
        .Append(a.To(1, 0.5f))
        .AppendCallback([&] { ++ticks; })
        .SetLoops(3, LoopType::Restart)
        .OnStepComplete([&] { ++steps; });
    // Five steps are 0.125 s into the second loop, a quarter of the 0.5 s tween.
    Frames(5, kStep);  // 0.625: a restarted at the loop's start
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    Frames(7, kStep);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(steps, 3);

    Box b;
    int crossings = 0;
    Tween yoyo = Tweens::NewSequence()
                     .AppendInterval(0.25f)
                     .Append(b.To(1, 0.5f))
                     .InsertCallback(0.5f, [&] { ++crossings; })
                     .SetLoops(2, LoopType::Yoyo);
    // The interval counts in the loop, so one pass takes 0.75 s. Going 0.25 s back puts the
    // timeline at 0.5, which is half way through b.
    Frames(6, kStep);  // forward to the end
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    Frames(2, kStep);  // 0.25 back
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    Frames(4, kStep);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    EXPECT_EQ(crossings, 2);  // once each way
    EXPECT_FALSE(yoyo.IsActive());
}

TEST_F(Sequences, KillingASequenceTakesItsTweensAlong) {
    Box a, b;
    int late = 0;
    Tween first = a.To(1, 1);
    Sequence seq = Tweens::NewSequence();
    seq.Append(first).Append(b.To(1, 1)).AppendCallback([&] { ++late; });
    Frames(4, kStep);
    first.Kill();  // a nested tween follows its sequence
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(LogContains("inside a sequence"));

    seq.Kill();
    EXPECT_FALSE(first.IsActive());
    Frames(16, kStep);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    EXPECT_EQ(late, 0);

    // With completion every remaining step and callback runs.
    Box c, d;
    Sequence done = Tweens::NewSequence();
    done.Append(c.To(1, 1)).Append(d.To(2, 1)).AppendCallback([&] { ++late; }).SetTarget(&c);
    Frames(2, kStep);
    // The count is 1 because the target was set on the sequence, and the tweens inside it are not
    // counted separately.
    EXPECT_EQ(Tweens::Kill(&c, true), 1);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    EXPECT_FLOAT_EQ(d.value, 2.0f);
    EXPECT_EQ(late, 1);
}

TEST_F(Sequences, LockedOnceRunningAndStartedTweensAreRefused) {
    Box a, b, c;
    Sequence seq = Tweens::NewSequence();
    seq.Append(a.To(1, 0.5f));
    Tween running = b.To(1, 1);
    // This one step starts both seq and running, which is what makes the appends below come too
    // late.
    Frames(1, kStep);
    seq.Append(c.To(1, 0.5f));
    EXPECT_TRUE(LogContains("can no longer change"));
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);

    Sequence other = Tweens::NewSequence();
    other.Append(running).Append(other);
    EXPECT_TRUE(LogContains("already started"));
    EXPECT_TRUE(LogContains("cannot contain itself"));
    EXPECT_FLOAT_EQ(other.Duration(), 0.0f);
    EXPECT_TRUE(running.IsPlaying());  // still on its own
}

TEST_F(Sequences, ADestroyedTargetIsSkippedAndTheSequenceGoesOn) {
    Transform* gone = GameObject::Create("gone")->transform();
    Box a;
    int done = 0;
    Tweens::NewSequence().Append(DOMoveX(gone, 5, 1)).Join(a.To(1, 1)).OnComplete([&] { ++done; });
    Frames(2, kStep);
    Destroy(gone->gameObject());
    Frames(6, kStep);
    // The join with the destroyed object's tween does not hold a back, and the sequence still
    // completes after its full second.
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(Sequences, CallbacksMayKillAndCreateTweensWhileTheyRun) {
    Box a, b, c;
    int after = 0;
    Tween victim = b.To(1, 1);
    Sequence seq = Tweens::NewSequence();
    seq.Append(a.To(1, 0.25f))
        .AppendCallback([&] {
            seq.Kill();     // the running sequence ends itself
            victim.Kill();  // and a tween later in the same update
            c.To(1, 0).OnComplete([&] { ++after; });
        })
        .AppendCallback([&] { ++after; });
    Frames(2, kStep);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(victim.IsActive());
    // The kill stops the second callback of the same sequence, and the zero-length tween made in
    // the first one waits for the next update.
    EXPECT_EQ(after, 0);
    Frames(1, kStep);
    EXPECT_EQ(after, 1);  // only the new tween's completion
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
