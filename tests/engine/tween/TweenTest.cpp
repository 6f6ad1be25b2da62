/*
 * Checks single tweens from creation to their end: the kinds of value they animate, callbacks,
 * loops, targets and links, handles, paths and the pool behind them. A test creates tweens, steps
 * the clock with Frames and compares the animated values with ones worked out by hand. Setters
 * chained onto a new tween take effect before its first update, so a tween is configured before
 * the first Frames call. Calls such as Goto, Rewind, From and Kill with completion change the
 * value at once, without a frame. Finished tweens are dropped automatically unless that is
 * switched off.
 */
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Steps that add up exactly in binary floating point.
constexpr float kStep = 0.125f;

// Places the object by its local position. No parent is given, and the tests compare the result
// with world positions too.
Transform* NewTransform(const char* name = "t", Vector3 at = {}) {
    Transform* t = GameObject::Create(name)->transform();
    t->SetLocalPosition(at);
    return t;
}

void ExpectVec(Vector3 actual, Vector3 expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Counts how often each callback of a tween fires. The callbacks hold this, so a Counts must stay
// in place for as long as the watched tween can call it.
struct Counts {
    int start = 0, play = 0, update = 0, step = 0, complete = 0, kill = 0;
    // Being a template on the handle type, this hands back the same kind of handle it was given,
    // so the result can be chained or stored.
    template <typename H> H Watch(H h) {
        return h.OnStart([this] { ++start; })
            .OnPlay([this] { ++play; })
            .OnUpdate([this] { ++update; })
            .OnStepComplete([this] { ++step; })
            .OnComplete([this] { ++complete; })
            .OnKill([this] { ++kill; });
    }
};

}  // namespace

using Tweening = EngineTest;

// The tweens last one second each, so four steps show the shape of the ease and eight show the end
// value. Values checked at the half need their ease in mind: those without SetEase run on the
// default, OutQuad.
TEST_F(Tweening, KindsReachTheirEndValuesThroughTheEase) {
    Transform* mover = NewTransform("mover", {1, 1, 0});
    Transform* axis = NewTransform("axis", {1, 2, 3});
    Transform* scaler = NewTransform("scaler");
    Transform* spinner = NewTransform("spinner");
    Transform* fast = NewTransform("fast");
    fast->SetLocalRotationZ(350);
    Transform* turned = NewTransform("turned");
    turned->SetLocalRotationZ(30);
    Transform* looker = NewTransform("looker", {1, 1, 0});
    float f = 0;
    int i = 0;
    Vector2 v2;
    Color col = Color::black();
    std::vector<float> reported;

    DOMove(mover, {5, -3, 0}, 1).SetEase(Ease::Linear);
    DOLocalMoveY(axis, 10, 1);
    DOScale(scaler, 2.0f, 1);
    // The end angle is taken as it stands, giving a full backward turn. Going the short way from 0
    // to -360 would be no turn at all.
    DOLocalRotate(spinner, {0, 0, -360}, 1, RotateMode::FastBeyond360);
    DORotate(fast, {0, 0, 10}, 1, RotateMode::Fast).SetEase(Ease::Linear);
    DOLocalRotate(turned, {0, 0, 720}, 1, RotateMode::Incremental);
    DOLookAt(looker, {1, 4, 0}, 1, LookAxis::Right);
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 4.0f, 1).SetEase(Ease::InQuad);
    Tweens::To([&] { return i; }, [&](int x) { i = x; }, 100, 1);
    Tweens::To([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{2, 4}, 1);
    Tweens::To([&] { return col; }, [&](Color x) { col = x; }, Color::white(), 1);
    Tweens::Value(10.0f, 20.0f, 1, [&](float x) { reported.push_back(x); }).SetEase(Ease::Linear);

    Frames(4, kStep);  // half way
    ExpectVec(mover->position(), {3, -1, 0});
    // The ease gives 0.5 squared, 0.25, and a quarter of the way from 0 to 4 is 1.
    EXPECT_FLOAT_EQ(f, 1.0f);                                       // InQuad at 0.5
    EXPECT_NEAR(fast->localRotationZ(), 360.0f, 1e-3f);             // 350 -> 370: the short way over 0
    EXPECT_NEAR(spinner->localRotationZ(), -180.0f * 1.5f, 1e-3f);  // OutQuad at 0.5 of a full turn
    EXPECT_FLOAT_EQ(reported.back(), 15.0f);

    Frames(4, kStep);
    ExpectVec(mover->position(), {5, -3, 0});
    ExpectVec(axis->localPosition(), {1, 10, 3});  // other axes untouched
    ExpectVec(scaler->localScale(), {2, 2, 2});
    EXPECT_FLOAT_EQ(spinner->localRotationZ(), -360.0f);
    EXPECT_NEAR(fast->rotationZ(), 10.0f, 1e-3f);
    // Incremental adds the given angle to the start, 30 + 720. The local rotation reads back as
    // the accumulated angle and is not wrapped into one turn.
    EXPECT_FLOAT_EQ(turned->localRotationZ(), 750.0f);
    EXPECT_NEAR(looker->rotationZ(), 90.0f, 1e-3f);  // its right axis points up at the target
    EXPECT_FLOAT_EQ(f, 4.0f);
    EXPECT_EQ(i, 100);
    EXPECT_EQ(v2, (Vector2{2, 4}));
    EXPECT_EQ(col, Color::white());
    EXPECT_FLOAT_EQ(reported.back(), 20.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);  // all auto-killed
}

