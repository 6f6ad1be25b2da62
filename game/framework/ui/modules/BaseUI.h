#pragma once
// The UI bases of the live-event modules. BaseUI collects its child widgets by
// their name prefixes once (AutoBindingUI) and fills the fields its class
// declares for binding; it runs RefreshTime on the first frame and then about
// once a second, and offers next-frame and delayed calls and a tip that pops
// its parts in one after another.
//
// Binding without reflection: a class lists its bound fields once, in
// BindFields, each under its own name or a binding name:
//
//   void BindFields(UIBinder& b) override {
//       DialogBase::BindFields(b);      // the fields of the base classes
//       UI_BIND(b, Btn_Close);          // the widget named "Btn_Close"
//       UI_BIND_AS(b, m_title, "Text_Title");
//   }

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/run/Coroutine.h"

namespace game::modules {

// What a bound field carries: the widget's name, or empty for the field's own name.
struct UIBindAttribute {
    std::string bindingName;
};

class BaseUI;

// Hands each declared field to the widget lookup, once per AutoBindingUI.
class UIBinder {
public:
    explicit UIBinder(BaseUI& owner) : m_owner(owner) {}
    template <class T> void Bind(const UIBindAttribute& attribute, const char* fieldName, engine::Ref<T>& field);

private:
    BaseUI& m_owner;
};

#define UI_BIND(binder, field) (binder).Bind(::game::modules::UIBindAttribute{}, #field, field)
#define UI_BIND_AS(binder, field, name) (binder).Bind(::game::modules::UIBindAttribute{name}, #field, field)

class BaseUI : public engine::Component {
public:
    static constexpr const char* szNotInited = "未初始化,请检查是否先调用了基类的InitUI方法";
    static constexpr const char* szEmptyDict = "字典里没东西";
    // The word that starts the names of skeletal-animation graphics.
    static constexpr const char* szSkeletonPrefix = "Skeleton";
    static constexpr const char* szLucencyMaskPath = "UIManager/UI/Common/LucencyMask";

    BaseUI() = default;
    BaseUI(const BaseUI& o) : Component(o) {}

    float currentTimer = 0;
    // Widgets by key: components, or the scene object itself for "Go" names.
    std::unordered_map<std::string, engine::Ref<engine::Object>> ComponentItemsDict;
    bool isInitGetComponent = false;

    // Collects the widgets and binds the declared fields, once.
    virtual void AutoBindingUI();
    // Hook: once on the first frame, then about once a second.
    virtual void RefreshTime() {}

    // The widget under a key, or nothing with one of the three error lines.
    engine::Object* FindWidget(const std::string& key);

    // The action after this frame has ended / after `seconds` of game time.
    engine::CoroutineHandle NextFrame(std::function<void()> action);
    engine::CoroutineHandle Delay(std::function<void()> action, float seconds);

    engine::Camera* GetUICamera() const;
    engine::GameObject* GetUIRootCanvas() const;
    engine::Transform* GetPopTransform() const;
    std::shared_ptr<engine::Prefab> GetLucencyMask() const;

    // Every direct child shrinks to 0 at once, then each grows back to its own
    // scale over 0.3 s (in-out back), one after another 0.02 s apart.
    void PlayTipAnimation(engine::Transform* parent);

    // The every-frame step: RefreshTime once the summed frame times pass 1 s.
    void Update() override;

    // A widget found under a key that is not of the field's type.
    void LogWrongType(const std::string& key, const char* fieldName);
    // The class name, as the lookup errors print it.
    std::string ClassName() const { return TypeName(); }

protected:
    // The fields this class binds (see the header comment); call the base first.
    virtual void BindFields(UIBinder& binder) {}

private:
    void Collect(engine::Transform* t);
};

template <class T> void UIBinder::Bind(const UIBindAttribute& attribute, const char* fieldName, engine::Ref<T>& field) {
    if (field) return;  // set before binding: kept
    const std::string key = attribute.bindingName.empty() ? std::string(fieldName) : attribute.bindingName;
    engine::Object* found = m_owner.FindWidget(key);
    if (!found) return;
    if (T* typed = dynamic_cast<T*>(found)) field = typed;
    else m_owner.LogWrongType(key, fieldName);
}

}  // namespace game::modules
