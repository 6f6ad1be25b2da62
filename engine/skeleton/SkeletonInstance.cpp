/*
 * Turns shared skeleton data into a posed skeleton and drives it frame by frame. Initialize gets
 * the data and rebuilds skeleton and tracks from it; Update then advances the tracks, applies them
 * to the skeleton and recomputes world transforms, in that order. SkeletonSystem calls
 * PoseSignature after each Update to detect a visible change.
 */
#include "engine/skeleton/SkeletonInstance.h"

#include "engine/assets/Resources.h"

namespace engine {

void SkeletonInstance::Initialize(bool overwrite) {
    if (m_built && !overwrite) return;
    if (!m_data || overwrite) {
        std::shared_ptr<const SkeletonData> loaded;
        if (!dataPath.empty()) loaded = Resources::Load<SkeletonData>(dataPath);
        // After a failed load, data already held survives only if the path is empty; otherwise the
        // missing placeholder replaces it.
        if (loaded) m_data = loaded;
        else if (!m_data || !dataPath.empty()) m_data = SkeletonData::Missing(dataPath);
    }
    m_skeleton = Skeleton(m_data);
    m_state = AnimationState(m_data);
    m_built = true;
    if (!initialSkinName.empty() && initialSkinName != "default") m_skeleton.SetSkin(initialSkinName);
    if (!startingAnimation.empty()) m_state.SetAnimation(0, startingAnimation, startingLoop);
    // Poses the skeleton now, so it is valid before the first Update.
    m_state.Apply(m_skeleton);
    m_skeleton.UpdateWorldTransform();
}

void SkeletonInstance::SetData(std::shared_ptr<const SkeletonData> data) {
    m_data = data ? std::move(data) : SkeletonData::Missing(dataPath);
    // Clearing the flag passes Initialize's early return, while false keeps it from reloading
    // dataPath over this data.
    m_built = false;
    Initialize(false);
}

float SkeletonInstance::GetAnimationDuration(const std::string& name) const {
    const AnimationData* a = m_data ? m_data->FindAnimation(name) : nullptr;
    return a ? a->duration : 0.0f;
}

bool SkeletonInstance::HasAnimation(const std::string& name) const {
    return m_data && m_data->FindAnimation(name) != nullptr;
}

SkeletonInstance SkeletonInstance::CopySetup() const {
    // The copy has no data and is unbuilt, so its first Update initializes it.
    SkeletonInstance s;
    s.dataPath = dataPath;
    s.initialSkinName = initialSkinName;
    s.startingAnimation = startingAnimation;
    s.startingLoop = startingLoop;
    s.timeScale = timeScale;
    s.unscaledTime = unscaledTime;
    return s;
}

void SkeletonInstance::SerializeSetup(PropertyVisitor& v) {
    v.Field("skeletonDataAsset", dataPath);
    v.Field("initialSkinName", initialSkinName);
    v.Field("animationName", startingAnimation);
    v.Field("loop", startingLoop);
    v.Field("timeScale", timeScale);
    v.Field("unscaledTime", unscaledTime);
}

void SkeletonInstance::Update(float delta) {
    if (!m_built) Initialize(false);
    // The caller picks scaled or unscaled delta; unscaledTime is not read here.
    m_state.Update(delta * timeScale);
    m_state.Apply(m_skeleton);
    m_skeleton.UpdateWorldTransform();
}

namespace {
// FNV-1a over raw bytes.
void Mix(uint64_t& h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
}
}  // namespace

uint64_t SkeletonInstance::PoseSignature() const {
    uint64_t h = 14695981039346656037ull;
    Skeleton& sk = const_cast<Skeleton&>(m_skeleton);  // read only: its lists have no const access
    for (const Bone& b : sk.bones()) Mix(h, &b.world, sizeof b.world);
    for (const Slot& s : sk.slots()) {
        Mix(h, &s.color, sizeof s.color);
        Mix(h, s.attachment.data(), s.attachment.size());
        // Ends the name: without it, last attachment "a" with skin "bc" would hash like "ab" with
        // "c".
        Mix(h, "|", 1);
    }
    Mix(h, sk.skinName().data(), sk.skinName().size());
    Mix(h, &sk.scaleX, sizeof sk.scaleX);
    Mix(h, &sk.scaleY, sizeof sk.scaleY);
    return h;
}

}  // namespace engine