TEST_F(Tweening, ZeroDurationCompletesOnTheNextUpdateNotAtOnce) {
    Transform* t = NewTransform();
    t->SetLocalScale({0, 0, 0});
    Counts c;
    // The handle is kept so the test can show the tween still pending after creation, with neither
    // the value nor a callback touched.
    Tween tw = c.Watch(DOScale(t, 1.0f, 0));
    EXPECT_EQ(c.complete, 0);
    ExpectVec(t->localScale(), {0, 0, 0});
    EXPECT_TRUE(tw.IsActive());

    Frames(1);
    EXPECT_EQ(c.start, 1);
    EXPECT_EQ(c.complete, 1);
    EXPECT_EQ(c.kill, 1);
    ExpectVec(t->localScale(), {1, 1, 1});
    EXPECT_FALSE(tw.IsActive());

    // A tween started from a completion callback waits for the next update too.
    int chained = 0;
    DOScale(t, 2.0f, 0).OnComplete([&] { DOScale(t, 3.0f, 0).OnComplete([&] { ++chained; }); });
    Frames(1);
    // Only the outer tween has finished here. The inner one was created during this update and
    // therefore has not written its 3 yet.
    ExpectVec(t->localScale(), {2, 2, 2});
    EXPECT_EQ(chained, 0);
    Frames(1);
    EXPECT_EQ(chained, 1);

    // A delay of zero changes nothing; a real delay holds the start.
    int done = 0;
    DOScale(t, 4.0f, 0).SetDelay(0).OnComplete([&] { ++done; });
    Frames(1);
    EXPECT_EQ(done, 1);
    DOScale(t, 5.0f, 0.25f).SetDelay(0.25f).SetEase(Ease::Linear);
    // Two steps use up the 0.25 s delay, so the scale is still 4. The third is half of the tween's
    // 0.25 s, giving 4.5.
    Frames(2, kStep);
    ExpectVec(t->localScale(), {4, 4, 4});
    Frames(1, kStep);
    ExpectVec(t->localScale(), {4.5f, 4.5f, 4.5f});
}

TEST_F(Tweening, LoopsEndWhereTheirTypeSays) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    } cases[] = {
        {LoopType::Restart, 3, 1.0f},     {LoopType::Yoyo, 2, 0.0f},        {LoopType::Yoyo, 3, 1.0f},
        {LoopType::Incremental, 3, 3.0f}, {LoopType::Incremental, 1, 1.0f},
    };
    for (const Case& k : cases) {
        // Packs type and loop count into one number, so a failure shows which row it came from.
        SCOPED_TRACE(static_cast<int>(k.type) * 10 + k.loops);
        float v = 0;
        Counts c;
        c.Watch(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetLoops(k.loops, k.type));
        // A loop takes four steps of 0.125 s. Stopping one step short proves that completion
        // belongs to the last loop's end and does not come early.
        Frames(static_cast<int>(k.loops * 4) - 1, kStep);
        EXPECT_EQ(c.complete, 0);
        Frames(1, kStep);
        // An incremental loop starts where the one before it ended, so three loops from 0 by 1
        // reach 3. Two yoyo loops end back at 0 and three end at 1.
        EXPECT_FLOAT_EQ(v, k.end);
        EXPECT_EQ(c.step, k.loops);
        EXPECT_EQ(c.complete, 1);
    }

    // Endless yoyo: back at the start after every second loop, never complete.
    float v = 0;
    Counts c;
    Tween endless = c.Watch(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f)
                                .SetLoops(-1, LoopType::Yoyo)
                                .SetEase(Ease::Linear));
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // Six steps are 0.75 s, half way through the second loop, which runs backwards. The value is
    // the same as on the way out, and the step count below tells the loops apart.
    Frames(4, kStep);
    EXPECT_FLOAT_EQ(v, 0.5f);  // on the way back
    Frames(26, kStep);         // 4 s: eight loops
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(c.step, 8);
    EXPECT_EQ(c.complete, 0);
    EXPECT_TRUE(endless.IsPlaying());
    // A tween without a last loop has no finite length and so no end to jump to, which is why
    // Complete leaves it running.
    EXPECT_TRUE(std::isinf(endless.Duration()));
    endless.Complete();  // nothing to complete
    EXPECT_TRUE(endless.IsActive());
}

