/*
 * Provides the shared machinery of the introduction cards: element lookup, a looping animation
 * pass, two reusable openings and the registry that creates cards by step type. A card is created
 * by the registry, attached to its panel and bound; each pass then sets the starting state and
 * plays a sequence that the panel keeps so it can be stopped. The openings work in three stages:
 * Bind records parts and rest positions, SetUp restores them, and Append adds the timed moves.
 * Missing elements are replaced by equally long pauses, so the timing holds.
 */
#include "game/tutorial/GuideCard.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/tutorial/GuidanceUIPanel.h"

namespace game {

using engine::Transform;
using engine::Vector3;

// ---- helpers ----

namespace guidecard {

void SetAlpha(engine::Graphic* g, float alpha) {
    if (!g) return;
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
}

void SetAlpha(engine::CanvasGroup* g, float alpha) {
    if (g) g->SetAlpha(alpha);
}

void SetActive(Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// Turns on the first n dots and turns the rest off: with five dots and n = 3, dots 0 to 2 show.
// Zero hides them all.
void ShowDots(Transform* line, int n) {
    if (!line) return;
    int i = 0;
    for (Transform* dot : line->children()) dot->gameObject()->SetActive(i++ < n);
}

// A tween that changes nothing and just takes up time. The helpers below return it for a missing
// target, so later steps of a sequence keep their start times.
engine::Tween Hold(float duration) { return engine::Tweens::Value(0.0f, 1.0f, duration, [](float) {}); }

engine::Tween Fade(engine::Graphic* g, float alpha, float duration) {
    return g ? engine::DOFade(g, alpha, duration) : Hold(duration);
}

engine::Tween Fade(engine::CanvasGroup* g, float alpha, float duration) {
    return g ? engine::DOFade(g, alpha, duration) : Hold(duration);
}

engine::Tween Scale(Transform* t, float to, float duration) {
    return t ? engine::DOScale(t, to, duration) : Hold(duration);
}

engine::Tween LocalMove(Transform* t, Vector3 to, float duration) {
    return t ? engine::DOLocalMove(t, to, duration) : Hold(duration);
}

}  // namespace guidecard

namespace {

Transform* TransformOf(engine::Component* c) { return c ? c->transform() : nullptr; }

}  // namespace

// ---- the card record ----

void GuideCard::Attach(GuidanceUIPanel* panel, Transform* imgBg, std::string kind) {
    m_Panel = panel;
    ImgBg = imgBg;
    m_kind = std::move(kind);
}

// onInit and onAnimationAction are filled here, so Restart and StartCallback do nothing before
// this call.
void GuideCard::BindActions() {
    onInit = [this] { OnInit(); };
    onAnimationAction = [this] {
        GuidanceUIPanel* panel = m_Panel.get();
        if (!panel) return;
        engine::Sequence seq = engine::Tweens::NewSequence();
        seq.SetLink(panel);  // the pass belongs to the overlay
        // Stored on the panel before Play fills it, so the start button or the next card can stop
        // the pass.
        panel->m_AniSeqence = seq;
        Play(seq);
    };
}

void GuideCard::StartCallback() {
    if (onAnimationAction) onAnimationAction();
}

// Resets the picture, then starts a fresh sequence. A pass that ends with AppendRestart therefore
// loops until its sequence is killed.
void GuideCard::Restart() {
    if (onInit) onInit();
    if (onAnimationAction) onAnimationAction();
}

void GuideCard::OnStartButton() {
    GuidanceUIPanel* panel = m_Panel.get();
    if (!panel || m_pressed) return;
    m_pressed = true;  // a second press before the hide lands would advance twice
    // The looping pass is killed before the hide starts; otherwise its last callback could restart
    // the animation on a card that is leaving.
    panel->m_AniSeqence.Kill(false);
    panel->m_AniSeqence = {};
    panel->HideCard(ImgBg.get());
}

// Paths are relative to ImgBg. A miss is logged with the card's kind and returns null, which the
// guidecard helpers accept.
Transform* GuideCard::Element(const std::string& path) const {
    Transform* bg = ImgBg.get();
    Transform* t = bg ? bg->Find(path) : nullptr;
    if (!t) engine::Log::Error("GuideCard " + m_kind + ": no element \"ImgBg/" + path + "\"");
    return t;
}

engine::Image* GuideCard::ImageAt(const std::string& path) const {
    Transform* t = Element(path);
    if (!t) return nullptr;
    auto* image = t->gameObject()->GetComponent<engine::Image>();
    if (!image) engine::Log::Error("GuideCard " + m_kind + ": no image on \"ImgBg/" + path + "\"");
    return image;
}

// Adds the CanvasGroup when the element lacks one, so null here means that the element itself is
// missing.
engine::CanvasGroup* GuideCard::GroupAt(const std::string& path) const {
    Transform* t = Element(path);
    return t ? t->gameObject()->GetOrAddComponent<engine::CanvasGroup>() : nullptr;
}

std::vector<Transform*> GuideCard::CollectEraseBalls() const {
    std::vector<Transform*> balls;
    Transform* rows = Element("EraseBalls");
    if (!rows) return balls;
    const auto& list = rows->children();
    // Rows are read last to first, but the balls within a row keep their order, and names without
    // an underscore are skipped. Rows [a_1, b] and [c_1, d_1] give c_1, d_1, a_1.
    for (auto row = list.rbegin(); row != list.rend(); ++row)
        for (Transform* ball : (*row)->children())
            if (ball->gameObject()->name().find('_') != std::string::npos) balls.push_back(ball);
    return balls;
}

// Balls without an image are left out, so an index here can differ from the same index in
// CollectEraseBalls.
std::vector<engine::Ref<engine::Image>> GuideCard::CollectEraseImages() const {
    std::vector<engine::Ref<engine::Image>> images;
    for (Transform* ball : CollectEraseBalls())
        if (auto* image = ball->gameObject()->GetComponent<engine::Image>()) images.emplace_back(image);
    return images;
}

void GuideCard::AppendCall(const engine::Sequence& seq, std::function<void(GuideCard&)> fn) {
    // The sequence keeps a weak pointer, so it does not hold the card alive, and a callback that
    // fires after the card is gone is skipped.
    seq.AppendCallback([self = m_self, fn = std::move(fn)] {
        if (auto card = self.lock()) fn(*card);
    });
}

void GuideCard::AppendRestart(const engine::Sequence& seq) {
    AppendCall(seq, [](GuideCard& card) { card.Restart(); });
}

// ---- the aim-line opening ----

AimLineParts AimLineOpening::Bind(const GuideCard& card) {
    AimLineParts p;
    p.imgFireBall = card.Element("ImgFireBall");
    p.imgRed = card.ImageAt("ImgFireBall/ImgRed");
    p.ImgFinger = card.ImageAt("ImgFinger");
    p.FireLine = card.Element("FireLine");
    // Rest positions are read at bind time, so Bind must run before a pass moves the parts; SetUp
    // would otherwise return them to a place in mid-flight.
    if (Transform* red = TransformOf(p.imgRed.get())) p.vecImgRed = red->position();
    if (Transform* finger = TransformOf(p.ImgFinger.get())) p.vecImgFinter = finger->position();
    return p;
}

// Undoes what Append and AppendHit change: the red ball's position and alpha, the finger's
// position, alpha and scale, and the dots. Each repeat therefore starts from the same picture.
void AimLineOpening::SetUp(const AimLineParts& p) {
    if (Transform* ball = p.imgFireBall.get()) ball->SetLocalEulerAngles({0, 0, 0});
    if (Transform* red = TransformOf(p.imgRed.get())) {
        red->SetPosition(p.vecImgRed);
        red->gameObject()->SetActive(true);
        guidecard::SetAlpha(p.imgRed.get(), 1);
    }
    if (Transform* finger = TransformOf(p.ImgFinger.get())) {
        finger->SetPosition(p.vecImgFinter);
        guidecard::SetAlpha(p.ImgFinger.get(), 1);
        finger->SetLocalScale({1.5f, 1.5f, 1.5f});
    }
    guidecard::SetActive(p.FireLine.get(), true);
    guidecard::ShowDots(p.FireLine.get(), 0);
}

void AimLineOpening::Append(const engine::Sequence& seq, const AimLineParts& p, int dots, float height) {
    Transform* finger = TransformOf(p.ImgFinger.get());
    Transform* red = TransformOf(p.imgRed.get());
    engine::Ref<Transform> line = p.FireLine;
    seq.Append(guidecard::Scale(finger, 1, 0.5f));
    seq.Append(guidecard::LocalMove(finger, {42, -33, 0}, 1).OnComplete([line, dots] {
        guidecard::ShowDots(line.get(), dots);
    }));
    seq.AppendInterval(1);
    seq.Append(guidecard::Fade(p.ImgFinger.get(), 0, 0.1f).OnComplete([line] { guidecard::ShowDots(line.get(), 0); }));
    seq.AppendInterval(0.1f);
    seq.Append(red ? engine::DOLocalMoveY(red, height, 0.15f) : guidecard::Hold(0.15f));
    seq.AppendInterval(0.15f);
}

void AimLineOpening::AppendHit(const engine::Sequence& seq, const AimLineParts& p, std::function<void()> hit) {
    engine::Ref<engine::Image> red = p.imgRed;
    // The zero-length scale serves as a hook at this point of the sequence. The 0.2 s fade it
    // starts runs outside the sequence, so steps appended next do not wait for it. With no red
    // ball, Hold(0) takes its place and hit is still called.
    seq.Append(guidecard::Scale(TransformOf(red.get()), 1, 0).OnComplete([red, hit = std::move(hit)] {
        guidecard::Fade(red.get(), 0, 0.2f);
        if (hit) hit();
    }));
}

// ---- the shot opening ----

ShotParts ShotOpening::Bind(const GuideCard& card) {
    ShotParts p;
    p.ImgFireBall = card.ImageAt("ImgFireBall");
    p.FirePoints = card.GroupAt("ImgFireBall/FirePoints");
    p.ImgFinger = card.ImageAt("ImgFinger");
    if (Transform* ball = TransformOf(p.ImgFireBall.get())) p.vecFireBall = ball->localPosition();
    return p;
}

// Puts the ball back at its bound local position, turned to startAngle and fully transparent, and
// hides the aim points. The finger goes back to its larger size at fingerStartX, keeping its own y
// and z. Append fades these parts in again.
void ShotOpening::SetUp(const ShotParts& p, const ShotParams& params) {
    if (Transform* ball = TransformOf(p.ImgFireBall.get())) {
        ball->SetLocalPosition(p.vecFireBall);
        guidecard::SetAlpha(p.ImgFireBall.get(), 0);
        ball->SetLocalEulerAngles({0, 0, params.startAngle});
    }
    if (engine::Image* finger = p.ImgFinger.get()) {
        finger->SetColor({1, 1, 1, 0});
        Transform* t = finger->transform();
        t->SetLocalScale({1.5f, 1.5f, 1.5f});
        Vector3 pos = t->localPosition();
        pos.x = params.fingerStartX;
        t->SetLocalPosition(pos);
    }
    if (engine::CanvasGroup* points = p.FirePoints.get()) {
        points->gameObject()->SetActive(true);
        points->SetAlpha(0);
    }
}

void ShotOpening::Append(const engine::Sequence& seq, const ShotParts& p, const ShotParams& params) {
    engine::Image* ball = p.ImgFireBall.get();
    Transform* ballT = TransformOf(ball);
    Transform* finger = TransformOf(p.ImgFinger.get());
    seq.Append(guidecard::Fade(ball, 1, 0.25f));
    seq.Append(guidecard::Scale(finger, 1, 0.5f));
    seq.Join(guidecard::Fade(p.ImgFinger.get(), 1, 0.5f));
    seq.Join(guidecard::Fade(p.FirePoints.get(), 1, 0.5f));
    // Zero-length fades joined to the finger's shrink make the rows appear the moment that step
    // begins, 0.25 s into the opening, without adding time.
    for (engine::CanvasGroup* row : params.rowsShown) seq.Join(guidecard::Fade(row, 1, 0));
    // The finger's slide and the ball's turn share the same second, so the finger seems to steer
    // the aim.
    seq.Append(finger ? engine::DOLocalMoveX(finger, params.fingerAimX, 1) : guidecard::Hold(1));
    seq.Join(ballT ? engine::DOLocalRotate(ballT, {0, 0, params.aimAngle}, 1) : guidecard::Hold(1));
    seq.Append(guidecard::Fade(p.ImgFinger.get(), 0, 0.2f));
    seq.Join(guidecard::Fade(p.FirePoints.get(), 0, 0.2f));
    // The opening lasts 2.15 s, or 2.25 s with the gap. Steps appended afterwards start when the
    // ball reaches its target.
    if (params.gap) seq.AppendInterval(0.1f);
    seq.Append(guidecard::LocalMove(ballT, {params.target.x, params.target.y, 0}, 0.2f));
}

// ---- the registry ----

GuideCardRegistry& GuideCardRegistry::Get() {
    // Built on first use and never deleted. The new registry is passed to RegisterGuideCards
    // directly, because calling Get from inside this initialiser would re-enter it.
    static GuideCardRegistry* registry = [] {
        auto* r = new GuideCardRegistry();
        RegisterGuideCards(*r);
        return r;
    }();
    return *registry;
}

void GuideCardRegistry::Register(const std::string& stepType, Factory factory) {
    // Registering a step type again replaces its earlier factory.
    m_kinds[stepType] = std::move(factory);
}

std::shared_ptr<GuideCard> GuideCardRegistry::Create(const std::string& stepType) const {
    auto it = m_kinds.find(stepType);
    if (it == m_kinds.end() || !it->second) return nullptr;
    std::shared_ptr<GuideCard> card = it->second();
    // m_self is set here and AppendCall depends on it. A card made without Create would have an
    // empty weak pointer, and its sequence callbacks, the restart included, would be skipped.
    if (card) card->m_self = card;
    return card;
}

// Order matters to anyone who uses a position: index 0 is "Anima_BallFire" and index 4 is
// "Anima_Stone", so a name inserted in the middle shifts all later ones. The list is separate from
// m_kinds, and a name in it does not by itself mean that Create can make that card.
const std::vector<std::string>& GuideCardRegistry::IndexNames() {
    static const std::vector<std::string> names = {
        "Anima_BallFire",     "Anima_BallCircle",   "Anima_UpModel",         "Anima_CloneBubble",
        "Anima_Stone",        "Anima_Pot",          "Anima_Thunder",         "Anima_Gem",
        "Anima_Tennis",       "Anima_Bomb",         "Anima_Leaves",          "Anima_Arrow",
        "Anima_Double",       "Anima_FireFly",      "Anima_BHole",           "Anima_Ice",
        "Anima_Color",        "Anima_Bat",          "Anima_Open",            "Anima_Question",
        "Anima_Invisibility", "Anima_Spider",       "Anima_Pockets",         "Anima_Gravity",
        "Anima_Cloud",        "Anima_EnergyRocket", "Anima_Add",             "Anima_Animal",
        "Anima_Wood",         "Anima_MagicBottle",  "Anima_ChangeBlackHole", "Anima_Chain",
        "Anima_DarkCloud",    "Anima_Key",          "Anima_Lamp",            "Anima_AirBubble",
        "Anima_Rune",         "Anima_DragonBaby",   "Anima_Slime",           "Anima_WhiteBubble2",
        "Anima_Bat2",         "Anima_Grass",        "Anima_Chain2",          "Anima_HelmetClose",
        "Anima_Rudder",       "Anima_Brid",         "Anima_AddOrSub",        "Anima_ChangeAdd",
        "Anima_Sub",          "Anima_TimedBomb",    "Anima_Lava",            "Anima_Firework",
        "Anima_Snowman",      "Anima_RandomSkill",  "Anima_Energy",
    };
    return names;
}

}  // namespace game
