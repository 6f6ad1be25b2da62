/*
 * Runs the three rewarded advertisement buttons of the in-level display: extra balls, the bomb and
 * the energy ball. A click pauses the board's auto fall and requests a video; the reward handler,
 * or the failure callback, resumes it. Extra balls travel as a trail from the button to the
 * shooter and are credited on arrival, while the bomb and energy rewards go out as events on the
 * bus. GameLayer holds the counters of used views, and RefreshAdButtons reads the energy one to
 * decide whether that button still shows.
 */
#include <functional>
#include <string>

#include "engine/animator/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/data/ConfigRegistry.h"
#include "game/fight/GameUIPanel.h"
#include "game/fight/GameUIPanelSpace.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/SkillItemIds.h"

namespace game {

namespace {
// The amount sent with both the bomb and the energy event, far above the bomb meter's default
// maximum of 30.
constexpr int kFillMeter = 99999;

GameLayer* Layer() { return GameLayer::Instance.get(); }

// Null without a GameLayer, and also when the layer's shooter is not a PlayerController, so
// callers check the result.
PlayerController* Shooter() {
    GameLayer* layer = Layer();
    return layer ? dynamic_cast<PlayerController*>(&layer->Shooter()) : nullptr;
}

void PauseFall() {
    if (GameLayer* layer = Layer()) layer->autoFallNeedToPause();
}

void ResumeFall() {
    if (GameLayer* layer = Layer()) layer->autoFallNeedToResume();
}

// The hook may be unset; that counts as no video ready instead of calling an empty function.
bool AdReady() {
    auto& ready = RewardAdHooks::Get().isVideoReady;
    return ready && ready();
}

void SetShown(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

void Bind(engine::Transform* t, std::function<void()> action) {
    auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    // Old listeners go first, so binding the same button again does not make one click run the
    // action twice.
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(action));
}

// The rewarded video of a placement: rewarded on a completed view, else the
// auto fall resumes. The panel may be gone by the time the view ends.
void ShowRewardedAd(GameUIPanel* panel, void (GameUIPanel::*rewarded)(), const char* placement) {
    engine::Ref<GameUIPanel> self = panel;
    LoadingAdUIPanel::Request(
        [self, rewarded] {
            // The fall was paused before the request. Each reward handler resumes it itself, so
            // the direct resume here covers a panel that has gone; without it the board would stay
            // paused.
            if (auto* p = self.get()) (p->*rewarded)();
            else ResumeFall();
        },
        [] { ResumeFall(); }, placement);
}
}  // namespace

void GameUIPanel::BindAdButtons() {
    engine::Ref<GameUIPanel> self = this;
    // Turns a member function into a click action that holds a Ref to the panel instead of a raw
    // this, so a click after the panel is gone does nothing.
    auto on = [self](void (GameUIPanel::*click)()) {
        return [self, click] {
            if (auto* p = self.get()) (p->*click)();
        };
    };
    Bind(ExBtn_EnergyAd.get(), on(&GameUIPanel::OnEnergyAdClick));
    Bind(ExBtn_AddAd.get(), on(&GameUIPanel::OnAddBallAdClick));
    Bind(ExBtn_BombAd.get(), on(&GameUIPanel::OnBombAdClick));
}

void GameUIPanel::RefreshAdButtons() {
    // The bomb button needs an unlocked meter that is not yet full and a video ready to play.
    SetShown(ExBtn_BombAd.get(), BombUnlocked() && BombcurrentExp != BombmaxExp && AdReady());
    GameLayer* layer = Layer();
    PlayerController* pc = Shooter();
    const auto ab = ConfigRegistry::GetABTestConfig();
    // Without an A/B configuration the allowance is 0, and since the counter must be below it, the
    // energy button stays hidden. With an allowance of 2, counts 0 and 1 pass and 2 hides it.
    const int allowed = ab ? ab->AdAddEnergyBallTimes : 0;
    SetShown(ExBtn_EnergyAd.get(), layer && layer->adAddEnergyBallTimes < allowed && !(pc && pc->hasEnergyBall) &&
                                       EnergySkill::Instance && EnergySkill::Instance->unLock);
}

// Used to refuse the bomb and energy clicks while the ball in the shooter already carries a skill.
// No shooter or no ball counts as no skill.
bool GameUIPanel::CurrentBallHasSkill() const {
    PlayerController* pc = Shooter();
    BaseBall* ball = pc ? pc->currentBall() : nullptr;
    return ball && ball->skillType != SkillType::None;
}

// --- add balls ---------------------------------------------------------------------------------

void GameUIPanel::SetAddBallAdAnimator(bool on) {
    if (auto* a = ExBtn_AddAd ? ExBtn_AddAd->gameObject()->GetComponent<engine::Animator>() : nullptr)
        a->SetEnabled(on);
}

void GameUIPanel::ShowAddBallAdButton() {
    engine::Transform* b = ExBtn_AddAd.get();
    if (!b) return;
    // A hide still shrinking the button would otherwise run on and switch it off at its end. The
    // animator is off while the tween owns the scale and is enabled again when the tween
    // completes.
    engine::Tweens::Kill(b);
    SetAddBallAdAnimator(false);
    b->gameObject()->SetActive(true);
    engine::Vector3 p = b->position();
    // The head fade may have left the button outside the screen edge, or the kill above may have
    // stopped it halfway, so x is set again to the inner place.
    p.x = LeftEdgeX(false);
    b->SetPosition(p);
    b->SetLocalScale({0, 0, 1});
    engine::Ref<GameUIPanel> self = this;
    engine::DOScale(b, 1.0f, 0.3f).SetEase(engine::Ease::OutQuad).OnComplete([self] {
        if (auto* panel = self.get()) panel->SetAddBallAdAnimator(true);
    });
}

void GameUIPanel::HideAddBallAdButton() {
    engine::Transform* b = ExBtn_AddAd.get();
    // An inactive button needs no shrink; leaving here also keeps repeated hides from starting new
    // tweens on it.
    if (!b || !b->gameObject()->activeSelf()) return;
    engine::Tweens::Kill(b);
    SetAddBallAdAnimator(false);
    engine::Vector3 p = b->position();
    p.x = LeftEdgeX(false);
    b->SetPosition(p);
    // The completion needs just the button, so it holds that rather than the panel and checks that
    // it still exists.
    engine::Ref<engine::Transform> button = b;
    engine::DOScale(b, 0.0f, 0.3f).SetEase(engine::Ease::OutQuad).OnComplete([button] {
        if (auto* t = button.get()) t->gameObject()->SetActive(false);
    });
}

void GameUIPanel::OnAddBallAdClick() {
    PauseFall();
    ShowRewardedAd(this, &GameUIPanel::OnAddBallAdRewarded, kAddBallPlacement);
}

void GameUIPanel::OnAddBallAdRewarded() {
    ResumeFall();
    // The view is counted as soon as it is rewarded, before the trail has flown and before the
    // moves arrive.
    if (GameLayer* layer = Layer()) layer->adAddBallTimes += 1;
    AdAddBall();
    // Used once per level: the button goes at once, not only at the next count change.
    HideAddBallAdButton();
}

void GameUIPanel::AdAddBall() {
    PlayerController* pc = Shooter();
    if (!pc) {
        engine::Log::Warning("GameUIPanel: no shooter to take the advertisement's balls");
        return;
    }
    engine::Transform* parent = pc->transform();
    // The trail aims at the shooter node if there is one, else at the controller's own transform.
    const engine::Vector3 to = pc->shooter ? pc->shooter->transform()->position() : parent->position();
    engine::Vector3 from = to;
    if (engine::Transform* b = ExBtn_AddAd.get())
        from = fightui::BoardWorldOfScreen(fightui::ScreenOfCanvasWorld(b, b->position()));
    // The flight stays in the target's depth plane; the converted point's own z is dropped.
    from.z = to.z;
    engine::GameObject* trail = engine::Resources::Instantiate(kAddBallTrail, parent);
    if (!trail) {
        engine::Log::Error(std::string("GameUIPanel: no trail at \"") + kAddBallTrail + "\"; the balls come at once");
        // The reward must not depend on the effect asset, so the arrival step runs at once with no
        // trail.
        OnAddBallTrailArrived(nullptr, to);
        return;
    }
    trail->transform()->SetPosition(from);
    engine::Ref<GameUIPanel> self = this;
    engine::Ref<engine::GameObject> trailRef(trail);
    engine::DOMove(trail->transform(), to, 0.7f)
        .SetEase(engine::Ease::OutSine)
        .SetLink(trail)
        .OnComplete([self, trailRef, to] {
            if (auto* p = self.get()) p->OnAddBallTrailArrived(trailRef.get(), to);
        });
}

void GameUIPanel::OnAddBallTrailArrived(engine::GameObject* trail, engine::Vector3 at) {
    PlayerController* pc = Shooter();
    // A null trail is valid here: the burst then hangs under the controller, or under nothing if
    // that is gone too.
    engine::Transform* parent = trail ? trail->transform()->parent() : (pc ? pc->transform() : nullptr);
    if (engine::GameObject* boom = engine::Resources::Instantiate(kAddBallBoom, parent)) {
        boom->transform()->SetPosition(at);
        engine::Destroy(boom, 2);
    }
    BoardState* board = BoardState::Current();
    // The moves are added in full even when the shooter has no room for more balls.
    if (board) board->AddActionNum(kAdAddedMoves, false);
    // The ball count is checked against the board's limit before each of up to 3 balls, and a
    // refused ball ends the loop. With the count already at the limit none is added, yet the 3
    // moves stand.
    if (pc && board)
        for (int added = 0; added < kAdAddedMoves && pc->ShooterBallCount() < board->playerMaxBallCount; ++added)
            if (!pc->AddShooterBall(false)) break;
    if (trail) engine::Destroy(trail);
}

// --- bomb ------------------------------------------------------------------------------------

void GameUIPanel::OnBombAdClick() {
    // Checked before the pause, so a refused click leaves the fall running.
    if (CurrentBallHasSkill()) return;
    PauseFall();
    ShowRewardedAd(this, &GameUIPanel::OnBombAdRewarded, kBombPlacement);
}

void GameUIPanel::OnBombAdRewarded() {
    ResumeFall();
    GameEventBus& bus = GameEventBus::Instance();
    // The charge is sent before the use, so the skill is requested after its meter has been given
    // the fill.
    bus.Send(GameEvents::AddBombSkill, kFillMeter);
    bus.Send(GameEvents::UseSkill, SkillItemIds::GetSkillTypeByItemId(kBombItem));
}

// --- energy ball -----------------------------------------------------------------------------

void GameUIPanel::OnEnergyAdClick() {
    if (CurrentBallHasSkill()) return;
    WatchAdForEnergyBall();
}

// Pauses and requests without looking at the current ball; that check belongs to OnEnergyAdClick,
// so a direct caller has to make it.
void GameUIPanel::WatchAdForEnergyBall() {
    PauseFall();
    engine::Log::Info("点击广告");
    ShowRewardedAd(this, &GameUIPanel::OnEnergyAdRewarded, kEnergyPlacement);
}

void GameUIPanel::OnEnergyAdRewarded() {
    engine::Log::Info("观看广告回调");
    ResumeFall();
    GameLayer* layer = Layer();
    // Set before the energy events go out, so their listeners already see it.
    if (layer) layer->canGenerateBomb = true;
    GameEventBus& bus = GameEventBus::Instance();
    bus.Send(GameEvents::AddEnergySkill, kFillMeter);
    bus.Send(GameEvents::CheckEnergyExp, true);
    // Counted on a reward, not on a click, so a view that is not completed does not use up the
    // allowance. Without a layer the events are still sent.
    if (layer) layer->adAddEnergyBallTimes += 1;
}

}  // namespace game
