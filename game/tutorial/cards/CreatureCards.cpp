// The shot cards whose pieces act after the shot: key, lamp, air bubble, rune,
// slime, rudder, dragon baby, second bat, bird, grass, second white bubble and snowman.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/tutorial/cards/CardKit.h"

namespace game {

using engine::Transform;
using engine::Vector3;
using guidecard::SetActive;

namespace {

// The rows of these cards are found under "EraseBalls".
std::string Under(const char* name) { return std::string("EraseBalls/") + name; }

// The tail moves the key to the Spine element, then hides the key and, later, the lock. Everything
// it changes is put back by InitKind, so a new step in the tail needs its undo there.
class KeyCard : public ShotCard {
    engine::Ref<engine::CanvasGroup> Lock, Key;
    Vector3 KeyStartPos;
    engine::Ref<Transform> Spine;
    engine::Ref<engine::SkeletonGraphic> skeletonAnimation;

public:
    KeyCard() { m_params = {13, 13, 123, -22, true, {77, 14}, {}}; }

private:
    void BuildKind() override {
        Lock = GroupAt(Under("Lock"));
        Key = GroupAt(Under("Key"));
        // The resting place is read once, before a play has moved the key, since Fly leaves the
        // key at the Spine element and InitKind needs the old place to return to.
        if (Key) KeyStartPos = Key->transform()->localPosition();
        Spine = Element(Under("Spine"));
        skeletonAnimation = SkeletonAt(Under("Spine"));
    }
    void InitKind() override {
        if (Key) Key->transform()->SetLocalPosition(KeyStartPos);
        guidecard::SetAlpha(Lock.get(), 1);
        guidecard::SetAlpha(Key.get(), 1);
        SetActive(Spine.get(), true);
        PlaySkeleton(skeletonAnimation.get(), "idle", true);
    }
    void Fly() {
        BallOut();
        // A tween of its own, not an item of the sequence, which therefore does not wait for it.
        // The target is a world position because the key and the Spine element need not share a
        // parent, while the reset works with the local one.
        if (Key) engine::DOMove(Key->transform(), guidecard::WorldOf(Spine.get()), 0.5f);
    }
    void Open() {
        guidecard::SetAlpha(Key.get(), 0);
        PlaySkeleton(skeletonAnimation.get(), "skill", false);
    }
    void Unlock() { guidecard::SetAlpha(Lock.get(), 0); }
    // Counted from the start of the tail: Fly at 0.2, Open at 0.7, Unlock at 2.1 and the restart
    // at 2.9.
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        Call(seq, &KeyCard::Fly);
        // Equals the length of the move in Fly, so that the key arrives just as Open hides it.
        // Change the two together.
        seq.AppendInterval(0.5f);
        Call(seq, &KeyCard::Open);
        // Leaves time for "skill", started in Open, to play before the lock disappears.
        seq.AppendInterval(1.4f);
        Call(seq, &KeyCard::Unlock);
        seq.AppendInterval(0.8f);
        AppendRestart(seq);
    }
};

// The smoke is cleared through its particle limit: 50 at set-up, 0 after the shot.
class LampCard : public ShotCard {
    engine::Ref<Transform> Smoke, Spine;
    engine::Ref<engine::SkeletonGraphic> skeletonAnimation;

public:
    LampCard() { m_params = {13, 13, 123, -22, true, {77, 14}, {}}; }

private:
    // Looked up at each call instead of being kept. The result is null when the element, its child
    // or the component is absent, and SetSmoke then does nothing.
    engine::ParticleSystem* SmokeParticles() const {
        Transform* t = Smoke ? Smoke->Find("vrk_smoke_db") : nullptr;
        return t ? t->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
    }
    void BuildKind() override {
        Smoke = Element(Under("Smoke"));
        Spine = Element(Under("Spine"));
        skeletonAnimation = SkeletonAt(Under("Spine"));
    }
    void SetSmoke(int max) {
        if (engine::ParticleSystem* ps = SmokeParticles()) {
            ps->main.maxParticles = max;
            // A limit of 0 does not stop the system, so raising the limit is normally enough to
            // bring the smoke back. Play is called only for a system that has stopped, which
            // avoids starting a running one again.
            if (max > 0 && !ps->isPlaying()) ps->Play(true);
        }
    }
    void InitKind() override {
        SetActive(Spine.get(), true);
        PlaySkeleton(skeletonAnimation.get(), "idle", true);
        SetSmoke(50);
    }
    void Clear() { SetSmoke(0); }
    // The smoke goes at 0.2 and the restart comes at 2.2.
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        Call(seq, &LampCard::Clear);
        seq.AppendInterval(2);
        AppendRestart(seq);
    }
};

