#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o) : Component(o), m_instance(o.m_instance.CopySetup()) {}

Vector3 SkeletonAnimation::GetBoneWorldPosition(const std::string& bone) {
    Bone* b = skeleton().FindBone(bone);
    if (!b) return transform()->position();
    return transform()->TransformPoint(b->worldPosition());
}

void SkeletonAnimation::Awake() { m_instance.Initialize(false); }
void SkeletonAnimation::OnEnable() { SkeletonSystem::Get().Add(this, &m_instance); }
void SkeletonAnimation::OnDisable() { SkeletonSystem::Get().Remove(&m_instance); }
void SkeletonAnimation::Serialize(PropertyVisitor& v) { m_instance.SerializeSetup(v); }

}  // namespace engine
