/*
 * Draws a skeleton as a Renderer on a game object. The instance holds the skeleton and its
 * settings, the drawer turns it into output, and SkeletonSystem knows the instance only while the
 * component is enabled.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonSystem.h"

namespace engine {

// A copy takes over the set-up through CopySetup, and the drawer starts fresh.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o) : Renderer(o), m_instance(o.m_instance.CopySetup()) {}

Vector3 SkeletonAnimation::GetBoneWorldPosition(const std::string& bone) {
    Bone* b = skeleton().FindBone(bone);
    // An unknown bone yields the object's own position, so callers cannot tell it from a bone at
    // the origin.
    if (!b) return transform()->position();
    return transform()->TransformPoint(b->worldPosition());
}

std::string SkeletonAnimation::skeletonName() const {
    const std::string& path = m_instance.dataPath;
    if (!path.empty()) {
        // Keeps the part after the last slash: "a/b/hero" gives "hero".
        size_t slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return gameObject() ? gameObject()->name() : std::string();
}

bool SkeletonAnimation::GetWorldBounds(Rect& out) const {
    // Reading the pose changes nothing; the instance's accessors are just not const.
    auto* self = const_cast<SkeletonAnimation*>(this);
    self->m_instance.Initialize(false);
    return SkeletonDrawer::Bounds(self->m_instance, transform()->localToWorld(), out);
}

void SkeletonAnimation::Draw(DrawContext& ctx) {
    // Bounds or drawing may be asked for before Awake, so each makes sure of the instance itself.
    m_instance.Initialize(false);
    m_drawer.Draw(ctx, m_instance, transform()->localToWorld(), Color::white(), sharedMaterial().get(), skeletonName());
}

void SkeletonAnimation::Awake() { m_instance.Initialize(false); }
void SkeletonAnimation::OnEnable() { SkeletonSystem::Get().Add(this, &m_instance); }
// Must match the Add in OnEnable, which handed over a pointer to this component's member.
void SkeletonAnimation::OnDisable() { SkeletonSystem::Get().Remove(&m_instance); }

void SkeletonAnimation::Serialize(PropertyVisitor& v) {
    Renderer::Serialize(v);
    m_instance.SerializeSetup(v);
}

}  // namespace engine
