#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// 1/32 s frames: exact in binary, so keyed times land on frame boundaries.
constexpr float kDt = 1.0f / 32;

class SkeletonTest : public EngineTest {
protected:
    SkeletonAnimation* Make(const std::string& data = "skeleton/Slime", Vector3 at = {}) {
        auto* go = GameObject::Create("Spine");
        go->transform()->SetPosition(at);
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->skeletonInstance().dataPath = data;
        s->Initialize(true);
        return s;
    }
    // Records "frame:what" for every callback of the state.
    void Record(AnimationState& st) {
        st.AddStartListener([this](TrackEntry* e) { log.push_back(Stamp("start " + e->animationName())); });
        st.AddEndListener([this](TrackEntry* e) { log.push_back(Stamp("end " + e->animationName())); });
        st.AddCompleteListener([this](TrackEntry* e) { log.push_back(Stamp("complete " + e->animationName())); });
        st.AddEventListener(
            [this](TrackEntry*, const SkeletonEvent& ev) { log.push_back(Stamp("event " + ev.name())); });
    }
    std::string Stamp(const std::string& what) const { return std::to_string(Time::frameCount()) + ":" + what; }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(SkeletonTest, EventAndCompletionTimingOnAFixedClock) {
    auto* s = Make();
    Record(s->state());
    auto entry = s->state().SetAnimation(0, "skill", false);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->duration(), 0.75f);
    bool ownComplete = false;
    entry->Complete = [&](TrackEntry*) { ownComplete = true; };
    Frames(40, kDt);
    // begin at 0 fires in the first update, boom at 0.5 s (frame 16), complete at 0.75 s (frame 24);
    // a finished one-shot holds until replaced, so no end yet.
    EXPECT_EQ(log, (std::vector<std::string>{"0:start skill", "1:event begin", "16:event boom", "24:complete skill"}));
    EXPECT_TRUE(ownComplete);
    EXPECT_TRUE(entry->IsComplete());
    s->state().SetAnimation(0, "idle", true);
    EXPECT_EQ(log.back(), "40:start idle");
    EXPECT_EQ(log[log.size() - 2], "40:end skill");
}

TEST_F(SkeletonTest, LoopsCompleteEveryCycleAndFireTheirEventsEachTime) {
    auto* s = Make();
    Record(s->state());
    s->state().SetAnimation(0, "skill", true);
    Frames(48, kDt);  // 1.5 s = two cycles of 0.75
    // The next cycle's time 0 is reached in the update that completes the previous one.
    EXPECT_EQ(log,
              (std::vector<std::string>{"0:start skill", "1:event begin", "16:event boom", "24:complete skill",
                                        "24:event begin", "40:event boom", "48:complete skill", "48:event begin"}));
}

TEST_F(SkeletonTest, QueuedAnimationsFollowWithTheirDelay) {
    auto* s = Make();
    Record(s->state());
    s->state().SetAnimation(0, "fly1", false);
    auto fly2 = s->state().AddAnimation(0, "fly2", true, 0);
    EXPECT_FLOAT_EQ(fly2->delay, 0.5f);  // the end of fly1
    Frames(24, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"0:start fly1", "16:complete fly1", "16:end fly1", "16:start fly2",
                                             "24:complete fly2"}));
    EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "fly2");

    // On track 1: a positive delay counts from the previous entry's start; a queue
    // behind a loop waits for the end of its next loop.
    log.clear();
    s->state().SetAnimation(1, "idle", true);
    auto skill = s->state().AddAnimation(1, "skill", false, 0.25f);
    Frames(8, kDt);
    EXPECT_EQ(s->state().GetCurrent(1), skill);
    s->state().AddAnimation(1, "idle", true, 0);
    EXPECT_FLOAT_EQ(s->state().GetCurrent(1)->next()->delay, 0.75f);
}

TEST_F(SkeletonTest, CallbacksMayReplaceTheAnimation) {
    auto* s = Make();
    int starts = 0;
    s->state().AddStartListener([&](TrackEntry*) { ++starts; });
    auto first = s->state().SetAnimation(0, "fly2", false);
    first->Complete = [s](TrackEntry*) { s->state().SetAnimation(0, "fly1", false); };
    Frames(10, kDt);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "fly1");
}

TEST_F(SkeletonTest, BonesFollowTheAnimationAndSetUpPoseResetsThem) {
    auto* s = Make("skeleton/Slime", {2, 0, 0});
    s->state().SetAnimation(0, "idle", true);
    Frames(8, kDt);  // 0.25 s: box is halfway up to +0.5
    Vector3 box = s->GetBoneWorldPosition("box");
    EXPECT_NEAR(box.x, 2.0f, 1e-5f);
    EXPECT_NEAR(box.y, 1.25f, 1e-5f);
    Vector3 temp = s->GetBoneWorldPosition("temp");
    EXPECT_NEAR(temp.x, 2.5f, 1e-5f);
    EXPECT_NEAR(temp.y, 1.25f, 1e-5f);
    // A bone that no animation keys keeps what code sets.
    s->skeleton().FindBone("temp")->x = 1.5f;
    Frames(1, kDt);
    EXPECT_NEAR(s->GetBoneWorldPosition("temp").x, 3.5f, 1e-5f);
    s->skeleton().SetToSetupPose();
    s->skeleton().UpdateWorldTransform();
    EXPECT_NEAR(s->GetBoneWorldPosition("temp").x, 2.5f, 1e-5f);
    EXPECT_NEAR(s->GetBoneWorldPosition("box").y, 1.0f, 1e-5f);
    EXPECT_EQ(s->GetBoneWorldPosition("nope"), Vector3(2, 0, 0));
}

