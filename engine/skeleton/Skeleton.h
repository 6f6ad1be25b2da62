#pragma once
// A posed skeleton: bones with local transforms (set-up pose plus what the
// animations apply, plus what code sets) and their positions in skeleton space.

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    // Local pose; code may set these (a bone moved by hand stays where it was put
    // unless an animation keys it).
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Skeleton-space transform, after UpdateWorldTransform.
    Affine2D world;
    const std::string& name() const { return data->name; }
    Vector2 worldPosition() const { return {world.tx, world.ty}; }
    float worldRotation() const;
    void SetToSetupPose();
};

struct Slot {
    const SlotData* data = nullptr;
    Color color = Color::white();
    std::string attachment;
    const std::string& name() const { return data->name; }
};

class Skeleton {
public:
    Skeleton() = default;
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return m_data; }
    std::vector<Bone>& bones() { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);

    // Skin by name; false (logged once) when the skeleton has none of that name.
    bool SetSkin(const std::string& name);
    const std::string& skinName() const { return m_skinName; }
    // The attachment a slot shows under the current skin (default skin as fallback).
    const AttachmentData* GetAttachment(const Slot& slot) const;

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void UpdateWorldTransform();

    // Mirrors the whole skeleton (-1 flips).
    float scaleX = 1, scaleY = 1;

private:
    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::string m_skinName;
    const SkinData* m_skin = nullptr;
};

}  // namespace engine
