/*
 * Moves its object onto a named bone in each LateUpdate, reading the bone's last computed world
 * transform. The skeleton is found once through SkeletonSource and remembered in m_source.
 */
#include "engine/skeleton/BoneFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

void BoneFollower::SetSkeleton(Component* skeletonComponent) {
    // A component that is not a SkeletonSource clears the source, and LateUpdate then searches
    // again.
    m_source = dynamic_cast<SkeletonSource*>(skeletonComponent) ? skeletonComponent : nullptr;
}

void BoneFollower::LateUpdate() {
    if (boneName.empty()) return;
    if (!m_source) {
        // Searches this object first, then its ancestors, and retries next time if none is found.
        for (Transform* t = transform(); t && !m_source; t = t->parent())
            for (auto& c : t->gameObject()->components())
                if (c.get() != this && dynamic_cast<SkeletonSource*>(c.get())) {
                    m_source = c.get();
                    break;
                }
        if (!m_source) return;
    }
    auto* src = dynamic_cast<SkeletonSource*>(m_source.get());
    Bone* bone = src->skeletonInstance().skeleton().FindBone(boneName);
    if (!bone) return;
    Transform* owner = m_source->transform();
    if (followPosition) {
        Vector3 p = owner->TransformPoint(bone->worldPosition() * src->skeletonScale());
        // Only x and y follow the bone; the object keeps its own z, and so its depth.
        transform()->SetPosition({p.x, p.y, transform()->position().z});
    }
    if (followRotation) transform()->SetRotationZ(owner->eulerAngles().z + bone->worldRotation());
}

void BoneFollower::Serialize(PropertyVisitor& v) {
    v.Field("boneName", boneName);
    v.Field("followPosition", followPosition);
    v.Field("followRotation", followRotation);
}

}  // namespace engine
