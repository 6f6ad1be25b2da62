#pragma once
// Keeps its object on a bone of the nearest skeleton at or above it (or the one set).

#include <string>

#include "engine/core/Component.h"

namespace engine {

class SkeletonSource;

class BoneFollower : public Component {
    ENGINE_COMPONENT(BoneFollower)
public:
    BoneFollower() = default;
    // A copy finds its own skeleton (the one above it in the copied tree).
    BoneFollower(const BoneFollower& o)
        : Component(o), boneName(o.boneName), followPosition(o.followPosition), followRotation(o.followRotation) {}

    std::string boneName;
    bool followPosition = true;
    bool followRotation = false;

    void SetSkeleton(Component* skeletonComponent);
    void LateUpdate() override;
    void Serialize(PropertyVisitor& v) override;

private:
    Ref<Component> m_source;
};

}  // namespace engine
