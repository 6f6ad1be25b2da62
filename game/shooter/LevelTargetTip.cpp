/*
 * Derives one goal key from the loaded level, uses it to choose both the icon and the text of the
 * card, then plays the card through a single tween sequence. Awake settles the look once, from
 * whatever level LevelManager holds at that moment, so a level has to be loaded before the card
 * awakes. Show does not look at the level again: it animates, destroys the object and hands
 * control back through the callback.
 */
#include "game/shooter/LevelTargetTip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"

namespace game {

namespace {

template <typename T> engine::Ref<T> ChildComponent(engine::Transform* root, const char* name) {
    engine::Transform* t = root->Find(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

// The key is appended to both kIconPrefix and kDescPrefix, so a new key needs a sprite and a
// translation. "SavingDragon" leads to the sprite "target_SavingDragon" and the text
// "LevelModeDesc_SavingDragon".
std::string LevelTargetTip::TargetKey(const LevelInfo& level) {
    switch (level.Mode) {
        case LevelMode::ClearAll: return "ClearAll";
        case LevelMode::Collect:
            // Only the first goal decides: a dragon baby further down the list still gives
            // "Collect". The empty test has to come first because front() on an empty vector is
            // undefined.
            if (!level.Goals.empty() && level.Goals.front().ballType == BallType::DragonBaby) return "SavingDragon";
            return "Collect";
        case LevelMode::PolygonRotate: return "PolygonRotate";
        case LevelMode::GuideWayFinding: return "GuideWayFinding";
        case LevelMode::SavingAnimals: return "SavingAnimals";
    }
    engine::Log::Warning(engine::Format("LevelTargetTip: level {0} has the unknown mode {1}; shown as ClearAll",
                                        level.LevelNumber, static_cast<int>(level.Mode)));
    return "ClearAll";
}

void LevelTargetTip::Awake() {
    engine::Transform* root = transform();
    if (!Icon) Icon = ChildComponent<engine::Image>(root, "Icon");
    if (!Txt_Desc) Txt_Desc = ChildComponent<engine::Text>(root, "Txt_Desc");
    if (!LevelTargetBg) LevelTargetBg = GetComponent<engine::Image>();

    LevelManager& levels = LevelManager::Instance();
    // Difficulty 0, or no difficultyBg, keeps the background the template came with.
    if (ConfigRegistry::GetLevelDifficultyOrZero(levels.currentLevel) > 0 && LevelTargetBg && !difficultyBg.empty())
        LevelTargetBg->SetSprite(difficultyBg);
    std::string key = "ClearAll";
    if (levels.level && levels.level->levelInfo) key = TargetKey(*levels.level->levelInfo);
    else engine::Log::Warning("LevelTargetTip: no level loaded; shown as ClearAll");
    if (Icon) Icon->SetSprite(kIconPrefix + key);
    if (Txt_Desc) Txt_Desc->SetText(engine::Localization::GetTranslation(kDescPrefix + key));
}

void LevelTargetTip::Show(std::function<void()> done) {
    engine::GameObject* go = gameObject();
    engine::Transform* t = transform();
    go->SetActive(true);
    auto seq = engine::Tweens::NewSequence().SetTarget(go).SetLink(go);
    seq.Append(engine::DOScale(t, 1.03f, 0.1f)).Append(engine::DOScale(t, 1.0f, 0.1f));
    seq.Append(engine::DOScale(t, 1.018f, 0.1f)).AppendInterval(0.8f);
    // Without a canvas group the sequence waits as long as the fade would take, so done runs at
    // the same moment either way.
    if (auto* group = GetComponent<engine::CanvasGroup>()) seq.Append(engine::DOFade(group, 0, 0.3f));
    else seq.AppendInterval(0.3f);
    seq.AppendCallback([go, done = std::move(done)] {
        engine::Destroy(go);
        if (done) done();
    });
}

void LevelTargetTip::Serialize(engine::PropertyVisitor& v) { v.Field("difficultyBg", difficultyBg); }

}  // namespace game
