#include "engine/core/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/animator/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localize.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/trail/LineRenderer.h"
#include "engine/trail/TrailRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RaycastCatcher.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> t;
    return t;
}
std::once_flag g_engineOnce;
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory f) { Table()[typeName] = std::move(f); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    std::call_once(g_engineOnce, RegisterEngineComponents);
    auto it = Table().find(typeName);
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::IsRegistered(const std::string& typeName) {
    std::call_once(g_engineOnce, RegisterEngineComponents);
    return Table().count(typeName) != 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::call_once(g_engineOnce, RegisterEngineComponents);
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

// Engine subsystems add their components here as they arrive.
void RegisterEngineComponents() {
    ComponentRegistry::Register<Transform>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<AudioSource>();
    ComponentRegistry::Register<BoneFollower>();
    ComponentRegistry::Register<BoxCollider2D>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<CircleCollider2D>();
    ComponentRegistry::Register<EdgeCollider2D>();
    ComponentRegistry::Register<LineRenderer>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<Rigidbody2D>();
    ComponentRegistry::Register<SkeletonAnimation>();
    ComponentRegistry::Register<SkeletonGraphic>();
    ComponentRegistry::Register<SortingGroup>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<TextRenderer>();
    ComponentRegistry::Register<TrailRenderer>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasScaler>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<GraphicRaycaster>();
    ComponentRegistry::Register<EventSystem>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<RawImage>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Shadow>();
    ComponentRegistry::Register<Outline>();
    ComponentRegistry::Register<RaycastCatcher>();
    ComponentRegistry::Register<Mask>();
    ComponentRegistry::Register<RectMask2D>();
    ComponentRegistry::Register<HoleMask>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<Toggle>();
    ComponentRegistry::Register<ToggleGroup>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<InputField>();
    ComponentRegistry::Register<ScrollRect>();
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<VerticalLayoutGroup>();
    ComponentRegistry::Register<GridLayoutGroup>();
    ComponentRegistry::Register<LayoutElement>();
    ComponentRegistry::Register<ContentSizeFitter>();
    ComponentRegistry::Register<Localize>();
}

}  // namespace engine
