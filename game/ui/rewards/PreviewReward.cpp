/*
 * Fills the reward tip, places it beside the touched point and draws the small booster and
 * wheel-slot views. AddProps or UpdatePreviewRewardType stores the click point and placement data,
 * and AddProps also builds the cells. Enabling the tip starts a coroutine that waits a frame and
 * then runs ApplyPlacement, which reads the stored values, converts the click into the parent's
 * space and lets the pure function Place work out the positions. The tip stays transparent until
 * that has happened once.
 */
#include "game/ui/rewards/PreviewReward.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UIUtility.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigValueParser.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/LogTools.h"
#include "game/framework/ui/adapters/ScreenAdapters.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/RewardItemCell.h"

namespace game {

namespace {
engine::Transform* ChildNamed(engine::Transform* root, const char* name) { return root->FindDeep(name); }
template <class T> T* ComponentNamed(engine::Transform* root, const char* name) {
    engine::Transform* t = ChildNamed(root, name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void RewardPreviewData::Serialize(engine::PropertyVisitor& v) {
    v.Field("offsetX", offsetX);
    v.Field("offsetY", offsetY);
    // The visitor works on an int, so the enum goes through a copy, which is written back only
    // when reading.
    int d = static_cast<int>(direction);
    v.Field("direction", d);
    if (v.IsReading()) direction = static_cast<PreviewRewardDirection>(d);
}

void PreviewReward::Awake() {
    engine::Transform* t = transform();
    if (engine::Transform* arrow = ChildNamed(t, "Arrow")) rect_arrow = arrow->AsRect();
    content_item = ChildNamed(t, "Content");
    if (engine::Transform* go = ChildNamed(t, "TaskDouble")) _taskDoubleGo = go->gameObject();
    if (engine::Transform* go = ChildNamed(t, "RedBall")) _redBallGo = go->gameObject();
    if (engine::Transform* go = ChildNamed(t, "Star")) _starGo = go->gameObject();
    _taskDescText = ComponentNamed<engine::Text>(t, "TaskDesc");
    // Inactive texts are searched too. The test is for a prefix, so a child named "TaskCount2"
    // also receives the multiplier.
    for (auto* text : GetComponentsInChildren<engine::Text>(true))
        if (text->gameObject()->name().rfind("TaskCount", 0) == 0) _taskCountTexts.emplace_back(text);
    const std::string where = engine::ObjectPath(gameObject());
    if (!rect_arrow)
        engine::WarnOnce("PreviewReward:Arrow:" + where, "PreviewReward " + where + ": no child \"Arrow\"");
    if (!content_item)
        engine::WarnOnce("PreviewReward:Content:" + where, "PreviewReward " + where + ": no child \"Content\"");
}

void PreviewReward::OnEnable() {
    rectTransform = transform()->AsRect();
    canvasGroup = gameObject()->GetOrAddComponent<engine::CanvasGroup>();
    // A tip that was placed before keeps its alpha when enabled again, and is simply placed anew a
    // frame later.
    if (!placed) canvasGroup->SetAlpha(0);  // invisible until placed
    StartCoroutine(UpdatePosition());
}

// Without data the offsets and direction keep their current values, at first the defaults 0, 40
// and Up.
void PreviewReward::Store(engine::Vector2 click, RewardPreviewData* data) {
    _clickScreenPos = click;
    _rewardPreviewData = data;
    if (data) {
        offsetX = data->offsetX;
        offsetY = data->offsetY;
        direction = data->direction;
    }
}

// Rows are n / 5 rounded up. For 7 rewards: 5 columns and 2 rows, so 5 * 100 + 4 * 10 = 540 wide
// and 2 * 100 + 5 = 205 high. For 3 rewards: 320 by 100.
engine::Vector2 PreviewReward::GridSize(int n) {
    if (n <= 0) return {};
    const int columns = std::min(n, 5), rows = (n + 4) / 5;
    return {static_cast<float>(columns * 100 + (columns - 1) * 10), static_cast<float>(rows * 100 + (rows - 1) * 5)};
}

void PreviewReward::AddProps(const std::string& rewardText, engine::Vector2 clickScreenPos, RewardPreviewData* data,
                             bool banner) {
    Store(clickScreenPos, data);
    std::vector<RewardItem> rewards = ConfigValueParser::ParseRewardList(rewardText, "");
    if (rewards.empty()) {
        engine::Log::Warning("PreviewReward: no reward in \"" + rewardText + "\"; no tip shown");
        gameObject()->SetActive(false);
        return;
    }
    for (const RewardItem& reward : rewards) {
        RewardItemCell* cell = CommonUiSpawner::SpawnRewardItemCell();
        if (!cell) continue;
        cell->InitRewardItemCell(reward, kCellScale)->SetItemBanner(banner);
        // The cell arrives on the pop layer and moves into the grid here. Its local position is
        // zeroed afterwards, so that it counts from the new parent.
        if (content_item) cell->transform()->SetParent(content_item.get(), false);
        cell->transform()->SetLocalPosition({});
        cells.emplace_back(cell);
    }
    // The size follows the number of parsed rewards, not of spawned cells. The tip itself is 40
    // wider and 30 higher than the grid.
    const engine::Vector2 grid = GridSize(static_cast<int>(rewards.size()));
    if (engine::RectTransform* rt = transform()->AsRect()) rt->SetSizeDelta(grid + engine::Vector2{40, 30});
    if (content_item)
        if (engine::RectTransform* rt = content_item->AsRect()) rt->SetSizeDelta(grid);
}

void PreviewReward::UpdatePreviewRewardType(PreviewRewardType type, engine::Vector2 clickScreenPos,
                                            RewardPreviewData* data) {
    _previewRewardType = type;
    Store(clickScreenPos, data);
}

engine::Coroutine PreviewReward::UpdatePosition() {
    // The wait also lets a caller enable the tip first and store its rewards, click point and
    // offsets later in the same frame.
    co_await engine::NextFrame();
    ApplyPlacement();
}

// Above or below, the tip is pushed back inside the half width and the arrow takes up the
// difference, so it keeps pointing at the click. Click (300, 0), size 200 by 130, Up, offY 40: the
// right edge would be 400, so x = 260 and a = 40, then 20 after the fixed shift. The tip goes to
// (260, 105) and the arrow to (20, -142). Left and Right use neither x nor a and are not held
// inside the width.
PreviewReward::Placement PreviewReward::Place(engine::Vector2 c, engine::Vector2 size, float offX, float offY,
                                              PreviewRewardDirection dir) {
    const float w = size.x, h = size.y;
    float x = c.x, a = 0;
    if (c.x >= 0 && c.x + w / 2 > kHalfWidth) {
        x = kHalfWidth - w / 2;
        a = c.x + w / 2 - kHalfWidth;
    } else if (c.x < 0 && c.x - w / 2 < -kHalfWidth) {
        x = w / 2 - kHalfWidth;
        a = c.x - w / 2 + kHalfWidth;
    }
    a -= 20;
    Placement p;
    switch (dir) {
        case PreviewRewardDirection::Up:
            p.tip = {x, c.y + h / 2 + offY};
            p.arrowSprite = "Sprites/Atlas/Task/tipsArr2";
            p.arrow = {a, -12 - h};
            break;
        case PreviewRewardDirection::Down:
            p.tip = {x, c.y - h / 2 - offY};
            p.arrowSprite = "Sprites/Atlas/Task/tipsArr1";
            p.arrow = {a, -17};
            break;
        case PreviewRewardDirection::Left:
            p.tip = {c.x - w / 2 - offX - 40, c.y};
            p.arrowSprite = "Sprites/Atlas/Task/tipsArr3";
            p.arrowPivot = {1, 0.5f};
            // Only the side directions set a pivot; Up and Down leave the arrow's own untouched.
            p.setPivot = true;
            p.arrow = {w / 2 + 12, -h / 2};
            break;
        case PreviewRewardDirection::Right:
            p.tip = {c.x + w / 2 + offX, c.y};
            p.arrowSprite = "Sprites/Atlas/Task/tipsArr4";
            p.arrowPivot = {0, 0.5f};
            p.setPivot = true;
            p.arrow = {-w / 2 - 12, -h / 2};
            break;
    }
    return p;
}

void PreviewReward::ApplyPlacement() {
    if (_previewRewardType == PreviewRewardType::TaskDescribe) {
        if (content_item) content_item->gameObject()->SetActive(false);
        FillTaskLayout();
    }
    engine::RectTransform* rt = rectTransform.get();
    if (!rt) return;
    // Read again here so that changes made to the data since the tip was opened still count. If
    // the data object is gone, the values stored last are used.
    if (RewardPreviewData* data = _rewardPreviewData.get()) Store(_clickScreenPos, data);
    // The tip is placed in its parent's space (the mask's).
    engine::Transform* parent = rt->parent();
    // With no rect parent, the tip's own rect serves as the space for the click.
    engine::RectTransform* space = parent && parent->AsRect() ? parent->AsRect() : rt;
    const engine::Vector2 click = CameraUtils::ScreenToRectLocalPoint(space, engine::Camera::main(), _clickScreenPos);
    const Placement p = Place(click, rt->rect().size(), offsetX, offsetY, direction);
    rt->SetAnchoredPosition(p.tip);
    if (engine::RectTransform* arrow = rect_arrow.get()) {
        if (auto* image = arrow->gameObject()->GetComponent<engine::Image>()) {
            image->SetSprite(p.arrowSprite);
            // Must follow SetSprite, since the native size is that of the current sprite.
            image->SetNativeSize();
        }
        if (p.setPivot) arrow->SetPivot(p.arrowPivot);
        arrow->SetAnchoredPosition(p.arrow);
    }
    placed = true;
    if (canvasGroup) canvasGroup->SetAlpha(1);
}

// The timed item gives 2, a difficulty of 1 or more gives 3, both together 6 and neither 1.
int PreviewReward::TaskMultiplier(bool timedItemActive, int difficulty) {
    if (!timedItemActive && difficulty < 1) return 1;
    if (difficulty < 1) return 2;
    return timedItemActive ? 6 : 3;
}

void PreviewReward::FillTaskLayout() {
    const auto [active, difficulty] = PlayerDataHub::GetLevelDifficultyInfo(LevelManager::Instance().currentLevel);
    const int multiplier = TaskMultiplier(active, difficulty);
    SetActive(_taskDoubleGo, true);
    for (auto& text : _taskCountTexts)
        if (text) text->SetText(engine::Format("x{0}", multiplier));
    // Both icons go off first, so a tip filled before cannot show two. Task type 1 shows the ball;
    // any other type, or no current task, shows the star.
    SetActive(_redBallGo, false);
    SetActive(_starGo, false);
    const TaskConfig* task = TaskDataManager::Instance().GetCurrentTaskConfig();
    SetActive(task && task->TaskType == 1 ? _redBallGo : _starGo, true);
}

void PreviewProps::Awake() {
    // A reference that is already set is kept; the child name is only the fallback.
    if (!propsSprite) propsSprite = ComponentNamed<engine::Image>(transform(), "Icon");
    if (!amoutLabel) amoutLabel = ComponentNamed<engine::Text>(transform(), "Amount");
}

// Works in layers, so the order matters: the plain look first, then the time-limited changes, then
// the exceptions for two item ids, which override both. Icon and label may each be missing.
engine::GameObject* PreviewProps::Refresh(const std::string& iconPath, bool timeLimited, int64_t itemId,
                                          int64_t amount) {
    engine::Image* icon = propsSprite.get();
    engine::Text* label = amoutLabel.get();
    auto outline = [label](engine::Color c) {
        if (label) label->gameObject()->GetOrAddComponent<engine::Outline>()->SetEffectColor(c);
    };
    if (icon) {
        icon->SetSprite(iconPath);
        icon->transform()->SetLocalPosition({0, 15, 0});
        icon->transform()->SetLocalScale({1, 1, 1});
    }
    if (label) {
        label->SetText(engine::Format("x{0}", amount));
        label->SetFontSize(30);
        label->transform()->SetLocalPosition({0, -35, 0});
    }
    outline(engine::Color(0, 0, 0, 1));
    if (timeLimited) {
        if (icon) icon->transform()->SetLocalPosition({});
        if (label) {
            // Here the amount is a number of minutes and not a count.
            label->SetText(TimeLimitPropCount(amount));
            label->SetFontSize(18);
            label->transform()->SetLocalPosition({7.7f, -27, 0});
        }
        outline(engine::Color(10 / 255.0f, 65 / 255.0f, 10 / 255.0f, 1));
    }
    // Only x is reset, so the label is centred at whichever height the plain or time-limited look
    // gave it.
    if (itemId == 30001 && label) {
        engine::Vector3 p = label->transform()->localPosition();
        label->transform()->SetLocalPosition({0, p.y, p.z});
        label->transform()->SetLocalScale({1, 1, 1});
    } else if (itemId == 88888) {
        if (icon) icon->transform()->SetLocalScale({0.7f, 0.7f, 0.7f});
        if (label) {
            engine::Vector3 p = label->transform()->localPosition();
            label->transform()->SetLocalPosition({0, p.y, p.z});
            // Replaces whatever text was set above with the bare number: 1500 reads "1500", not
            // "x1500".
            label->SetText(std::to_string(amount));
        }
    }
    return gameObject();
}

std::string PreviewProps::TimeLimitPropCount(int64_t m) {
    if (m < 60) return std::to_string(m) + "m";
    if (m % 60 == 0) return std::to_string(m / 60) + "h";
    const float fraction = static_cast<float>(m % 60) / 60.0f;
    const float tenths = std::nearbyint(fraction * 10.0f);  // halves to even
    if (tenths >= 10) return std::to_string(m / 60 + 1) + "h";
    return std::to_string(m / 60) + "." + std::to_string(static_cast<int>(tenths)) + "h";
}

RewardBoxView::RewardBoxView(engine::Transform* box) {
    if (!box) return;
    boxImg = box->gameObject()->GetComponent<engine::Button>();
    if (engine::Transform* label = box->Find("proLabel")) mProLabel = label->gameObject()->GetComponent<engine::Text>();
    if (engine::Button* button = boxImg.get())
        button->onClick().AddListener([action = clickAction] {
            if (!*action) return;
            AudioMgr::Instance().PlaySound("Audios/Sound/btn");
            (*action)();
        });
}

void RewardBoxView::SetClickAction(std::function<void()> action) {
    // Assigns into the shared holder instead of replacing the pointer, since the listener holds
    // the same one. An empty action is ignored and the former one stays.
    if (action) *clickAction = std::move(action);
}

void RewardBoxView::SetSlotConfig(const TurntableSlotConfig& slot) {
    // The groups are stored even when the box has no label to show the weight.
    mItemGroups = slot.itemGroup;
    if (mProLabel) mProLabel->SetText(std::to_string(slot.weight));
}

namespace modules {

void RewardPreviewData::Serialize(engine::PropertyVisitor& v) {
    v.Field("offsetY", offsetY);
    int d = static_cast<int>(direction);
    v.Field("direction", d);
    if (v.IsReading()) direction = static_cast<ModulePreviewDirection>(d);
}

void PreviewProps::SetData(int64_t itemId, int64_t amount) {
    LogTools::Log(std::string("PreviewProps"), "TODO: SetData");
}

}  // namespace modules

}  // namespace game
