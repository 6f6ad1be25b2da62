#pragma once
// The pearl-rush ranking dialog: the player's group with scores and reward
// boxes in a recycling list, the player's row pinned while it lies below the
// view, the multiplier steps, the time left and, once the run has ended, the
// collection of the final reward.
//
// Sound forms kept here: the latest-ranking wait ends on a failure answer or
// after kRankingWaitSeconds (spinner hidden, an empty list with a short text;
// the next opening asks again); the reward popup opens even when the rank's
// row is off screen (from the dialog's centre then); a player missing from the
// final ranking has nothing to collect, so the run can be replaced.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/RewardItem.h"
#include "game/events/RecycleListView.h"
#include "game/framework/ui/modules/DialogBase.h"

namespace game {

namespace modules {
class CountDown;
}

class PearlRushPanel : public modules::DialogBase {
    ENGINE_COMPONENT(PearlRushPanel)
public:
    static constexpr const char* szAssetPath = "Assets/Modules_Res/Bundles/PearlRush/Prefabs/PearlRushPanel";
    static constexpr const char* szLoadFailed = "加载预制体失败：";
    static constexpr float kRowPitch = 133;
    static constexpr int32_t kMaxRows = 8;
    static constexpr int32_t kGroupSize = 50;
    static constexpr float kRankingWaitSeconds = 10;
    static constexpr const char* szEmptyListText = "No ranking yet";

    PearlRushPanel() = default;
    PearlRushPanel(const PearlRushPanel& o) : DialogBase(o) {}
    ~PearlRushPanel() override;

    // Opens the dialog from the package under the popup layer; nothing (logged) when it cannot load.
    static PearlRushPanel* Open(std::function<void()> onCallBack = {});

    engine::Ref<engine::Image> Img_multiple_1, Img_multiple_2, Img_multiple_4, Img_multiple_6, Img_multiple_10;
    engine::Ref<engine::Image> Img_multiple_1_1, Img_multiple_2_1, Img_multiple_4_1, Img_multiple_6_1,
        Img_multiple_10_1;
    engine::Ref<engine::ScrollRect> Sc_ContentRect;
    engine::Ref<engine::GameObject> Go_PearlRushRankingItem;
    engine::Ref<engine::GameObject> Go_MyRushRankingItem;
    engine::Ref<engine::GameObject> Go_LoadingRotate;
    engine::Ref<engine::SkeletonGraphic> Anim_Box;
    engine::Ref<engine::Image> Img_infoBtn;
    engine::Ref<engine::Text> Text_Empty;  // the short text of an empty list
    std::unique_ptr<RecycleListView> m_Loopscroll;
    engine::Ref<modules::CountDown> countDown;
    std::function<void()> m_onCallBack;
    int32_t myRankingIndex = 0;
    bool isTimeEnd = false;  // true while the run is within its time window

    void InitUI() override;
    void ShowRanking();
    void BuildList();
    void FillRow(engine::Transform* row, int32_t index);
    void OnListScrolled();
    void ShowGetReward(int32_t rank);
    void ClaimReward(int32_t rank, const std::string& reward);
    engine::GameObject* GetTargetNodeBox(int32_t rank);
    void CountFirstPlace(int32_t rank);
    void SetMultipleUI(int32_t multiplier);
    void OnClosed();
    void OpenLauncher();

    // "itemId,amount;..." as rewards of the source "PearlRush"; a piece that does
    // not read is skipped (logged).
    static std::vector<RewardItem> ParseRewardText(const std::string& text);
    // The popup's box name for a rank.
    static const char* BoxName(int32_t rank);

    // The last reward handed out by this dialog (for checks and the demo).
    struct Claim {
        std::vector<RewardItem> items;
        std::string boxName;
        bool fromBox = false;  // the popup rose from the rank's box, else from the centre
        engine::Vector3 from;
    };
    const std::optional<Claim>& LastClaim() const { return m_lastClaim; }
    bool IsWaitingForRanking() const { return m_waiting; }
    bool RewardStarted() const { return m_rewardStarted; }
    void Update() override;

protected:
    void BindFields(modules::UIBinder& b) override;

private:
    void StartScroll(int32_t rank);
    void EndWait(bool withList);
    void SetCloseShown(bool on);
    std::optional<Claim> m_lastClaim;
    std::optional<float> m_scrollFrom;
    float m_scrollTo = 1, m_scrollElapsed = -1;
    bool m_waiting = false, m_rewardStarted = false;
    float m_waited = 0;
    int m_scrollListener = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace game
