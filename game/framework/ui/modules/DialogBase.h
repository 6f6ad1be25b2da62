#pragma once
// A module window: a dimming "Mask" and an animated "Frame". On its first frame
// it shows (the frame punches in), runs InitUI, listens to its UI events and
// refreshes once; Close fades the mask out, flies the frame up and destroys the
// window 0.3 s later. Module windows are not the panel manager's: they close by
// destroying their own object.
//
// Flags: shown while m_Interactable is set; closing while m_IsRunning is set
// (the mask's fade). A hide of a window that is not interactable is refused,
// forced or not; a show during the fade is refused unless forced.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/framework/UIEventArgs.h"
#include "game/framework/ui/modules/BaseUI.h"

namespace game::modules {

class DialogBase : public BaseUI {
public:
    using Action = std::function<void()>;

    DialogBase() = default;
    DialogBase(const DialogBase& o)
        : BaseUI(o),
          m_MaskColor(o.m_MaskColor),
          OpenWindowAnimationTime(o.OpenWindowAnimationTime),
          CloseWindowAnimationTime(o.CloseWindowAnimationTime) {}

    bool m_IsRunning = false;
    bool m_Interactable = false;
    std::vector<uint32_t> notifyList;
    engine::Ref<engine::Image> m_MaskImage;
    engine::Ref<engine::Transform> m_FrameTrans;
    engine::Vector3 m_FramePos;
    engine::Color m_MaskColor = engine::Color::black();  // its alpha becomes 0.8
    float OpenWindowAnimationTime = 0.3f;
    float CloseWindowAnimationTime = 0;  // from the asset
    bool _isEnable = false;              // set at creation; nothing reads it

    bool Interactable() const { return m_Interactable && !m_IsRunning; }

    virtual void OnNotify(UIEventArgs& e) {}
    virtual void Hide() { DoHide(nullptr, false); }
    virtual void DoHide(Action action, bool force);
    virtual void OnDispose() {}
    // Animated: a forced DoHide; otherwise off at once.
    virtual void HideForce(bool animated);
    virtual void InitUI() {}
    // The ids to listen to; a subclass adds its own and returns the list.
    virtual std::vector<uint32_t>& GetNotifyList() { return notifyList; }
    virtual void DoShow(Action action, bool force);
    virtual void Show() { DoShow(nullptr, false); }

    // Hides (not forced) and destroys the object when the hide completes.
    void Close(engine::GameObject* go);
    // The "Frame/Close" child closes the object, runs the action, then raises UI event 120.
    void BindCloseButton(engine::GameObject* go, Action action);
    static engine::GameObject* GetCloseButton(engine::GameObject* go);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Serialize(engine::PropertyVisitor& v) override;

private:
    void Finish(const Action& action);
};

}  // namespace game::modules
