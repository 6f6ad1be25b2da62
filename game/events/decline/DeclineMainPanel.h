#pragma once
// The decline challenge's map: fifteen level nodes on "Pos1" .. "Pos15", the
// player's avatar on the level the map last showed, reward boxes, and the play
// button. After a win the box of the won level is granted first, then the
// avatar jumps one node on. Play enters level 110000 + n in the event mode;
// when the run is over or finished it only shows a tip.
//
// A saved level outside 1 .. 16 is clamped for the map (logged). A box is
// booked as pending with the item store and its claim count saved in the same
// flush, so neither a popup that cannot open nor a kill loses it.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace game {

class ButtonEx;
class DeclineItem;

class DeclineMainPanel : public BasePanel {
    ENGINE_COMPONENT(DeclineMainPanel)
public:
    static constexpr const char* kOpenArg = "EventRechallenge";
    static constexpr const char* kWaterEffect = "Effect/perfab/ParticleEffects/Ef_water_UI";
    static constexpr const char* kClaimEffect = "Effect/perfab/ParticleEffects/fx2_wpgx_UI";
    static constexpr const char* kRewardSource = "DeclineReward";

    DeclineMainPanel() = default;
    DeclineMainPanel(const DeclineMainPanel& o) : BasePanel(o) {}

    // Opens the map on the popup layer with "EventRechallenge".
    static DeclineMainPanel* Open();

    void InitDeclineMap();
    void CreateLevelItems();
    void PlaceAvatar();
    void RefreshPlayButton();
    void CheckBoxReward();
    void MoveAvatarToCurrent();
    void ShowPlayLevel();
    void AddWaterEffect();
    void OnPlayClick();
    void ShowStateTip();
    void CloseWithAnimation();
    void OnPropItemClaim(EventArgs& args);
    void SetPropItemClaimListener(bool add);

    int32_t mCurLevel = 1;
    int32_t mLastLevel = 1;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Transform> m_MapPart;
    engine::Ref<engine::Transform> m_PosParent;
    std::vector<engine::Ref<engine::Transform>> m_PosList;
    engine::Ref<engine::Transform> m_ImageAvatar;
    engine::Ref<engine::Image> m_ImageRole;
    engine::Ref<ButtonEx> m_BtnClose;
    engine::Ref<ButtonEx> m_BtnPlay;
    engine::Ref<engine::Text> m_TxtPlay;
    std::vector<engine::Ref<DeclineItem>> m_ItemList;

    // True while the avatar's jump runs.
    bool isJumping() const { return m_bJumping; }

    void Awake() override;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    DeclineItem* Node(int32_t level) const;
    bool m_bJumping = false;
    bool m_bClosing = false;
};

}  // namespace game
