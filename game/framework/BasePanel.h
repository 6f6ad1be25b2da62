#pragma once
// The base of every page and popup the panel manager opens: a fixed life cycle
// with hooks, a shown/hidden state, the arguments of the latest show, the open
// punch of a frame, a close that destroys the panel through the manager, and
// the open and close sounds.
//
//   creation (Awake)   -> OnPanelInit
//   Show(args)         -> shown, active, args kept
//   first frame (Start)-> OnPanelStart(own transform), open sound
//   Hide               -> OnPanelHide, inactive
//   destruction        -> OnPanelDestroy, cached references and args dropped

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace game {

class BasePanel : public engine::Component {
public:
    using Args = std::vector<std::any>;
    using Action = std::function<void()>;

    static constexpr const char* szOpenSound = "Audios/Sound/uiOpen";
    static constexpr const char* szCloseSound = "Audios/Sound/uiClose";

    BasePanel() = default;
    BasePanel(const BasePanel& o) : Component(o), OpenWindowAnimationTime(o.OpenWindowAnimationTime) {}

    // Already shown: nothing (the arguments are dropped).
    void Show(Args args);
    void Hide();
    // Destroys the panel through the manager, then plays the close sound.
    void ClosePanel();
    // The class name: the key in the manager's registry.
    std::string PanelName() const { return KeyOfTypeName(TypeName()); }
    // A component type name without its namespace.
    static std::string KeyOfTypeName(std::string_view typeName);

    bool isShown() const { return m_state == 1; }
    const Args& args() const { return _args; }
    bool isPlaying() const { return m_bIsPlaying; }

    // Life-cycle steps; subclasses that override them call the base.
    void OnDestroy() override;
    void Start() override;
    void Awake() override;

    void Serialize(engine::PropertyVisitor& v) override;

    int m_state = 0;  // 0 hidden, 1 shown
    engine::Ref<engine::GameObject> m_selfObj;
    engine::Ref<engine::Transform> m_selfTransform;
    Args _args;
    float OpenWindowAnimationTime = 0.15f;
    bool m_bIsPlaying = false;

protected:
    virtual void OnPanelInit() {}
    virtual void OnPanelStart(engine::Transform* self) {}
    virtual void InitUIComponents() {}
    virtual void OnPanelDestroy() {}
    virtual void OnPanelHide() {}
    // The scale of the frame is set to 1 and done runs on the next update; with
    // no frame, done runs at once.
    virtual void DoHide(engine::Transform* frame, Action done);
    // The frame dips 5 % and springs back; done runs at the end (never without a frame).
    virtual void DoShow(engine::Transform* frame, Action done);

private:
    // Marks an open or close tween as playing; the action it returns ends that and runs done.
    Action StartPlaying(Action done);
};

}  // namespace game
