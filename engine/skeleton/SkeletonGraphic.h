#pragma once
// A skeleton inside the interface: the same animation logic as SkeletonAnimation,
// drawn by its canvas as a graphic (in hierarchy order, clipped by the masks above
// it, faded by canvas groups, tinted by its colour).
//
// Placement: the skeleton's origin sits on the rect transform's pivot, and one
// skeleton unit is meshScale() interface units (100 per unit, the pixels-per-unit
// the canvas counts, times referenceScale). The rect transform's own rect is left
// as it is set: it is what pointer hits test (when raycastTarget is on; off by
// default), while the drawing covers the skeleton's bounds, wherever they lie.

#include <string>

#include "engine/skeleton/SkeletonDrawer.h"
#include "engine/skeleton/SkeletonInstance.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public SkeletonSource {
    ENGINE_COMPONENT(SkeletonGraphic)
public:
    // Interface units per skeleton unit at referenceScale 1.
    static constexpr float kUnitsPerSkeletonUnit = 100.0f;

    SkeletonGraphic();
    SkeletonGraphic(const SkeletonGraphic& o);

    SkeletonInstance& skeletonInstance() override { return m_instance; }
    float skeletonScale() const override { return meshScale(); }
    AnimationState& state() { return m_instance.state(); }
    Skeleton& skeleton() { return m_instance.skeleton(); }
    void Initialize(bool overwrite = false) { m_instance.Initialize(overwrite); }
    bool valid() const { return m_instance.valid(); }
    float GetAnimationDuration(const std::string& name) const { return m_instance.GetAnimationDuration(name); }
    // The named bone's position in the world (the object's own position when there is no such bone).
    Vector3 GetBoneWorldPosition(const std::string& bone);

    // Extra scale of the skeleton on the canvas; a value that is not finite counts as 1.
    float referenceScale = 1.0f;
    float meshScale() const;

    // The name placeholders show: the data asset's last path part, else the object's name.
    std::string skeletonName() const;
    // What the skeleton covers in the rect transform's space (false when it draws nothing).
    bool GetLocalBounds(Rect& out) const;

    Rect DrawBounds(const RectTransform& rt) const override;
    void Render(DrawContext& ctx, const UIDrawItem& item) const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The graphic's fields ("color", "raycastTarget", "material"), "skeletonDataAsset",
    // "initialSkinName", "animationName", "loop", "timeScale", "unscaledTime", "referenceScale".
    void Serialize(PropertyVisitor& v) override;

private:
    // Drawing reads the pose and caches sprites; neither changes what the component is.
    mutable SkeletonInstance m_instance;
    mutable SkeletonDrawer m_drawer;
};

}  // namespace engine
