#pragma once
// Countdown labels: CountDown1 on the home-screen event items (its own
// one-second timer, "End" stops it and runs the end callback once), CountDown
// in the live-event modules (refreshed by its item's timer, against the server
// clock, never stopping). Beside them an avatar view and a spinning loader.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/run/Scheduler.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/modules/ItemBase.h"

namespace game {

enum class CountDownState {
    eCountDownState_Locked = 0,
    eCountDownState_Opened = 1,
    eCountDownState_Ended = 2,
    eCountDownState_Finished = 3,
};

class CountDown1 : public engine::Component {
    ENGINE_COMPONENT(CountDown1)
public:
    static constexpr const char* szBg1 = "Sprites/Atlas/Common/timeBg1";
    static constexpr const char* szBg2 = "Sprites/Atlas/Common/timeBg2";

    CountDown1() = default;
    CountDown1(const CountDown1& o)
        : Component(o), EndSecond(o.EndSecond), showTodayResidueTime(o.showTodayResidueTime) {}

    engine::Ref<engine::Image> CountDownBg;
    engine::Ref<engine::Text> LabelTimeLabel;
    engine::Ref<engine::Outline> OutlineTimeText;
    int64_t EndSecond = 0;
    bool showTodayResidueTime = false;
    std::function<void()> CallBackEnd;

    // Stores the end and (re)starts the one-second refresh; a running one is
    // replaced, so refreshing an item never piles up timers.
    void UpdateSecond(int64_t endSecond);
    void RefreshTime();
    // Kept only when none is set yet.
    void SetEndCallBack(std::function<void()> callback);
    void SetCountDownState(CountDownState state);
    bool IsCounting() const;

    void Awake() override;
    void Start() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    void StopRefresh();
    engine::TimerHandle m_refresh;
};

class HeadFrame : public engine::Component {
    ENGINE_COMPONENT(HeadFrame)
public:
    static constexpr const char* szTypeName = "Marivane.Modules.UIComponent.HeadFrame";
    HeadFrame() = default;
    HeadFrame(const HeadFrame& o) : Component(o) {}

    engine::Ref<engine::Image> img_head, img_frame;
    engine::Ref<engine::SkeletonGraphic> Skeleton_frame;

    // The head icon of the id; a head id that is not a whole number shows icon 0.
    void SetHeadFrame(const std::string& headId, const std::string& frameId);
    void Awake() override;
};

class LoadingRotate : public engine::Component {
    ENGINE_COMPONENT(LoadingRotate)
public:
    static constexpr const char* szTypeName = "Marivane.Modules.UIComponent.LoadingRotate";
    LoadingRotate() = default;
    LoadingRotate(const LoadingRotate& o) : Component(o), speed(o.speed) {}
    float speed = 200;  // degrees per second, counter-clockwise when positive
    void Update() override;
    void Serialize(engine::PropertyVisitor& v) override { v.Field("speed", speed); }
};

namespace modules {

class CountDown : public ItemBase {
    ENGINE_COMPONENT(CountDown)
public:
    static constexpr const char* szTypeName = "Marivane.Modules.UIComponent.CountDown";
    CountDown() = default;
    CountDown(const CountDown& o)
        : ItemBase(o),
          EndSecond(o.EndSecond),
          showTodayResidueTime(o.showTodayResidueTime),
          Is_TMP_Text(o.Is_TMP_Text) {}

    // Our texts are one kind: both fields point at the label's text.
    engine::Ref<engine::Text> LabelTimeLabel_TMPText, LabelTimeLabel_Text;
    int64_t EndSecond = 0;
    bool showTodayResidueTime = false;
    bool isEnd = false;
    bool Is_TMP_Text = true;

    void UpdateSecond(int64_t endSecond);
    void RefreshTime() override;
    void InitUI() override;
    void Serialize(engine::PropertyVisitor& v) override;
};

}  // namespace modules

}  // namespace game
