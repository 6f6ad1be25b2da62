/*
 * Runs the race from the arrival of an activity to the prize: it stores the description, draws a
 * race, signs the player up and moves the stage on. The record is reached through Data(), which
 * loads and repairs it on first use, and the steps of a race save it at once. Around a level the
 * order is StashCurrentLevel, then RestoreStashedLevel, and only then OnStageWon or OnStageLost;
 * OpenPanel does the restore before it opens the race panel that plays the result.
 */
#include "game/events/venomrace/VenomRaceManager.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/board/GameLayer.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/events/ShippedPackage.h"
#include "game/events/venomrace/VenomRacePage.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/HotUpdateAssetsManager.h"

namespace game {

namespace {

constexpr const char* kTag = "VenomRaceManager: ";

void LogStage(int32_t stage) {
    const std::string text = engine::ToText(stage);
    AnalyticsHub::LogEvent(VenomRaceManager::kStageEvent, text);
    ProgressionAnalytics::DesignEvent(std::string(VenomRaceManager::kStageEvent) + ":" + text);
}

// Makes one entry for each of the 20 slots, entry 0 included although the player stands there, so
// slot numbers index the list directly. The upper bound of Range is excluded, giving heads 1 to
// 15.
std::vector<VenomRaceRobotData> DrawRobots(engine::RandomStream& random) {
    std::vector<VenomRaceRobotData> robots(PlayerVenomRaceData::kRobotCount);
    for (VenomRaceRobotData& robot : robots) {
        robot.frameId = 1;
        robot.headId = random.Range(1, 16);
    }
    return robots;
}

std::vector<int32_t> DrawStages(engine::RandomStream& random, int32_t finishers) {
    return VenomRaceManager::StageCounts(finishers, VenomRaceManager::kParticipants - random.Range(5, 11));
}

}  // namespace

void VenomRaceManager::OnSingletonInit() {
    packageName = kPackageName;
    PackageReadySingleton<VenomRaceManager>::OnSingletonInit();
    LoadRaceData();
    if (IsEntranceVisible(false)) CheckPackage();
}

void VenomRaceManager::LoadRaceData() {
    venomRaceData = SaveDataSerializer::Instance().Load<VenomRaceData>(SaveKey);
    RepairLoadedRecord();
    // A level left by closing the game loses the race (saved with the next save).
    if (State().currentLevel == -1) State().isEnd = true;
}

// Makes the stored race fit what the screens index. The order matters: the finishers are checked
// before the stage list, because a wrong number empties that list and the length check then
// redraws it. A stored 12, for example, becomes 10, and the new list ends in 10. The result stays
// in memory until a later save.
void VenomRaceManager::RepairLoadedRecord() {
    if (!venomRaceData->playerVenomRaceData) return;  // a fresh record has nothing to repair
    PlayerVenomRaceData& s = *venomRaceData->playerVenomRaceData;
    if (!s.isJoin && s.venomRaceRobotDatas.empty() && s.perTurnWinPersonCount.empty()) return;  // never drawn
    engine::RandomStream& random = engine::Random::Stream(kRandomStream);
    // -1 is let through, since LoadRaceData still has to recognise a level left by closing the
    // game.
    if (s.currentLevel < -1 || s.currentLevel > PlayerVenomRaceData::kStages) {
        engine::Log::Warning(
            engine::Format("{0}the stored stage {1} is outside -1 to 7; clamped", kTag, s.currentLevel));
        s.currentLevel = s.currentLevel < -1 ? -1 : PlayerVenomRaceData::kStages;
    }
    if (s.lastWinPersonCount < 4 || s.lastWinPersonCount > 10) {
        engine::Log::Warning(engine::Format(
            "{0}the stored {1} finishers are outside 4 to 10; the stages are drawn anew", kTag, s.lastWinPersonCount));
        s.lastWinPersonCount = s.lastWinPersonCount < 4 ? 4 : 10;
        s.perTurnWinPersonCount.clear();
    }
    if (s.venomRaceRobotDatas.size() != PlayerVenomRaceData::kRobotCount) {
        engine::Log::Warning(engine::Format("{0}the stored race has {1} opponents, not 20; drawn anew", kTag,
                                            static_cast<int64_t>(s.venomRaceRobotDatas.size())));
        s.venomRaceRobotDatas = DrawRobots(random);
    }
    if (s.perTurnWinPersonCount.size() != PlayerVenomRaceData::kStageEntries) {
        engine::Log::Warning(engine::Format("{0}the stored race has {1} stage counts, not 8; drawn anew", kTag,
                                            static_cast<int64_t>(s.perTurnWinPersonCount.size())));
        s.perTurnWinPersonCount = DrawStages(random, s.lastWinPersonCount);
    }
}

void VenomRaceManager::SaveRaceData() { SaveDataSerializer::Instance().Save(SaveKey, Data()); }

VenomRaceData& VenomRaceManager::Data() {
    if (!venomRaceData) LoadRaceData();
    return *venomRaceData;
}

// ---- activity descriptions ----

void VenomRaceManager::OnRaceActivity(const JsonNode& activity) {
    VenomRaceConfig config{};
    JsonValue<VenomRaceConfig>::Read(activity, config);
    UpdateRaceConfig(std::move(config));
    HotUpdateAssetsManager::Instance().InitHotUpdateServer(ActivityBase::GetResourceBaseUrl());
}

// Takes a new description over only when no activity is stored, or when its id is higher and no
// joined race is still open. With 41 stored, 42 replaces an unjoined or ended race, while 41 again
// changes nothing, so an ended race does not return under the same activity.
void VenomRaceManager::UpdateRaceConfig(VenomRaceConfig config) {
    if (config.challengeTime < 1) {
        engine::Log::Warning(engine::Format("{0}activity {1} has a race length of {2} minutes; the race stays closed",
                                            kTag, config.activityId, config.challengeTime));
    } else if (config.IsOpenForSignUp(0)) {
        VenomRaceConfig& old = Config();
        if (!old.HasActivity()) {
            old = std::move(config);
            Data().playerVenomRaceData = PlayerVenomRaceData{};
        } else if (old.activityId < config.activityId) {
            PlayerVenomRaceData& s = State();
            if (!s.isJoin) s.isEnd = true;
            // A race still running keeps its description until it is over.
            if (s.isEnd) {
                old = std::move(config);
                Data().playerVenomRaceData = PlayerVenomRaceData{};
            }
            PlayerDataHub::SetVenomRaceEnterButtonShown(false);
        }
        SaveRaceData();
    }
    if (IsEntranceVisible(false)) CheckPackage();
}

void VenomRaceManager::CheckPackage() {
    // Without the hot update the app's copy serves whatever version the run asks for.
    if (auto ready = ShippedPackage::EnsureOpened(kPackageName)) HotUpdateIsReady = HotUpdateIsReady || *ready;
    else CheckPackageVersion(Config().hotUpdateAssetVersion);
}

// ---- the draw ----

int32_t VenomRaceManager::RoundHalfToEven(float value) {
    // 2.5 gives 2 and 3.5 gives 4, as a half goes to the even neighbour.
    const float low = std::floor(value);
    const float rest = value - low;
    float out = low;
    if (rest > 0.5f) out = low + 1;
    else if (rest == 0.5f) out = std::fmod(low, 2.0f) == 0 ? low : low + 1;
    return static_cast<int32_t>(out);
}

// b is only the starting value and is not stored. With 8 finishers and b 92 the first step is 92 -
// 84 * 1/7 = 80, the second 80 - 72 * 2/7 = 59.43, so 59, and the list becomes 100, 80, 59, 37,
// 20, 11, 8, 8. The last share is 1, so the list ends exactly on the finishers.
std::vector<int32_t> VenomRaceManager::StageCounts(int32_t finishers, int32_t b) {
    std::vector<int32_t> stages{kParticipants};
    for (int32_t i = 1; i <= PlayerVenomRaceData::kStages; ++i) {
        // Each stage closes a growing share of the remaining gap, in single precision.
        const float share = static_cast<float>(i) / static_cast<float>(PlayerVenomRaceData::kStages);
        const float c = static_cast<float>(b) + static_cast<float>(finishers - b) * share;
        b = RoundHalfToEven(c);
        stages.push_back(b);
    }
    return stages;
}

// Draws in a fixed order: the chance, the finishers, the heads, then the stage counts; another
// order would give another race from the same stream. A chance up to 0.85 gives 7 to 10 finishers,
// the rest 4 to 6, which together are the bounds RepairLoadedRecord accepts.
PlayerVenomRaceData VenomRaceManager::DrawRace(engine::RandomStream& random) {
    PlayerVenomRaceData race;
    const float r = random.value();
    race.lastWinPersonCount = r <= 0.85f ? random.Range(7, 11) : random.Range(4, 7);
    race.venomRaceRobotDatas = DrawRobots(random);
    race.perTurnWinPersonCount = DrawStages(random, race.lastWinPersonCount);
    return race;
}

void VenomRaceManager::ResetRaceState() {
    Data().playerVenomRaceData = DrawRace(engine::Random::Stream(kRandomStream));
    SaveRaceData();
}

// ---- visibility and sign-up ----

bool VenomRaceManager::IsEntranceVisible(bool requireAssets) {
    // Without requireAssets the answer tells whether the package is worth preparing, which must
    // not depend on it being ready.
    if (requireAssets && !HotUpdateIsReady) return false;
    if (State().isEnd) {
        LogTools::Log("结束比赛 则不显示");
        return false;
    }
    // A joined race stays visible after sign-up closes, until isEnd is set.
    if (State().isJoin) return true;
    return Config().challengeTime >= 1 && Config().IsOpenForSignUp(0);
}

// Works the deadline out with overflow checks, which lets SignUp repeat the sum plainly for the
// same now: 30 minutes from second 1000 end at 2800.
bool VenomRaceManager::HasUsableChallengeTime(int64_t now) {
    const int64_t minutes = Config().challengeTime;
    int64_t seconds = 0;
    int64_t end = 0;
    if (minutes < 1 || __builtin_mul_overflow(minutes, int64_t{60}, &seconds) ||
        __builtin_add_overflow(now, seconds, &end)) {
        engine::Log::Warning(
            engine::Format("{0}a race of {1} minutes has no deadline from now; the race stays closed", kTag, minutes));
        return false;
    }
    return true;
}

bool VenomRaceManager::SignUp() {
    const int64_t now = TimeFormatUtil::GetServerNowSeconds();
    if (!HasUsableChallengeTime(now)) return false;
    LogStage(0);
    // ResetRaceState puts in a fresh, unjoined race, so the join and the deadline have to be set
    // after it and saved again.
    ResetRaceState();
    State().isJoin = true;
    State().endTime = now + Config().challengeTime * 60;
    SaveRaceData();
    return true;
}

// ---- level hooks ----

void VenomRaceManager::StashCurrentLevel() {
    PlayerVenomRaceData& s = State();
    if (s.currentLevel == -1) {
        // Already parked by a level that ended without putting it back: keep the parked stage.
        engine::Log::Warning(std::string(kTag) + "the stage is already parked; it is kept");
        return;
    }
    // The stage itself lives only in memory while the record carries -1. Quitting in mid-level
    // therefore loses it, and the next load finds -1 and ends the race.
    _venomRaceReduceLevel = s.currentLevel;
    s.currentLevel = -1;
    SaveRaceData();
}

void VenomRaceManager::RestoreStashedLevel() {
    PlayerVenomRaceData& s = State();
    if (s.currentLevel != -1 || _venomRaceReduceLevel == -1) return;
    s.currentLevel = _venomRaceReduceLevel;
    _venomRaceReduceLevel = -1;
    SaveRaceData();
}

void VenomRaceManager::OnMainLineLevelWon(engine::Transform* parent, bool newLevel, Action onClosed) {
    if (newLevel) {
        OpenRacePanelAfterWin(parent, std::move(onClosed));
        return;
    }
    RestoreStashedLevel();
    if (onClosed) onClosed();
}

void VenomRaceManager::OpenRacePanelAfterWin(engine::Transform* parent, Action onClosed) {
    OpenPanel(parent, true, std::move(onClosed));
}

void VenomRaceManager::OpenRacePanel(engine::Transform* parent, Action onClosed) {
    OpenPanel(parent, false, std::move(onClosed));
}

void VenomRaceManager::OpenPanel(engine::Transform* parent, bool afterWin, Action onClosed) {
    // The stage goes back before anything can return early, and before the page copies the record.
    RestoreStashedLevel();
    if (!IsRaceRunning()) {
        if (onClosed) onClosed();
        return;
    }
    if (GameLayer* layer = GameLayer::Instance.get()) layer->HideBanner();
    engine::GameObject* go = PanelMgr::Instance().ShowPanelPsdModules(packageName, parent, kPanelPath);
    VenomRacePanel* panel = go ? go->GetComponent<VenomRacePanel>() : nullptr;
    if (!panel) {
        engine::Log::Error(std::string(kTag) + "the race panel cannot be opened; the level goes on without it");
        if (onClosed) onClosed();
        return;
    }
    engine::Ref<VenomRacePanel> ref(panel);
    panel->SetVenomRacePageAction(
        [ref, afterWin] {
            VenomRacePanel* p = ref.get();
            if (!p || !p->venomRacePage) return;
            if (afterWin) p->venomRacePage->PlayForwardAnimation();
            else p->venomRacePage->PlayFailAnimation();
        },
        std::move(onClosed));
}

// ---- transitions of the screens ----

int32_t VenomRaceManager::OnStageWon() {
    PlayerVenomRaceData& s = State();
    // Expects a restored stage, since a parked -1 would count up to 0. Stage 7 stays 7.
    s.currentLevel = std::min(s.currentLevel + 1, PlayerVenomRaceData::kStages);
    LogStage(s.currentLevel);
    SaveRaceData();
    return s.currentLevel;
}

void VenomRaceManager::OnStageLost() {
    State().isEnd = true;
    SaveRaceData();
    // The reset overwrites the end flag: what remains is a new unjoined race, so the entrance can
    // show again while sign-up is open.
    ResetRaceState();
}

void VenomRaceManager::OnPrizeClaimed() {
    State().isEnd = true;
    SaveRaceData();
}

int32_t VenomRaceManager::PrizeCoins(int32_t winners) {
    if (winners < 1) {
        engine::Log::Error(engine::Format("{0}a prize for {1} finishers is none", kTag, winners));
        return 0;
    }
    // With 7 finishers 10000 / 7 = 1428.57 pays 1429 each; with 8 it is exactly 1250.
    return static_cast<int32_t>(std::ceil(static_cast<float>(kPrizePot) / static_cast<float>(winners)));
}

std::vector<RewardItem> VenomRaceManager::PrizeRewards(int32_t winners) {
    return {RewardItem(kCoinItem, PrizeCoins(winners), kRewardSource)};
}

}  // namespace game