TEST_F(Tweening, KillByTargetWithAndWithoutCompletion) {
    Transform* a = NewTransform("a");
    Transform* b = NewTransform("b");
    Counts ca, cb;
    ca.Watch(DOMove(a, {4, 0, 0}, 1).SetEase(Ease::Linear));
    DOScale(a, 3.0f, 1);
    cb.Watch(DOMove(b, {8, 0, 0}, 1));
    float other = 0;
    Tweens::To([&] { return other; }, [&](float x) { other = x; }, 1.0f, 1).SetTarget(&other);
    Frames(4, kStep);
    EXPECT_TRUE(Tweens::IsTweening(a));

    // The move and the scale both count, since the shortcuts register the transform as the tween's
    // target.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(ca.complete, 0);
    EXPECT_EQ(ca.kill, 1);
    Frames(2, kStep);
    ExpectVec(a->position(), {2, 0, 0});  // stays where it was stopped

    // With completion the tween jumps to its end value first, then both the completion and the
    // kill callback have run.
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    ExpectVec(b->position(), {8, 0, 0});
    EXPECT_EQ(cb.complete, 1);
    EXPECT_EQ(cb.kill, 1);

    // Pause and resume by a plain pointer target.
    EXPECT_EQ(Tweens::Pause(&other), 1);
    float held = other;
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(other, held);
    EXPECT_EQ(Tweens::Play(&other), 1);
    Frames(8, kStep);
    EXPECT_FLOAT_EQ(other, 1.0f);
    // The cast gives null the type of a plain pointer target. It matches no tween, so the count is
    // 0.
    EXPECT_EQ(Tweens::Kill(static_cast<const void*>(nullptr)), 0);

    // A tween given another target answers to the new one only, while records come and go.
    float moved = 0;
    Tween t = Tweens::To([&] { return moved; }, [&](float x) { moved = x; }, 1.0f, 1).SetTarget(&other);
    t.SetTarget(&moved);
    EXPECT_FALSE(Tweens::IsTweening(&other));
    EXPECT_EQ(Tweens::Kill(&other), 0);
    // Creates and kills many tweens on the old target, so a leftover entry for the retargeted
    // tween would show up in the checks below.
    for (int i = 0; i < 300; ++i) Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 1).SetTarget(&other).Kill();
    Frames(2, kStep);
    EXPECT_FALSE(Tweens::IsTweening(&other));
    EXPECT_TRUE(Tweens::IsTweening(&moved));
    // A paused tween is still found by its target, so the kill after it returns 1 as well.
    EXPECT_EQ(Tweens::Pause(&moved), 1);
    EXPECT_EQ(Tweens::Kill(&moved), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Tweening, LinkedAndTargetObjectsEndTheTweenWhenDestroyed) {
    GameObject* owner = GameObject::Create("owner");
    float v = 0;
    Counts linked;
    Tween viaLink = linked.Watch(Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetLink(owner));
    Transform* moved = NewTransform("moved");
    Counts targeted;
    Tween viaTarget = targeted.Watch(DOMove(moved, {1, 1, 0}, 1));
    Frames(2, kStep);
    // Remembers the count before the objects go, so the check below can tell that not one further
    // update callback ran.
    const int updates = linked.update;

    Destroy(owner);
    Destroy(moved->gameObject());
    Frames(1, kStep);
    EXPECT_FALSE(viaLink.IsActive());
    EXPECT_FALSE(viaTarget.IsActive());
    // Nothing runs into the dead objects: no update, completion or kill callback.
    EXPECT_EQ(linked.update, updates);
    EXPECT_EQ(linked.complete + linked.kill + targeted.complete + targeted.kill, 0);

    // Paused while the linked object is inactive, resumed when it is active again.
    GameObject* panel = GameObject::Create("panel");
    float p = 0;
    Tweens::To([&] { return p; }, [&](float x) { p = x; }, 1.0f, 1)
        .SetEase(Ease::Linear)
        .SetLink(panel, LinkBehaviour::PauseWhileInactive);
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(p, 0.25f);
    panel->SetActive(false);
    Frames(4, kStep);
    EXPECT_FLOAT_EQ(p, 0.25f);
    panel->SetActive(true);
    // The four inactive steps did not count towards the tween: 0.25 s before plus 0.25 s after
    // make 0.5. Had its time run on, it would have reached 1.
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(p, 0.5f);
}

