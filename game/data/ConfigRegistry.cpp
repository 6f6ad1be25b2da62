/*
 * Keeps the current configuration tables in one process-wide state and answers lookups on them.
 * The list and global loaders try the remote text first and then the built-in copy; the A/B-test
 * record falls back to its defaults, and the level change rules come from a built-in or package
 * text. A loader builds a complete new model and swaps it in behind a shared pointer, so a caller
 * holding the old pointer keeps a consistent table. Nothing loads by itself: lookups made before
 * the first load see empty models and defaults.
 */
#include "game/data/ConfigRegistry.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/ABTestOverrides.h"
#include "game/data/ConfigValueParser.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/GridTextUtils.h"
#include "game/framework/RemoteConfigCache.h"

namespace game {

namespace {

constexpr const char* kRemoteParseError = "Init List Config From String Error\uFF1A";
constexpr const char* kShopPrefix = "LoadShopModel Error??";
constexpr const char* kSkillPrefix = "LoadBuyItemModel Error??";
constexpr const char* kGlobalPrefix = "LoadGlobalConfigModel Error??";
constexpr const char* kLevelDiffPrefix = "LoadLevelDiffModl Error:";
constexpr const char* kGuidancePrefix = "LoadGuidanceConfig Error??";
constexpr const char* kLevelChangePrefix = "LoadLevelChangeConfig Error:";

// A null pointer means the table was not loaded or could not be read; the getters replace it with
// a shared empty model. levelChange starts as an empty list instead, because its getter has no
// such fallback, so it must not be set to null.
struct State {
    std::shared_ptr<const std::vector<ShopPackConfig>> shop;
    std::shared_ptr<const std::vector<SkillConfigRow>> skill;
    std::shared_ptr<const GlobalConfigModel> global;
    std::shared_ptr<const std::vector<LevelDifficulty>> levelDiff;
    std::shared_ptr<const std::vector<GuidanceConfigRow>> guidance;
    std::shared_ptr<const ABTestConfig> abTest;
    std::shared_ptr<const std::vector<LevelChangeRule>> levelChange = std::make_shared<std::vector<LevelChangeRule>>();
    ConfigRegistry::CloudDifficultyLookup cloudDifficulty;
    ConfigRegistry::PackageTextLoader packageLoader;
};

State& S() {
    static State* s = new State();  // models may be read while statics are torn down
    return *s;
}

// Shared empty stand-ins, so no reader ever sees a null model.
template <class T> const std::shared_ptr<const T>& Empty() {
    // One instance per T, made on the first call. For a list it is an empty vector, for
    // ABTestConfig a record with its declared defaults.
    static const std::shared_ptr<const T> e = std::make_shared<const T>();
    return e;
}

// Table text into a model: the member `key` of a root object that has it,
// otherwise the whole text (a list model then fails on an object). Nothing for
// empty text or null; `error` says why a text could not be read.
template <class T> std::optional<T> ReadTable(std::string_view text, std::string_view key, std::string& error) {
    // Callers tell the outcomes apart by `error`: no value with an empty `error` means there was
    // nothing to read, while a filled `error` means the text was there but unreadable.
    if (text.empty()) return std::nullopt;
    try {
        auto tree = SaveDataSerializer::ParseTree(text);
        if (!tree || tree->is_null()) return std::nullopt;
        // Points into tree, so tree has to stay alive until Read is done.
        const JsonNode* source = &*tree;
        if (!key.empty()) {
            // With a key the root must be an object: {"ValueList": [...]} yields the inner array,
            // while a bare [...] throws. The catch below turns that into `error`, like a failure
            // inside Read.
            if (!tree->is_object())
                throw JsonReadError(std::string("cannot look up \"") + std::string(key) + "\" in a JSON " +
                                    JsonKindName(*tree));
            if (const JsonNode* member = tree->Find(key)) source = member;
        }
        if (source->is_null()) return std::nullopt;
        // If Read throws halfway, this partly filled value is dropped, so callers get a whole
        // model or none.
        T out{};
        JsonValue<T>::Read(*source, out);
        return out;
    } catch (const JsonReadError& e) {
        error = e.what();
    }
    return std::nullopt;
}

template <class T> std::optional<T> ReadRemote(const std::string& remoteKey, std::string_view listKey) {
    std::string error;
    auto model = ReadTable<T>(RemoteConfigCache::GetConfigText(remoteKey), listKey, error);
    // An empty or null remote text leaves `error` empty and passes silently, because running on
    // the built-in copy is normal; only an unreadable text is logged.
    if (!error.empty()) engine::Log::Error(kRemoteParseError + error);
    return model;
}

// The built-in copy; nothing (logged with the loader's prefix) when it is missing or unreadable.
template <class T> std::optional<T> ReadBuiltIn(const std::string& name, std::string_view listKey, const char* prefix) {
    const std::string path = std::string(ConfigRegistry::kBuiltInFolder) + name;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(std::string(prefix) + "the built-in table " + path + " is missing");
        return std::nullopt;
    }
    std::string error;
    auto model = ReadTable<T>(*text, listKey, error);
    // The failure's message right after the prefix; the file last.
    if (!error.empty()) engine::Log::Error(std::string(prefix) + error + " (in " + path + ")");
    else if (!model) engine::Log::Error(std::string(prefix) + "the built-in table " + path + " is empty");
    return model;
}

// Remote first; the built-in copy when the remote one is absent, unreadable or has no row.
template <class Row>
std::shared_ptr<const std::vector<Row>> LoadList(const std::string& remoteKey, const std::string& builtInName,
                                                 std::string_view builtInListKey, const char* prefix) {
    auto rows = ReadRemote<std::vector<Row>>(remoteKey, ConfigRegistry::kListKey);
    // A remote list without rows counts as absent, so it cannot blank out a table that has a
    // built-in copy.
    if (!rows || rows->empty()) {
        auto builtIn = ReadBuiltIn<std::vector<Row>>(builtInName, builtInListKey, prefix);
        // The remote result is replaced only by a readable built-in copy. If that fails too, an
        // empty remote list stays as an empty, non-null model; null is returned only when neither
        // source could be read.
        if (builtIn) rows = std::move(builtIn);
    }
    if (!rows) return nullptr;
    return std::make_shared<const std::vector<Row>>(std::move(*rows));
}

// Table rows of the level records, which declare no field list of their own.
struct LevelDifficultyRow {
    // Wraps the record only to give it a field list for the reader; the loader unwraps it again
    // before storing.
    LevelDifficulty row;
    template <class V> void Fields(V& v) {
        v("ID", row.ID);
        v("Diff", row.Diff);
    }
};

// Reads the comma-separated level change table into rules.
struct LevelChangeRow {
    LevelChangeRule rule;
    template <class V> void Fields(V& v) {
        v("level", rule.level);
        v("numChange", rule.numChange);
        v("minVersion", rule.minVersion);
        v("maxVersion", rule.maxVersion);
    }
};

bool ContainsLevel(const std::string& list, int32_t level) {
    const std::vector<int> levels = ConfigValueParser::ParseIntList(list);
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// level + offset, or the level itself when that would not fit.
int32_t Offset(int32_t level, int32_t offset) {
    // Compares before adding, since signed overflow is undefined. With offset 50000, levels above
    // 2147433647 come back unchanged. The offset must not be negative, or the subtraction itself
    // would overflow.
    if (level > std::numeric_limits<int32_t>::max() - offset) return level;
    return level + offset;
}

}  // namespace

// ---- loaders ----

void ConfigRegistry::LoadAllConfigs() {
    LoadGlobalConfig();
    LoadShopConfig();
    LoadSkillConfig();
    LoadGuidanceConfig();
    LoadLevelDifficultyConfig();
    LoadABTestConfig();
    LoadLevelChangeConfig(false);
}

void ConfigRegistry::LoadShopConfig() {
    S().shop = LoadList<ShopPackConfig>(kShopConfig, kShopConfig, kListKey, kShopPrefix);
}

void ConfigRegistry::LoadSkillConfig() {
    S().skill = LoadList<SkillConfigRow>(kSkillConfig, kSkillConfig, kListKey, kSkillPrefix);
}

void ConfigRegistry::LoadGuidanceConfig() {
    S().guidance = LoadList<GuidanceConfigRow>(kGuidance, kGuidance, kListKey, kGuidancePrefix);
}

// The remote key and the built-in asset have different names here, and different shapes: the
// remote rows sit under "ValueList".
void ConfigRegistry::LoadLevelDifficultyConfig() {
    // The built-in copy is a bare array of rows.
    auto rows = LoadList<LevelDifficultyRow>(kLevelDiffConfig, kLevelDifficultyAsset, {}, kLevelDiffPrefix);
    if (!rows) {
        S().levelDiff = nullptr;
        return;
    }
    std::vector<LevelDifficulty> out;
    out.reserve(rows->size());
    for (const LevelDifficultyRow& r : *rows) out.push_back(r.row);
    S().levelDiff = std::make_shared<const std::vector<LevelDifficulty>>(std::move(out));
}

void ConfigRegistry::LoadGlobalConfig() {
    // The empty key makes the whole root object the record. Unlike the lists, a readable remote
    // record is taken as it is, even if it sets nothing.
    auto model = ReadRemote<GlobalConfigModel>(kGlobalConfig, {});
    if (!model) model = ReadBuiltIn<GlobalConfigModel>(kGlobalConfig, {}, kGlobalPrefix);
    S().global = model ? std::make_shared<const GlobalConfigModel>(std::move(*model)) : nullptr;
}

void ConfigRegistry::LoadABTestConfig() {
    // Remote only; without a readable copy the record's defaults apply.
    auto model = ReadRemote<ABTestConfig>(kAppConfig, {});
    // Always stores a record, so a withdrawn or unreadable remote table resets the group to the
    // defaults instead of keeping the previous values.
    S().abTest = std::make_shared<const ABTestConfig>(model ? std::move(*model) : ABTestConfig{});
}

void ConfigRegistry::ApplyLevelChangeText(std::string_view text) {
    // The list is completed before the swap, and it replaces the old rules even when the text
    // yields no row.
    std::vector<LevelChangeRule> rules;
    for (const LevelChangeRow& row : GridTextUtils::ParseTable<LevelChangeRow>(text, 1)) rules.push_back(row.rule);
    S().levelChange = std::make_shared<const std::vector<LevelChangeRule>>(std::move(rules));
}

void ConfigRegistry::LoadLevelChangeConfig(bool fromPackage) {
    if (fromPackage) {
        State& s = S();
        if (!s.packageLoader) {
            engine::Log::Warning(std::string(kLevelChangePrefix) + "no package loader; the rules stay as they are");
            return;
        }
        // The callback captures nothing, so it stays valid however late the loader calls it. If
        // the package has no text, the current rules stay in force.
        s.packageLoader(ConfigFileNames::DefaultPackageName, kPackageLevelChangePath,
                        [](std::optional<std::string> text) {
                            if (text) ApplyLevelChangeText(*text);
                            else
                                engine::Log::Warning(std::string(kLevelChangePrefix) + "the package holds no " +
                                                     kPackageLevelChangePath);
                        });
        return;
    }
    const std::string path = std::string(kBuiltInFolder) + kLevelChange;
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error(std::string(kLevelChangePrefix) + "the built-in table " + path + " is missing");
        return;  // the rules stay as they are
    }
    ApplyLevelChangeText(*text);
}

