#pragma once
// The race's entry button on the home page: the time left (to the player's
// deadline once signed up, else to the activity's end); a tap opens the race
// panel for a player who has signed up, else the launcher. Event 123 shows
// "+n" fading in and out.

#include <cstdint>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/modules/ItemBase.h"

namespace game {

class VenomRaceButton : public modules::ItemBase {
    ENGINE_COMPONENT(VenomRaceButton)
public:
    VenomRaceButton() = default;
    VenomRaceButton(const VenomRaceButton& o) : ItemBase(o), listensToExp(o.listensToExp) {}

    engine::Ref<engine::Image> ReminderImage;
    engine::Ref<engine::Text> TimeText;
    int64_t TimeRemaining = 60;
    bool listensToExp = false;  // from the asset: whether its notify list holds event 123

    std::vector<uint32_t>& GetNotifyList() override;
    void Serialize(engine::PropertyVisitor& v) override { v.Field("listensToExp", listensToExp); }

    void InitUI() override;
    void RefreshTime() override;
    void OnNotify(UIEventArgs& e) override;
    void OnClick();
    // The second the button counts to.
    static int64_t EndSecond();
};

}  // namespace game