// Here the piece acts as the ball leaves, not after it lands, so the work sits in Play and the
// tail is only a pause of 0.5 before the restart.
class AirBubbleCard : public ShotCard {
    engine::Ref<Transform> AirBubble;

public:
    AirBubbleCard() { m_params = {13, 13, 75, -6, true, {25, 100}, {}}; }

private:
    void BuildKind() override { AirBubble = Element(Under("AirBubble")); }
    void InitKind() override { SetActive(AirBubble.get(), true); }
    void Pop() { SetActive(AirBubble.get(), false); }
    void Play(const engine::Sequence& seq) override {
        ShotCard::Play(seq);
        // Put in at the start of the shot, so the bubble is already gone while the ball flies.
        // From Tail the call would come too late.
        InsertBeforeShot(seq, Later(&AirBubbleCard::Pop));
    }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.5f);
        AppendRestart(seq);
    }
};

// On the hit the ball and the rune go, and the effect travels from the rune's place to
// EliminateBall, which disappears on its arrival.
class RuneCard : public ShotCard {
    engine::Ref<Transform> Rune, EliminateBall, Effect;

public:
    RuneCard() { m_params = {13, 13, 75, -6, false, {25, 15}, {}}; }

private:
    void BuildKind() override {
        Rune = Element(Under("Rune"));
        EliminateBall = Element(Under("EliminateBall"));
        Effect = Element(Under("Effect"));
    }
    void InitKind() override {
        SetActive(Rune.get(), true);
        SetActive(EliminateBall.get(), true);
        if (Transform* e = Effect.get()) {
            e->gameObject()->SetActive(false);
            // The start is taken from the rune itself, so no stored position is needed. This also
            // brings the effect back from EliminateBall, where the last Cast left it.
            e->SetPosition(guidecard::WorldOf(Rune.get()));
        }
    }
    void Cast() {
        BallOut();
        SetActive(Rune.get(), false);
        if (Transform* e = Effect.get()) {
            e->gameObject()->SetActive(true);
            // Runs beside the sequence for 0.5, the same length as the pause between Cast and
            // Clear. With a longer move the target would vanish before the effect reached it.
            engine::DOMove(e, guidecard::WorldOf(EliminateBall.get()), 0.5f);
        }
    }
    void Clear() { SetActive(EliminateBall.get(), false); }
    void Tail(const engine::Sequence& seq) override {
        Call(seq, &RuneCard::Cast);
        seq.AppendInterval(0.5f);
        Call(seq, &RuneCard::Clear);
        seq.AppendInterval(0.5f);
        AppendRestart(seq);
    }
};

