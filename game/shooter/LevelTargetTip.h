#pragma once
// The card that pops up when a level starts: the goal of its level mode as an
// icon and a localized text. Show plays it for 1.4 s (0.3 s of scaling, 0.8 s
// of waiting, 0.3 s of fading), destroys it and runs the done action.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/LevelInfo.h"

namespace game {

class LevelTargetTip : public engine::Component {
    ENGINE_COMPONENT(LevelTargetTip)
public:
    // The template the board controller creates the card from.
    static constexpr const char* kPath = "Prefabs/Game/LevelTargetTip";
    static constexpr const char* kIconPrefix = "Sprites/Atlas/Game/UI/LevelTarget/target_";
    static constexpr const char* kDescPrefix = "LevelModeDesc_";
    static constexpr float kShowTime = 1.4f;

    LevelTargetTip() = default;
    LevelTargetTip(const LevelTargetTip& o) : Component(o), difficultyBg(o.difficultyBg) {}

    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> Txt_Desc;
    engine::Ref<engine::Image> LevelTargetBg;
    std::string difficultyBg;  // sprite of the card for hard levels

    void Show(std::function<void()> done);

    // "ClearAll" ... "SavingAnimals" by mode, "SavingDragon" for a Collect level
    // whose first goal is a dragon baby; an unknown mode reads as ClearAll (logged).
    static std::string TargetKey(const LevelInfo& level);

    // Dresses the card for the level in play.
    void Awake() override;
    void Serialize(engine::PropertyVisitor& v) override;
};

}  // namespace game
