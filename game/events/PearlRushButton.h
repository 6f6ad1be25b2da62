#pragma once
// The pearl-rush entry button of the home page: time left, the player's rank,
// a reminder while a reward waits, a press that opens the ranking (signed up)
// or the introduction, a floating "+n" when pearls are gained, a punch of the
// rank on a multiplier change, and, once per button life, the end of the run
// acted on when the button saw it running.

#include <cstdint>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/modules/ItemBase.h"

namespace game {

class PearlRushButton : public modules::ItemBase {
    ENGINE_COMPONENT(PearlRushButton)
public:
    static constexpr const char* szAssetPath = "Assets/Modules_Res/Bundles/PearlRush/Prefabs/PearlRushButton";

    PearlRushButton() = default;
    PearlRushButton(const PearlRushButton& o) : ItemBase(o) {}

    engine::Ref<engine::Image> ReminderImage;
    engine::Ref<engine::Text> TimeText;
    int64_t TimeRemaining = 60;
    engine::Ref<engine::Text> Text_Multiple;
    bool updataflag = false;

    void InitUI() override;
    void RefreshTime() override;  // the second tick
    void UpdateReminder();
    void UpdateTime();
    void UpdateRank();
    void OnNotify(UIEventArgs& e) override;
    std::vector<uint32_t>& GetNotifyList() override;
    void PlayMultipleAnimation();
    void OnClick();

    int EndActions() const { return m_endActions; }

protected:
    void BindFields(modules::UIBinder& b) override;

private:
    void ShowExp(int32_t pearls);
    int m_endActions = 0;
};

}  // namespace game
