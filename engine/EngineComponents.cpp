/*
 * Hands the engine's component classes to ComponentRegistry, one template call per class, inside a
 * block that runs once per process. The function returns nothing and keeps no state but its
 * once-flag; the result lives in the registry. Asset types are not in this list: animation clips
 * and animator controllers, for example, register their loaders from static objects in their own
 * source files.
 */
#include "engine/EngineComponents.h"

#include <mutex>

#include "engine/animator/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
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

// By the time a call returns, the whole list has been run, either by this call or by another
// thread that this call waited for. A caller can therefore go straight on to work that relies on
// the registrations.
void RegisterEngineComponents() {
    // The constructor of once_flag is constexpr, so the flag is ready before any dynamic
    // initialisation, and a call made from a static object's constructor finds it valid.
    static std::once_flag once;
    // An exception leaving the block would keep the flag unset, and the next call would run the
    // list again from the top.
    std::call_once(once, [] {
        // One line per component; modules add theirs here.
        ComponentRegistry::Register<Transform>();
        // A line covers just the type it names, so RectTransform has its own beside Transform.
        // Graphic, which the alpha setter in AnimationBindings looks up on objects, has no line
        // here.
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
        // A new component needs its header among the includes and a line inside this block; placed
        // after call_once, the line would run again at each call.
        ComponentRegistry::Register<Localize>();
    });
}

}  // namespace engine
