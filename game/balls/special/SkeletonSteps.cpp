#include "game/balls/special/SkeletonSteps.h"

#include <set>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace game::SkeletonSteps {

namespace {

std::set<std::string>& Said() {
    static std::set<std::string> said;
    return said;
}

bool Has(engine::SkeletonAnimation* skeleton, const std::string& name) {
    const bool found = skeleton && skeleton->valid() && skeleton->GetAnimationDuration(name) > 0;
    if (found) return true;
    const std::string who = skeleton ? skeleton->skeletonName() : std::string("(no skeleton)");
    if (Said().insert(who + "/" + name).second)
        engine::Log::Warning(
            engine::Format("Skeleton {0} has no animation \"{1}\"; the step completes at once", who, name));
    return false;
}

}  // namespace

bool Play(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop) {
    if (!Has(skeleton, name)) return false;
    skeleton->state().SetAnimation(0, name, loop);
    return true;
}

float Duration(engine::SkeletonAnimation* skeleton, const std::string& name) {
    return Has(skeleton, name) ? skeleton->GetAnimationDuration(name) : 0.0f;
}

void ResetForTests() { Said().clear(); }

}  // namespace game::SkeletonSteps
