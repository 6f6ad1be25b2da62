/*
 * Fills the component registry and connects the game's hooks, in two parts. The first runs once
 * per process: it names a layer, installs the game layer's services, registers components one by
 * one or through subsystem functions, and ends with the live events' hooks. The second runs on
 * every call and connects the reward stores, the reward ads and the pass purchases again. The
 * engine's own registration comes ahead of both.
 */
#include "game/GameComponents.h"

#include <mutex>

#include "engine/EngineComponents.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "game/GameLayerServices.h"
#include "game/PassPurchaseServices.h"
#include "game/RewardAdServices.h"
#include "game/balls/AirBubbleBall.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BlackHoleBall.h"
#include "game/balls/ChangeBlackHoleBall.h"
#include "game/balls/CloudBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/ElfballBall.h"
#include "game/balls/GemBall.h"
#include "game/balls/GravityBall.h"
#include "game/balls/PlaceholderBall.h"
#include "game/balls/PoolManager.h"
#include "game/balls/WhiteBubbleBall.h"
#include "game/balls/effects/EffectComponents.h"
#include "game/balls/special/SpecialBallComponents.h"
#include "game/board/GameLayer.h"
#include "game/board/TilesLayer.h"
#include "game/debug/DebugComponents.h"
#include "game/events/EventPageComponents.h"
#include "game/events/LiveEvents.h"
#include "game/events/PearlRushHomeEntry.h"
#include "game/events/RankUIPanel.h"
#include "game/events/venomrace/VenomRaceComponents.h"
#include "game/fight/EnterLevelPreviewPanel.h"
#include "game/fight/GamePreviewPropsPanel.h"
#include "game/fight/GameUIPanel.h"
#include "game/fight/SelectSkillPanel.h"
#include "game/fight/SkillItemAnimPanel.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/PooledObject.h"
#include "game/framework/WaitingUIPanel.h"
#include "game/framework/tools/ObjectPool.h"
#include "game/framework/tools/PooledObject.h"
#include "game/framework/ui/UIComponents.h"
#include "game/home/AddFightItemAnimaPanel.h"
#include "game/home/EnergyRocketPanel.h"
#include "game/home/FeedBackPanel.h"
#include "game/home/HomeSiderList.h"
#include "game/home/LevelItem.h"
#include "game/home/LoadingUIPanel.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/home/MainMenuUIPanel.h"
#include "game/home/MainSettingUIPanel.h"
#include "game/home/PageLevelItem.h"
#include "game/home/SettingLanguPanel.h"
#include "game/home/SettingPlayerUIPanel.h"
#include "game/home/VoteUIPanel.h"
#include "game/levelpanels/LevelPanelComponents.h"
#include "game/rewards/BuyEnergyUIPanel.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ItemNode.h"
#include "game/rewards/LevelTagManager.h"
#include "game/rewards/PassCheckItem.h"
#include "game/rewards/PassCheckUIPanel.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/RewardStores.h"
#include "game/rewards/RewardTipUPanel.h"
#include "game/rewards/SignUIPanel.h"
#include "game/rewards/TaskAward.h"
#include "game/rewards/TaskAwardInfo.h"
#include "game/rewards/TaskAwardPannel.h"
#include "game/rewards/TaskBanner.h"
#include "game/rewards/TodayCountingDown.h"
#include "game/rewards/TurntableUIPanel.h"
#include "game/rewards/WinInRowUIPanel.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/ShooterComponents.h"
#include "game/shop/BuyItemUIPanel.h"
#include "game/shop/MegaSaleUIPanel.h"
#include "game/shop/PiggyBankAddAnimTip.h"
#include "game/shop/PiggyBankPanel.h"
#include "game/shop/PurInRowUIPanel.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/RemoveAdPanel.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopListView.h"
#include "game/shop/ShopUIPanel.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/shop/ads/AdsStartHook.h"
#include "game/shop/ads/DailyAdPanel.h"
#include "game/shop/ads/EnterAdAwardPanel.h"
#include "game/shop/ads/MediationPrefs.h"
#include "game/startup/GameController.h"
#include "game/startup/GameLaunch.h"
#include "game/startup/LaunchStandIns.h"
#include "game/tutorial/ActivityIconMaskPanel.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/TaskIconMaskPanel.h"
#include "game/ui/ScreenUIComponents.h"