TEST_F(Tweening, PunchShakeAndJumpComeBackToTheStart) {
    Transform* panel = NewTransform("panel");
    // Starts at the resting scale, so the recorded minimum moves only if the punch really shrinks
    // the panel.
    Vector3 lowest{1, 1, 1};
    DOPunchScale(panel, Vector3{-0.05f, -0.05f, -0.05f}, 0.15f, 10, 1).OnUpdate([&] {
        if (panel->localScale().x < lowest.x) lowest = panel->localScale();
    });
    Transform* knock = NewTransform("knock", {2, 3, 0});
    float furthest = 0;
    DOPunchPosition(knock, {1, 0, 0}, 1, 10, 0.5f).OnUpdate([&] {
        furthest = std::max(furthest, std::fabs(knock->localPosition().x - 2));
    });
    Transform* shaken = NewTransform("shaken", {-1, 0, 0});
    bool moved = false;
    DOShakePosition(shaken, 0.5f, 0.3f).OnUpdate([&] {
        moved = moved || shaken->localPosition() != Vector3{-1, 0, 0};
    });
    Transform* hop = NewTransform("hop");
    float peak = 0;
    // Start and end are the same point, so any height seen comes from the jump's arc alone.
    DOJump(hop, {0, 0, 0}, 2.0f, 1, 1).SetEase(Ease::Linear).OnUpdate([&] {
        peak = std::max(peak, hop->position().y);
    });
    Transform* hops = NewTransform("hops");
    DOLocalJump(hops, {4, 0, 0}, -1.0f, 2, 1).SetEase(Ease::Linear);

    // Fine steps of 1/64 s sample the 0.15 s punch about nine times, where kStep would catch it
    // once. Sixteen of them make 0.25 s, the middle of the first of two half-second hops: x is 1
    // of 4 and y the full -1.
    Frames(16, 1.0f / 64);
    ExpectVec(hops->localPosition(), {1, -1, 0});  // top (here: bottom) of the first hop
    Frames(64, 1.0f / 64);
    EXPECT_LT(lowest.x, 0.999f);
    ExpectVec(panel->localScale(), {1, 1, 1}, 1e-6f);
    EXPECT_GT(furthest, 0.5f);
    ExpectVec(knock->localPosition(), {2, 3, 0}, 1e-6f);
    EXPECT_TRUE(moved);
    ExpectVec(shaken->localPosition(), {-1, 0, 0}, 1e-6f);
    EXPECT_NEAR(peak, 2.0f, 0.05f);
    ExpectVec(hop->position(), {0, 0, 0}, 1e-6f);
    ExpectVec(hops->localPosition(), {4, 0, 0});
}

TEST_F(Tweening, FromAndRelative) {
    Transform* t = NewTransform("t", {1, 1, 0});
    // From turns the tween round: the given point becomes the start and the present position, (1,
    // 1), becomes the end.
    Tween back = DOMove(t, {5, 0, 0}, 1).From();
    ExpectVec(t->position(), {5, 0, 0});  // set at once
    Frames(8, kStep);
    ExpectVec(t->position(), {1, 1, 0});
    EXPECT_FALSE(back.IsActive());

    Transform* s = NewTransform("s");
    s->SetLocalScale({1, 1, 1});
    // With a value, From sets only the start, and the end stays the 2 given to DOScale.
    DOScale(s, 2.0f, 1).From(0.0f);
    ExpectVec(s->localScale(), {0, 0, 0});
    Frames(8, kStep);
    ExpectVec(s->localScale(), {2, 2, 2});

    Transform* r = NewTransform("r", {2, 2, 0});
    DOMove(r, {1, -1, 0}, 1).SetRelative();
    Transform* q = NewTransform("q", {2, 2, 0});
    DOMove(q, {3, 0, 0}, 1).From(true);  // from (5, 2) back to (2, 2)
    ExpectVec(q->position(), {5, 2, 0});
    float v = 10;
    // The 5 is an offset here, so the first loop runs from 10 to 15 and the second from 15 to 20.
    // This is why the test steps two full seconds.
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 5.0f, 1).SetRelative().SetLoops(2, LoopType::Incremental);
    Frames(16, kStep);
    ExpectVec(r->position(), {3, 1, 0});
    ExpectVec(q->position(), {2, 2, 0});
    EXPECT_FLOAT_EQ(v, 20.0f);
}

