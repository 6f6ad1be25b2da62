#pragma once
// Every event name the game sends on GameEventBus, with the arguments it
// carries, in order. "int" is a 32-bit int; "none" is an empty list.
// Listeners read the arguments with exactly these types (see EventArgs).

#include "game/framework/DataEventNames.h"
#include "game/framework/GameMessageNames.h"
#include "game/framework/ScrollEventNames.h"

namespace game {

struct GameEvents {
    // int: points for the bomb skill gauge (99999 fills it after an advertisement)
    static constexpr const char* AddBombSkill = GameMessageNames::AddBombSkill;
    // int: +1 when the shot continued a combo, -1 when the combo was reset
    static constexpr const char* AddComboSkill = GameMessageNames::AddComboSkill;
    // int 1; engine::Transform*: the ball's transform
    static constexpr const char* AddEnergyRocketBallSkill = GameMessageNames::AddEnergyRocketBallSkill;
    // int: points for the energy skill gauge (99999 after an advertisement)
    static constexpr const char* AddEnergySkill = GameMessageNames::AddEnergySkill;
    // none
    static constexpr const char* CancelUseSkill = GameMessageNames::CancelUseSkill;
    // int: main-menu page index
    static constexpr const char* ChangeMainTab = DataEventNames::ChangeMainTab;
    // none; or bool true after an advertisement
    static constexpr const char* CheckEnergyExp = GameMessageNames::CheckEnergyExp;
    // CloudLevelInfo: the updated cloud level
    static constexpr const char* CloudLevelUpdated = DataEventNames::CloudLevelUpdated;
    // int 88888; bool: last of the batch
    static constexpr const char* CoinItemClaim = DataEventNames::CoinItemClaim;
    // none
    static constexpr const char* CurLevelChanged = DataEventNames::CurLevelChanged;
    // bool: the daily-advertisement button is to be shown
    static constexpr const char* DailyAdButChanged = DataEventNames::DailyAdButChanged;
    // int: item id
    static constexpr const char* EnergyClaim = DataEventNames::EnergyClaim;
    // int: energy; int: seconds to the next recovery
    static constexpr const char* EnergyRecovery = DataEventNames::EnergyRecovery;
    // int: seconds of unlimited energy left
    static constexpr const char* EnergyVip = DataEventNames::EnergyVip;
    // BaseBall*: the shooter's current ball
    static constexpr const char* ExchangeBallComplete = GameMessageNames::ExchangeBallComplete;
    // int: score added
    static constexpr const char* FightSceneScoreChange = GameMessageNames::FightSceneScoreChange;
    // int: target count for the display (0 or 1 from the collecting level modes)
    static constexpr const char* GameUIUpdateTargetCount = GameMessageNames::GameUIUpdateTargetCount;
    // BaseBall*: the first shooter ball, nullptr when the shooter is empty
    static constexpr const char* GetNextBallFulfill = GameMessageNames::GetNextBallFulfill;
    // int 0
    static constexpr const char* GuideClickEnergySkill = GameMessageNames::GuideClickEnergySkill;
    // bool
    static constexpr const char* InputLockState = GameMessageNames::InputLockState;
    // bool: a rewarded advertisement can be shown (every second)
    static constexpr const char* IsAdReady = DataEventNames::IsAdReady;
    // TimedItemData: the changed item
    static constexpr const char* ItemChange = DataEventNames::ItemChange;
    // LanguageType
    static constexpr const char* LanguageChange = DataEventNames::LanguageChange;
    // none (an empty list)
    static constexpr const char* LocalRankChanged = DataEventNames::LocalRankChanged;
    // MegaSaleState; int: seconds left
    static constexpr const char* MegaSaleMsg = DataEventNames::MegaSaleMsg;
    // bool: first start of this calendar day
    static constexpr const char* NextDay = DataEventNames::NextDay;
    // int: new page index
    static constexpr const char* OnChangeMainTab = DataEventNames::OnChangeMainTab;
    // bool
    static constexpr const char* OpenDebugMode = DataEventNames::OpenDebugMode;
    // PassCheckStatus; int: seconds left
    static constexpr const char* PassCheckMsg = DataEventNames::PassCheckMsg;
    // PiggyBankState; int: seconds left; int: coins saved
    static constexpr const char* PiggyBankUpdated = DataEventNames::PiggyBankUpdated;
    // sent with no list at all (EventArgs::None)
    static constexpr const char* PlayerImgChanged = DataEventNames::PlayerImgChanged;
    // none; or int: item id
    static constexpr const char* PropItemClaim = DataEventNames::PropItemClaim;
    // PurInRowState; int: seconds left
    static constexpr const char* PurInRowMsg = DataEventNames::PurInRowMsg;
    // none; sent by whatever completes a store purchase
    static constexpr const char* PurchaseCompleted = DataEventNames::PurchaseInited;
    // bool: true when a rank request starts, false when its data is ready
    static constexpr const char* RankLoading = DataEventNames::RankLoading;
    // bool
    static constexpr const char* RefreshAfterTaskUI = GameMessageNames::RefreshAfterTaskUI;
    // none
    static constexpr const char* RefreshTaskUI = GameMessageNames::RefreshTaskUI;
    // int: level number to build
    static constexpr const char* RetryGame = GameMessageNames::RetryGame;
    // none
    static constexpr const char* RetryGameUIPanel = GameMessageNames::RetryGameUIPanel;
    // int: balls added; SkillType of the granted skill ball
    static constexpr const char* ReviveAddBall = GameMessageNames::ReviveAddBall;
    // none
    static constexpr const char* ScrollMoveComplete = GameMessageNames::ScrollMoveComplete;
    // none
    static constexpr const char* ScrollViewOnBeginDrag = ScrollEventNames::ScrollViewOnBeginDrag;
    // none
    static constexpr const char* ScrollViewOnEndDrag = ScrollEventNames::ScrollViewOnEndDrag;
    // bool
    static constexpr const char* SetBottomSkillUI = GameMessageNames::SetBottomSkillUI;
    // int: level number
    static constexpr const char* SetEnergyRocket = GameMessageNames::SetEnergyRocket;
    // none
    static constexpr const char* ShopListChanged = DataEventNames::ShopListChanged;
    // int: seconds left today (every second)
    static constexpr const char* TodayLeftCountingDown = DataEventNames::TodayLeftCountingDown;
    // float: vertical scene position of the newly unlocked level item
    static constexpr const char* UnlockLevelUpdated = DataEventNames::UnlockLevelUpdated;
    // none
    static constexpr const char* UpdateDeclineItem = DataEventNames::UpdateDeclineItem;
    // none
    static constexpr const char* UpdateEventItems = DataEventNames::UpdateEventItems;
    // GameState (always Win as sent)
    static constexpr const char* UpdateGameState = GameMessageNames::UpdateGameState;
    // float; float (1 and 0.2 when aiming ends, 0.3 and 0.2 while not aiming)
    static constexpr const char* UpdateHeadAlpha = GameMessageNames::UpdateHeadAlpha;
    // none
    static constexpr const char* UpdateLevelBtn = DataEventNames::UpdateLevelBtn;
    // int
    static constexpr const char* UpdatePassCheckItems = DataEventNames::UpdatePassCheckItems;
    // int: change of the remaining moves; bool
    static constexpr const char* UpdatePlayerActionnumText = GameMessageNames::UpdatePlayerActionnumText;
    // SkillType
    static constexpr const char* UseSkill = GameMessageNames::UseSkill;
    // none
    static constexpr const char* WorldRankChanged = DataEventNames::WorldRankChanged;
};

}  // namespace game
