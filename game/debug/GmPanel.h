#pragma once
// The testers' panel, opened from the home page's GM entry while debug mode
// is on: level jumps, energy, items, tasks, the lucky wheel, sign-in, the
// pass, the decline event and the leaderboard data, skip-ads, delete-all,
// the frame-rate display, the log console and leaving debug mode. Every
// typed number is checked; a bad one is refused with a log line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Button;
class InputField;
class Toggle;
}  // namespace engine

namespace game {

// One row of the item view: an amount and a timed amount of one item.
class GmItemRow {
public:
    engine::Ref<engine::InputField> inputNum;
    int32_t itemId = 0;
    engine::Ref<engine::InputField> inputTime;

    void OnAddItem();
    void OnAddTimedItem();
};

class GmPanel : public BasePanel {
    ENGINE_COMPONENT(GmPanel)
public:
    static constexpr int32_t kItemIds[5] = {88888, 99999, 20001, 20002, 20003};
    static constexpr int32_t kMaxTurnCount = 1000;
    static constexpr const char* kBtnSound = "Audios/Sound/btn";

    GmPanel() = default;
    GmPanel(const GmPanel& o) : BasePanel(o) {}

    // A decimal integer of the whole text (invariant, no spaces); nothing otherwise.
    static std::optional<int32_t> ParseInt(const std::string& text);
    // The level a jump text plays (after the 50000 and 60000 forms) and its file offset; nothing when refused.
    struct Jump {
        int32_t level = 0;
        int32_t offset = 0;  // 0, 50000 or 60000
    };
    static std::optional<Jump> ParseJump(const std::string& text, int32_t maxLevel);

    engine::Ref<engine::Transform> Obj_Panel;
    engine::Ref<engine::Button> ExBtn_close;
    engine::Ref<engine::InputField> Input_Level;
    engine::Ref<engine::Button> ExBtn_jump, ExBtn_jumpNext, ExBtn_jumpPre;
    engine::Ref<engine::Button> ExBtn_Energy[13];  // 1..12 used (1..5 and _6.._12 in the asset)
    engine::Ref<engine::Button> ExBtn_Item;
    engine::Ref<engine::Button> ExBtn_AddPassCheck;
    engine::Ref<engine::InputField> Input_PassCheck;
    engine::Ref<engine::Button> ExBtn_AddTopExpCheck;
    engine::Ref<engine::InputField> Input_TopExpCheck;
    engine::Ref<engine::Button> ExBtn_ResetTopExp;
    engine::Ref<engine::Button> ExBtn_AddTurnCountCheck;
    engine::Ref<engine::InputField> Input_TurnCountCheck;
    engine::Ref<engine::Button> ExBtn_ResetRankData, ExBtn_ResetDecline;
    engine::Ref<engine::Toggle> TogSkipAd;
    engine::Ref<engine::Transform> ItemView;

    std::vector<GmItemRow> rows;

    // The controls' effects (the buttons call these).
    void OnJump();
    void OnJumpNext();
    void OnJumpPre();
    void OnEnergy(int index);  // 1..12
    void OnItem();
    void OnAddPassCheck();
    void OnAddTopExp();
    void OnResetTopExp();
    void OnAddTurnCount();
    void OnResetRankData();
    void OnResetDecline();
    void OnSkipAd(bool on);
    // Wipes every stored setting (nothing is written after it) and quits.
    static void DeleteAllAndQuit();

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void InitUIComponents() override;
    void OnPanelDestroy() override {}

private:
    template <class T> engine::Ref<T> Part(const char* path);
};

}  // namespace game