TEST_F(Tweening, StaleHandlesAreSafeNoOps) {
    Tween none;
    EXPECT_FALSE(none.IsActive());
    // Setters on an empty handle return a handle again, so a whole chain can be written without
    // checking it first.
    none.SetEase(Ease::InBack).SetDelay(1).OnComplete([] {}).Kill();
    EXPECT_EQ(none.Elapsed(), 0.0f);

    float v = 0;
    int completed = 0;
    Tween old = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1);
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    Frames(1);  // the slot is recycled after the update

    // The recycled slot now holds another tween; the old handle cannot reach it.
    float w = 0;
    Tween fresh = Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1).SetEase(Ease::Linear);
    // Confirms that the slot really was reused. Without that, the calls on the old handle would
    // prove nothing. The index alone therefore does not identify a tween.
    EXPECT_EQ(fresh.id().index, old.id().index);
    old.SetEase(Ease::InBack).SetLoops(5).OnComplete([&] { ++completed; });
    old.Pause();
    old.Goto(0.9f);
    old.Complete();
    old.Kill(true);
    Sequence stale = Tweens::NewSequence();
    stale.Kill();
    // A dead sequence must not take over the tween handed to it. The tween keeps playing by itself
    // and the callback is dropped.
    stale.Append(fresh).AppendCallback([&] { ++completed; });
    EXPECT_TRUE(fresh.IsPlaying());
    Frames(8, kStep);
    EXPECT_FLOAT_EQ(w, 1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_FLOAT_EQ(v, 0.0f);

    // A reset of the runtime drops every tween.
    Tween before = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1);
    Engine::Reset();
    EXPECT_FALSE(before.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(Tweening, FailingCallbacksAndSettersAreLoggedAndTheTweenEndsCleanly) {
    float v = 0;
    int completed = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.25f)
        .OnUpdate([] { throw std::runtime_error("update boom"); })
        .OnComplete([&] { ++completed; });
    Tween broken = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter boom"); }, 1.0f, 1);
    Frames(4, kStep);
    // A throwing update callback is logged and its tween still runs to 1 and completes, while a
    // throwing setter ends its tween.
    EXPECT_TRUE(LogContains("update boom"));
    EXPECT_TRUE(LogContains("setter boom"));
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(broken.IsActive());
    // An empty getter gives a handle that is inactive from the start, with no exception reaching
    // the caller.
    EXPECT_FALSE(Tweens::To(
                     std::function<float()>{}, [](float) {}, 1.0f, 1)
                     .IsActive());
}

