#pragma once
// One row of the task reward list: the level badge and number, the row's
// reward, the light of the current level, the check mark, the lock and the
// line to the row above.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/TaskConfig.h"
#include "game/data/TaskProgressData.h"

namespace game {

class RewardItemCell;

class TaskAwardInfo : public engine::Component {
    ENGINE_COMPONENT(TaskAwardInfo)
public:
    static constexpr const char* szBadgeDone = "Sprites/Atlas/Task/level_done";
    static constexpr const char* szBadgeOpen = "Sprites/Atlas/Task/level_open";

    TaskAwardInfo() = default;
    TaskAwardInfo(const TaskAwardInfo& o) : Component(o), LevelBgSprites(o.LevelBgSprites) {}

    engine::Ref<engine::GameObject> Line, Award, Light, Hook;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Image> LevelBg, lockImage;
    std::vector<std::string> LevelBgSprites;  // [0] a completed level, [1] the current and later ones
    engine::Ref<RewardItemCell> mRewardItemCell;

    void RefreshUI(const TaskConfig& row, const TaskProgressData& record);
    void LineSetactive(bool on);

    void Awake() override;
    void OnDestroy() override;
    void Serialize(engine::PropertyVisitor& v) override { v.Field("LevelBgSprites", LevelBgSprites); }

private:
    void BindParts();
    const std::string& BadgeSprite(size_t index) const;
};

}  // namespace game
