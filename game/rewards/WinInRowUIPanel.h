#pragma once
// The win streak popup: a bar and an arrow that climb from the previous step
// to the new one after a win, and three reward areas that turn to their
// reached look. The record's step is clamped to 0 .. 3 before it indexes the
// tables (a step of 0 with progress climbs nothing); without a climb the
// buttons close at once. An item id without an icon hides its place.

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/framework/BasePanel.h"

namespace game {

class WinInRowUIPanel : public BasePanel {
    ENGINE_COMPONENT(WinInRowUIPanel)
public:
    static constexpr const char* szOk = "Sprites/Atlas/WinInRowUI/WinInRow_Ok";
    static constexpr const char* szUnOk = "Sprites/Atlas/WinInRowUI/WinInRow_UnOk";
    static constexpr std::array<float, 4> m_arrArrowPosYList = {-15, 73, 218, 367};
    static constexpr std::array<float, 4> m_arrProList = {0, 0.32f, 0.65f, 1};
    static constexpr float kArrowSpeed = 150;

    WinInRowUIPanel() = default;
    WinInRowUIPanel(const WinInRowUIPanel& o) : BasePanel(o) {}

    void Draw();
    void Climb();
    void OnCloseClick();
    // The climb's seconds for a step (0 outside 1 .. 3).
    static float ClimbSeconds(int32_t step);

    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Image> m_ImgProgress;
    engine::Ref<engine::RectTransform> m_Arrow;
    std::map<int, engine::Ref<engine::Transform>> m_mapRewardArea;
    float m_fArrOrigalX = 0;
    bool m_bWithProgress = false;
    bool m_bCanClose = true;
    std::function<void()> m_onCallBack;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void ShowArea(int step, bool reached);
    int32_t Step() const;
    bool m_bInited = false;
    bool m_bClosing = false;
};

}  // namespace game
