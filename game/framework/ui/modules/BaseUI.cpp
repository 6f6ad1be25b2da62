/*
 * Walks the object tree once, files each widget under a key taken from its object's name, and then
 * lets the class's BindFields fetch its fields from that dictionary through FindWidget. The
 * remaining methods are services for subclasses: a timer that drives RefreshTime, delayed calls
 * run as coroutines, scene lookups and a pop-in animation.
 */
#include "game/framework/ui/modules/BaseUI.h"

#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/framework/LogTools.h"
#include "game/framework/ui/TipParts.h"
#include "game/framework/ui/UIMaterialHelper.h"

namespace game::modules {

namespace {

// Searching backwards from position 0 can match only at the start of the string.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The widget a name stands for, and its key; nothing for names of no prefix.
engine::Object* WidgetOf(engine::GameObject* go, std::string& key) {
    const std::string& name = go->name();
    key = name;
    if (StartsWith(name, "Btn")) {
        // Only button names are cut at a colon: "Btn_Close:Big" gets the key "Btn_Close". Without
        // a colon, find returns npos and substr keeps the whole name.
        key = name.substr(0, name.find(':'));
        return go->GetComponent<engine::Button>();
    }
    // No separator is needed after a prefix, so "Gold_Icon" also counts as a "Go" name and is
    // filed as a scene object.
    if (StartsWith(name, "Go")) return go;
    if (StartsWith(name, "Text")) return go->GetComponent<engine::Text>();
    if (StartsWith(name, "Sc")) return go->GetComponent<engine::ScrollRect>();
    if (StartsWith(name, "Img")) return go->GetComponent<engine::Image>();
    if (StartsWith(name, "RImg")) return go->GetComponent<engine::RawImage>();
    if (StartsWith(name, "Slider")) return go->GetComponent<engine::Slider>();
    if (StartsWith(name, "Toggle")) return go->GetComponent<engine::Toggle>();
    if (StartsWith(name, "Input")) return go->GetComponent<engine::InputField>();
    if (StartsWith(name, BaseUI::szSkeletonPrefix)) return go->GetComponent<engine::SkeletonGraphic>();
    return nullptr;
}

// Both parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once it is suspended.
engine::Coroutine RunAfter(engine::detail::SimpleWait wait, std::function<void()> action) {
    co_await wait;
    if (action) action();
}

}  // namespace

void BaseUI::AutoBindingUI() {
    if (isInitGetComponent) return;
    Collect(transform());
    // Set before BindFields, because FindWidget reports a missing key as "not initialised" while
    // this is false.
    isInitGetComponent = true;
    UIBinder binder(*this);
    BindFields(binder);
}

void BaseUI::Collect(engine::Transform* t) {
    std::string key;
    // A name with a known prefix but without the matching component gives null and is not filed,
    // so the key stays free for a later object.
    if (engine::Object* widget = WidgetOf(t->gameObject(), key))
        ComponentItemsDict.try_emplace(key, widget);  // the first in hierarchy order wins
    for (engine::Transform* child : t->children()) Collect(child);
}

engine::Object* BaseUI::FindWidget(const std::string& key) {
    // An entry whose widget has since been destroyed counts as missing and ends in the last of the
    // errors below.
    if (auto it = ComponentItemsDict.find(key); it != ComponentItemsDict.end() && it->second) return it->second.get();
    if (!isInitGetComponent) LogTools::LogError(ClassName() + szNotInited);
    else if (ComponentItemsDict.empty()) LogTools::LogError(std::string(szEmptyDict));
    else LogTools::LogError("在" + ClassName() + "面板下找不到组件:" + key);
    return nullptr;
}

void BaseUI::LogWrongType(const std::string& key, const char* fieldName) {
    LogTools::LogError(ClassName() + ": the widget " + key + " does not fit the field " + fieldName);
}

void BaseUI::Update() {
    currentTimer += engine::Time::deltaTime();
    // With frames of 0.3 s the sum passes 1 at the fourth frame (1.2), and counting starts again
    // from 0, not 0.2. A subclass that overrides Update must call this one to keep RefreshTime
    // running.
    if (currentTimer > 1.0f) {
        currentTimer = 0;  // the overshoot is dropped
        RefreshTime();
    }
}

engine::CoroutineHandle BaseUI::NextFrame(std::function<void()> action) {
    return StartCoroutine(RunAfter(engine::WaitForEndOfFrame(), std::move(action)));
}

engine::CoroutineHandle BaseUI::Delay(std::function<void()> action, float seconds) {
    return StartCoroutine(RunAfter(engine::WaitForSeconds(seconds), std::move(action)));
}

engine::Camera* BaseUI::GetUICamera() const { return engine::Camera::main(); }

engine::GameObject* BaseUI::GetUIRootCanvas() const { return engine::GameObject::Find("UIRootCanvas"); }

engine::Transform* BaseUI::GetPopTransform() const {
    engine::GameObject* go = engine::GameObject::Find("UIRootCanvas/Pop");
    return go ? go->transform() : nullptr;
}

std::shared_ptr<engine::Prefab> BaseUI::GetLucencyMask() const {
    return engine::Resources::Load<engine::Prefab>(szLucencyMaskPath);
}

void BaseUI::PlayTipAnimation(engine::Transform* parent) {
    if (!parent) return;
    std::vector<engine::GameObject*> parts = UIMaterialHelper::GetChildObjects(parent);
    // The scales have to be recorded before the next line sets them to 0, and stay parallel to
    // parts by index.
    std::vector<engine::Vector3> scales = RecordPartScales(parts, "PlayTipAnimation");
    for (engine::GameObject* part : parts) part->transform()->SetLocalScale({0, 0, 0});
    engine::Sequence seq = engine::Tweens::NewSequence().SetTarget(parent).SetLink(parent);
    for (size_t i = 0; i < parts.size(); ++i) {
        // Each part takes 0.32 s of the sequence: three parts start at 0, 0.32 and 0.64 s, and the
        // last is full size at 0.94 s.
        seq.Append(engine::DOScale(parts[i]->transform(), scales[i], 0.3f).SetEase(engine::Ease::InOutBack));
        seq.AppendInterval(0.02f);
    }
}

}  // namespace game::modules