TEST_F(Tweening, ControlAndTimeSettings) {
    float v = 0;
    // Without auto-kill the finished tween stays alive, which Rewind and Restart further down
    // depend on.
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(2, kStep);
    t.Pause();
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    EXPECT_FALSE(t.IsPlaying());
    t.Goto(0.75f);
    EXPECT_FLOAT_EQ(v, 0.75f);
    t.Play();
    // Goto left the tween at 0.75 s, so these two steps bring it exactly to its one-second end.
    Frames(2, kStep);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // no auto-kill
    t.Rewind();
    EXPECT_FLOAT_EQ(v, 0.0f);
    t.Restart();
    Frames(4, kStep);
    EXPECT_FLOAT_EQ(v, 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);

    // Speed-based: 10 units at 5 per second take 2 s.
    Transform* m = NewTransform();
    Tween speed = DOMoveX(m, 10, 5).SetSpeedBased().SetEase(Ease::Linear);
    Frames(8, kStep);
    EXPECT_NEAR(m->position().x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(speed.Duration(), 2.0f);

    // Game time stopped: only real-time tweens move; a tween's own scale multiplies.
    Time::SetTimeScale(0);
    float scaled = 0, real = 0, doubled = 0;
    Tweens::To([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return real; }, [&](float x) { real = x; }, 1.0f, 1).SetEase(Ease::Linear).SetUnscaled();
    // The frames still carry real time while the scaled time stands still, so the unscaled tween
    // gets its 0.25 s.
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.25f);
    Time::SetTimeScale(1);
    // Its own scale of 2 turns 0.25 s of game time into 0.5 s of tween time.
    Tweens::To([&] { return doubled; }, [&](float x) { doubled = x; }, 1.0f, 1).SetEase(Ease::Linear).SetTimeScale(2);
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(doubled, 0.5f);

    // New tweens take the default ease; a reset restores OutQuad.
    Tweens::SetDefaultEase(Ease::Linear);
    float plain = 0;
    Tweens::To([&] { return plain; }, [&](float x) { plain = x; }, 1.0f, 1);
    Frames(4, kStep);
    EXPECT_FLOAT_EQ(plain, 0.5f);
    Engine::Reset();
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

TEST_F(Tweening, PathsFollowTheirWaypoints) {
    Transform* lin = NewTransform("lin");
    // The path begins at the object's own position, so it runs (0, 0), (2, 0), (2, 2) and is 4
    // units long. The look-ahead makes the object face along it.
    DOPath(lin, {{2, 0, 0}, {2, 2, 0}}, 1).SetEase(Ease::Linear).SetLookAhead(0.01f);
    Transform* loop = NewTransform("loop", {1, 1, 0});
    DOLocalPath(loop, {{1, 2, 0}, {2, 2, 0}}, 1).SetEase(Ease::Linear).SetPathClosed();
    Transform* curve = NewTransform("curve");
    std::vector<Vector3> through;
    DOPath(curve, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom, 10).SetEase(Ease::Linear).OnUpdate([&] {
        through.push_back(curve->position());
    });

    Frames(2, kStep);  // a quarter of the 4-unit path: half way along the first leg
    ExpectVec(lin->position(), {1, 0, 0});
    EXPECT_NEAR(lin->rotationZ(), 0.0f, 1e-3f);  // facing along +x
    Frames(4, kStep);
    // Three quarters of 4 units is 3: the whole first leg and one unit up the second.
    ExpectVec(lin->position(), {2, 1, 0});
    EXPECT_NEAR(lin->rotationZ(), 90.0f, 1e-3f);
    Frames(2, kStep);
    ExpectVec(lin->position(), {2, 2, 0});
    ExpectVec(loop->localPosition(), {1, 1, 0});  // closed: back where it began
    ExpectVec(curve->position(), {2, 0, 0});
    // The spline passes (close to) its middle waypoint and stays smooth around it.
    float nearest = 10;
    // The curve is sampled once per update, eight times in all, so the closest sample need not be
    // the waypoint itself. The limit of 0.2 leaves room for that.
    for (Vector3 p : through) nearest = std::min(nearest, Vector3::Distance(p, {1, 1, 0}));
    EXPECT_LT(nearest, 0.2f);
}

TEST_F(Tweening, ThePoolGrowsToTheTweensInUseAndReusesTheirSlots) {
    TweenManager& m = TweenManager::Get();
    const size_t before = m.PoolSize();
    Tweens::SetCapacity(2000, 1000);
    EXPECT_EQ(m.PoolSize(), before);  // the capacity makes no slots of its own
    // The log may already hold such a line, so the test compares counts instead of looking for the
    // text.
    const int warnings = CountLogLines("Tweens: more than");
    float v = 0;
    size_t pool = 0;
    for (int round = 0; round < 3; ++round) {
        // Zero-length tweens finish in the next update, so a single frame empties the pool for the
        // next round. The 2500 exceed the first capacity figure but not the two together, and no
        // warning is logged.
        for (int i = 0; i < 2500; ++i) Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0);
        Frames(1);
        EXPECT_EQ(Tweens::ActiveCount(), 0);
        // Only the first round may enlarge the pool. The later ones must fit into the slots it
        // left, so the size has to stay the same.
        if (round == 0) pool = m.PoolSize();
    }
    EXPECT_GE(pool, 2500u);
    EXPECT_EQ(m.PoolSize(), pool);
    EXPECT_EQ(CountLogLines("Tweens: more than"), warnings);  // within the capacity
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}