// Slime2 is removed by the hit, Slime1 answers with "skill" together with the Spine element, and
// then NewBall appears. Slime1 itself is not switched on or off here, only its animation changes.
class SlimeCard : public ShotCard {
    engine::Ref<Transform> Slime2, Spine, NewBall;
    engine::Ref<engine::SkeletonGraphic> Slime1skeletonAnimation, Slime2skeletonAnimation, SpineskeletonAnimation;

public:
    SlimeCard() { m_params = {13, 13, 110, -24, false, {48, -27}, {}}; }

private:
    void BuildKind() override {
        Slime2 = Element(Under("Slime2"));
        Spine = Element(Under("Spine"));
        NewBall = Element(Under("NewBall"));
        Slime1skeletonAnimation = SkeletonAt(Under("Slime1"));
        Slime2skeletonAnimation = SkeletonAt(Under("Slime2"));
        SpineskeletonAnimation = SkeletonAt(Under("Spine"));
    }
    void InitKind() override {
        SetActive(Slime2.get(), true);
        // The Spine element stays hidden until Split, and NewBall until Grow. Both are still on
        // when a play ends, so each set-up has to hide them again.
        SetActive(Spine.get(), false);
        SetActive(NewBall.get(), false);
        PlaySkeleton(Slime1skeletonAnimation.get(), "idle", true);
        PlaySkeleton(Slime2skeletonAnimation.get(), "idle", true);
    }
    void Hit() {
        BallOut();
        SetActive(Slime2.get(), false);
    }
    void Split() {
        PlaySkeleton(Slime1skeletonAnimation.get(), "skill", false);
        SetActive(Spine.get(), true);
        PlaySkeleton(SpineskeletonAnimation.get(), "skill", false);
    }
    void Grow() {
        // "skill" was started without a loop, so Slime1 has to be sent back to "idle" explicitly.
        PlaySkeleton(Slime1skeletonAnimation.get(), "idle", true);
        SetActive(NewBall.get(), true);
    }
    // Hit comes at once, Split at 0.2, Grow at 1.4 and the restart at 1.9. The 1.2 before Grow is
    // the time given to both "skill" animations.
    void Tail(const engine::Sequence& seq) override {
        Call(seq, &SlimeCard::Hit);
        seq.AppendInterval(0.2f);
        Call(seq, &SlimeCard::Split);
        seq.AppendInterval(1.2f);
        Call(seq, &SlimeCard::Grow);
        seq.AppendInterval(0.5f);
        AppendRestart(seq);
    }
};

class RudderCard : public ShotCard {
    engine::Ref<Transform> EraseBalls;

public:
    RudderCard() { m_params = {-13, 87, 20, 13, true, {-51.8f, 56.8f}, {}}; }

private:
    Transform* Rudder() const { return EraseBalls ? EraseBalls->Find("Rudder") : nullptr; }
    void BuildKind() override { EraseBalls = Element("EraseBalls"); }
    void InitKind() override {
        // The turn in Tail goes to an absolute angle of 60. Without this reset a second play would
        // start at 60 and show no movement.
        if (Transform* rudder = Rudder()) rudder->SetEulerAngles({0, 0, 0});
    }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        Transform* rudder = Rudder();
        // With no rudder a hold of the same 0.5 takes the place of the turn, so the tail still
        // lasts 0.2 + 0.5 + 0.8 = 1.5.
        seq.Append(rudder ? engine::DORotate(rudder, {0, 0, 60}, 0.5f) : guidecard::Hold(0.5f));
        seq.AppendInterval(0.8f);
        AppendRestart(seq);
    }
};

// Dragon baby, second bat and bird: the flyer takes off to (128, 117).
class FlyerCard : public ShotCard {
public:
    // The look decides three things: the element's name, how resting and flying are shown, and
    // whether the tail calls HitCall. A new look needs a case in each of those places.
    enum class Look { DragonBaby, Bat2, Bird };
    explicit FlyerCard(Look look) : m_look(look) { m_params = {13, 13, 75, -6, false, {25, 15}, {}}; }

private:
    Look m_look;
    engine::Ref<Transform> Spine, spineidle, spinefly;
    Vector3 SpineStartPos;
    engine::Ref<engine::SkeletonGraphic> skeletonAnimation;
    engine::Ref<engine::CanvasGroup> Line3;