// True means that the loader ran, not that the remote copy was usable; the loader may have fallen
// back.
bool ConfigRegistry::ReloadRemoteTable(std::string_view key) {
    if (key == kGlobalConfig) LoadGlobalConfig();
    else if (key == kSkillConfig) LoadSkillConfig();
    else if (key == kLevelDiffConfig) LoadLevelDifficultyConfig();
    else if (key == kAppConfig) LoadABTestConfig();
    else return false;
    return true;
}

// ---- models ----

std::shared_ptr<const std::vector<ShopPackConfig>> ConfigRegistry::GetShopModel() {
    // Returns a shared pointer by value, here and in the getters below, so a caller's model
    // outlives a reload that happens while it is in use.
    return S().shop ? S().shop : Empty<std::vector<ShopPackConfig>>();
}
std::shared_ptr<const std::vector<SkillConfigRow>> ConfigRegistry::GetSkillModel() {
    return S().skill ? S().skill : Empty<std::vector<SkillConfigRow>>();
}
std::shared_ptr<const GlobalConfigModel> ConfigRegistry::GetGlobalConfig() {
    return S().global ? S().global : Empty<GlobalConfigModel>();
}
std::shared_ptr<const std::vector<LevelDifficulty>> ConfigRegistry::GetLevelDiffModel() {
    return S().levelDiff ? S().levelDiff : Empty<std::vector<LevelDifficulty>>();
}
std::shared_ptr<const std::vector<GuidanceConfigRow>> ConfigRegistry::GetGuidanceModel() {
    return S().guidance ? S().guidance : Empty<std::vector<GuidanceConfigRow>>();
}
std::shared_ptr<const ABTestConfig> ConfigRegistry::GetABTestConfig() {
    return S().abTest ? S().abTest : Empty<ABTestConfig>();
}
// Defined in this file because it writes the state that is private to it.
void ABTestOverrides::AppendLevelMap(int32_t offset, int32_t level) {
    // A new row: readers holding the old one keep a consistent copy.
    auto row = std::make_shared<ABTestConfig>(*ConfigRegistry::GetABTestConfig());
    // Every offset other than 60000 goes to the 50000 list.
    std::string& list = offset == 60000 ? row->UseMap60000 : row->UseMap50000;
    // "3,12" and level 57 give "3,12,57". On an empty list the result is ",57", in which
    // ContainsLevel still finds 57.
    list += "," + std::to_string(level);
    S().abTest = std::move(row);
}
std::shared_ptr<const std::vector<LevelChangeRule>> ConfigRegistry::GetLevelChangeRules() { return S().levelChange; }
// Asks the state directly, because GetGuidanceModel would return an empty list for an unread table
// and hide the difference.
bool ConfigRegistry::HasGuidanceModel() { return S().guidance != nullptr; }

