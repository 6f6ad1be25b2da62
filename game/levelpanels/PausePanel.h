#pragma once
// The in-level pause popup: sound and music switches, resume, retry and home.
// Retry and home give the attempt up; first the loss warnings (the heart, the
// win streak, the race or rocket) are shown one page each, to be confirmed.
// Retry then opens the fail panel, which books and reports the loss; home books
// and reports it here and goes home. Opened with no arguments.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/levelpanels/LevelPanelParts.h"

namespace game {

class PausePanel : public BasePanel {
    ENGINE_COMPONENT(PausePanel)
public:
    PausePanel() = default;
    PausePanel(const PausePanel& o) : BasePanel(o) {}

    void ShowQuitWarning(int type);
    void OnContinueClick();
    void RetryLevel();
    void QuitToHome();
    void Resume();

    int btntype = 0;  // 1 home, 2 retry
    int CurPageIndex() const { return m_pages.current(); }
    int TotalPageIndex() const { return m_pages.total(); }
    bool m_bPageMoveing() const { return m_pages.moving(); }
    engine::Vector2 m_VecScale;
    engine::Ref<engine::GameObject> Obj_Panel;
    engine::Ref<engine::Image> Img_bg;
    engine::Ref<engine::Button> ExBtn_sound, ExBtn_music, ExBtn_close;
    engine::Ref<engine::Text> Txt_Title;
    engine::Ref<engine::Button> ExBtn_Retry;
    engine::Ref<engine::Text> Txt_Retry;
    engine::Ref<engine::Button> ExBtn_Home;
    engine::Ref<engine::Text> Txt_Home;
    engine::Ref<engine::Button> ExBtn_Resume;
    engine::Ref<engine::Text> Txt_Resume;
    engine::Ref<engine::GameObject> Continue_Panel;
    engine::Ref<engine::Transform> FailTipArea_Panel;
    engine::Ref<engine::Text> Txt_Continue_title;
    engine::Ref<engine::Button> ExBtn_Continue, ExBtn_Continue_close;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void OpenFailPanel();
    levelpanels::PageStrip m_pages;
    bool m_inited = false;
};

}  // namespace game