    void BuildKind() override {
        const char* name = m_look == Look::DragonBaby ? "DragonBaby" : m_look == Look::Bat2 ? "Bat2" : "Bird";
        Spine = Element(Under(name));
        // Kept in local space, the same space the flight in Tail uses, so InitKind can undo that
        // move exactly.
        if (Spine) SpineStartPos = Spine->localPosition();
        // The bird has one child for resting and one for flying, and they are switched on and off.
        // The other two looks have a single skeleton that changes its animation.
        if (m_look == Look::Bird) {
            spineidle = Element(Under("Bird/idle"));
            spinefly = Element(Under("Bird/fly"));
        } else {
            skeletonAnimation = SkeletonAt(Under(name));
        }
        Line3 = GroupAt(Under("Line3"));
    }
    // Used twice: at set-up, and again at the end of the flight, so that the flyer settles at its
    // new place.
    void Rest() {
        if (m_look == Look::Bird) {
            SetActive(spineidle.get(), true);
            SetActive(spinefly.get(), false);
        } else {
            PlaySkeleton(skeletonAnimation.get(), "idle", true);
        }
    }
    void Fly() {
        switch (m_look) {
            case Look::DragonBaby:
                PlaySkeleton(skeletonAnimation.get(), "fly1", false);
                // Delay 0 queues "fly2" for the moment "fly1" ends; it then loops until Rest
                // replaces it.
                QueueSkeleton(skeletonAnimation.get(), "fly2", true, 0);
                break;
            case Look::Bat2: PlaySkeleton(skeletonAnimation.get(), "fly", true); break;
            case Look::Bird:
                SetActive(spineidle.get(), false);
                SetActive(spinefly.get(), true);
                break;
        }
    }
    void InitKind() override {
        if (Transform* s = Spine.get()) s->SetLocalPosition(SpineStartPos);
        Rest();
        guidecard::SetAlpha(Line3.get(), 1);
    }
    void HitCall() {
        BallOut();
        guidecard::SetAlpha(Line3.get(), 0);
    }
    void Tail(const engine::Sequence& seq) override {
        // For the bird the tail leaves the ball and Line3 as they are. For the other looks both go
        // at the moment of the hit.
        if (m_look != Look::Bird) Call(seq, &FlyerCard::HitCall);
        seq.AppendInterval(0.2f);
        Call(seq, &FlyerCard::Fly);
        // The move is an item of the sequence, so Rest waits for its end without a matching pause.
        // Fly comes at 0.2, the arrival at 0.7 and the restart at 1.2.
        seq.Append(guidecard::LocalMove(Spine.get(), {128, 117, 0}, 0.5f));
        Call(seq, &FlyerCard::Rest);
        seq.AppendInterval(0.5f);
        AppendRestart(seq);
    }
};

// Grass and the second white bubble: the hit ball goes and Ball2 gives way to Ball3.
class SwapCard : public ShotCard {
public:
    explicit SwapCard(bool bubbles) : m_bubbles(bubbles) { m_params = {13, 13, 110, -24, false, {97, -16}, {}}; }

private:
    // False for grass, true for the white bubble, which adds a burst before the swap, a Clear
    // after it, and Ball4.
    bool m_bubbles;
    engine::Ref<Transform> Ball1, Ball2, Ball3, Ball4;

    void BuildKind() override {
        Ball1 = Element(Under("Ball1"));
        Ball2 = Element(Under("Ball2"));
        Ball3 = Element(Under("Ball3"));
        // For grass Ball4 stays empty. The places that use it, in InitKind and Clear, are reached
        // only with m_bubbles set.
        if (m_bubbles) Ball4 = Element(Under("Ball4"));
    }
    // Switches each child of Ball2 between its "idle" and "boom" parts, exactly one of the two
    // being wanted at a time. With false it serves as the reset.
    void Bubbles(bool boom) {
        if (Transform* b = Ball2.get())
            for (Transform* child : b->children()) {
                SetActive(child->Find("idle"), !boom);
                if (Transform* burst = child->Find("boom")) {
                    burst->gameObject()->SetActive(boom);
                    // The part is made active on the line before, so its particles start on an
                    // active object. Nothing is started when the parts are being reset.
                    if (boom) guidecard::PlayParticles(burst);
                }
            }
    }
    void InitKind() override {
        SetActive(Ball1.get(), true);
        SetActive(Ball2.get(), true);
        SetActive(Ball3.get(), false);
        if (m_bubbles) {
            SetActive(Ball4.get(), true);
            Bubbles(false);
        }
    }
    void HitCall() {
        BallOut();
        SetActive(Ball1.get(), false);
    }
    // Call takes only member functions without arguments, hence this wrapper around Bubbles(true).
    void Burst() { Bubbles(true); }
    void Swap() {
        SetActive(Ball2.get(), false);
        SetActive(Ball3.get(), true);
    }
    void Clear() {
        SetActive(Ball3.get(), false);
        SetActive(Ball4.get(), false);
    }
    // Grass swaps at 0.2 and restarts at 1.2. The bubbles burst at 0.2, swap at 0.8, clear at 1.3
    // and restart at 1.8.
    void Tail(const engine::Sequence& seq) override {
        Call(seq, &SwapCard::HitCall);
        seq.AppendInterval(0.2f);
        if (!m_bubbles) {
            Call(seq, &SwapCard::Swap);
            seq.AppendInterval(1);
        } else {
            Call(seq, &SwapCard::Burst);
            // Ball2 holds the burst parts, and Swap hides it. This pause is what lets the burst be
            // seen.
            seq.AppendInterval(0.6f);
            Call(seq, &SwapCard::Swap);
            seq.AppendInterval(0.5f);
            Call(seq, &SwapCard::Clear);
            seq.AppendInterval(0.5f);
        }
        AppendRestart(seq);
    }
};

