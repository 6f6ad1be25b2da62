// Guide progress and the guide trigger, the skills and the boosters of the
// next level, and the rate popup.
#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/board/BoardState.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/PanelMgr.h"
#include "game/startup/GameController.h"
#include "game/tutorial/GuidanceUIPanel.h"

namespace game {

namespace {

constexpr const char* kVotePanel = "VoteUIPanel";

constexpr const char* kGuidanceLoadError = "LoadGuidanceData Error\uFF1A";
constexpr const char* kBallTypeGuideName = "A90";  // the ball type shown by way-finding levels

template <class T> bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A guide list from the store; an empty list when there is none or it cannot be read.
template <class T> std::vector<T> LoadGuideList(const char* key) {
    // A missing key gives an empty text, and a text that yields no list falls through to the empty
    // list at the end.
    const std::string text = LocalSaveStore::Instance().Get(key, std::string());
    try {
        if (auto list = SaveDataSerializer::FromJson<std::vector<T>>(text)) return std::move(*list);
    } catch (const JsonReadError& e) {
        engine::Log::Error(kGuidanceLoadError + std::string(e.what()));
        // The unreadable text is handed on with its key before the empty list is returned, since a
        // later save under this key would write over it.
        SaveDataSerializer::OnUnreadable(key, text, e.what());
    }
    return {};
}

// The type names on the running level's board, with the way-finding ball for its mode.
std::vector<std::string> RunningLevelTypeNames() {
    // With no running level the names are empty, and no ball type guide can match.
    const std::shared_ptr<LevelDataPair>& level = LevelManager::Instance().level;
    if (!level || !level->levelInfo) return {};
    std::vector<std::string> names =
        level->levelData ? level->levelData->GetBallKindKeys() : std::vector<std::string>{};
    // The way-finding ball depends on the level's mode, so it is added by name when the board's
    // own keys do not list it.
    if (level->levelInfo->Mode == LevelMode::GuideWayFinding && !Contains<std::string>(names, kBallTypeGuideName))
        names.push_back(kBallTypeGuideName);
    return names;
}

SkillUnlockData& Skills() {
    auto& data = PlayerDataHub::m_SkillData;
    // Loads on first use, so the skill methods work even when LoadSkillData has not run.
    if (!data) data = SaveDataSerializer::Instance().Load<SkillUnlockData>(PlayerDataHub::SkillDataKey);
    return *data;
}

VoteData& Vote() {
    auto& data = PlayerDataHub::m_VoteData;
    // Unlike Skills(), this starts a fresh record instead of reading the store. LoadVoteData has
    // to run first for an earlier vote or count to be seen.
    if (!data) data.emplace();
    return *data;
}

}  // namespace

// ---- guides ----

void PlayerDataHub::LoadGuidanceIds() { m_GuidancedIDList = LoadGuideList<int32_t>(GuidanceData); }

void PlayerDataHub::SaveGuidanceIds() {
    if (m_GuidancedIDList) SaveDataSerializer::Instance().Save(GuidanceData, *m_GuidancedIDList);
}

void PlayerDataHub::LoadGuidanceTypes() { m_GuidancedTypeList = LoadGuideList<std::string>(GuidanceTypeData); }

void PlayerDataHub::SaveGuidanceTypes() {
    if (m_GuidancedTypeList) SaveDataSerializer::Instance().Save(GuidanceTypeData, *m_GuidancedTypeList);
}

// Gives false while the list is not loaded, so LoadGuidanceIds belongs before the first guide
// check.
bool PlayerDataHub::IsGuidanceDone(int32_t id) { return m_GuidancedIDList && Contains(*m_GuidancedIDList, id); }

void PlayerDataHub::MarkGuidanceDone(const GuidanceConfigRow* row) {
    // A null row is normal here: ShowGuidanceStep passes it on when no guide was found. The second
    // test keeps an ID from entering the list twice.
    if (!row || IsGuidanceDone(row->ID)) return;
    if (!m_GuidancedIDList) m_GuidancedIDList.emplace();
    m_GuidancedIDList->push_back(row->ID);
    SaveGuidanceIds();
}

// Picks at most one guide, the first match in table order. On each path the callback is either run
// here or moved on to ShowGuidanceStep, so the caller can rely on it to continue the game.
void PlayerDataHub::TryShowGuidance(const std::string& panelName, int32_t level, Action callback) {
    if (GameController::Instance().skipAnimation) {
        engine::Log::Warning(" -- 跳过新手引导 动画等内容 --");
        if (callback) callback();
        return;
    }
    const auto rows = ConfigRegistry::GetGuidanceModel();
    if (rows->empty()) {
        if (callback) callback();
        return;
    }
    const GuidanceConfigRow* found = nullptr;
    std::optional<std::vector<std::string>> boardNames;  // read once, when a ball type row asks
    for (const GuidanceConfigRow& row : *rows) {
        // On the game panel a row with a type name is judged by the board alone; its Level and
        // PanelName are not looked at. On other panels such a row goes through the ordinary test
        // below.
        if (row.HasTypeName() && panelName == GameUIPanel) {
            // A ball type is introduced in the first level whose board holds it, once.
            LoadGuidanceTypes();
            if (!boardNames) boardNames = RunningLevelTypeNames();
            // Reading m_GuidancedTypeList directly relies on the load above, which leaves a list
            // in place even when the store holds none.
            if (row.TypeName && Contains(*boardNames, *row.TypeName) &&
                !Contains(*m_GuidancedTypeList, *row.TypeName)) {
                // The type is recorded and saved before the guide appears, while the row's ID is
                // added by ShowGuidanceStep after the last step.
                m_GuidancedTypeList->push_back(*row.TypeName);
                SaveGuidanceTypes();
                found = &row;
                break;
            }
            // Keeps an unmatched type row from reaching the level test below.
            continue;
        }
        // A finished guide can appear again if its row is reshowable.
        if (row.Level == level && row.PanelName == panelName && (!IsGuidanceDone(row.ID) || row.IsReshowable())) {
            found = &row;
            break;
        }
    }
    // A null row is passed on purpose: ShowGuidanceStep then skips the display and runs the
    // callback.
    ShowGuidanceStep(found, 1, std::move(callback));
}

void PlayerDataHub::ShowGuidanceStep(const GuidanceConfigRow* row, int step, Action callback) {
    // Steps count from 1. With two entries in Detail, steps 1 and 2 are shown and step 3 ends the
    // guide. The lower bound is tested before the cast, which would turn a negative step into a
    // huge number.
    if (row && step >= 1 && static_cast<size_t>(step) <= row->Detail.size()) {
        if (GuidanceUIPanel* overlay = GuidanceUIPanel::Instance()) {
            // The overlay now holds the callback, so this path returns without running it; running
            // it here too would continue the game under the guide.
            overlay->ShowGuidance(*row, step, std::move(callback));
            return;
        }
        // No overlay to show it on: the guide stays undone and the game goes on.
        engine::Log::Error(engine::Format("ShowGuidanceStep: no guide overlay; guide {0} is skipped", row->ID));
        if (callback) callback();
        return;
    }
    // The end of a guide, or no guide at all: the panel is closed, the guide marked done, and the
    // callback comes last so that whatever it starts finds the guide recorded.
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
    MarkGuidanceDone(row);
    if (callback) callback();
}

// ---- skills ----

void PlayerDataHub::LoadSkillData() {
    m_SkillData = SaveDataSerializer::Instance().Load<SkillUnlockData>(SkillDataKey);
    // One past the highest passed level is the level the player faces next: with 9 passed, skills
    // that unlock at 10 become available.
    UnlockSkillsUpTo(GetMaxPassedLevel() + 1);
}

void PlayerDataHub::SaveSkillData() {
    if (m_SkillData) SaveDataSerializer::Instance().Save(SkillDataKey, *m_SkillData);
}

bool PlayerDataHub::IsSkillUnlocked(int32_t itemId) { return Contains(Skills().UnlockedList, itemId); }

void PlayerDataHub::UnlockSkill(int32_t itemId) {
    // Makes repeated calls harmless: no second entry and no extra save.
    if (IsSkillUnlocked(itemId)) return;
    Skills().UnlockedList.push_back(itemId);
    SaveSkillData();
}

void PlayerDataHub::SetSkillSelected(int32_t itemId, bool selected) {
    std::vector<int32_t>& list = Skills().SelectedList;
    const auto it = std::find(list.begin(), list.end(), itemId);
    // Leaves when the list already agrees with the request, which also ensures that the erase
    // below has a valid position.
    if (selected == (it != list.end())) return;
    if (selected) list.push_back(itemId);
    else list.erase(it);
    SaveSkillData();
}

void PlayerDataHub::UnlockSkillsUpTo(int32_t level) {
    for (const SkillConfigRow& row : ConfigRegistry::GetSkillRowsOfTypes({1, 2})) {
        // Rows already unlocked are skipped before the selection below, so a skill the player has
        // deselected is not selected again at the next load.
        if (IsSkillUnlocked(row.ItemId) || level < row.UnlockLevel) continue;
        UnlockSkill(row.ItemId);
        // Rows of type 2 start out selected at the moment they unlock; type 1 rows are unlocked
        // without that.
        if (row.Type == 2) SetSkillSelected(row.ItemId, true);
    }
}

bool PlayerDataHub::IsPreviewItemSelected(int32_t itemId) {
    const auto global = ConfigRegistry::GetGlobalConfig();
    // When the global configuration has an ItemConfig, its one setting answers for each item and
    // the player's own selection is not consulted.
    if (global->ItemConfig) return global->ItemConfig->bUseDefaultSelectedPreviewItem;
    return Contains(Skills().SelectedList, itemId);
}

// Held in memory without a save, and an id is listed once however often it is added.
void PlayerDataHub::AddTempEndlessSkill(int32_t id) {
    if (!m_listTempEndlessSkill) m_listTempEndlessSkill.emplace();
    if (!Contains(*m_listTempEndlessSkill, id)) m_listTempEndlessSkill->push_back(id);
}

bool PlayerDataHub::IsTempEndlessSkill(int32_t id) {
    return m_listTempEndlessSkill && Contains(*m_listTempEndlessSkill, id);
}

void PlayerDataHub::ClearTempEndlessSkills() { m_listTempEndlessSkill.reset(); }

void PlayerDataHub::AddSelectedFightItem(const SelectedPreviewProp& item) {
    if (!m_SlectedItemToFight) m_SlectedItemToFight.emplace();
    // Unlike the endless skills above, repeated items are kept, so adding the same one twice gives
    // two entries.
    m_SlectedItemToFight->push_back(item);
}

void PlayerDataHub::ClearSelectedFightItems() { m_SlectedItemToFight.reset(); }

// ---- rate popup ----

void PlayerDataHub::LoadVoteData() { m_VoteData = SaveDataSerializer::Instance().Load<VoteData>(VoteDataKey); }

void PlayerDataHub::SaveVoteData() {
    if (m_VoteData) SaveDataSerializer::Instance().Save(VoteDataKey, *m_VoteData);
}

// Due once the level reaches the next entry, so a level passed by a jump or
// a changed list still asks; a showing moves past every entry reached.
bool PlayerDataHub::IsVoteDue(int32_t level) {
    // m_nOpenVoteCount is the index of the next entry in the level list. With entries 10, 20, 30
    // and a count of 1, level 25 is due because 20 has been reached; level 15 is not.
    const VoteData& vote = Vote();
    if (vote.m_bVoted) return false;
    const auto global = ConfigRegistry::GetGlobalConfig();
    const std::vector<int32_t>& levels = global->VoteConfig.VoteOpenLevelList;
    const int32_t index = vote.m_nOpenVoteCount;
    // The range tests come before the indexing, so a negative count or one past the end of the
    // list simply means not due.
    return index >= 0 && static_cast<size_t>(index) < levels.size() && levels[static_cast<size_t>(index)] <= level;
}

void PlayerDataHub::TryShowVotePanel(int32_t level, Action callback) {
    // Event mode does not ask. When a condition fails or the popup does not open, the callback
    // runs below, so the game goes on in either case.
    if (GameController::eGameMode != GameMode::Event && IsVoteDue(level) && PanelMgr::bCheckExist()) {
        // The panel runs the callback when it closes.
        if (PanelMgr::Instance().ShowPopByName(kVotePanel, {callback, level})) return;
        engine::Log::Warning("TryShowVotePanel: the rate popup could not open; the game goes on");
    }
    if (callback) callback();
}

// The argument is the level shown at (0: unknown, one step on).
void PlayerDataHub::CountVoteOpen(int level) {
    VoteData& vote = Vote();
    const auto global = ConfigRegistry::GetGlobalConfig();
    const std::vector<int32_t>& levels = global->VoteConfig.VoteOpenLevelList;
    // A negative count is set to 0 before it serves as an index in the loop below.
    if (vote.m_nOpenVoteCount < 0) vote.m_nOpenVoteCount = 0;
    // Moves past the entries this level has reached: with 10, 20, 30 and a count of 0, a showing
    // at level 25 gives 2, so the next one waits for level 30 instead of asking again for 20.
    int32_t next = vote.m_nOpenVoteCount;
    while (static_cast<size_t>(next) < levels.size() && levels[static_cast<size_t>(next)] <= level) ++next;
    // If the loop did not move, as with level 0 and positive entries, the count still goes up by
    // one, so that a showing is always counted; the limit test prevents overflow.
    if (next == vote.m_nOpenVoteCount && next < std::numeric_limits<int32_t>::max()) ++next;
    vote.m_nOpenVoteCount = next;
    SaveVoteData();
}

void PlayerDataHub::MarkVoted() {
    // From here on IsVoteDue returns false whatever the level or count; saving makes that hold in
    // later runs once LoadVoteData has read it.
    Vote().m_bVoted = true;
    SaveVoteData();
}

}  // namespace game
