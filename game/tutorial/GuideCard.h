#pragma once
// Introduction cards: the record and helpers every card kind shares, and the
// registry of kinds by step type name.
//
// A kind is a GuideCard subclass registered under its exact step type name
// (case counts) by one line in a list function, e.g.
//
//   void RegisterMyCards(GuideCardRegistry& r) {
//       r.Register("Anima_Tennis", [] { return std::make_shared<TennisCard>(); });
//   }
//
// and that list function is called from RegisterGuideCards (GuideCardKinds.cpp),
// which fills the registry on its first use.
// The overlay's dispatch then, for a step of that type: creates the record
// (Attach), sets "TxtDesc", calls Build() (find elements under ImgBg with
// Element/ImageAt/GroupAt and capture start positions), binds "BtnStart" to
// OnStartButton, runs onInit once and pops the card in; the pop-in's end runs
// onAnimationAction. A kind overrides OnInit() (its set-up: every element back
// to its start state) and Play(seq) (append its steps to the fresh sequence of
// this pass, ending with AppendRestart(seq)).
//
// Missing elements are logged once each (card and path) and come back null;
// every helper here takes null elements and keeps its timing, so a card plays
// without what it lacks. The pass's sequence belongs to the overlay (killed with
// it); free tweens target the element they move and end with it.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
}  // namespace engine

namespace game {

class GuidanceUIPanel;

class GuideCard {
public:
    virtual ~GuideCard() = default;

    // The frame's fields.
    engine::Ref<engine::Transform> ImgBg;  // "ImgBg" of the step object
    std::function<void()> onInit;
    std::function<void()> onAnimationAction;
    engine::Ref<GuidanceUIPanel> m_Panel;

    // Called by the dispatch, in this order.
    void Attach(GuidanceUIPanel* panel, engine::Transform* imgBg, std::string kind);
    virtual void Build() {}
    void BindActions();
    // The start callback: the pop-in's completion.
    void StartCallback();
    // Kill the pass, hide the card, close the overlay and go on.
    void OnStartButton();
    // onInit, then onAnimationAction (the last item of every pass).
    void Restart();

    const std::string& kind() const { return m_kind; }

    // An element by path below ImgBg, or null with one log line naming card and path.
    engine::Transform* Element(const std::string& path) const;
    engine::Image* ImageAt(const std::string& path) const;
    // The fade group of an element, added when it has none.
    engine::CanvasGroup* GroupAt(const std::string& path) const;
    // The balls of "EraseBalls" whose name has "_": rows from the last to the
    // first, balls in order.
    std::vector<engine::Transform*> CollectEraseBalls() const;
    std::vector<engine::Ref<engine::Image>> CollectEraseImages() const;

protected:
    virtual void OnInit() {}
    virtual void Play(const engine::Sequence& seq) { (void)seq; }

    void AppendRestart(const engine::Sequence& seq);
    // A call in the sequence that reaches this card only while the card lives.
    void AppendCall(const engine::Sequence& seq, std::function<void(GuideCard&)> fn);

    std::weak_ptr<GuideCard> m_self;

private:
    friend class GuideCardRegistry;
    std::string m_kind;
    bool m_pressed = false;
};

// ---- small helpers (all take null) ----
namespace guidecard {
void SetAlpha(engine::Graphic* g, float alpha);
void SetAlpha(engine::CanvasGroup* g, float alpha);
void SetActive(engine::Transform* t, bool on);
// Shows the first n children of an aim line, hides the rest.
void ShowDots(engine::Transform* line, int n);
// A tween of `duration` that moves nothing (stands in for a missing element).
engine::Tween Hold(float duration);
engine::Tween Fade(engine::Graphic* g, float alpha, float duration);
engine::Tween Fade(engine::CanvasGroup* g, float alpha, float duration);
engine::Tween Scale(engine::Transform* t, float to, float duration);
engine::Tween LocalMove(engine::Transform* t, engine::Vector3 to, float duration);
}  // namespace guidecard

// The aim-line opening: the finger drags, the aim line shows, the red ball flies up and hits.
struct AimLineParts {
    engine::Ref<engine::Transform> imgFireBall;
    engine::Ref<engine::Image> imgRed;
    engine::Vector3 vecImgRed;
    engine::Ref<engine::Image> ImgFinger;
    engine::Vector3 vecImgFinter;  // (sic)
    engine::Ref<engine::Transform> FireLine;
};

class AimLineOpening {
public:
    static constexpr float kHitTime = 3.0f;
    // Finds "ImgFireBall", "ImgFireBall/ImgRed", "ImgFinger", "FireLine"; captures world positions.
    static AimLineParts Bind(const GuideCard& card);
    // The set-up part without the erase balls (each kind sets those).
    static void SetUp(const AimLineParts& p);
    // Items 1 to 7: drag, dots, let go, shot up to local y H.
    static void Append(const engine::Sequence& seq, const AimLineParts& p, int dots, float height);
    // Item 8: the red ball's scale set to 1; then, outside the sequence, it fades
    // out in 0.2 and `hit` runs.
    static void AppendHit(const engine::Sequence& seq, const AimLineParts& p, std::function<void()> hit);
};

// The shot opening: the shooter ball turns to aim, then flies into the rows.
struct ShotParts {
    engine::Ref<engine::Image> ImgFireBall;
    engine::Vector3 vecFireBall;  // local
    engine::Ref<engine::CanvasGroup> FirePoints;
    engine::Ref<engine::Image> ImgFinger;
};

struct ShotParams {
    float startAngle = 0;   // A0
    float fingerStartX = 0; // X0
    float fingerAimX = 0;   // X1
    float aimAngle = 0;     // A1
    bool gap = false;
    engine::Vector2 target; // (Px, Py)
    std::vector<engine::CanvasGroup*> rowsShown;  // set to alpha 1 in item 2
};

class ShotOpening {
public:
    static ShotParts Bind(const GuideCard& card);
    static void SetUp(const ShotParts& p, const ShotParams& params);
    static void Append(const engine::Sequence& seq, const ShotParts& p, const ShotParams& params);
    // When the shot ends after the sequence starts.
    static float ShotEnd(bool gap) { return gap ? 2.25f : 2.15f; }
};

// Card kinds by exact step type name.
class GuideCardRegistry {
public:
    using Factory = std::function<std::shared_ptr<GuideCard>()>;
    static GuideCardRegistry& Get();
    void Register(const std::string& stepType, Factory factory);
    // The kind's new record, or null when no kind has that exact name.
    std::shared_ptr<GuideCard> Create(const std::string& stepType) const;
    bool Has(const std::string& stepType) const { return m_kinds.count(stepType) != 0; }

    // The 55 step types of the index, in declared order.
    static const std::vector<std::string>& IndexNames();

private:
    std::map<std::string, Factory> m_kinds;
};

// Every kind's list; run once, on the registry's first use.
void RegisterGuideCards(GuideCardRegistry& r);
// The first seven kinds (bomb, arrow, double and black hole share one kind).
void RegisterFirstCards(GuideCardRegistry& r);

}  // namespace game
