#pragma once
// A skeleton in the world, animated by its tracks every frame (after Update) and
// drawn as a renderer: per slot, in slot order, its attachment's sprite at the
// bone's pose, tinted by slot and attachment colour. An attachment without a
// sprite (or whose sprite is missing), and a skeleton whose data is missing, draw
// a labelled box instead (the attachment's label, else the skeleton's name), so a
// chest or a character is recognisable without art.

#include <string>

#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonDrawer.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

class SkeletonAnimation : public Renderer, public SkeletonSource {
    ENGINE_COMPONENT(SkeletonAnimation)
public:
    SkeletonAnimation() = default;
    SkeletonAnimation(const SkeletonAnimation& o);

    SkeletonInstance& skeletonInstance() override { return m_instance; }
    AnimationState& state() { return m_instance.state(); }
    Skeleton& skeleton() { return m_instance.skeleton(); }
    void Initialize(bool overwrite = false) { m_instance.Initialize(overwrite); }
    bool valid() const { return m_instance.valid(); }
    float GetAnimationDuration(const std::string& name) const { return m_instance.GetAnimationDuration(name); }

    // The named bone's position in the world (the object's own position when there is no such bone).
    Vector3 GetBoneWorldPosition(const std::string& bone);

    // The name placeholders show: the data asset's last path part, else the object's name.
    std::string skeletonName() const;

    bool GetWorldBounds(Rect& out) const override;
    void Draw(DrawContext& ctx) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The renderer's fields and "skeletonDataAsset", "initialSkinName", "animationName",
    // "loop", "timeScale", "unscaledTime".
    void Serialize(PropertyVisitor& v) override;

private:
    SkeletonInstance m_instance;
    SkeletonDrawer m_drawer;
};

}  // namespace engine
