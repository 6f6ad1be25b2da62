#pragma once
// One skeleton with its animation tracks: what both the world component
// (SkeletonAnimation) and the interface one (SkeletonGraphic) run.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Property.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace engine {

class SkeletonInstance {
public:
    // Set-up, as a component's data gives it.
    std::string dataPath;         // asset path of the .skel.json
    std::string initialSkinName;  // empty: the default skin
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    bool unscaledTime = false;

    // Loads the data (a missing asset logs once and leaves an empty skeleton whose
    // animations last 0 s) and builds skeleton and tracks when they do not exist
    // yet, or always with overwrite. Starts the starting animation.
    void Initialize(bool overwrite);
    // Uses this data instead of the path's.
    void SetData(std::shared_ptr<const SkeletonData> data);
    bool valid() const { return m_data && !m_data->isMissing(); }
    const std::shared_ptr<const SkeletonData>& data() const { return m_data; }

    Skeleton& skeleton() { return m_skeleton; }
    AnimationState& state() { return m_state; }
    // The named animation's length in seconds; 0 when there is none.
    float GetAnimationDuration(const std::string& name) const;
    bool HasAnimation(const std::string& name) const;

    // The set-up fields only (copies of a component start from these).
    SkeletonInstance CopySetup() const;
    void SerializeSetup(PropertyVisitor& v);

    // Advances the tracks (events and completions fire here) and poses the skeleton.
    void Update(float delta);
    // A hash of what the pose shows (bone transforms, slot colours and attachments,
    // skin, mirroring): equal from one frame to the next when nothing moved.
    uint64_t PoseSignature() const;

private:
    std::shared_ptr<const SkeletonData> m_data;
    Skeleton m_skeleton;
    AnimationState m_state;
    bool m_built = false;
};

// Components that hold a skeleton (for bone followers and helpers).
class SkeletonSource {
public:
    virtual ~SkeletonSource() = default;
    virtual SkeletonInstance& skeletonInstance() = 0;
    // Units of the component's object per skeleton unit.
    virtual float skeletonScale() const { return 1.0f; }
};

}  // namespace engine
