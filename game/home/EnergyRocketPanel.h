#pragma once
// The home popup of the energy rocket's rank: a bar of RocketRank / MaxRocketRank,
// "rank/max", and a line saying the rocket is ready or how many ranks are
// missing. Close runs the closing action; Play closes and starts the next
// level through the home page's play button. Arguments: [action on close].

#include <functional>

#include "engine/core/Object.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class EnergyRocketPanel : public BasePanel {
    ENGINE_COMPONENT(EnergyRocketPanel)
public:
    static constexpr const char* kReadyText = "EnergyRocketPanel2";
    static constexpr const char* kMissingText = "EnergyRocketPanel8";

    EnergyRocketPanel() = default;
    EnergyRocketPanel(const EnergyRocketPanel& o) : BasePanel(o) {}

    // --- fields, in declaration order ------------------------------------------------
    engine::Ref<engine::Button> Exit;
    engine::Ref<engine::Button> Play;
    engine::Ref<engine::Button> Tips;
    engine::Ref<engine::Transform> ImageBg;
    engine::Ref<engine::Image> Image;
    engine::Ref<engine::Text> TextStep;
    engine::Ref<engine::Transform> TipsNode;
    engine::Ref<engine::Text> Txt_Loading;
    std::function<void()> m_onCallBack;

    // The home page's play action (MainHomeUIPanel.BtnPlayClickEvent); until the home
    // page is built the default opens the next level's start preview.
    static std::function<void()>& PlayAction();
    static void ResetForTests();

    void ShowRank();
    void OnCloseClick();
    void OnTipsClick();
    void OnPlayClick();

    void Awake() override;

protected:
    void InitUIComponents() override;
    void OnPanelStart(engine::Transform* self) override;
};

}  // namespace game
