#pragma once
// The core configuration tables and the lookups on them. Each table comes from
// the remote configuration cache when the server delivered a usable copy and
// from the built-in text asset "Configs/" + name otherwise.
//
// Every model is replaced whole by its loader; readers get the current model at
// each call (never null: a table that could not be read reads as empty, the
// global settings as zeros and the A/B-test record as its defaults), so a reload
// takes effect at the next lookup. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/LevelChangeRule.h"
#include "game/board/LevelDifficulty.h"
#include "game/data/ABTestConfig.h"
#include "game/data/GlobalConfigModel.h"
#include "game/data/GuidanceConfigRow.h"
#include "game/data/ShopPackConfig.h"
#include "game/data/SkillConfigRow.h"

namespace game {

struct ConfigFileNames {
    static constexpr const char* DefaultPackageName = "DefaultPackage";
    static constexpr const char* kind = "appConfig";  // the A/B-test table
};

class ConfigRegistry {
public:
    // Remote keys and built-in names.
    static constexpr const char* kShopConfig = "ShopConfig";
    static constexpr const char* kSkillConfig = "SkillConfig";
    static constexpr const char* kGlobalConfig = "GlobalConfig";
    static constexpr const char* kLevelDiffConfig = "LevelDiffConfig";
    static constexpr const char* kLevelDifficultyAsset = "LevelDifficultyConfig";
    static constexpr const char* kGuidance = "Guidance";
    static constexpr const char* kAppConfig = "appConfig";
    static constexpr const char* kLevelChange = "LevelChange";
    static constexpr const char* kListKey = "ValueList";
    static constexpr const char* kBuiltInFolder = "Configs/";
    // Where the hot-updated package keeps the level change table.
    static constexpr const char* kPackageLevelChangePath = "Assets/Resources/Configs/LevelChange";

    // Global, shop, skills, guides, difficulty, A/B test, level change (built in).
    static void LoadAllConfigs();

    static void LoadShopConfig();
    static void LoadSkillConfig();
    static void LoadGlobalConfig();
    static void LoadLevelDifficultyConfig();
    static void LoadGuidanceConfig();
    static void LoadABTestConfig();
    // fromPackage: ask the package loader (SetPackageTextLoader) for the copy in
    // "DefaultPackage"; otherwise the built-in "Configs/LevelChange".
    static void LoadLevelChangeConfig(bool fromPackage);
    // Replaces the rules from comma-separated table text (first line skipped,
    // second names the columns).
    static void ApplyLevelChangeText(std::string_view text);

    // Runs the loader of a table delivered or withdrawn by the server; false for
    // tables this registry does not hold.
    static bool ReloadRemoteTable(std::string_view key);

    // Current models (m_listShopModel, m_listSkillModel, m_GlobalConfigModel,
    // m_listLevelDiffModel, m_listGuidanceModel, ABTestConfigModel, levelChangeConfs).
    static std::shared_ptr<const std::vector<ShopPackConfig>> GetShopModel();
    static std::shared_ptr<const std::vector<SkillConfigRow>> GetSkillModel();
    static std::shared_ptr<const GlobalConfigModel> GetGlobalConfig();
    static std::shared_ptr<const std::vector<LevelDifficulty>> GetLevelDiffModel();
    static std::shared_ptr<const std::vector<GuidanceConfigRow>> GetGuidanceModel();
    static std::shared_ptr<const ABTestConfig> GetABTestConfig();
    static std::shared_ptr<const std::vector<LevelChangeRule>> GetLevelChangeRules();
    // Whether a guide table was read (the guide trigger does nothing without one).
    static bool HasGuidanceModel();

    // Lookups.
    // The first row of the item; a default row (3 pieces for 100 coins) when none.
    static SkillConfigRow GetSkillRow(int32_t itemId);
    static std::vector<SkillConfigRow> GetSkillRowsOfTypes(const std::vector<int32_t>& types);
    static std::optional<ShopPackConfig> GetShopPack(int32_t packId);
    // 0..2: the level's cloud record, else the difficulty table, else 0.
    static int32_t GetLevelDifficultyOrZero(int32_t level);
    static bool IsFreeReviveLevel(int32_t level);
    // The level file an A/B group plays: +50000 or +60000 for the listed levels.
    static int32_t MapLevelId(int32_t level);

    // Hooks filled by their owners: the player data hub's cloud level
    // difficulty, and the package system's text loader.
    using CloudDifficultyLookup = std::function<std::optional<int32_t>(int32_t level)>;
    static void SetCloudLevelDifficultyLookup(CloudDifficultyLookup lookup);
    using TextCallback = std::function<void(std::optional<std::string> text)>;
    using PackageTextLoader =
        std::function<void(const std::string& package, const std::string& path, TextCallback done)>;
    static void SetPackageTextLoader(PackageTextLoader loader);

    // Tests only: every model empty again, hooks cleared.
    static void ResetForTests();
};

}  // namespace game
