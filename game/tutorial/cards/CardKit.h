#pragma once
// What the cards of the special kinds share beyond the frame: the two family
// bases (aim-line cards and shot cards), the reveal split, skeleton plays that
// log a missing animation once, and particle starts.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/tutorial/GuideCard.h"

namespace engine {
class CanvasGroup;
class Image;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

// A card with its own small lookups and logs.
class KitCard : public GuideCard {
protected:
    engine::SkeletonGraphic* SkeletonAt(const std::string& path) const;
    engine::Text* TextAt(const std::string& path) const;
    // The named animation on track 0; nothing (logged once per card and name) when the skeleton lacks it.
    void PlaySkeleton(engine::SkeletonGraphic* skeleton, const std::string& name, bool loop);
    // Queues `name` behind what plays, `delay` after its start (0: when it ends).
    void QueueSkeleton(engine::SkeletonGraphic* skeleton, const std::string& name, bool loop, float delay);
    // A call in the sequence on this card while it lives.
    template <class Card> void Call(const engine::Sequence& seq, void (Card::*fn)()) {
        AppendCall(seq, [fn](GuideCard& card) { (static_cast<Card&>(card).*fn)(); });
    }
    // A callback of a free tween that reaches this card only while it lives.
    template <class Card> std::function<void()> Later(void (Card::*fn)()) {
        return [self = m_self, fn] {
            if (auto card = self.lock()) (static_cast<Card&>(*card).*fn)();
        };
    }

private:
    mutable std::set<std::string> m_loggedAnimations;
};

namespace guidecard {
// Starts the particle systems on the element and below it.
void PlayParticles(engine::Transform* t);
void SetChildrenActive(engine::Transform* t, bool on);
void SetActive(const std::vector<engine::Ref<engine::Transform>>& list, bool on);
void SetAlpha(const std::vector<engine::Ref<engine::Image>>& list, float alpha);
engine::Transform* TransformOf(engine::Component* c);
engine::Vector3 WorldOf(engine::Transform* t);
}  // namespace guidecard

// The reveal: the children of the rows whose names hold "Image" show before it, the others after.
struct Reveal {
    std::vector<engine::Ref<engine::Transform>> m_starImage;
    std::vector<engine::Ref<engine::Transform>> m_endImage;
    void Add(engine::Transform* row);
    void Reset() const;
    void Show() const;
};

// Cards that open with the aim line: the finger drags, the red ball flies up and hits.
class AimLineCard : public KitCard {
public:
    int N = 3;
    float H = 170;

protected:
    AimLineParts m_aim;
    std::vector<engine::Ref<engine::Image>> m_listEraseBalls;

    void Build() override;
    void OnInit() override;
    void Play(const engine::Sequence& seq) override;
    virtual void BuildKind() {}
    virtual void InitKind() {}

public:
    // The hit, outside the sequence: the marked balls fade out in 0.2.
    virtual void Hit();

protected:
    // The items after the opening.
    virtual void Tail(const engine::Sequence& seq) = 0;
    // Items 1 to 7 and the hit (the thunderbolt card puts a call between them).
    virtual void Opening(const engine::Sequence& seq);
    // A zero-length fade of the red ball to alpha 0, with an optional completion on this card.
    void AppendRedOut(const engine::Sequence& seq, std::function<void()> done = nullptr);
};

// Cards that open with the shot: the shooter ball turns to aim and flies to its target.
class ShotCard : public KitCard {
public:
    ShotParams m_params;

protected:
    ShotParts m_shot;

    void Build() override;
    void OnInit() override;
    void Play(const engine::Sequence& seq) override;
    // Binds the shot's parts (the number cards bind "ImgFireBall/ImgRed").
    virtual void BindShot();
    virtual void BuildKind() {}
    virtual void InitKind() {}
    virtual void Tail(const engine::Sequence& seq) = 0;
    // Tweens that start with item 2 of the opening (at 0.25 s).
    void InsertWithRows(const engine::Sequence& seq, const engine::TweenHandle& tween) const;
    // A call at the moment the shot starts (after the gap).
    void InsertBeforeShot(const engine::Sequence& seq, std::function<void()> fn) const;
    // The shooter ball's alpha set to 0 at once.
    void BallOut() const;
    engine::Image* Ball() const { return m_shot.ImgFireBall.get(); }
    engine::Transform* BallTransform() const;
};

// Lists of the cards of the special kinds (one per family), called by RegisterRemainingCards.
void RegisterAimLineCards(GuideCardRegistry& r);
void RegisterRevealCards(GuideCardRegistry& r);
void RegisterRowCards(GuideCardRegistry& r);
void RegisterCreatureCards(GuideCardRegistry& r);
void RegisterNumberCards(GuideCardRegistry& r);
void RegisterTapCards(GuideCardRegistry& r);
// All 48 of them.
void RegisterRemainingCards(GuideCardRegistry& r);

}  // namespace game
