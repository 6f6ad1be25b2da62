/*
 * Fills a gauge with energy and turns a full one into an energy ball for the shooter. Energy comes
 * in through AddEnergy, from events or from feeding it the current ball; CheckEnergyExp decides
 * whether the gauge is full and updates its effects and hint. UseEnergyBall empties it and starts
 * the bomb flight, which ends by handing the ball to the PlayerController. isPlayBallAnimation
 * blocks presses during a feed or flight, and m_attempt lets delayed callbacks recognise that the
 * level has restarted.
 */
#include "game/shooter/EnergySkill.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/FeatureUnlockLevels.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEvents.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/UILayers.h"
#include "game/shooter/PlayerController.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

void SetActive(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

GameObject* Child(Transform* root, const char* path) {
    Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// A missing config counts as off.
bool AutoEnergyBall() {
    auto ab = ConfigRegistry::GetABTestConfig();
    return ab && ab->AutoEnergyBall;
}

}  // namespace

// Width of a circle of radius 0.45 at height y, as a share of its 0.9 diameter. At y = 0 it is 1;
// at y = 0.27 the root is 0.36 and the result 0.8. Beyond the radius the max gives 0 and keeps the
// root's argument from going negative.
float EnergySkill::ChordScale(float y) { return 2.0f * std::sqrt(std::max(0.0f, 0.2025f - y * y)) / 0.9f; }

void EnergySkill::Awake() {
    BaseGameComponent::Awake();
    FindChildren();
    if (!Instance) Instance = this;
    if (GameObject* guide = Child(transform(), "EnergyBallAddGuide")) guide->SetActive(false);
    CheckEnergyExp();
}

void EnergySkill::OnDestroy() {
    // The finger hint loops without end, so it is stopped explicitly.
    guideSequence.Kill();
    if (Instance.get() == this) Instance.reset();
    BaseGameComponent::OnDestroy();
}

void EnergySkill::FindChildren() {
    Transform* root = transform();
    if (!EnergyProgressImage) EnergyProgressImage = root->Find("EnergyProgressImage");
    if (!effect_idle1) effect_idle1 = Child(root, "effect_idle1");
    if (!effect_idle2) effect_idle2 = Child(root, "effect_idle2");
    if (!lineController1) lineController1 = Child(root, "EnergyProgressImage/Fill");
    if (!lineController2) lineController2 = Child(root, "EnergyProgressImage/Line");
    if (!canvasGroup) canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
}

void EnergySkill::RegisterEvents() {
    AddEvent(GameEvents::RetryGame, [this](EventArgs& args) { OnLevelStart(args.GetOr<int>(0, 0)); });
    AddEvent(GameEvents::AddEnergySkill, [this](EventArgs& args) { AddEnergy(args.GetOr<int>(0, 0)); });
    AddEvent(GameEvents::CheckEnergyExp, [this](EventArgs& args) {
        // In automatic mode CheckEnergyExp has already used the ball; the second call then returns
        // at once because isPlayBallAnimation is set.
        if (CheckEnergyExp() && args.GetOr<bool>(0, false)) UseEnergyBall();
    });
    AddEvent(GameEvents::GuideClickEnergySkill, [this](EventArgs&) { GuideFeed(); });
}

// Looked up on first need and cached. It can return null while there is no layer or shooter, so
// callers check it.
PlayerController* EnergySkill::Shooter() {
    if (!playerController)
        if (GameLayer* layer = GameLayer::Instance.get(); layer && layer->playerController)
            playerController = layer->playerController->GetComponent<PlayerController>();
    return playerController.get();
}

void EnergySkill::OnLevelStart(int levelNumber) {
    if (!Instance) Instance = this;
    FindChildren();
    // Feed and flight callbacks compare the number they captured with this one, so those left from
    // the previous attempt do nothing.
    ++m_attempt;
    // A restart ends a feed or a bomb flight of the old attempt: input must not stay closed.
    isPlayBallAnimation = false;
    unLock = levelNumber >= FeatureUnlockLevels::energy_unLock;
    ShowGauge(unLock);
    // Undoes the fade of PlayWinAnimation.
    SetAlpha(1);
    // The idle effects belong to the gauge: a locked gauge shows none of it.
    SetActive(effect_idle1.get(), unLock);
    SetActive(effect_idle2.get(), unLock);
    PlaceBesideWall();
    currentExp = 0;
    maxExp = kMaxExpPerLevel;
    RefreshEnergyProgress();
    CheckEnergyExp();
}

void EnergySkill::PlaceBesideWall() {
    GameLayer* layer = GameLayer::Instance.get();
    if (!layer || !layer->level || !layer->level->levelInfo) return;
    Vector3 p = transform()->position();
    // The negated wall line is the left wall; the inset moves the gauge from there towards the
    // middle.
    p.x = -GameLayer::WallLine(layer->level->levelInfo->Columns) + kWallInset;
    transform()->SetPosition(p);
}

void EnergySkill::AddEnergy(int energy) {
    PlayerController* pc = Shooter();
    // Energy that arrives while an energy ball is pending is discarded, not saved for later.
    if (!unLock || (pc && pc->hasEnergyBall)) return;
    // Added in 64 bits so a large amount cannot overflow before the clamp. Negative energy can
    // lower the gauge, but not below 0.
    const int64_t sum = static_cast<int64_t>(currentExp) + energy;
    currentExp = static_cast<int>(std::clamp<int64_t>(sum, 0, maxExp));
    RefreshEnergyProgress();
    CheckEnergyExp();
}

void EnergySkill::RefreshEnergyProgress() {
    const float f =
        maxExp > 0 ? std::clamp(static_cast<float>(currentExp) / static_cast<float>(maxExp), 0.0f, 1.0f) : 0;
    const float y = SurfaceY(f);
    if (GameObject* line = lineController2.get()) {
        Transform* t = line->transform();
        Vector3 p = t->localPosition();
        p.y = y;
        t->SetLocalPosition(p);
        Vector3 s = t->localScale();
        // The surface line is narrowed to the circle's width at its height, so its ends stay on
        // the round edge.
        s.x = ChordScale(y);
        t->SetLocalScale(s);
    }
    if (GameObject* fill = lineController1.get())
        if (auto* r = fill->GetComponent<engine::SpriteRenderer>())
            if (engine::Material* m = r->material()) {
                const engine::Vector2 old = m->GetTextureOffset("_mask");
                // Only the vertical offset follows the fill; the horizontal one is kept as the
                // material has it.
                m->SetTextureOffset("_mask", {old.x, MaskY(f)});
            }
}

bool EnergySkill::IsShown() const { return EnergyProgressImage && EnergyProgressImage->gameObject()->activeSelf(); }

void EnergySkill::ShowGauge(bool on) {
    if (EnergyProgressImage) SetActive(EnergyProgressImage->gameObject(), on);
}

void EnergySkill::SetAlpha(float a) {
    // Remembered because the win fade reads its starting value from here.
    m_alpha = a;
    if (auto* g = canvasGroup.get()) g->SetAlpha(a);
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetAlpha(a);
}

// Returns whether the gauge is full and usable. The result is taken before any automatic use, so
// it can be true although currentExp is already back at 0.
bool EnergySkill::CheckEnergyExp() {
    bool full = false;
    PlayerController* pc = Shooter();
    GameLayer* layer = GameLayer::Instance.get();
    const bool hasBomb = pc && pc->hasEnergyBall;
    if (unLock && !hasBomb && layer && layer->Board() && layer->canGenerateBomb) {
        // A hidden gauge is only shown by this call and reported as not full; a later call has to
        // find it full.
        if (IsShown()) full = layer->GetGameState() == GameState::Play && currentExp >= maxExp;
        else ShowGauge(true);
    }
    Transform* image = EnergyProgressImage.get();
    SetActive(Child(image, "Ef_SpecialObj_1"), full);
    SetActive(Child(image, "ring_1"), full);
    const bool auto_ = AutoEnergyBall();
    // The finger appears until the player has used a full gauge kHintPresses times, and not at all
    // when the ball is used automatically.
    const bool hint = full && !auto_ && LocalSaveStore::Instance().Get<int>(kClickTimesKey, 0) < kHintPresses;
    if (GameObject* finger = Child(image, "finger")) {
        // Started only when no guide is running: the finger is then at rest, and its position can
        // be stored as home. Reading it in mid-move would make the offset the new home.
        if (hint && !finger->activeSelf() && !guideSequence.IsActive()) {
            Transform* t = finger->transform();
            m_fingerHome = t->localPosition();
            t->SetLocalPosition(m_fingerHome + Vector3{0.3f, 0.8f, 0});
            guideSequence = engine::Tweens::NewSequence()
                                .Append(engine::DOLocalMove(t, m_fingerHome, 1).SetEase(engine::Ease::InOutSine))
                                .AppendInterval(1)
                                .Append(engine::DOLocalMove(t, m_fingerHome, 1).SetEase(engine::Ease::InOutSine))
                                .AppendInterval(0.5f)
                                .SetLoops(-1)
                                .SetLink(finger);
        }
        SetActive(finger, hint);
    }
    if (full && auto_) UseEnergyBall();
    return full;
}

bool EnergySkill::IsPressOnGauge() const {
    const engine::Camera* cam = UILayers::GameFightCamera.get();
    if (!cam || !EnergyProgressImage) return false;
    const Vector3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    for (engine::Collider2D* hit : engine::Physics2D::OverlapPointAll({world.x, world.y}))
        if (hit->transform() == EnergyProgressImage.get()) return true;
    return false;
}

void EnergySkill::Update() {
    // The physics query comes last, so it runs only on the frame of a press while the gauge is
    // visible.
    if (engine::Input::GetMouseButtonDown(0) && IsShown() && IsPressOnGauge()) OnPress();
}

void EnergySkill::OnPress() {
    engine::Log::Info("click energy skill..");
    PlayerController* pc = Shooter();
    // Keeps a press from starting a second feed or use while one is in progress, or while the
    // shooter does not accept input.
    if (!pc || !pc->CheckInputState() || isPlayBallAnimation || pc->hasEnergyBall) return;
    if (CheckEnergyExp()) {
        LocalSaveStore& store = LocalSaveStore::Instance();
        store.Set<int>(kClickTimesKey, store.Get<int>(kClickTimesKey, 0) + 1);
        UseEnergyBall();
        return;
    }
    BaseBall* ball = pc->currentBall();
    // Below full, a press feeds the current ball, but only a ball without a skill.
    if (ball && ball->skillType == SkillType::None) Feed();
}

void EnergySkill::GuideFeed() {
    engine::Log::Info("click energy skill..");
    // The guide goes straight to Feed, past the input, gauge and skill checks of OnPress.
    Feed();
}

void EnergySkill::Feed() {
    PlayerController* pc = Shooter();
    BaseBall* ball = pc ? pc->currentBall() : nullptr;
    if (!ball || !EnergyProgressImage) return;
    // Set for the 0.3 second move, which keeps presses out until the next ball has been fetched.
    isPlayBallAnimation = true;
    engine::Ref<EnergySkill> self(this);
    // The ball can be destroyed during the move, so it is held by Ref and tested again on arrival.
    engine::Ref<BaseBall> fed(ball);
    const uint32_t attempt = m_attempt;
    engine::DOMove(ball->transform(), EnergyProgressImage->position(), 0.3f)
        .SetLink(this)
        .OnComplete([self, fed, attempt] {
            EnergySkill* me = self.get();
            if (!me || me->m_attempt != attempt) return;
            if (BaseBall* b = fed.get()) b->transform()->SetLocalScale({0, 0, 0});
            // AddEnergy runs CheckEnergyExp while isPlayBallAnimation is still set, so an
            // automatic use is refused at this point.
            me->AddEnergy(kFeedEnergy);
            me->RefreshEnergyProgress();
            GameLayer* layer = GameLayer::Instance.get();
            if (BoardState* board = layer ? layer->Board() : nullptr) board->AddActionNum(-1, false);
            if (PlayerController* p = me->Shooter()) p->GetNextBall();
            // This flag and canGenerateBomb must both change before the last CheckEnergyExp: it
            // needs canGenerateBomb to report a full gauge, and UseEnergyBall returns early while
            // the flag is set.
            me->isPlayBallAnimation = false;
            if (layer) layer->canGenerateBomb = true;
            me->CheckEnergyExp();
        });
}

void EnergySkill::UseEnergyBall() {
    if (isPlayBallAnimation) return;
    isPlayBallAnimation = true;
    currentExp = 0;
    // Set before the delay, so energy arriving in the meantime is ignored and the gauge cannot
    // count as full again.
    if (PlayerController* pc = Shooter()) pc->hasEnergyBall = true;
    engine::Ref<EnergySkill> self(this);
    const uint32_t attempt = m_attempt;
    engine::Tweens::NewSequence()
        .AppendInterval(0.1f)
        .AppendCallback([self, attempt] {
            EnergySkill* me = self.get();
            if (!me || me->m_attempt != attempt) return;
            me->StartBombFlight();
            // Hidden before the redraw, so the player sees the full gauge disappear and not an
            // empty one.
            me->ShowGauge(false);
            me->RefreshEnergyProgress();
        })
        .SetLink(this);
}

void EnergySkill::StartBombFlight() {
    GameLayer* layer = GameLayer::Instance.get();
    if (BoardState* board = layer ? layer->Board() : nullptr) board->AddActionNum(1, false);
    const Vector3 p0 = EnergyProgressImage ? EnergyProgressImage->position() : transform()->position();
    PlayerController* pc = Shooter();
    // Without a shooter position the path ends where it starts, and the rest of the sequence still
    // runs.
    Vector3 p2 = p0;
    if (pc && !pc->ballMovePoints.empty() && pc->ballMovePoints[0]) p2 = pc->ballMovePoints[0]->position();
    // The curve bends towards a point halfway between the gauge and the world origin, raised by 1.
    // From (-4,-6) to (0,-6) the control point is (-2,-2), and the middle of the path lies at
    // (-2,-4).
    const Vector3 control = p0 * 0.5f + Vector3{0, 1, 0};
    std::vector<Vector3> path;
    path.reserve(10);
    // Starts at 1 because the effect is placed on p0 itself; step 10 lands exactly on p2.
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f, u = 1 - t;
        path.push_back(p0 * (u * u) + control * (2 * u * t) + p2 * (t * t));
    }
    GameObject* effect = engine::Resources::Instantiate(kFlightEffect, layer ? layer->TempEffect.get() : nullptr);
    engine::Ref<EnergySkill> self(this);
    const uint32_t attempt = m_attempt;
    auto arrive = [self, attempt] {
        EnergySkill* me = self.get();
        // A flight left over from before a restart must not give the new attempt an energy ball.
        if (!me || me->m_attempt != attempt) return;
        if (PlayerController* p = me->Shooter()) p->AddEnergyBall();
    };
    auto done = [self, attempt] {
        EnergySkill* me = self.get();
        if (me && me->m_attempt == attempt) me->isPlayBallAnimation = false;
    };
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    if (effect) {
        effect->transform()->SetPosition(p0);
        engine::Ref<GameObject> fx(effect);
        seq.Append(engine::DOPath(effect->transform(), path, 0.5f)).AppendInterval(0.3f).AppendCallback([fx] {
            if (GameObject* e = fx.get())
                if (GameObject* boom = engine::Resources::Instantiate(kFlightBoom, e->transform()))
                    boom->transform()->SetLocalPosition({0, 0, 0});
        });
        // Outlasts the arrival at 1.0 second. The boom is a child of the effect, created at 0.8,
        // so it goes away with it.
        engine::Destroy(effect, 1.2f);
    } else {
        // Equals the 0.5 flight plus the 0.3 pause, so without the effect the ball still arrives
        // at 1.0 second and input reopens at 1.3.
        seq.AppendInterval(0.8f);
    }
    seq.AppendInterval(0.2f).AppendCallback(arrive).AppendInterval(0.3f).AppendCallback(done);
}

void EnergySkill::PlayWinAnimation() {
    SetActive(effect_idle1.get(), false);
    SetActive(effect_idle2.get(), false);
    engine::Ref<EnergySkill> self(this);
    // Fades from the current alpha to 0 in half a second. Both lambdas test the Ref, so a gauge
    // that is gone reads as 0 and is not written to.
    engine::Tweens::To([self] { return self ? self->m_alpha : 0.0f; },
                       [self](float a) {
                           if (self) self->SetAlpha(a);
                       },
                       0.0f, 0.5f)
        .SetLink(this);
}

}  // namespace game
