// The hub's level side: passed levels, the level labels, level loading with
// its move adjustments, the level difficulty and background.
#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/board/BoardState.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/FeatureRecord.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/DeviceInfo.h"
#include "game/startup/GameController.h"
#include "game/startup/LaunchStandIns.h"

namespace game {

namespace {

constexpr int32_t kDifficultyInfoItem = 20003;
// Both values are test-like fixed results that MarkLevelsPassedUpTo writes into each record it
// makes; real wins bring their own numbers through RecordLevelResult.
constexpr int32_t kGmStars = 3;
constexpr int32_t kGmScore = 100;

// Gives the writers a list to work on, creating an empty one if none was loaded. The readers below
// leave the optional as it is and treat a missing list as no levels passed.
std::vector<PassedLevelRecord>& PassedList() {
    auto& list = PlayerDataHub::m_PassedLevelDataList;
    if (!list) list.emplace();
    return *list;
}

}  // namespace

// ---- passed levels ----

void PlayerDataHub::LoadPassedLevels() {
    m_PassedLevelDataList = SaveDataSerializer::Instance().Load<std::vector<PassedLevelRecord>>(PassedLevelDataKey);
}

// Besides writing the list, this carries its consequences: skills unlock up to the level after the
// highest one passed (12 passed unlocks up to 13), and the player's leaderboard entry is
// refreshed. Changes to the list should therefore end here and not in a bare Save.
void PlayerDataHub::SavePassedLevels() {
    if (!m_PassedLevelDataList) return;
    SaveDataSerializer::Instance().Save(PassedLevelDataKey, *m_PassedLevelDataList);
    UnlockSkillsUpTo(GetMaxPassedLevel() + 1);
    RefreshOwnRankProgress();
}

// The pointer leads into the vector itself, so it must not be kept across a call that adds,
// removes or reloads records. Null means the level has no record.
const PassedLevelRecord* PlayerDataHub::FindPassedLevel(int32_t level) {
    if (!m_PassedLevelDataList) return nullptr;
    for (const PassedLevelRecord& r : *m_PassedLevelDataList)
        if (r.ID == level) return &r;
    return nullptr;
}

int32_t PlayerDataHub::GetLevelStars(int32_t level) {
    const PassedLevelRecord* r = FindPassedLevel(level);
    return r ? r->Star : 0;
}

// Records stand in the order they were added, not by level, so the whole list is searched. No list
// or an empty one gives 0, which makes level 1 the next level.
int32_t PlayerDataHub::GetMaxPassedLevel() {
    int32_t max = 0;
    if (m_PassedLevelDataList)
        for (const PassedLevelRecord& r : *m_PassedLevelDataList) max = std::max(max, r.ID);
    return max;
}

int32_t PlayerDataHub::GetTotalStars() {
    // Summed in 64 bits so that a long list cannot overflow before the final clamp.
    int64_t total = 0;
    if (m_PassedLevelDataList)
        for (const PassedLevelRecord& r : *m_PassedLevelDataList) total += r.Star;
    return ClampToInt32(total);
}

int32_t PlayerDataHub::GetMaxLevel() { return GameController::Instance().m_nMaxLevel; }

bool PlayerDataHub::IsJumpHomeLevelReached() {
    return GetMaxPassedLevel() >= ConfigRegistry::GetGlobalConfig()->JumpHomeConfig.JumpHomeLevel;
}

// Three ranges are told apart, and the order of the tests decides. Levels above DeclineStartLevel
// only move the decline counter, other levels above GetMaxLevel count as golden-league wins, and
// the rest get a record in the list.
bool PlayerDataHub::RecordLevelResult(int32_t level, int32_t stars, int32_t score) {
    if (level > DeclineStartLevel) {
        // The first level past the start, DeclineStartLevel + 1, stores 2.
        SetDeclineCurLevel(level - DeclineStartLevel + 1);
        return true;
    }
    if (level > GetMaxLevel()) {
        OnGoldenLeagueLevelWon();
        return true;
    }
    std::vector<PassedLevelRecord>& list = PassedList();
    bool changed = false;
    bool added = false;
    auto it = std::find_if(list.begin(), list.end(), [level](const PassedLevelRecord& r) { return r.ID == level; });
    if (it != list.end()) {
        // Stars and score are raised independently.
        if (stars > it->Star) {
            // A record of 2 stars and 500 points replayed with 3 stars and 400 points becomes 3
            // stars and 500 points.
            it->Star = stars;
            changed = true;
        }
        if (score > it->Score) {
            it->Score = score;
            changed = true;
        }
    } else {
        list.push_back(PassedLevelRecord{level, stars, score});
        added = true;
    }
    // A replay that beats neither value writes nothing and triggers no rank upload.
    if (changed || added) SavePassedLevels();
    // Only a new record can raise the highest passed level, which the bank's opening and return
    // depend on.
    if (added) RecheckPiggyBankOpen();
    return true;
}

void PlayerDataHub::MarkLevelsPassedUpTo(int32_t level) {
    std::vector<PassedLevelRecord>& list = PassedList();
    list.clear();
    if (level < 1) return;
    list.reserve(static_cast<size_t>(level));
    // Fills the list without gaps from 1 to the given level; the save follows once, after the
    // loop, because each save also refreshes and uploads the rank.
    for (int32_t n = 1; n <= level; ++n) list.push_back(PassedLevelRecord{n, kGmStars, kGmScore});
    SavePassedLevels();
}

void PlayerDataHub::RemovePassedLevel(int32_t level) {
    if (!m_PassedLevelDataList) return;
    auto& list = *m_PassedLevelDataList;
    auto it = std::find_if(list.begin(), list.end(), [level](const PassedLevelRecord& r) { return r.ID == level; });
    if (it == list.end()) return;
    list.erase(it);
    SavePassedLevels();
}

// With 40 levels passed out of 100 this is 41. Once the highest passed level reaches the maximum,
// the golden league takes over: a badge of 0 means stage 1, so the result is
// GoldenLeagueStartLevel + 1.
int32_t PlayerDataHub::GetCurrentLevel() {
    const int32_t maxPassed = GetMaxPassedLevel();
    if (maxPassed < GetMaxLevel()) return maxPassed + 1;
    return GoldenLeagueStartLevel + GetGoldenLeagueStage();
}

std::string PlayerDataHub::GetLevelRangeLabel(int32_t level) { return BlockLabel(level, 100); }

std::string PlayerDataHub::GetLevelDisplayText(int32_t level) {
    // These levels share the block format of the ranks: 3050 shows as "3001-3100", and a level
    // above 10000 as "10000+". Outside the range the plain number is shown.
    if (level >= 3001 && level <= DeclineStartLevel) return FormatRankText(level);
    return engine::ToText(level);
}

// ---- level contents ----

std::shared_ptr<LevelDataPair> PlayerDataHub::LoadLevelData(int32_t level) {
    // The mapped id picks the file and the cloud copy; the number asked for is what the caller records.
    const int32_t id = ConfigRegistry::MapLevelId(level);
    std::optional<LevelInfo> info;
    // A cloud copy with content is tried first. If it is missing, empty or unreadable, info stays
    // empty and the built-in file below is used.
    if (auto cloud = GetCloudLevelFromLocal(id); cloud && !cloud->content.empty()) {
        info = LevelFile::Load(cloud->content, GetCloudLevelFilePath(id));
        if (!info)
            engine::Log::Warning(
                engine::Format("Cloud copy of level {0} is unreadable; the built-in level is used", id));
    }
    if (!info) {
        const std::string path = engine::Format("Levels/{0}", id);
        if (auto text = engine::Resources::LoadText(path)) info = LevelFile::Load(*text, path);
        else engine::Log::Error(engine::Format("LoadLevelData: no level file {0}", path));
    }
    if (!info) return nullptr;

    // AdjustMoves matches its ranges and rules against LevelNumber, so it must see the mapped id
    // first. The number asked for is put back before the board is built.
    info->LevelNumber = id;
    LevelDataUtils::NormaliseRows(*info);
    AdjustMoves(*info);
    info->LevelNumber = level;

    auto pair = std::make_shared<LevelDataPair>();
    // The board is constructed from this shared pointer, so levelInfo has to be filled before
    // levelData.
    pair->levelInfo = std::make_shared<LevelInfo>(std::move(*info));
    pair->levelData = std::make_shared<BoardState>(pair->levelInfo);
    return pair;
}

// The two adjustments build on each other, percentage first: 20 moves at 80 percent become 25, and
// a version rule of -3 then leaves 22.
void PlayerDataHub::AdjustMoves(LevelInfo& info) {
    // A/B test: the first entry [from, to, percentage] that holds the level rescales the moves.
    const auto ab = ConfigRegistry::GetABTestConfig();
    for (const std::vector<int32_t>& entry : ab->ChangeLevelDifficulty) {
        // The size test comes first because the others index the entry; both ends of the level
        // range are included.
        if (entry.size() < 3 || entry[0] > info.LevelNumber || info.LevelNumber > entry[1]) continue;
        if (entry[2] <= 0) {
            // 0 would leave no moves at all, a negative one negative moves.
            engine::Log::Warning(engine::Format(
                "ChangeLevelDifficulty [{0}, {1}, {2}] skipped for level {3}: the percentage must be above 0", entry[0],
                entry[1], entry[2], info.LevelNumber));
            // A skipped entry does not end the search, so a later entry holding the same level can
            // still apply.
            continue;
        }
        // The percentage divides, so a higher one gives fewer moves: 30 moves at 150 become 20.
        // The fraction is dropped, and the product is formed in 64 bits.
        info.ActionNumber = ClampToInt32(static_cast<int64_t>(info.ActionNumber) * 100 / entry[2]);
        break;
    }
    // Version rule: the first rule of the level whose version range holds the app's version.
    const int64_t version = DeviceInfo::GetVersionCode();
    const auto rules = ConfigRegistry::GetLevelChangeRules();
    for (const LevelChangeRule& rule : *rules) {
        if (rule.level != info.LevelNumber || version < rule.minVersion || version > rule.maxVersion) continue;
        info.ActionNumber = ClampToInt32(static_cast<int64_t>(info.ActionNumber) + rule.numChange);
        break;
    }
}

std::pair<bool, int32_t> PlayerDataHub::GetLevelDifficultyInfo(int32_t level) {
    return {standin::ItemManagerIsTimedItemRunning(kDifficultyInfoItem),
            ConfigRegistry::GetLevelDifficultyOrZero(level)};
}

std::string PlayerDataHub::GetLevelBackgroundPath(int32_t level) {
    // Only 1 and 2 have a background of their own; any other difficulty takes the default one.
    switch (GetLevelDifficultyInfo(level).second) {
        case 2: return "Sprites/NotSpriteAtlas/BackGround/bg2_1";
        case 1: return "Sprites/NotSpriteAtlas/BackGround/bg2";
        default: return "Sprites/NotSpriteAtlas/BackGround/bg1";
    }
}

void PlayerDataHub::SetLevelBackground(engine::Image* image, int32_t level) {
    if (!image) return;
    image->SetSprite(GetLevelBackgroundPath(level));
    image->SetNativeSize();
}

}  // namespace game
