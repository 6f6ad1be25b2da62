/*
 * Shows exactly one level label out of several prepared in the scene and fills it with the title
 * text. Init first hides every child, then switches on the label that fits the level's difficulty,
 * so it can be called again for another level. The text comes from TitleOf, which needs no
 * instance.
 */
#include "game/shooter/LevelTitleManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/ui/TransformUIHelper.h"

namespace game {

// The number restarts inside each special range: DeclineStartLevel + 3 is shown as 3, and a
// golden-league level GoldenLeagueStartLevel + 7 as 7. The decline test runs first, so a level
// above that start is never measured against maxLevel.
std::string LevelTitleManager::TitleOf(int32_t level) {
    // Decline-event levels lie above the first range, golden-league levels count from the second.
    constexpr int32_t DeclineStartLevel = PlayerDataHub::DeclineStartLevel;
    constexpr int32_t GoldenLeagueStartLevel = PlayerDataHub::GoldenLeagueStartLevel;
    const auto& maxLevel = LevelManager::Instance().services.maxLevel;
    if (level > DeclineStartLevel)
        return engine::Localization::GetTranslation("LevelTitle1") + " " + std::to_string(level - DeclineStartLevel);
    // maxLevel is a callable that may be unset; without it a level that is not a decline level
    // shows its own number.
    if (maxLevel && level > maxLevel())
        return engine::Localization::GetTranslation("GoldenLeaguePanel5") + " " +
               std::to_string(level - GoldenLeagueStartLevel);
    return engine::Localization::GetTranslation("LevelTitle1") + " " + std::to_string(level);
}

void LevelTitleManager::Init(int32_t level) {
    const int32_t difficulty = ConfigRegistry::GetLevelDifficultyOrZero(level);
    engine::Transform* root = transform();
    gameObject()->SetActive(true);
    TransformUIHelper::SetChildrenActive(root, false);
    const char* holder = difficulty == 1 ? "ImgHard" : difficulty == 2 ? "ImgHard_1" : nullptr;
    // A missing badge leaves node null, which ends in the warning below with all children hidden;
    // the plain label is not used as a substitute.
    engine::Transform* node = holder ? root->Find(holder) : root;
    engine::Transform* label = node ? node->Find("Txt_level") : nullptr;
    if (holder && node) node->gameObject()->SetActive(true);
    if (!label) {
        engine::Log::Warning(engine::Format("LevelTitleManager {0}: no \"{1}Txt_level\" for level {2}", name(),
                                            holder ? std::string(holder) + "/" : std::string(), level));
        return;
    }
    label->gameObject()->SetActive(true);
    if (auto* text = label->gameObject()->GetComponent<engine::Text>()) text->SetText(TitleOf(level));
}

}  // namespace game