namespace game {

// A repeated call skips the long list but still connects the last three sets of hooks, which is
// how a caller that emptied them gets them back. If two threads call at once, the second waits in
// call_once until the first has been through the list; the calls after it are not covered by the
// flag.
void RegisterGameComponents() {
    // Stands outside the flag, so it is made on each call, and it has returned before the first
    // game component is entered.
    engine::RegisterEngineComponents();
    // As a function static the flag lasts as long as the process and nothing here resets it. If
    // the lambda throws, call_once leaves the flag unset, and the next call runs the lambda again
    // from its first line, including the registrations that had already gone through.
    static std::once_flag once;
    std::call_once(once, [] {
        using engine::ComponentRegistry;
        // The shooter's layer, left out of the aim trace.
        engine::Layers::SetName(8, "Player");
        InstallGameLayerServices();
        // One line per component.
        ComponentRegistry::Register<ObjectPool>();
        ComponentRegistry::Register<PooledObject>();
        // Different types from the two above in spite of the same class names. The tools qualifier
        // is what picks them; without it the name would mean game::ObjectPool, and that class
        // would be entered twice while this one was left out.
        ComponentRegistry::Register<tools::ObjectPool>();
        ComponentRegistry::Register<tools::PooledObject>();
        ComponentRegistry::Register<PanelMgr>();
        ComponentRegistry::Register<WaitingUIPanel>();
        ComponentRegistry::Register<LoadingUIPanel>();
        ComponentRegistry::Register<MainMenuUIPanel>();
        ComponentRegistry::Register<MainHomeUIPanel>();
        ComponentRegistry::Register<HomeSiderList>();
        ComponentRegistry::Register<LevelTagManager>();
        ComponentRegistry::Register<SignUIPanel>();
        ComponentRegistry::Register<TaskIconMaskPanel>();
        ComponentRegistry::Register<ActivityIconMaskPanel>();
        ComponentRegistry::Register<MainSettingUIPanel>();
        ComponentRegistry::Register<FeedBackPanel>();
        ComponentRegistry::Register<SettingPlayerUIPanel>();
        // No include above carries this class's name, so it comes in through another header. The
        // same goes for LevelItem1, MainShopUIPanel, EnergyNode, TurnTableBoxItem and
        // WhiteBubble2Ball below, so an include that seems to have no line of its own may still be
        // needed.
        ComponentRegistry::Register<PlayerImgItem>();
        ComponentRegistry::Register<SettingLanguPanel>();
        ComponentRegistry::Register<VoteUIPanel>();
        ComponentRegistry::Register<PageLevelItem>();
        ComponentRegistry::Register<LevelItem>();
        ComponentRegistry::Register<LevelItem1>();
        ComponentRegistry::Register<ShopUIPanel>();
        ComponentRegistry::Register<MainShopUIPanel>();
        ComponentRegistry::Register<ShopItem>();
        ComponentRegistry::Register<ShopListView>();
        ComponentRegistry::Register<BuyItemUIPanel>();
        ComponentRegistry::Register<PurInRowUIPanel>();
        ComponentRegistry::Register<PiggyBankPanel>();
        ComponentRegistry::Register<PiggyBankAddAnimTip>();
        ComponentRegistry::Register<MegaSaleUIPanel>();
        ComponentRegistry::Register<RemoveAdPanel>();
        ComponentRegistry::Register<GameUIPanel>();
        ComponentRegistry::Register<SkillItemAnimPanel>();
        ComponentRegistry::Register<SelectSkillPanel>();
        ComponentRegistry::Register<GamePreviewPropsPanel>();
        ComponentRegistry::Register<EnterLevelPreviewPanel>();
        ComponentRegistry::Register<AddFightItemAnimaPanel>();
        ComponentRegistry::Register<EnergyRocketPanel>();
        ComponentRegistry::Register<PurchaseMgr>();
        ComponentRegistry::Register<GuidanceUIPanel>();
        ComponentRegistry::Register<TaskBanner>();
        ComponentRegistry::Register<TaskAwardPannel>();
        ComponentRegistry::Register<TaskAwardInfo>();
        ComponentRegistry::Register<TaskAward>();
        ComponentRegistry::Register<ItemManager>();
        ComponentRegistry::Register<EnergyManager>();
        ComponentRegistry::Register<TodayCountingDown>();
        ComponentRegistry::Register<ItemNode>();
        ComponentRegistry::Register<EnergyNode>();
        ComponentRegistry::Register<RewardClaimPanel>();
        ComponentRegistry::Register<TurntableUIPanel>();
        ComponentRegistry::Register<TurnTableBoxItem>();
        ComponentRegistry::Register<WinInRowUIPanel>();
        ComponentRegistry::Register<PassCheckUIPanel>();
        ComponentRegistry::Register<PassCheckItem>();
        ComponentRegistry::Register<RewardTipUPanel>();
        ComponentRegistry::Register<BuyEnergyUIPanel>();
        ComponentRegistry::Register<AdButClick>();
        ComponentRegistry::Register<LoadingAdUIPanel>();
        ComponentRegistry::Register<DailyAdPanel>();
        ComponentRegistry::Register<EnterAdAwardPanel>();
        ComponentRegistry::Register<AdsStartHook>();
        ComponentRegistry::Register<GameLaunch>();
        ComponentRegistry::Register<GameController>();
        ComponentRegistry::Register<GameLayer>();
        // These calls leave the naming of classes to functions of the subsystems, so look there
        // too before concluding that a class absent from this list is not registered.
        RegisterUIComponents();
        RegisterRankComponents();
        RegisterEventPageComponents();
        RegisterVenomRaceComponents();
        RegisterPearlRushComponents();
        RegisterScreenUIComponents();
        RegisterEffectComponents();
        RegisterShooterComponents();
        RegisterLevelPanelComponents();
        ComponentRegistry::Register<BaseBall>();
        ComponentRegistry::Register<ColorBall>();
        ComponentRegistry::Register<PlaceholderBall>();
        ComponentRegistry::Register<GemBall>();
        ComponentRegistry::Register<GravityBall>();
        ComponentRegistry::Register<BlackHoleBall>();
        ComponentRegistry::Register<ChangeBlackHoleBall>();
        ComponentRegistry::Register<WhiteBubbleBall>();
        ComponentRegistry::Register<WhiteBubble2Ball>();
        ComponentRegistry::Register<ElfballBall>();
        ComponentRegistry::Register<AirBubbleBall>();
        ComponentRegistry::Register<CloudBall>();
        RegisterSpecialBallComponents();
        ComponentRegistry::Register<PoolManager>();
        ComponentRegistry::Register<TilesLayer>();
        ComponentRegistry::Register<AdMediationManager>();
        ComponentRegistry::Register<RewardAdsManager>();
        ComponentRegistry::Register<InterstitialAdsManager>();
        ComponentRegistry::Register<MainThreadDispatcher>();
        ComponentRegistry::Register<MediationPrefs>();
        // No build switch surrounds this call, so it is made in release builds as well.
        RegisterDebugComponents();
        // Being inside the flag, these hooks are installed once and later calls do not put them
        // back, unlike the ones below.
        LiveEvents::InstallHooks();
    });
    // Every time: tests empty the hooks between runs.
    RewardStores::Connect();
    // Whatever runs below the flag has to bear repetition: setting a hook to the same function
    // again changes nothing, while appending a handler would add one more with each call.
    InstallRewardAdHooks();
    InstallPassPurchaseHooks();
}

}  // namespace game
