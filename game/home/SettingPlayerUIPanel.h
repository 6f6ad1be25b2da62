#pragma once
// The profile editor: a nickname field and a grid of 16 avatars (four rows
// of four in a recycling list) with a marker on the current one. An avatar
// takes effect and is saved at once; the nickname when the player taps
// continue. Opened in the popup layer by the settings page, without arguments.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine

namespace game {

class RecyclingListView;
class SettingPlayerUIPanel;

// One avatar cell.
class PlayerImgItem : public engine::Component {
    ENGINE_COMPONENT(PlayerImgItem)
public:
    PlayerImgItem() = default;
    PlayerImgItem(const PlayerImgItem& o) : Component(o) {}

    void InitPlayerEditItem(SettingPlayerUIPanel* panel, int32_t index);

    int32_t m_nIndex = 0;
    engine::Ref<engine::Image> m_ImgPlayerImg;
    engine::Ref<engine::Button> m_ButClick;
    engine::Ref<SettingPlayerUIPanel> m_ParentUIPanel;
};

class SettingPlayerUIPanel : public BasePanel {
    ENGINE_COMPONENT(SettingPlayerUIPanel)
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 4;
    static constexpr const char* kRowTemplate = "RowItem";
    static constexpr const char* kButtonSound = "Audios/Sound/btn";

    SettingPlayerUIPanel() = default;
    SettingPlayerUIPanel(const SettingPlayerUIPanel& o) : BasePanel(o) {}

    void SetSelectedImg(PlayerImgItem* item);
    void OnContinueClick();
    void OnCloseClick();

    engine::Ref<engine::Transform> m_Tran;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Text> m_TxtTitle;
    engine::Ref<engine::Transform> m_BtnClose;
    engine::Ref<engine::InputField> m_InputField;
    engine::Ref<engine::Text> m_InputText;
    engine::Ref<engine::Transform> m_ButContinue;
    engine::Ref<RecyclingListView> m_LoopListView2;
    engine::Ref<engine::Transform> m_Selected;

    void Awake() override;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    bool m_bClosing = false;
};

}  // namespace game
