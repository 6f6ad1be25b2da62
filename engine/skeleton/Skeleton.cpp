/*
 * Holds the current pose of one skeleton, built from shared SkeletonData. Animations or code
 * change the bones' local values, then UpdateWorldTransform must run before world positions and
 * rotations are read. Slots store only an attachment name, which GetAttachment resolves through
 * the current skin.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>

namespace engine {

// Takes the direction of the bone's x axis: a = 0 and b = 1 give 90 degrees.
float Bone::worldRotation() const { return std::atan2(world.b, world.a) * Mathf::Rad2Deg; }

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    if (!m_data) m_data = SkeletonData::Missing("");
    for (auto& bd : m_data->bones()) {
        Bone b;
        // Bones and slots point into the shared data, which m_data keeps alive.
        b.data = &bd;
        b.parent = bd.parent;
        m_bones.push_back(b);
    }
    for (auto& sd : m_data->slots()) {
        Slot s;
        s.data = &sd;
        m_slots.push_back(s);
    }
    m_skin = m_data->FindSkin("default");
    if (m_skin) m_skinName = "default";
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    for (auto& b : m_bones)
        if (b.name() == name) return &b;
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) {
    for (auto& s : m_slots)
        if (s.name() == name) return &s;
    return nullptr;
}

bool Skeleton::SetSkin(const std::string& name) {
    if (!m_data) return false;
    const SkinData* skin = m_data->FindSkin(name);
    if (!skin) {
        // An unknown name leaves the current skin in place.
        m_data->ReportMissing("skin", name);
        return false;
    }
    m_skin = skin;
    m_skinName = name;
    return true;
}

const AttachmentData* Skeleton::GetAttachment(const Slot& slot) const {
    if (slot.attachment.empty()) return nullptr;
    // The default skin is also tried when the current skin has the slot but not this attachment.
    for (const SkinData* skin : {m_skin, m_data->FindSkin("default")}) {
        if (!skin) continue;
        auto s = skin->find(slot.name());
        if (s == skin->end()) continue;
        auto a = s->second.find(slot.attachment);
        if (a != s->second.end()) return &a->second;
    }
    return nullptr;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : m_bones) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : m_slots) {
        s.color = s.data->color;
        s.attachment = s.data->attachment;
    }
}

void Skeleton::UpdateWorldTransform() {
    Affine2D root = Affine2D::TRS({0, 0}, 0, {scaleX, scaleY});
    for (auto& b : m_bones) {
        Affine2D local = Affine2D::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        // One pass is enough only if parents come before their children. A parent index that is
        // negative, too large or not earlier in the list hangs the bone from the root, which
        // carries the skeleton's own scale.
        bool hasParent = b.parent >= 0 && b.parent < static_cast<int>(m_bones.size()) &&
                         &m_bones[static_cast<size_t>(b.parent)] < &b;
        b.world = (hasParent ? m_bones[static_cast<size_t>(b.parent)].world : root) * local;
    }
}

}  // namespace engine
