#pragma once
// The race track inside the race panel: the background, 8 stones (stage 0 at
// the start, 7 at the finish), the player and up to 19 opponent avatars, the
// stage and participant counters, the countdown to the player's deadline and
// the stone tips. Plays the two stage animations after a level: one stone
// forward after a win, the elimination after a loss.
//
// Jumps, offsets and the tip's size are in track units of 100 interface units
// (the skeleton unit), scaled with the canvas.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/venomrace/VenomRaceData.h"
#include "game/framework/ui/modules/ItemBase.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

class VenomRacePanel;

class VenomRacePage : public modules::ItemBase {
    ENGINE_COMPONENT(VenomRacePage)
public:
    using Action = std::function<void()>;
    static constexpr const char* kTipsPrefab = "Prefabs/Common/Tips";
    static constexpr const char* kTipsTerm = "VenomRace17";
    static constexpr float kTrackUnit = 100.0f;
    static constexpr int kSlots = 20;
    static constexpr engine::Color kMaskColor{0.34509805f, 0.20392157f, 0.30588236f, 1};

    VenomRacePage() = default;
    VenomRacePage(const VenomRacePage& o) : ItemBase(o) {}

    engine::Ref<modules::CountDown> countDown;
    engine::Ref<engine::GameObject> Anim_Bg;  // the background; only its scale is set
    engine::Ref<engine::Text> Text_Level, Text_Players;
    engine::Ref<engine::Image> Img_BoxBg, Img_Fail;
    engine::Ref<engine::Button> Btn_Tips;
    std::vector<engine::Ref<engine::SkeletonGraphic>> AnimStones;
    std::vector<engine::Ref<engine::GameObject>> Stones, DiePoints, headFrames;
    int32_t startPersonCount = kSlots;
    PlayerVenomRaceData playerVenomRaceData;  // as read when shown (a win updates it)
    engine::Ref<VenomRacePanel> venomRacePanel;
    int32_t currentLevel = 0;
    Action venomRacePageShowCallBack, venomRacePageDestroyCallBack;
    engine::Ref<engine::GameObject> StoneTips;

    void Show(VenomRacePanel* panel, Action onShow, Action onEnd);
    void PlayForwardAnimation();
    void PlayFailAnimation();
    void SkipToGrid(int32_t stage, int32_t shownCount, bool isWin, Action onDone);
    void SetVenomFail();
    void SetInitPosition();
    void AdaptiveResolution();
    void OnEliminated();
    void ShowStoneTip(engine::GameObject* stoneButton);
    void HideStoneTip();

    static int32_t GetShownAvatarCount(int32_t stage, int32_t finishers);
    // The stone that breaks when the player reaches a stage, with its animation; none for stage 1.
    static std::optional<std::pair<int32_t, std::string>> StoneBreakFor(int32_t stage);
    // The background scale for a screen of that size.
    static float BackgroundScale(int width, int height);

    // Whether a stage animation is running (the close button is off meanwhile).
    bool IsAnimating() const { return m_animating; }

protected:
    void BindFields(modules::UIBinder& b) override;

private:
    void CollectTrack();
    void SetUpAvatars();
    void CreateStoneButtons();
    engine::GameObject* AvatarWidget(int slot) const;
    engine::GameObject* Slot(int slot) const;
    VenomRaceRobotData* Robot(int slot);
    engine::Vector3 StoneWorld(int32_t stage) const;
    engine::Vector3 DieWorld(int32_t stage) const;
    float Unit() const;
    void JumpRobot(int slot, engine::Vector3 to);
    void Fall(int slot, engine::Vector3 to);
    void FinishStage(int32_t stage, bool isWin, const Action& onDone);

    bool m_collected = false;
    bool m_animating = false;
    bool m_failTapBound = false;
};

}  // namespace game
