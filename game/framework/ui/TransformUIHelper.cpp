/*
 * Static helpers over transforms, images and argument lists, most of them independent of each
 * other. The single-component setters go through Check, which logs a null transform, while the
 * helpers for children and images mostly return silently. Shared state is limited to the scratch
 * list of the layer walk and the cached grey material, both static, so the class is not meant for
 * several threads.
 */
#include "game/framework/ui/TransformUIHelper.h"

namespace game {

std::vector<engine::Transform*> TransformUIHelper::s_CachedTransforms;
std::shared_ptr<engine::Material> TransformUIHelper::m_garyMaterial;

// op is the caller's method name, so the log tells which helper got the null.
bool TransformUIHelper::Check(const engine::Transform* t, const char* op) {
    if (t) return true;
    engine::Log::Error(std::string("TransformUIHelper.") + op + ": no transform");
    return false;
}

void TransformUIHelper::SetUniformScale(engine::Transform* t, float s) {
    if (Check(t, "SetUniformScale")) t->SetLocalScale({s, s, s});
}

void TransformUIHelper::SetLocalScaleX(engine::Transform* t, float x) {
    if (!Check(t, "SetLocalScaleX")) return;
    // Read, change, write back: the other two components keep their values.
    auto s = t->localScale();
    s.x = x;
    t->SetLocalScale(s);
}

void TransformUIHelper::SetLocalScaleY(engine::Transform* t, float y) {
    if (!Check(t, "SetLocalScaleY")) return;
    auto s = t->localScale();
    s.y = y;
    t->SetLocalScale(s);
}

void TransformUIHelper::SetLocalPositionX(engine::Transform* t, float x) {
    if (!Check(t, "SetLocalPositionX")) return;
    auto p = t->localPosition();
    p.x = x;
    t->SetLocalPosition(p);
}

void TransformUIHelper::AddLocalPositionY(engine::Transform* t, float dy) {
    if (!Check(t, "AddLocalPositionY")) return;
    auto p = t->localPosition();
    p.y += dy;
    t->SetLocalPosition(p);
}

// World space, unlike SetLocalPositionX, so the result does not depend on where the parent stands.
void TransformUIHelper::SetPositionX(engine::Transform* t, float x) {
    if (!Check(t, "SetPositionX")) return;
    auto p = t->position();
    p.x = x;
    t->SetPosition(p);
}

void TransformUIHelper::SetPositionY(engine::Transform* t, float y) {
    if (!Check(t, "SetPositionY")) return;
    auto p = t->position();
    p.y = y;
    t->SetPosition(p);
}

void TransformUIHelper::ShowFirstChildren(engine::Transform* t, int n) {
    if (!Check(t, "ShowFirstChildren")) return;
    // n of 0 or less hides all children; n at or above the child count shows all.
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(i < n);
}

void TransformUIHelper::SetChildrenActive(engine::Transform* t, bool active) {
    if (!t) return;
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(active);
}

void TransformUIHelper::DestroyChildren(engine::Transform* t) {
    if (!t) return;
    // A copy: outside a frame the engine destroys at once and the child list shrinks.
    const std::vector<engine::Transform*> children = t->children();
    for (engine::Transform* c : children) engine::Destroy(c->gameObject());
}

void TransformUIHelper::SetLayerRecursively(engine::GameObject* go, int layer) {
    if (!go) {
        engine::Log::Error("TransformUIHelper.SetLayerRecursively: no object");
        return;
    }
    // Pre-order: the object first, then each child's subtree in child order.
    std::vector<engine::Transform*> stack{go->transform()};
    // clear() keeps the vector's capacity, so later walks can reuse the memory. The explicit stack
    // replaces recursion, so a deep hierarchy does not use up the call stack.
    s_CachedTransforms.clear();
    while (!stack.empty()) {
        engine::Transform* cur = stack.back();
        stack.pop_back();
        s_CachedTransforms.push_back(cur);
        // Pushed last to first because the stack pops from the back: with children A and B, B goes
        // in first and A comes out first.
        for (int c = cur->childCount() - 1; c >= 0; --c) stack.push_back(cur->GetChild(c));
    }
    // Layers are set only once the walk is complete.
    for (engine::Transform* t : s_CachedTransforms) t->gameObject()->SetLayer(layer);
    s_CachedTransforms.clear();
}

void TransformUIHelper::SetImageAlpha(engine::Image* image, float a) {
    if (image) image->SetColor(image->color().WithAlpha(a));
}

void TransformUIHelper::SetImageGray(engine::Image* image, bool gray) {
    if (!image) return;
    // Images draw their material by name; the grey one only while it can be loaded.
    image->SetMaterial(gray && GetGrayMaterial() ? szGrayMaterialPath : "");
}

std::shared_ptr<engine::Material> TransformUIHelper::GetGrayMaterial() {
    // A failed load leaves the pointer null, so the next call tries again.
    if (!m_garyMaterial) m_garyMaterial = engine::Resources::Load<engine::Material>(szGrayMaterialPath);
    return m_garyMaterial;
}

engine::Transform* TransformUIHelper::FindChildDeep(engine::Transform* parent, const std::string& name) {
    if (!parent) return nullptr;
    // Find's answer is refused when it is the parent itself.
    if (engine::Transform* direct = parent->Find(name); direct && direct != parent) return direct;
    // Depth first: if X exists as A/C/X and as B/X, and A precedes B, the deeper one under A is
    // returned.
    for (int i = 0; i < parent->childCount(); ++i)
        if (engine::Transform* found = FindChildDeep(parent->GetChild(i), name)) return found;
    return nullptr;
}

// The pointer leads into the caller's list and holds only as long as that list is not changed. The
// sign is tested before the cast, which would turn a negative index into a huge one.
const std::any* TransformUIHelper::ArgAt(const std::vector<std::any>* args, int index) {
    if (!args || index < 0 || static_cast<size_t>(index) >= args->size()) return nullptr;
    return &(*args)[static_cast<size_t>(index)];
}

void TransformUIHelper::LogParseListConfigError(const std::string& message) {
    engine::Log::Error("Init List Config From String Error：" + message);
}

}  // namespace game
