#pragma once
// The win view over the track: the prize per finisher and up to 6 finishers'
// avatars pop in; then one tap claims the prize through the reward popup, and
// when the popup closes the race is over and the panel closes.

#include <cstdint>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/modules/ItemBase.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

class VenomRacePanel;

class VenomRaceWin : public modules::ItemBase {
    ENGINE_COMPONENT(VenomRaceWin)
public:
    static constexpr int kShownFinishers = 6;

    VenomRaceWin() = default;
    VenomRaceWin(const VenomRaceWin& o) : ItemBase(o) {}

    engine::Ref<engine::Image> Img_SignTitle, Img_SignIcon, Img_Coin;
    engine::Ref<engine::Text> Text_CoinAmount, Text_TapToContinue, Text_Win, Text_Win_Desc;
    std::vector<engine::Ref<HeadFrame>> headFrames;
    engine::Ref<VenomRacePanel> venomRacePanel;

    void PlayWinAnimation(int32_t winners, VenomRacePanel* panel);
    // The tap on the finished view: the first one claims, later ones do nothing.
    void Claim();
    bool IsClaimArmed() const { return m_armed; }
    bool HasClaimed() const { return m_claimed; }

protected:
    void BindFields(modules::UIBinder& b) override;

private:
    int32_t m_winners = 0;
    bool m_armed = false;
    bool m_claimed = false;
};

}  // namespace game
