/*
 * Fills one row of the reward list from its config row and the player's progress. Awake binds the
 * child parts; RefreshUI then compares the row's level with the current one and sets badge, reward
 * and light to match. The reward cell is spawned on the first refresh and reused until OnDestroy
 * drops the reference.
 */
#include "game/rewards/TaskAwardInfo.h"

#include "engine/core/Transform.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/RewardItemCell.h"

namespace game {

namespace {
// A missing child gives an empty Ref, for which SetShown does nothing.
engine::Ref<engine::GameObject> ChildObject(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return engine::Ref<engine::GameObject>(t ? t->gameObject() : nullptr);
}
template <class T> engine::Ref<T> ChildPart(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}
void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void TaskAwardInfo::Awake() { BindParts(); }

void TaskAwardInfo::BindParts() {
    engine::Transform* root = transform();
    Line = ChildObject(root, "Line");
    Award = ChildObject(root, "Award");
    Light = ChildObject(root, "Light");
    Hook = ChildObject(root, "LevelBg/Hook");
    LevelBg = ChildPart<engine::Image>(root, "LevelBg");
    LevelText = ChildPart<engine::Text>(root, "LevelBg/LevelText");
    lockImage = ChildPart<engine::Image>(root, "Lock");
}

// The row's cell goes down with the row.
void TaskAwardInfo::OnDestroy() { mRewardItemCell.reset(); }

// Falls back to the built-in paths when the asset lists too few sprites. kDefaults has two
// entries, so index must be 0 or 1.
const std::string& TaskAwardInfo::BadgeSprite(size_t index) const {
    static const std::string kDefaults[] = {szBadgeDone, szBadgeOpen};
    return index < LevelBgSprites.size() ? LevelBgSprites[index] : kDefaults[index];
}

void TaskAwardInfo::LineSetactive(bool on) { SetShown(Line, on); }

void TaskAwardInfo::RefreshUI(const TaskConfig& row, const TaskProgressData& record) {
    const int32_t level = row.TaskLevel;
    const int32_t current = record.taskLevel;
    if (lockImage) lockImage->gameObject()->SetActive(false);
    if (!mRewardItemCell) {
        if (RewardItemCell* cell = CommonUiSpawner::SpawnRewardItemCell()) {
            // Parented first, so that the zero position set next is relative to Award.
            if (Award) cell->transform()->SetParent(Award->transform(), false);
            cell->transform()->SetLocalPosition({0, 0, 0});
            mRewardItemCell = engine::Ref<RewardItemCell>(cell);
        }
    }
    // Done on each refresh, not just after spawning, so that a kept cell shows the new row's
    // reward.
    if (RewardItemCell* cell = mRewardItemCell.get())
        cell->InitRewardItemCell(row.Award, "TaskBanner", 0.4f)->SetItemBanner(true);
    if (LevelText) LevelText->SetText(std::to_string(level));
    // A completed level: with the current level at 5, row 4 takes the done badge and hides its
    // reward.
    if (level < current) {
        if (LevelBg) LevelBg->SetSprite(BadgeSprite(0));
        SetShown(Award, false);
    }
    if (level == current) {
        SetShown(Light, true);
        SetShown(Hook, false);
        if (LevelBg) LevelBg->SetSprite(BadgeSprite(1));
        SetShown(Award, true);
    }
    if (level >= current) {
        SetShown(Hook, false);
        if (LevelBg) LevelBg->SetSprite(BadgeSprite(1));
        SetShown(Award, true);
        if (lockImage) lockImage->gameObject()->SetActive(true);
    }
}

}  // namespace game
