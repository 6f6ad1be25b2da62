/*
 * Turns raw pointer events into throttled clicks, double presses and long presses, and reports
 * them through UIEvents. A press starts the LongPress coroutine, which runs while isPointerDown
 * holds; release and disabling clear that flag and so end it. Click, double press and long press
 * each keep their own timestamp, so none of them delays another.
 */
#include "game/framework/ui/widgets/ButtonEx.h"

#include "engine/core/Time.h"
#include "engine/ui/EventData.h"
#include "game/framework/ui/audio/AudioMgr.h"

namespace game {

namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
bool Primary(const engine::PointerEventData& e) { return e.button == engine::InputButton::Left; }
}  // namespace

void ButtonEx::OnPointerClick(engine::PointerEventData& e) {
    if (!Primary(e) || !Usable()) return;
    const float now = Now();
    // Zero means no click yet. A dropped click leaves lastClickTime alone: with 0.3 s, after a
    // click at 10.0 one at 10.2 is dropped and one at 10.4 passes.
    if (lastClickTime != 0 && now - lastClickTime <= onClickIntervalTime) return;
    lastClickTime = now;
    if (!pressSound.empty()) AudioMgr::Instance().PlaySound(pressSound);
    onClick().Invoke();
}

void ButtonEx::OnPointerDown(engine::PointerEventData& e) {
    if (!Primary(e)) return;
    isPointerDown = true;
    if (Usable()) {
        m_OnDown.Invoke();
        const float now = Now();
        // isPointerDown is tested again because an m_OnDown listener may have disabled the button,
        // which clears it.
        if (lastDoubleClickTime != 0 && now - lastDoubleClickTime <= onDoubleClickTime && isPointerDown)
            m_onDoubleClick.Invoke();
        lastDoubleClickTime = now;
        StopCoroutine(log);
        log = {};
        // A listener may have put the button away (a guide's catcher ends its step on the press).
        if (gameObject()->activeInHierarchy()) log = StartCoroutine(LongPress());
    }
    Button::OnPointerDown(e);
}

void ButtonEx::OnPointerUp(engine::PointerEventData& e) {
    if (!Primary(e)) return;
    if (Usable() && isPointerDown) {
        m_OnUp.Invoke();
        StopCoroutine(log);
        log = {};
    }
    isPointerDown = false;
    Button::OnPointerUp(e);
}

void ButtonEx::OnPointerEnter(engine::PointerEventData& e) {
    Button::OnPointerEnter(e);
    isPointerInside = true;
    if (IsActive()) m_OnEnter.Invoke();
}

void ButtonEx::OnPointerExit(engine::PointerEventData& e) {
    if (IsActive() && isPointerInside) m_OnExit.Invoke();
    isPointerInside = false;
    Button::OnPointerExit(e);
}

void ButtonEx::OnDisable() {
    isPointerDown = false;
    isPointerInside = false;
    Button::OnDisable();
}

engine::Coroutine ButtonEx::LongPress() {
    downTime = Now();
    while (isPointerDown) {
        if (Now() - downTime > onLongWaitTime) {
            if (IsActive() && isPointerDown) m_OnLongClick.Invoke();
            if (!onLongContinue) co_return;
            // Restarting the wait makes the next pass yield a frame, so a held button repeats once
            // per wait.
            downTime = Now();
        } else {
            co_await engine::NextFrame();
        }
    }
}

void ButtonEx::Serialize(engine::PropertyVisitor& v) {
    Button::Serialize(v);
    v.Field("m_EventType", m_EventType);
    v.Field("onClickIntervalTime", onClickIntervalTime);
    v.Field("onLongWaitTime", onLongWaitTime);
    v.Field("onLongContinue", onLongContinue);
    v.Field("onDoubleClickTime", onDoubleClickTime);
    v.Field("pressSound", pressSound);
}

}  // namespace game