// ---- lookups ----

SkillConfigRow ConfigRegistry::GetSkillRow(int32_t itemId) {
    const auto rows = GetSkillModel();
    for (const SkillConfigRow& row : *rows)
        if (row.ItemId == itemId) return row;
    return SkillConfigRow::DefaultFor(itemId);
}

std::vector<SkillConfigRow> ConfigRegistry::GetSkillRowsOfTypes(const std::vector<int32_t>& types) {
    std::vector<SkillConfigRow> out;
    const auto rows = GetSkillModel();
    // Rows come out in table order, not in the order of types, and a row appears once even if its
    // type is listed twice.
    for (const SkillConfigRow& row : *rows)
        if (std::find(types.begin(), types.end(), row.Type) != types.end()) out.push_back(row);
    return out;
}

std::optional<ShopPackConfig> ConfigRegistry::GetShopPack(int32_t packId) {
    const auto packs = GetShopModel();
    for (const ShopPackConfig& pack : *packs)
        if (pack.ID == packId) return pack;
    return std::nullopt;
}

int32_t ConfigRegistry::GetLevelDifficultyOrZero(int32_t level) {
    std::optional<int32_t> diff;
    // The hook's answer wins even when it is 0; only nullopt sends the search on to the table,
    // where the first row of the level counts.
    if (S().cloudDifficulty) diff = S().cloudDifficulty(level);
    if (!diff) {
        const auto rows = GetLevelDiffModel();
        for (const LevelDifficulty& row : *rows) {
            if (row.ID == level) {
                diff = row.Diff;
                break;
            }
        }
    }
    // Out-of-range values are pulled in: 5 becomes 2, and -1 becomes 0.
    return std::clamp<int32_t>(diff.value_or(0), 0, 2);
}

