/*
 * Supplies the keys under which UIEventDispatcher stores and finds its handlers. Only the number
 * reaches the dispatcher, so two names with one value are one event, and similar names with
 * different values are separate events. The constants are plain uint32_t values, so the compiler
 * does not check that an id comes from this list.
 */
#pragma once
// Ids of the numeric UI events (UIEventDispatcher). 125 carries two names;
// 108, 109 and 164 are unused. Only 120, 160, 161 and 165 are raised today.

#include <cstdint>

namespace game {

// A new id needs a value no other constant uses, or its handlers join the other event's list.
struct UIEventIds {
    static constexpr uint32_t ChangeAvatar = 100;
    static constexpr uint32_t IncreaseGoldCoins = 101;
    static constexpr uint32_t RefreshTaskUI = 102;
    static constexpr uint32_t AddTaskGatherCount = 103;
    static constexpr uint32_t AddLife = 104;
    static constexpr uint32_t Revive = 105;
    static constexpr uint32_t RefreshUILevel = 106;
    static constexpr uint32_t RefreshSkillAmount = 107;
    static constexpr uint32_t UseSkill = 110;
    static constexpr uint32_t PrepareNextGame = 111;
    static constexpr uint32_t RestartGame = 112;
    static constexpr uint32_t PauseGame = 113;
    static constexpr uint32_t ResumeGame = 114;
    static constexpr uint32_t GameFailed = 115;
    static constexpr uint32_t PausePannelClose = 116;
    static constexpr uint32_t RefreshSelectLevelProps = 117;
    static constexpr uint32_t ChangeBallType = 118;
    static constexpr uint32_t OpenTurnplate = 119;
    static constexpr uint32_t RefreshMainActivity = 120;
    static constexpr uint32_t TreasureHuntExpChange = 121;
    // Separate from HonorPassExpChange (143); a handler added for one is not called for the other.
    // The unlock animations, 124 and 144, are split in the same way.
    static constexpr uint32_t PassExpChange = 122;
    static constexpr uint32_t HotAirBalloonExpChange = 123;
    static constexpr uint32_t PassUnlockAnimation = 124;
    static constexpr uint32_t LevelFailGiftBox = 125;
    // Same key as LevelFailGiftBox. With handler A added under that name and B under this one, a
    // dispatch of 125 runs A and then B, and both see 125 in the name field of their arguments.
    // RemoveListener(125) without a handler drops both.
    static constexpr uint32_t RedPointOpenSetting = 125;
    static constexpr uint32_t RedPointOpenShop = 126;
    static constexpr uint32_t GetFreeShopCoin = 127;
    static constexpr uint32_t GroupRankingExpChange = 128;
    static constexpr uint32_t HotAirBalloonFail = 129;
    static constexpr uint32_t UpdateUserName = 130;
    static constexpr uint32_t HorAirBalloonExpAddFinish = 131;
    static constexpr uint32_t HorAirBalloonExpReduceFinish = 132;
    static constexpr uint32_t CloseOneLifePannel = 133;
    static constexpr uint32_t FiveRankingExpChange = 134;
    static constexpr uint32_t RankingListRefresh = 135;
    static constexpr uint32_t BuyNoAd = 136;
    static constexpr uint32_t ChangeBattery = 137;
    // Distinct from TreasureHuntExpChange (121), so code interested in both must add a listener
    // for each.
    static constexpr uint32_t FlowerTreasureHuntExpChange = 138;
    static constexpr uint32_t MiningExpChange = 139;
    static constexpr uint32_t RefreshEventCards = 140;
    static constexpr uint32_t RefreshRescueBridsPack = 141;
    static constexpr uint32_t RefreshCirCusGiftButton = 142;
    static constexpr uint32_t HonorPassExpChange = 143;
    static constexpr uint32_t HonorPassUnlockAnimation = 144;
    static constexpr uint32_t RefreshShop = 145;
    static constexpr uint32_t SailingRaceExpChange = 146;
    static constexpr uint32_t RefreshSelectSailingRace = 147;
    static constexpr uint32_t GoToLevelPos = 148;
    static constexpr uint32_t RefreshSelectAirshipRace = 149;
    static constexpr uint32_t AirshipRaceExpChange = 150;
    // Not an alias of RedPointOpenSetting: this is 151, that one is 125.
    static constexpr uint32_t RefreshRedPointOpenSetting = 151;
    static constexpr uint32_t RefreshRedPoint = 152;
    static constexpr uint32_t BuyStarterPack = 153;
    static constexpr uint32_t WeeklyRaceExpChange = 154;
    static constexpr uint32_t WeeklyRaceConfigRefresh = 155;
    static constexpr uint32_t ChristmasTreeExpChange = 156;
    static constexpr uint32_t ChristmasTreeClickBulb = 157;
    static constexpr uint32_t ChristmasTreeRevokeBulb = 158;
    static constexpr uint32_t ChristmasExchangeExpChange = 159;
    static constexpr uint32_t PearlRushExpChange = 160;
    static constexpr uint32_t PearlRushMultipleChange = 161;
    static constexpr uint32_t HotUpdateAssetsInitFinish = 162;
    static constexpr uint32_t FitmentExchangeExpChange = 163;
    static constexpr uint32_t OnEachPackageUpdateSuccess = 165;
};

}  // namespace game
