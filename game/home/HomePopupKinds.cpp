/*
 * Decides what happens at the turn of each home popup kind and reports it to the sequencer: Skip
 * when nothing opens, Wait when next will carry the run on, EndRun when the run stops here. Once
 * Wait is returned the sequencer stands still until next is called, so each way through a waiting
 * kind has to reach it. Calling next before the handler returns is allowed, as the sequencer then
 * goes on by itself. Some turns also change player data, so asking a kind is not a mere query.
 */
#include "game/home/HomePopupKinds.h"

#include <any>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/run/Scheduler.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/events/EventHomePopups.h"
#include "game/events/PearlRushPanel.h"
#include "game/events/venomrace/VenomRaceLauncherPanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/home/AddFightItemAnimaPanel.h"
#include "game/home/EnergyRocketPanel.h"
#include "game/home/LevelPreviewLink.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/SignUIPanel.h"
#include "game/rewards/TurntableUIPanel.h"
#include "game/shop/MegaSaleUIPanel.h"
#include "game/shop/PiggyBankPanel.h"
#include "game/shop/PurInRowUIPanel.h"
#include "game/shop/RemoveAdPanel.h"
#include "game/startup/GameController.h"

namespace game::HomePopupKinds {

using Step = HomePopupSequencer::Step;
using Action = std::function<void()>;

namespace {

// The names stand in the order of the enum values, so a new kind needs its name at the same index.
// A value out of range gives "?".
const char* KindName(HomePopupKind kind) {
    static const char* names[kHomePopupKindCount] = {
        "Em_TaskAddExp", "Em_PearlRush",    "Em_EnergyRocket", "Em_PiggyBank",   "EM_AddFightItemAnima",
        "Em_Sign",       "Em_RemoveAds",    "Em_MegaSale",     "Em_SpineTable",  "Em_PurInRow",
        "Em_venomPace",  "Em_GoldenLeague", "Em_Decline",      "Em_BtnPlayClick"};
    const auto i = static_cast<int32_t>(kind);
    return i >= 0 && i < kHomePopupKindCount ? names[i] : "?";
}

// Returning Skip keeps the queue moving when a panel can't be opened.
Step Failed(HomePopupKind kind) {
    engine::Log::Warning(
        engine::Format("HomePopupSequencer: the panel of {0} did not open; the kind is skipped", KindName(kind)));
    return Step::Skip;
}

// Hands next to the panel as its first argument, to be run on close. If the panel does not open,
// next is not needed: Skip makes the sequencer advance without it.
template <class T> Step ShowPopup(HomePopupKind kind, Action next) {
    if (!PanelMgr::bCheckExist() || !PanelMgr::Instance().ShowPop<T>({std::any(std::move(next))})) return Failed(kind);
    return Step::Wait;
}

// A short wait of the run, tied to its owner (the home page).
void After(float seconds, Action fn) {
    if (engine::Component* owner = HomePopupSequencer::Owner()) {
        owner->Invoke(std::move(fn), seconds);
        return;
    }
    // Without an owner there is no timer, and fn runs before this function returns.
    fn();
}

Step TaskAddExp(Action next) {
    TaskDataManager& tasks = TaskDataManager::Instance();
    // Missing task data counts as nothing waiting.
    const int32_t waiting = tasks.playerTaskData ? tasks.playerTaskData->waitingExp : 0;
    if (waiting == 0) return Step::Skip;
    tasks.ShowTaskExpOverlay(waiting, std::move(next));
    return Step::Wait;  // the overlay's done action, or at once when nothing flies
}

// False means the overlay did not open and will not run afterFlight, so the caller has to carry on
// by itself.
bool OpenActivityOverlay(Action afterFlight, const char* name, bool pop) {
    if (!PanelMgr::bCheckExist()) return false;
    // By name: the overlay lives with the tutorial, which reaches back into the home page.
    return PanelMgr::Instance().ShowPopByName("ActivityIconMaskPanel",
                                              {std::any(afterFlight), std::any(std::string(name)), std::any(pop)});
}

Step PearlRush(Action next) {
    const bool shown = PlayerDataHub::ConsumePearlRushShowed();  // cleared also when skipped
    if (!PlayerDataHub::pearlRushWin) return Step::Skip;
    PlayerDataHub::pearlRushWin = false;
    After(0.1f, [next, shown] {
        Action afterFlight = [next, shown] {
            // An opened panel takes over next; otherwise it is called here, so it runs by one way
            // only.
            if (shown && PearlRushPanel::Open(next)) return;
            next();
        };
        if (!OpenActivityOverlay(afterFlight, "pearlRushWin", shown)) next();
    });
    return Step::Wait;
}

// EndRun makes the sequencer drop the remaining kinds without calling its done action, so this
// kind takes no next. A popup that does not open only skips its turn.
Step GoldenLeague() {
    if (!TestGoldenLeaguePop()) return Step::Skip;
    return OpenGoldenLeaguePop({}) ? Step::EndRun : Failed(HomePopupKind::Em_GoldenLeague);
}

Step Decline() {
    if (!TestDeclinePop()) return Step::Skip;
    return OpenDeclinePop({}) ? Step::EndRun : Failed(HomePopupKind::Em_Decline);
}

Step BtnPlayClick(Action next) {
    // Only a return from a won level brings up the preview of the next one.
    if (!GameController::bHomeFromWin || !PanelMgr::bCheckExist()) return Step::Skip;
    Action enter = [] { LevelPreviewLink::EnterMainLine(); };
    // By name with its close callback as argument 2: the preview's class lives with the level screens.
    if (!PanelMgr::Instance().ShowPopByName(LevelPreviewLink::kPanelName, {std::any(PlayerDataHub::GetCurrentLevel()),
                                                                           std::any(enter), std::any(std::move(next))}))
        return Failed(HomePopupKind::Em_BtnPlayClick);
    return Step::Wait;
}

}  // namespace

// Compares the current rank with LastRocketRank, the one the home page has already shown. From 3
// to 0 the button animates down; from 2 to 3 the overlay flies, and if 3 is the maximum a reward
// claim follows; equal ranks skip. The ready panel comes before all of this and leaves
// LastRocketRank alone, so a rank change still waits for a later run.
Step EnergyRocketStep(Action next) {
    if (PlayerDataHub::ShouldOpenEnergyRocketPanel()) {
        // The data is used without a test, so ShouldOpenEnergyRocketPanel may return true only
        // when it is loaded. The flag is saved before the panel opens and stays set even if
        // opening fails.
        PlayerDataHub::m_EnergyRocketData->IsOpendPanel = true;
        PlayerDataHub::SaveEnergyRocketData();
        const std::string maxLevel = engine::ToText(PlayerDataHub::GetMaxLevel());
        AnalyticsHub::LogEvent("EnergyRocket_Ready", maxLevel);
        ProgressionAnalytics::DesignEvent("EnergyRocket_Ready");
        return ShowPopup<EnergyRocketPanel>(HomePopupKind::Em_EnergyRocket, std::move(next));
    }
    if (!PlayerDataHub::m_EnergyRocketData) return Step::Skip;
    const int32_t rank = PlayerDataHub::m_EnergyRocketData->RocketRank;
    const int32_t last = PlayerDataHub::LastRocketRank;
    const bool pop = rank == PlayerDataHub::MaxRocketRank;
    if (last == rank) return Step::Skip;
    MainHomeUIPanel* page = MainHomeUIPanel::Instance();
    if (last > rank) {
        // The rank went down: the button animates down, no overlay.
        if (!page) {
            // With no page to animate, the new rank is stored at once so the drop is not played
            // later.
            PlayerDataHub::LastRocketRank = rank;
            return Step::Skip;
        }
        // The page may be gone when the animation ends; next is called all the same.
        engine::Ref<MainHomeUIPanel> pageRef(page);
        page->AnimationEnergyRrocket([pageRef, rank, next] {
            PlayerDataHub::LastRocketRank = rank;
            if (MainHomeUIPanel* p = pageRef.get()) p->InitEnergyRrocket();
            next();
        });
        return Step::Wait;
    }
    // Reads the rank anew because it may have changed during the flight, and keeps the old value
    // if the data is gone.
    Action afterFlight = [pop, next] {
        PlayerDataHub::LastRocketRank = PlayerDataHub::m_EnergyRocketData
                                            ? PlayerDataHub::m_EnergyRocketData->RocketRank
                                            : PlayerDataHub::LastRocketRank;
        MainHomeUIPanel* home = MainHomeUIPanel::Instance();
        if (home) home->InitEnergyRrocket();
        // Below the maximum there is no reward, and the run goes on directly. Otherwise the claim
        // panel receives next.
        if (!pop) {
            next();
            return;
        }
        RewardClaimPanel* claim = RewardClaimPanel::Instance()->ShowRewardExTipUIPanel("EnergyRocket", "Reward", next);
        engine::Transform* button = home ? home->getEnergyRocketBtn() : nullptr;
        // Without a button the claim still opens, only without a start point for its jump.
        if (claim && button) claim->SetJumpAnm(button->position(), 0.5f);
    };
    // On the next tween update, so the button has its new look first.
    engine::Tweens::NewSequence().AppendInterval(0).AppendCallback([afterFlight, pop, next] {
        // If the overlay can't open, afterFlight runs directly, so the rank is still stored and a
        // due reward still offered.
        if (!OpenActivityOverlay(afterFlight, "EnergyRocket", pop)) afterFlight();
    });
    return Step::Wait;
}

Step Handle(HomePopupKind kind, Action next) {
    switch (kind) {
        case HomePopupKind::Em_TaskAddExp: return TaskAddExp(std::move(next));
        case HomePopupKind::Em_PearlRush: return PearlRush(std::move(next));
        case HomePopupKind::Em_EnergyRocket: return EnergyRocketStep(std::move(next));
        case HomePopupKind::Em_PiggyBank:
            // The sequencer does not ask this kind, RemoveAds, MegaSale, SpineTable or PurInRow
            // once the popup budget is used up, so their tests run only while some of it is left.
            if (!PlayerDataHub::TryShowPiggyBankTip()) return Step::Skip;
            return ShowPopup<PiggyBankPanel>(kind, std::move(next));
        // Has no test of its own here: the panel is opened whenever its turn comes.
        case HomePopupKind::EM_AddFightItemAnima: return ShowPopup<AddFightItemAnimaPanel>(kind, std::move(next));
        case HomePopupKind::Em_Sign:
            if (!PlayerDataHub::CanSignInToday()) return Step::Skip;
            return ShowPopup<SignUIPanel>(kind, std::move(next));
        case HomePopupKind::Em_RemoveAds:
            if (!PlayerDataHub::TryShowRemoveAdsPopup()) return Step::Skip;
            return ShowPopup<RemoveAdPanel>(kind, std::move(next));
        case HomePopupKind::Em_MegaSale:
            if (!PlayerDataHub::TryShowMegaSaleTip()) return Step::Skip;
            return ShowPopup<MegaSaleUIPanel>(kind, std::move(next));
        case HomePopupKind::Em_SpineTable:
            if (!PlayerDataHub::TryPopTurntable()) return Step::Skip;
            return ShowPopup<TurntableUIPanel>(kind, std::move(next));
        case HomePopupKind::Em_PurInRow:
            if (!PlayerDataHub::TryPopPurchaseInRow()) return Step::Skip;
            return ShowPopup<PurInRowUIPanel>(kind, std::move(next));
        case HomePopupKind::Em_venomPace:
            if (!PlayerDataHub::TryMarkVenomRaceReady()) return Step::Skip;
            // Opened through its own launcher under the popup layer, so the failure case is
            // handled here and not in ShowPopup.
            if (!VenomRaceLauncherPanel::Open(UILayers::s_popPanel.get(), next)) return Failed(kind);
            return Step::Wait;
        case HomePopupKind::Em_GoldenLeague: return GoldenLeague();
        case HomePopupKind::Em_Decline: return Decline();
        case HomePopupKind::Em_BtnPlayClick: return BtnPlayClick(std::move(next));
    }
    // Reached only by a value outside the listed kinds.
    return Step::Skip;
}

}  // namespace game::HomePopupKinds
