#pragma once
// The reward tip that pops up next to a touched reward icon: its rewards in a
// grid of up to five columns (or a task's point multiplier), placed above,
// below or beside the icon with an arrow pointing at it, one frame after the
// tip is enabled so its sizes have settled. Beside it: a booster icon with its
// amount, the clickable box of a lucky-wheel slot and the placement records.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/run/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardItem.h"
#include "game/data/TurntableData.h"

namespace game {

enum class PreviewRewardDirection { Up = 1, Down = 2, Left = 3, Right = 4 };
enum class PreviewRewardType { Props = 0, TaskDescribe = 1 };

// On an icon that opens a reward tip; added with its defaults when missing.
class RewardPreviewData : public engine::Component {
    ENGINE_COMPONENT(RewardPreviewData)
public:
    RewardPreviewData() = default;
    RewardPreviewData(const RewardPreviewData& o)
        : Component(o), offsetX(o.offsetX), offsetY(o.offsetY), direction(o.direction) {}

    float offsetX = 0;
    float offsetY = 40;
    PreviewRewardDirection direction = PreviewRewardDirection::Up;

    RewardPreviewData* SetOffsetX(float v) { return offsetX = v, this; }
    RewardPreviewData* SetOffsetY(float v) { return offsetY = v, this; }
    RewardPreviewData* SetDirection(PreviewRewardDirection d) { return direction = d, this; }
    void Serialize(engine::PropertyVisitor& v) override;
};

class PreviewReward : public engine::Component {
    ENGINE_COMPONENT(PreviewReward)
public:
    static constexpr float kCellScale = 0.34f;
    static constexpr float kHalfWidth = 360;  // the tip stays inside ±360

    PreviewReward() = default;
    PreviewReward(const PreviewReward& o) : Component(o) {}

    // The rewards of the text ("id,amount;id,amount"); no reward: no tip (logged).
    void AddProps(const std::string& rewardText, engine::Vector2 clickScreenPos, RewardPreviewData* data, bool banner);
    void UpdatePreviewRewardType(PreviewRewardType type, engine::Vector2 clickScreenPos, RewardPreviewData* data);

    // Grid size for n rewards: up to 5 columns of 100 with 10 between, rows of 100 with 5 between.
    static engine::Vector2 GridSize(int n);
    // The task multiplier from (timed item 20003 running, difficulty).
    static int TaskMultiplier(bool timedItemActive, int difficulty);
    struct Placement {
        engine::Vector2 tip, arrow, arrowPivot;
        bool setPivot = false;
        const char* arrowSprite = "";
    };
    // Where the tip and its arrow go for a click point in the parent's space.
    static Placement Place(engine::Vector2 click, engine::Vector2 size, float offsetX, float offsetY,
                           PreviewRewardDirection direction);

    // Found by child name when created: "Arrow", "Content", and the task parts
    // "TaskDouble", "RedBall", "Star", "TaskDesc" and every "TaskCount" text.
    engine::Ref<engine::RectTransform> rect_arrow;
    engine::Ref<engine::Transform> content_item;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> _taskDoubleGo, _redBallGo, _starGo;
    engine::Ref<engine::Text> _taskDescText;
    std::vector<engine::Ref<engine::Text>> _taskCountTexts;
    std::vector<engine::Ref<engine::Component>> cells;  // the reward cells handed out

    engine::Vector2 _clickScreenPos;
    // The placement, read when the tip is placed (callers may still adjust it).
    engine::Ref<RewardPreviewData> _rewardPreviewData;
    float offsetX = 0, offsetY = 40;
    PreviewRewardDirection direction = PreviewRewardDirection::Up;
    PreviewRewardType _previewRewardType = PreviewRewardType::Props;
    bool placed = false;

    void Awake() override;
    void OnEnable() override;

private:
    void Store(engine::Vector2 click, RewardPreviewData* data);
    engine::Coroutine UpdatePosition();
    void ApplyPlacement();
    void FillTaskLayout();
};

// A booster icon with its amount.
class PreviewProps : public engine::Component {
    ENGINE_COMPONENT(PreviewProps)
public:
    PreviewProps() = default;
    PreviewProps(const PreviewProps& o) : Component(o) {}

    engine::Ref<engine::Image> propsSprite;  // the child "Icon"
    engine::Ref<engine::Text> amoutLabel;    // the child "Amount" (spelled as the game spells it)

    engine::GameObject* Refresh(const std::string& iconPath, bool timeLimited, int64_t itemId, int64_t amount);
    // 45m, 2h, 1.5h; a remainder that rounds to a whole hour gives the next hour.
    static std::string TimeLimitPropCount(int64_t minutes);
    void Awake() override;
};

// The clickable box of a lucky-wheel slot.
class RewardBoxView {
public:
    explicit RewardBoxView(engine::Transform* box);
    void SetClickAction(std::function<void()> action);
    void SetSlotConfig(const TurntableSlotConfig& slot);

    engine::Ref<engine::Button> boxImg;
    engine::Ref<engine::Text> mProLabel;
    std::vector<RewardItem> mItemGroups;
    // Shared with the box's click handler, which may outlive the view.
    std::shared_ptr<std::function<void()>> clickAction = std::make_shared<std::function<void()>>();
};

namespace modules {

enum class ModulePreviewDirection { Up = 1, Down = 2 };

class RewardPreviewData : public engine::Component {
    ENGINE_COMPONENT(RewardPreviewData)
public:
    static constexpr const char* szTypeName = "Marivane.Modules.UIComponent.RewardPreviewData";
    RewardPreviewData() = default;
    RewardPreviewData(const RewardPreviewData& o) : Component(o), offsetY(o.offsetY), direction(o.direction) {}
    float offsetY = 50;
    ModulePreviewDirection direction = ModulePreviewDirection::Down;
    void Serialize(engine::PropertyVisitor& v) override;
};

class PreviewProps : public engine::Component {
    ENGINE_COMPONENT(PreviewProps)
public:
    static constexpr const char* szTypeName = "Marivane.Modules.Props.PreviewProps";
    PreviewProps() = default;
    PreviewProps(const PreviewProps& o) : Component(o) {}
    engine::Ref<engine::Image> propsSprite;
    engine::Ref<engine::Text> amoutLabel;
    // Not done in the game either: a note in the log.
    void SetData(int64_t itemId, int64_t amount);
};

}  // namespace modules

}  // namespace game