// The slime jumps, moves to a new place and there plays "skill" as NewBall appears. The tail never
// calls BallOut.
class SnowmanCard : public ShotCard {
    engine::Ref<Transform> Slime1, NewBall;
    engine::Ref<engine::SkeletonGraphic> Slime1skeletonAnimation;
    Vector3 Slime1StartPos;

public:
    SnowmanCard() { m_params = {13, 13, 110, -24, false, {77.4f, 14.4f}, {}}; }

private:
    void BuildKind() override {
        Slime1 = Element(Under("Slime1"));
        NewBall = Element(Under("NewBall"));
        Slime1skeletonAnimation = SkeletonAt(Under("Slime1"));
        if (Slime1) Slime1StartPos = Slime1->localPosition();
    }
    void InitKind() override {
        if (Transform* s = Slime1.get()) {
            // Move starts a tween that the sequence does not own. One that is still running would
            // go on writing the position after the reset, so it is ended first.
            engine::Tweens::Kill(s);
            s->SetLocalPosition(Slime1StartPos);
        }
        SetActive(NewBall.get(), false);
        PlaySkeleton(Slime1skeletonAnimation.get(), "idle", true);
    }
    void Jump() { PlaySkeleton(Slime1skeletonAnimation.get(), "jump", false); }
    void Move() {
        // The target is a local position, like Slime1StartPos. The move takes 0.5 of the 0.8
        // before Skill, which leaves 0.3 at rest.
        if (Transform* s = Slime1.get()) engine::DOLocalMove(s, {22.7f, 92.2f, 0}, 0.5f);
    }
    void Skill() {
        PlaySkeleton(Slime1skeletonAnimation.get(), "skill", false);
        // "idle" follows as soon as "skill" ends, so no further call in the tail is needed to
        // bring it back.
        QueueSkeleton(Slime1skeletonAnimation.get(), "idle", true, 0);
        SetActive(NewBall.get(), true);
    }
    // Jump comes at once, Move at 0.2, Skill at 1.0 and the restart at 1.5.
    void Tail(const engine::Sequence& seq) override {
        Call(seq, &SnowmanCard::Jump);
        seq.AppendInterval(0.2f);
        Call(seq, &SnowmanCard::Move);
        seq.AppendInterval(0.8f);
        Call(seq, &SnowmanCard::Skill);
        seq.AppendInterval(0.5f);
        AppendRestart(seq);
    }
};

// The arguments are captured by value, so the factory can run long after registration. Each run
// builds a new card, and no two cards share state.
template <class Card, class... Args> GuideCardRegistry::Factory Make(Args... args) {
    return [=] { return std::make_shared<Card>(args...); };
}

}  // namespace

// Twelve names for nine classes: the three flyers share FlyerCard and differ by look, and grass
// and the white bubble share SwapCard and differ by its flag.
void RegisterCreatureCards(GuideCardRegistry& r) {
    r.Register("Anima_Key", Make<KeyCard>());
    r.Register("Anima_Lamp", Make<LampCard>());
    r.Register("Anima_AirBubble", Make<AirBubbleCard>());
    r.Register("Anima_Rune", Make<RuneCard>());
    r.Register("Anima_Slime", Make<SlimeCard>());
    r.Register("Anima_Rudder", Make<RudderCard>());
    r.Register("Anima_DragonBaby", Make<FlyerCard>(FlyerCard::Look::DragonBaby));
    r.Register("Anima_Bat2", Make<FlyerCard>(FlyerCard::Look::Bat2));
    r.Register("Anima_Brid", Make<FlyerCard>(FlyerCard::Look::Bird));
    r.Register("Anima_Grass", Make<SwapCard>(false));
    r.Register("Anima_WhiteBubble2", Make<SwapCard>(true));
    r.Register("Anima_Snowman", Make<SnowmanCard>());
}

}  // namespace game
