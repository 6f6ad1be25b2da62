#pragma once
// A skeleton in the world, animated by its tracks every frame (after Update).

#include <string>

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

class SkeletonAnimation : public Component, public SkeletonSource {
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

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;

private:
    SkeletonInstance m_instance;
};

}  // namespace engine
