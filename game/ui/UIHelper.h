#pragma once
// Screen helpers: remaining-time texts, a short shake, a punch with a particle
// burst behind it, progress remapping for bars with decorated ends, a tip that
// reveals its parts one by one, an endless bob, the reward-preview popup under
// a transparent mask, a column of debug buttons and child helpers. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/framework/TimeFormatUtil.h"

namespace game {

class PreviewReward;
class RewardPreviewData;

class UIHelper {
public:
    static constexpr const char* szLucencyMaskPath = "Prefabs/Common/LucencyMask";
    static constexpr const char* szPreviewRewardPath = "Prefabs/Item/PreviewReward";

    // Whole seconds since 1970-01-01 UTC.
    static int64_t GetUtcNowSeconds();
    // "End", "2d5h" (no hours when 0), "01:00:00", "05:09".
    static std::string FormatRemainTime(int64_t now, int64_t end);
    static std::string FormatRemainTime(int64_t end) { return FormatRemainTime(GetUtcNowSeconds(), end); }

    // Out by the offset in `duration`, back in half of it.
    static void Shake(engine::Transform* t, engine::Vector3 offset, float duration);
    // Snaps the scale to 1, punches it, and puts the effect behind the parent's children.
    static void PunchWithEffect(engine::Transform* target, const std::string& effectPath,
                                engine::Transform* effectParent, engine::Vector3 effectPosition);
    // Up and down around the start for ever: 20 units locally, 0.2 in the world.
    static void PlayBobLoop(engine::Transform* t, bool local);
    // a + (1 - a - b) * t inside (0, 1); t itself otherwise.
    static float RemapProgress(float a, float b, float t);
    // The tip dims, its parts pop in 0.3 s apart, then its close button works.
    static void ShowTipSequence(engine::Transform* tip);

    // The rewards of the text in a tip next to the anchor, under a transparent mask.
    static RewardPreviewData* ShowRewardPreview(engine::Transform* parent, engine::GameObject* anchor,
                                                const std::string& rewardText, int bannerFlag);
    static std::pair<RewardPreviewData*, PreviewReward*> ShowTaskRewardPreview(engine::Transform* parent,
                                                                               engine::GameObject* anchor);
    static std::shared_ptr<engine::Prefab> LoadLucencyMask();

    using TestEntry = std::pair<std::string, std::function<void()>>;
    static engine::GameObject* CreateTestButtons(engine::Transform* parent, engine::Vector3 position,
                                                 const std::vector<TestEntry>& entries);
    static engine::GameObject* CreateTestButton(const std::string& label, std::function<void()> action);

    static void HideAllChildren(engine::Transform* t);
    static void DestroyAllChildren(engine::Transform* t);
    // Nothing (empty) for a missing transform.
    static std::vector<engine::GameObject*> GetChildObjects(engine::Transform* t);
    // Active objects of the name, in pre-order, never below an inactive object.
    static void FindActiveDescendantsByName(engine::Transform* root, std::vector<engine::GameObject*>& list,
                                            const std::string& name);

private:
    // The mask under the parent, the tip under the mask and the anchor's screen point.
    static PreviewReward* OpenPreview(engine::Transform* parent, engine::GameObject* anchor,
                                      engine::Vector2& screenPoint);
};

// The remaining time against the server-corrected clock ("1d0h" form).
class TimeHelper : public TimeFormatUtil {
public:
    static std::string FormatRemainTime(int64_t end) { return FormatCountdown(GetServerNowSeconds(), end); }
};

}  // namespace game