bool ConfigRegistry::IsFreeReviveLevel(int32_t level) {
    const auto global = GetGlobalConfig();
    // Refers into the model that global keeps alive, so global must stay in scope until the search
    // ends.
    const auto& levels = global->RebornConfig.FreeLevels;
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

int32_t ConfigRegistry::MapLevelId(int32_t level) {
    const auto ab = GetABTestConfig();
    // The first list wins. With UseMap50000 "3,12" and UseMap60000 "12,40", level 3 maps to 50003,
    // 12 to 50012, 40 to 60040, and 5 stays 5.
    if (ContainsLevel(ab->UseMap50000, level)) return Offset(level, 50000);
    if (ContainsLevel(ab->UseMap60000, level)) return Offset(level, 60000);
    return level;
}

// ---- hooks ----

void ConfigRegistry::SetCloudLevelDifficultyLookup(CloudDifficultyLookup lookup) {
    // An empty function removes the hook; GetLevelDifficultyOrZero tests for that before calling
    // it.
    S().cloudDifficulty = std::move(lookup);
}
void ConfigRegistry::SetPackageTextLoader(PackageTextLoader loader) { S().packageLoader = std::move(loader); }

// Assigning a fresh State also restores the empty level change list; models still held by readers
// live on.
void ConfigRegistry::ResetForTests() { S() = State{}; }

}  // namespace game
