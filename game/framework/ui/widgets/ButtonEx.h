#pragma once
// The engine's button with a click throttle, a press sound, long press (once
// or repeating while held), double press, and down, up, enter and exit events.
// Only the primary pointer button counts for down, up and click. Times are the
// game's scaled time, read when each event arrives.

#include <cstdint>
#include <string>

#include "engine/run/Coroutine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

namespace game {

// What a button is meant for; stored for the asset, not consulted.
enum class ButtonEventType : uint32_t {
    Click = 1,
    LongClick = 2,
    Down = 4,
    Up = 8,
    Enter = 16,
    Exit = 32,
    DoubleClick = 64,
};

class ButtonEx : public engine::Button {
    ENGINE_COMPONENT(ButtonEx)
public:
    using ButtonEvent = engine::UIEvent<>;
    static constexpr const char* szDefaultPressSound = "Audios/Sound/btn";

    ButtonEx() = default;
    ButtonEx(const ButtonEx& o)
        : Button(o),
          m_EventType(o.m_EventType),
          onClickIntervalTime(o.onClickIntervalTime),
          onLongWaitTime(o.onLongWaitTime),
          onLongContinue(o.onLongContinue),
          onDoubleClickTime(o.onDoubleClickTime),
          pressSound(o.pressSound) {}

    ButtonEventType m_EventType = ButtonEventType::Click;
    float onClickIntervalTime = 0.3f;
    float onLongWaitTime = 1.5f;
    bool onLongContinue = false;
    float onDoubleClickTime = 0.5f;
    std::string pressSound = szDefaultPressSound;  // empty: a silent click

    ButtonEvent& onLongClick() { return m_OnLongClick; }
    ButtonEvent& onDown() { return m_OnDown; }
    ButtonEvent& onUp() { return m_OnUp; }
    ButtonEvent& onEnter() { return m_OnEnter; }
    ButtonEvent& onExit() { return m_OnExit; }
    ButtonEvent& onDoubleClick() { return m_onDoubleClick; }
    bool isDown() const { return isPointerDown; }
    bool isEnter() const { return isPointerInside; }

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void OnDisable() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    bool Usable() const { return IsActive() && IsInteractable(); }
    engine::Coroutine LongPress();

    ButtonEvent m_OnLongClick, m_OnDown, m_OnUp, m_OnEnter, m_OnExit, m_onDoubleClick;
    engine::CoroutineHandle log;  // the long-press routine of the current press
    bool isPointerDown = false;
    bool isPointerInside = false;
    float lastDoubleClickTime = 0;
    float downTime = 0;
    float lastClickTime = 0;
};

}  // namespace game
