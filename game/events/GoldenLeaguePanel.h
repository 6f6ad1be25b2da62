#pragma once
// The one-time announcement of the golden league: the parts slide and pop in,
// the league icon opens and idles; either button runs the closing sequence,
// which raises "UpdateLevelBtn" 0.7 s in and closes the panel 0.1 s later,
// then runs the closing action it was opened with. Only the first tap counts:
// a second one while the sequence runs would send the event and run the
// action twice.

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "game/framework/BasePanel.h"

namespace game {

class ButtonEx;

class GoldenLeaguePanel : public BasePanel {
    ENGINE_COMPONENT(GoldenLeaguePanel)
public:
    GoldenLeaguePanel() = default;
    GoldenLeaguePanel(const GoldenLeaguePanel& o) : BasePanel(o) {}

    // Opens the panel on the popup layer; onClose (may be empty) runs once it has closed.
    static GoldenLeaguePanel* Open(std::function<void()> onClose);

    engine::Ref<engine::Image> Img_Bg;
    engine::Ref<engine::Transform> Tran_Frame;
    engine::Ref<ButtonEx> ExButClose;
    engine::Ref<engine::Transform> Tran_TxtTip;
    engine::Ref<engine::Transform> Tran_ImgTitleBg;
    engine::Ref<engine::SkeletonGraphic> Skel_Icon;
    engine::Ref<engine::Transform> Tran_TxtDes;
    engine::Ref<ButtonEx> ExButEnter;
    engine::Ref<engine::Transform> Pos_TxtTipEnd, Pos_TitleBgEnd, Pos_TxtDesEnd, Pos_ButEnterEnd, Pos_IconEnd;

    void PlayOpenSequence();
    void PlayCloseSequence();
    bool isClosing() const { return m_bClosing; }

    void Awake() override;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void InitUIComponents() override;

private:
    std::function<void()> m_onClose;
    bool m_bClosing = false;
};

}  // namespace game
