#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o)
    : Component(o), color(o.color), raycastTarget(o.raycastTarget), m_instance(o.m_instance.CopySetup()) {}

Vector3 SkeletonGraphic::GetBoneWorldPosition(const std::string& bone) {
    Bone* b = skeleton().FindBone(bone);
    if (!b) return transform()->position();
    return transform()->TransformPoint(b->worldPosition());
}

void SkeletonGraphic::Awake() { m_instance.Initialize(false); }
void SkeletonGraphic::OnEnable() { SkeletonSystem::Get().Add(this, &m_instance); }
void SkeletonGraphic::OnDisable() { SkeletonSystem::Get().Remove(&m_instance); }
void SkeletonGraphic::Serialize(PropertyVisitor& v) {
    m_instance.SerializeSetup(v);
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine
