#pragma once
// A skeleton inside the interface: the same animation logic as SkeletonAnimation on
// a rect-transform object, drawn by the interface kit.

#include <string>

#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

class SkeletonGraphic : public Component, public SkeletonSource {
    ENGINE_COMPONENT(SkeletonGraphic)
public:
    SkeletonGraphic() = default;
    SkeletonGraphic(const SkeletonGraphic& o);

    SkeletonInstance& skeletonInstance() override { return m_instance; }
    AnimationState& state() { return m_instance.state(); }
    Skeleton& skeleton() { return m_instance.skeleton(); }
    void Initialize(bool overwrite = false) { m_instance.Initialize(overwrite); }
    bool valid() const { return m_instance.valid(); }
    float GetAnimationDuration(const std::string& name) const { return m_instance.GetAnimationDuration(name); }
    Vector3 GetBoneWorldPosition(const std::string& bone);

    Color color = Color::white();
    bool raycastTarget = true;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;

private:
    SkeletonInstance m_instance;
};

}  // namespace engine
