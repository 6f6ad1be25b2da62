/*
 * Supplies the shared base of the guide cards: null-tolerant helpers, skeleton and text lookup,
 * and the fixed order in which aim-line and shot cards build, reset and play. Build binds the
 * shared nodes and then calls BuildKind, OnInit restores the shared picture and then calls
 * InitKind, and Play appends the opening and then the card's Tail. A derived card fills in these
 * hooks and can rely on the shared part having run first.
 */
#include "game/tutorial/cards/CardKit.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Transform;

// ---- helpers ----

namespace guidecard {

void PlayParticles(Transform* t) {
    if (!t) return;
    // The false leaves out inactive objects, so a caller that switches effects on must do so
    // before calling this.
    for (auto* ps : t->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(false)) ps->Play(true);
}

void SetChildrenActive(Transform* t, bool on) {
    if (!t) return;
    for (Transform* child : t->children()) child->gameObject()->SetActive(on);
}

void SetActive(const std::vector<engine::Ref<Transform>>& list, bool on) {
    for (const auto& t : list) SetActive(t.get(), on);
}

void SetAlpha(const std::vector<engine::Ref<engine::Image>>& list, float alpha) {
    for (const auto& image : list) SetAlpha(static_cast<engine::Graphic*>(image.get()), alpha);
}

Transform* TransformOf(engine::Component* c) { return c ? c->transform() : nullptr; }

// A missing node gives a default vector, which cannot be told from a real position. Callers
// therefore test the transform again before they write the value back.
engine::Vector3 WorldOf(Transform* t) { return t ? t->position() : engine::Vector3{}; }

}  // namespace guidecard

// ---- the kit card ----

engine::SkeletonGraphic* KitCard::SkeletonAt(const std::string& path) const {
    Transform* t = Element(path);
    if (!t) return nullptr;
    // The true includes inactive children, so a skeleton that starts hidden is found as well. An
    // error is logged here only when the node exists but carries no skeleton.
    auto* skeleton = t->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
    if (!skeleton) engine::Log::Error("GuideCard " + kind() + ": no skeleton on \"ImgBg/" + path + "\"");
    return skeleton;
}

engine::Text* KitCard::TextAt(const std::string& path) const {
    Transform* t = Element(path);
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (t && !text) engine::Log::Error("GuideCard " + kind() + ": no text on \"ImgBg/" + path + "\"");
    return text;
}

void KitCard::PlaySkeleton(engine::SkeletonGraphic* skeleton, const std::string& name, bool loop) {
    if (!skeleton || !skeleton->valid()) return;
    if (!skeleton->skeletonInstance().HasAnimation(name)) {
        // insert reports true only for a new name, so a looping card logs a missing animation once
        // and not on every round. The set is shared with QueueSkeleton.
        if (m_loggedAnimations.insert(name).second)
            engine::Log::Error("GuideCard " + kind() + ": skeleton \"" + skeleton->skeletonName() +
                               "\" has no animation \"" + name + "\"");
        return;
    }
    // Replaces what plays on track 0, while QueueSkeleton adds behind it on the same track. Start
    // with this one and queue afterwards; the other way round the queued animation is lost.
    skeleton->state().SetAnimation(0, name, loop);
}

void KitCard::QueueSkeleton(engine::SkeletonGraphic* skeleton, const std::string& name, bool loop, float delay) {
    if (!skeleton || !skeleton->valid()) return;
    if (!skeleton->skeletonInstance().HasAnimation(name)) {
        if (m_loggedAnimations.insert(name).second)
            engine::Log::Error("GuideCard " + kind() + ": skeleton \"" + skeleton->skeletonName() +
                               "\" has no animation \"" + name + "\"");
        return;
    }
    skeleton->state().AddAnimation(0, name, loop, delay);
}

// ---- the reveal ----

void Reveal::Add(Transform* row) {
    if (!row) return;
    for (Transform* child : row->children()) {
        // Any name containing "Image" belongs to the start picture, the rest to the end picture:
        // "Image_2" shows before the reveal, "Ball" after it. The test is case-sensitive. Each
        // child lands in exactly one list, and further rows add to the same lists.
        if (child->gameObject()->name().find("Image") != std::string::npos) m_starImage.emplace_back(child);
        else m_endImage.emplace_back(child);
    }
}

void Reveal::Reset() const {
    guidecard::SetActive(m_starImage, true);
    guidecard::SetActive(m_endImage, false);
}

void Reveal::Show() const {
    guidecard::SetActive(m_starImage, false);
    guidecard::SetActive(m_endImage, true);
}

// ---- aim-line cards ----

void AimLineCard::Build() {
    m_aim = AimLineOpening::Bind(*this);
    m_listEraseBalls = CollectEraseImages();
    BuildKind();
}

void AimLineCard::OnInit() {
    AimLineOpening::SetUp(m_aim);
    guidecard::SetAlpha(m_listEraseBalls, 1);
    // Comes last so that a card can override the shared reset, for example hide an image that was
    // just made opaque.
    InitKind();
}

void AimLineCard::Opening(const engine::Sequence& seq) {
    AimLineOpening::Append(seq, m_aim, N, H);
    AimLineOpening::AppendHit(seq, m_aim, Later(&AimLineCard::Hit));
}

void AimLineCard::Play(const engine::Sequence& seq) {
    Opening(seq);
    Tail(seq);
}

void AimLineCard::Hit() {
    // Overrides call this first and then add their own fades, which run alongside these 0.2 s.
    for (const auto& image : m_listEraseBalls) guidecard::Fade(image.get(), 0, 0.2f);
}

void AimLineCard::AppendRedOut(const engine::Sequence& seq, std::function<void()> done) {
    // The fade has zero length: it hides the ball at its place in the sequence and gives done a
    // completion to hang on. Without done it only hides the ball.
    engine::Tween fade = guidecard::Fade(m_aim.imgRed.get(), 0, 0);
    if (done) fade.OnComplete(std::move(done));
    seq.Append(fade);
}

// ---- shot cards ----

void ShotCard::BindShot() { m_shot = ShotOpening::Bind(*this); }

void ShotCard::Build() {
    BindShot();
    BuildKind();
}

void ShotCard::OnInit() {
    ShotOpening::SetUp(m_shot, m_params);
    InitKind();
}

void ShotCard::Play(const engine::Sequence& seq) {
    ShotOpening::Append(seq, m_shot, m_params);
    Tail(seq);
}

void ShotCard::InsertWithRows(const engine::Sequence& seq, const engine::TweenHandle& tween) const {
    // The time counts from the start of the sequence, not from its current end, so the tween
    // overlaps the opening and does not push later steps back.
    seq.Insert(0.25f, tween);
}

void ShotCard::InsertBeforeShot(const engine::Sequence& seq, std::function<void()> fn) const {
    // Worked out from the gap, so the callback stays 0.2 s ahead of the shot's end when a card
    // changes its parameters.
    seq.InsertCallback(ShotOpening::ShotEnd(m_params.gap) - 0.2f, std::move(fn));
}

// Only the alpha changes; the object stays active and its transform can still be used.
void ShotCard::BallOut() const { guidecard::SetAlpha(static_cast<engine::Graphic*>(Ball()), 0); }

Transform* ShotCard::BallTransform() const { return guidecard::TransformOf(Ball()); }

void RegisterRemainingCards(GuideCardRegistry& r) {
    RegisterAimLineCards(r);
    RegisterRevealCards(r);
    RegisterRowCards(r);
    RegisterCreatureCards(r);
    RegisterNumberCards(r);
    RegisterTapCards(r);
}

}  // namespace game
