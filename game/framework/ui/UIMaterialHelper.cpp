/*
 * Switches objects and name texts between looks by assigning material names, with the empty name
 * meaning the default. The materials loaded here are never assigned themselves: they only prove
 * that the resource exists before its name is used. SetGray and ClearGray form a pair whose state
 * lives in the click listener's disable flag, and the name styles can be applied to the same text
 * in turn.
 */
#include "game/framework/ui/UIMaterialHelper.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/framework/ui/widgets/ButtonEffect.h"

namespace game {

std::shared_ptr<engine::Material> UIMaterialHelper::GetUserNameMaterial() {
    if (!UI_FollowLight) UI_FollowLight = engine::Resources::Load<engine::Material>(szUserNameMaterialPath);
    return UI_FollowLight;
}

std::shared_ptr<engine::Material> UIMaterialHelper::GetGrayMaterial() {
    if (!grayMat) {
        grayMat = engine::Resources::Load<engine::Material>(TransformUIHelper::szGrayMaterialPath);
        // Logged on every call while the material is missing, since nothing is cached then.
        if (!grayMat) engine::Log::Info("null");
    }
    return grayMat;
}

std::vector<engine::GameObject*> UIMaterialHelper::GetChildObjects(engine::Transform* t) {
    std::vector<engine::GameObject*> out;
    if (!t) return out;
    out.reserve(static_cast<size_t>(t->childCount()));
    for (engine::Transform* child : t->children()) out.push_back(child->gameObject());
    return out;
}

std::vector<engine::Image*> UIMaterialHelper::ImagesOf(engine::GameObject* go) {
    // The object's own images are taken whether or not it is active; below it, inactive branches
    // are left out.
    std::vector<engine::Image*> out = go->GetComponents<engine::Image>();
    for (engine::Transform* child : go->transform()->children())
        if (child->gameObject()->activeSelf())
            for (engine::Image* image : child->gameObject()->GetComponentsInChildren<engine::Image>(false))
                out.push_back(image);
    return out;
}

void UIMaterialHelper::SetGray(engine::GameObject* go) {
    auto* listener = go ? go->GetComponent<modules::UIEventListener>() : nullptr;
    // The listener's disable flag doubles as the "already grey" mark, so a listener disabled
    // elsewhere also counts as grey here.
    if (!listener || listener->disable) return;
    const std::vector<engine::Image*> images = ImagesOf(go);
    listener->disable = true;
    if (auto* effect = go->GetComponent<ButtonEffect>()) effect->disable = true;
    // Input is already off at this point: without the grey material the object still stops
    // reacting, but its images get the default material.
    const bool gray = GetGrayMaterial() != nullptr;
    for (engine::Image* image : images) image->SetMaterial(gray ? TransformUIHelper::szGrayMaterialPath : "");
}

void UIMaterialHelper::ClearGray(engine::GameObject* go) {
    auto* listener = go ? go->GetComponent<modules::UIEventListener>() : nullptr;
    if (!listener || !listener->disable) return;
    const std::vector<engine::Image*> images = ImagesOf(go);
    listener->disable = false;
    if (auto* effect = go->GetComponent<ButtonEffect>()) effect->disable = false;
    // Images go to the default material, not to one they may have had before SetGray.
    for (engine::Image* image : images) image->SetMaterial("");
}

void UIMaterialHelper::SetPlainNameStyle(engine::Text* text) { SetPlainNameStyle(text, kPlainNameColor); }

void UIMaterialHelper::SetPlainNameStyle(engine::Text* text, engine::Color color) {
    if (!text) return;
    text->SetColor(color);
    // Disabled rather than removed, so SetVipNameStyle can switch the same outline on again.
    if (auto* outline = text->gameObject()->GetComponent<engine::Outline>()) outline->SetEnabled(false);
    text->SetMaterial("");
}

void UIMaterialHelper::SetVipNameStyle(engine::Text* text) {
    if (!text) return;
    text->SetColor(kVipNameColor);
    if (auto* outline = text->gameObject()->GetComponent<engine::Outline>()) {
        // An outline already present keeps its own colour and distance; the VIP values go only to
        // one added here.
        outline->SetEnabled(true);
    } else {
        outline = text->gameObject()->AddComponent<engine::Outline>();
        outline->SetEffectColor(kVipOutlineColor);
        outline->SetEffectDistance(kVipOutlineDistance);
    }
    text->SetMaterial(GetUserNameMaterial() ? szUserNameMaterialPath : "");
}

void UIMaterialHelper::ResetForTests() {
    // Drops only this class's references; the next getter call loads again.
    grayMat.reset();
    UI_FollowLight.reset();
}

}  // namespace game
