/*
 * Fits an animated skeleton into the interface as a graphic. While enabled, the component has its
 * instance registered with SkeletonSystem; Render and GetLocalBounds then read that instance and
 * apply the same meshScale, so drawing and bounds agree.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {
const Material* GreyMaterial() {
    // One static material serves all grey graphics, so the returned pointer stays valid between
    // calls.
    static Material grey("UI/UIGray");
    return &grey;
}
}  // namespace

SkeletonGraphic::SkeletonGraphic() { m_raycastTarget = false; }

// Copies the instance's set-up only; the drawer starts with an empty sprite cache.
SkeletonGraphic::SkeletonGraphic(const SkeletonGraphic& o)
    : Graphic(o), SkeletonSource(o), referenceScale(o.referenceScale), m_instance(o.m_instance.CopySetup()) {}

float SkeletonGraphic::meshScale() const {
    return kUnitsPerSkeletonUnit * (std::isfinite(referenceScale) ? referenceScale : 1.0f);
}

Vector3 SkeletonGraphic::GetBoneWorldPosition(const std::string& bone) {
    Bone* b = skeleton().FindBone(bone);
    if (!b) return transform()->position();
    // Scales to interface units before the transform is applied: at referenceScale 1 a bone at y =
    // 0.5 lies 50 units above the origin.
    return transform()->TransformPoint(b->worldPosition() * meshScale());
}

std::string SkeletonGraphic::skeletonName() const {
    const std::string& path = m_instance.dataPath;
    if (!path.empty()) {
        size_t slash = path.find_last_of('/');
        // "Characters/Hero" gives "Hero"; a path without a slash is used whole.
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return gameObject() ? gameObject()->name() : std::string();
}

bool SkeletonGraphic::GetLocalBounds(Rect& out) const {
    m_instance.Initialize(false);
    float s = meshScale();
    return SkeletonDrawer::Bounds(m_instance, Affine2D::TRS({0, 0}, 0, {s, s}), out);
}

Rect SkeletonGraphic::DrawBounds(const RectTransform&) const {
    Rect r;
    return GetLocalBounds(r) ? r : Rect{};
}

void SkeletonGraphic::Render(DrawContext& ctx, const UIDrawItem& item) const {
    m_instance.Initialize(false);
    float s = meshScale();
    m_drawer.Draw(ctx, m_instance, item.localToWorld * Affine2D::TRS({0, 0}, 0, {s, s}), item.color,
                  isGray() ? GreyMaterial() : nullptr, skeletonName());
}

void SkeletonGraphic::Awake() { m_instance.Initialize(false); }

void SkeletonGraphic::OnEnable() {
    Graphic::OnEnable();
    SkeletonSystem::Get().Add(this, &m_instance);
}

void SkeletonGraphic::OnDisable() {
    Graphic::OnDisable();
    // Removal goes by the instance's address, which must be the one OnEnable added.
    SkeletonSystem::Get().Remove(&m_instance);
}

void SkeletonGraphic::Serialize(PropertyVisitor& v) {
    Graphic::Serialize(v);
    m_instance.SerializeSetup(v);
    v.Field("referenceScale", referenceScale);
}

}  // namespace engine
