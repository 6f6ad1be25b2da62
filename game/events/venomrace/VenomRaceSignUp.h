#pragma once
// The sign-up view of the race panel: the title, icon and base pop in, then
// for 3 s the count runs to "100/100" while the avatar slots pop in one by one;
// the tap that follows signs the player up.

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/modules/ItemBase.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

class VenomRaceSignUp : public modules::ItemBase {
    ENGINE_COMPONENT(VenomRaceSignUp)
public:
    static constexpr float kCountTime = 3.0f;

    VenomRaceSignUp() = default;
    VenomRaceSignUp(const VenomRaceSignUp& o) : ItemBase(o) {}

    engine::Ref<engine::GameObject> Go_SignUp;
    engine::Ref<engine::Text> Text_PersonCount, Text_SignTitle, Text_TapToContinue;
    engine::Ref<engine::Image> Img_SignIcon, Img_SignDi;
    std::vector<engine::Ref<HeadFrame>> headFrames;

    void PlaySignUpAnimation(std::function<void()> onDone);
    // The count's text at a value of the 1-to-100 count.
    static std::string PersonCountText(float value);
    bool IsTapArmed() const { return m_armed; }

protected:
    void BindFields(modules::UIBinder& b) override;

private:
    bool m_armed = false;
};

}  // namespace game