TEST_F(SkeletonTest, SkinsAndSlotAttachments) {
    auto* s = Make();
    Slot* body = s->skeleton().FindSlot("body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(s->skeleton().GetAttachment(*body), nullptr);
    EXPECT_EQ(s->skeleton().GetAttachment(*body)->label, "slime");
    EXPECT_TRUE(s->skeleton().SetSkin("red"));
    EXPECT_EQ(s->skeleton().GetAttachment(*body)->label, "red slime");
    EXPECT_FALSE(s->skeleton().SetSkin("blue"));
    EXPECT_EQ(s->skeleton().skinName(), "red");
    EXPECT_TRUE(LogContains("no skin \"blue\""));
    s->state().SetAnimation(0, "fade", false);
    Frames(10, kDt);
    EXPECT_EQ(s->skeleton().GetAttachment(*body), nullptr);  // hidden from 0.25 s on
}

TEST_F(SkeletonTest, TimeScalesMultiply) {
    auto* s = Make();
    Record(s->state());
    s->state().timeScale = 2;
    s->skeletonInstance().timeScale = 0.5f;
    auto e = s->state().SetAnimation(0, "skill", false);
    e->timeScale = 2;
    Frames(8, kDt);  // 2 * 0.5 * 2 = 2x: boom at 0.5 s of animation = frame 8
    EXPECT_EQ(log.back(), "8:event boom");
    Time::SetTimeScale(0);  // a paused game holds skeletons on scaled time
    Frames(8, kDt);
    EXPECT_EQ(log.back(), "8:event boom");
    Time::SetTimeScale(1);
}

TEST_F(SkeletonTest, MissingDataOrAnimationStillCompletes) {
    auto* missing = Make("skeleton/Nope");
    EXPECT_FALSE(missing->valid());
    EXPECT_TRUE(LogContains("skeleton/Nope"));
    Log::ClearCaptured();
    bool done = false;
    auto e = missing->state().SetAnimation(0, "open", false);
    e->Complete = [&](TrackEntry*) { done = true; };
    EXPECT_FLOAT_EQ(missing->GetAnimationDuration("open"), 0.0f);
    Frames(1, kDt);
    EXPECT_TRUE(done);
    EXPECT_TRUE(Log::Captured().empty());  // the missing file was reported once, not each animation

    auto* s = Make();
    done = false;
    s->state().SetAnimation(0, "nothing", false)->Complete = [&](TrackEntry*) { done = true; };
    s->state().SetAnimation(1, "nothing", true);
    Frames(2, kDt);
    EXPECT_TRUE(done);
    int reports = 0;
    for (auto& l : Log::Captured())
        if (l.find("no animation \"nothing\"") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(s->GetAnimationDuration("skill"), 0.75f);
    EXPECT_FLOAT_EQ(s->GetAnimationDuration("nothing"), 0.0f);
    EXPECT_EQ(s->state().SetAnimation(9, "idle", true), nullptr);  // no such track
}

TEST_F(SkeletonTest, InterfaceSkeletonStartsFromItsDataAndFollowerTracksABone) {
    auto* go = GameObject::CreateUI("Box");
    auto* g = go->AddComponent<SkeletonGraphic>();
    g->skeletonInstance().dataPath = "skeleton/Slime";
    g->skeletonInstance().startingAnimation = "idle";
    g->skeletonInstance().startingLoop = true;
    g->Initialize(true);
    auto* child = GameObject::Create("GameObject");
    child->transform()->SetParent(go->transform(), false);
    auto* f = child->AddComponent<BoneFollower>();
    f->boneName = "box";
    EXPECT_EQ(g->state().GetCurrent(0)->animationName(), "idle");
    Frames(16, kDt);  // 0.5 s: box at its top, 100 interface units per skeleton unit
    EXPECT_NEAR(child->transform()->position().y, 150.0f, 1e-3f);
    // A copy starts from the same set-up.
    GameObject* copy = Instantiate(go);
    auto* cg = copy->GetComponent<SkeletonGraphic>();
    ASSERT_NE(cg, nullptr);
    EXPECT_TRUE(cg->valid());
    EXPECT_EQ(cg->state().GetCurrent(0)->animationName(), "idle");
    EXPECT_FLOAT_EQ(cg->state().GetCurrent(0)->trackTime, 0.0f);
}

TEST_F(SkeletonTest, CompletionMayDestroyTheEffect) {
    auto* a = Make();
    auto* b = Make();
    a->state().SetAnimation(0, "fly2", false)->Complete = [a, b](TrackEntry*) {
        DestroyImmediate(b->gameObject());  // another skeleton, at once
        Destroy(a->gameObject());           // itself, at the end of the frame
    };
    b->state().SetAnimation(0, "fly2", false);
    Frames(10, kDt);
    EXPECT_EQ(Engine::Get().LiveObjectCount(), 0u);
}
