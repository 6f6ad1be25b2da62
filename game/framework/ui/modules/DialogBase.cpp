/*
 * Runs a window from creation to removal: Awake finds the optional mask and frame, Start opens it,
 * and DoHide animates it out before Finish runs the caller's action and switches the object off.
 * Close is a DoHide whose action destroys the object. The two flags decide which requests are
 * accepted, so code that shows or hides the window should go through these methods and not call
 * SetActive itself.
 */
#include "game/framework/ui/modules/DialogBase.h"

#include "engine/render/Screen.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "game/framework/LogTools.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/ui/modules/NotifyList.h"
#include "game/framework/ui/modules/UIEventListener.h"

namespace game::modules {

namespace {
constexpr float kMaskAlpha = 0.8f;
// Counts independently of CloseWindowAnimationTime: Finish switches the window off after this
// long, so a longer closing time would not be seen to its end.
constexpr float kHideDelay = 0.3f;
constexpr float kGroupFade = 0.25f;
}  // namespace

void DialogBase::Awake() {
    _isEnable = true;
    if (engine::Transform* mask = transform()->Find("Mask"))
        m_MaskImage = mask->gameObject()->GetComponent<engine::Image>();
    if (engine::Transform* frame = transform()->Find("Frame")) {
        m_FrameTrans = frame;
        m_FramePos = frame->localPosition();
    }
    if (engine::Image* mask = m_MaskImage.get()) {
        mask->SetColor(m_MaskColor.WithAlpha(kMaskAlpha));
        // Read back so that the field holds the colour the image really has, alpha included.
        m_MaskColor = mask->color();
    }
}

void DialogBase::Start() {
    Show();
    // Runs before RefreshTime, so a subclass's refresh can rely on what its InitUI set up.
    InitUI();
    RegisterNotifyList(this);
    RefreshTime();
}

void DialogBase::OnDestroy() {
    UnregisterNotifyList(this);
    OnDispose();
}

void DialogBase::DoShow(Action action, bool force) {
    if (!force && m_IsRunning) return;
    m_Interactable = true;
    gameObject()->SetActive(true);
    engine::Transform* frame = m_FrameTrans.get();
    if (!frame) {
        if (action) action();
        return;
    }
    engine::DOPunchScale(frame, {-0.05f, -0.05f, -0.05f}, OpenWindowAnimationTime, 10, 1).OnComplete([this, action] {
        // Also clears the flag left by a hide when a forced show interrupts the mask's fade.
        m_IsRunning = false;
        if (action) action();
    });
}

void DialogBase::DoHide(Action action, bool force) {
    if ((!force && m_IsRunning) || !m_Interactable) return;
    // Cleared at once, so a second Close during the animation is refused and the action is
    // scheduled only once.
    m_Interactable = false;
    if (engine::Image* mask = m_MaskImage.get()) {
        m_IsRunning = true;
        engine::Tweens::Kill(mask);
        engine::DOFade(mask, 0, CloseWindowAnimationTime).OnComplete([this] { m_IsRunning = false; });
    }
    engine::Transform* frame = m_FrameTrans.get();
    if (!frame) {
        Finish(action);
        return;
    }
    engine::Tweens::Kill(frame);
    // Ten screen heights: at a height of 1080 the frame heads for local y 10800, with x and z
    // going to 0.
    const float up = 10.0f * static_cast<float>(engine::Screen::height());
    engine::DOLocalMove(frame, {0, up, 0}, CloseWindowAnimationTime).SetEase(engine::Ease::InSine);
    if (auto* group = frame->gameObject()->GetComponent<engine::CanvasGroup>()) {
        engine::Tweens::Kill(group);
        engine::DOFade(group, 1, kGroupFade).SetEase(engine::Ease::InSine);  // to full opacity, as the game does
    }
    Delay([this, action] { Finish(action); }, kHideDelay);
}

void DialogBase::Finish(const Action& action) {
    if (action) action();
    // The action runs first and may have destroyed the object, as Close's does, hence the check.
    if (gameObject()) gameObject()->SetActive(false);
}

void DialogBase::HideForce(bool animated) {
    if (animated) {
        DoHide(nullptr, true);
        return;
    }
    // Cleared so that a later unforced DoShow is not refused. This path runs no action and leaves
    // the object in existence.
    m_IsRunning = false;
    m_Interactable = false;
    gameObject()->SetActive(false);
}

void DialogBase::Close(engine::GameObject* go) {
    if (!go) return;
    // Held as a Ref because the object may be destroyed elsewhere before the hide ends. If DoHide
    // refuses, the action is dropped and the object stays.
    engine::Ref<engine::GameObject> target(go);
    DoHide(
        [target] {
            if (engine::GameObject* g = target.get()) engine::Destroy(g);
        },
        false);
}

engine::GameObject* DialogBase::GetCloseButton(engine::GameObject* go) {
    engine::Transform* t = go ? go->transform()->Find("Frame/Close") : nullptr;
    return t ? t->gameObject() : nullptr;
}

void DialogBase::BindCloseButton(engine::GameObject* go, Action action) {
    UIEventListener* listener = UIEventListener::Get(GetCloseButton(go));
    if (!listener) {
        LogTools::LogError(ClassName() + ": no close button at Frame/Close");
        return;
    }
    engine::Ref<DialogBase> self(this);
    engine::Ref<engine::GameObject> target(go);
    // Assignment replaces any earlier click handler. With a frame, Close only starts the
    // animation, so the action and the event come while the window is still leaving; both also
    // happen if the dialog is gone or refuses to hide.
    listener->onClick = [self, target, action](engine::GameObject*) {
        if (DialogBase* d = self.get()) d->Close(target.get());
        if (action) action();
        UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity);
    };
}

void DialogBase::Serialize(engine::PropertyVisitor& v) {
    // The copy constructor carries over these same three fields; a new serialized field belongs in
    // both.
    v.Field("m_MaskColor", m_MaskColor);
    v.Field("OpenWindowAnimationTime", OpenWindowAnimationTime);
    v.Field("CloseWindowAnimationTime", CloseWindowAnimationTime);
}

}  // namespace game::modules
