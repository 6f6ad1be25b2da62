#pragma once
// The day's ladder of coin rewards for rewarded videos: one row per stage, the
// claimed ones marked, an arrow and a highlight on the next. A watched video
// pays the next stage through the reward popup; the arrow then moves on. When
// the ladder is done the panel tells the home screen ("DailyAdButChanged") and
// closes itself. Closing is refused while a reward is being paid. Argument 0:
// an optional action run after the panel closed.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class AdButClick;
class ItemNode;

class DailyAdPanel : public BasePanel {
    ENGINE_COMPONENT(DailyAdPanel)
public:
    static constexpr const char* kPlacement = "DailyAd Watched";
    static constexpr const char* kSource = "DailyAD";
    static constexpr const char* kLightSprite = "Sprites/Atlas/DailyAdUI/{0}";
    static constexpr float fLightGap = 0.1f;
    static constexpr float kArrowSeconds = 1.0f;

    DailyAdPanel() = default;
    DailyAdPanel(const DailyAdPanel& o) : BasePanel(o) {}

    // Opens the panel as a popup; onClose runs after it has closed.
    static DailyAdPanel* Open(std::function<void()> onClose = nullptr);

    void Refresh();
    void RefreshRewards();
    void BlinkLight(float seconds);
    void OnTodayLeft(EventArgs& args);
    void WatchAd();
    void OnAdWatched();
    void OnRewardClaimed();
    void OnArrowArrived();
    void TryClose();

    void Awake() override;
    void Update() override;

    std::vector<std::pair<int32_t, engine::Ref<engine::Transform>>> m_mapRewardTransDict;  // stage order
    engine::Ref<engine::Transform> m_TargetReward;
    engine::Ref<engine::Transform> m_Arrow;
    bool m_bCanClose = true;
    engine::Ref<AdButClick> m_AdBut;
    engine::Ref<ItemNode> m_CoinNode;
    engine::Ref<engine::Transform> Trans_CoinNode;
    engine::Ref<engine::Text> m_TxtTime;
    engine::Ref<engine::Image> m_ImgLight;
    std::vector<std::string> m_listLightSprite;  // paths; empty for a missing sprite
    int m_nLightIndex = 0;
    float fLightTime = fLightGap;
    std::function<void()> m_onClose;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Transform> m_Body;
    engine::Ref<engine::Transform> m_CloseBut;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    engine::Transform* RowOf(int32_t stage) const;
    int32_t Watched() const;
    int32_t RowCount() const;
    void SetHighlight(engine::Transform* row, bool on);
    bool m_bClosing = false;
};

}  // namespace game
