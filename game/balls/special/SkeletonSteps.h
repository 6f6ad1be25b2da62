#pragma once
// Skeleton animations asked for by the special balls' steps. A skeleton
// without the animation asked for lets the step complete at once; that is
// logged once per skeleton and animation name. Main thread only.

#include <string>

namespace engine {
class SkeletonAnimation;
}

namespace game::SkeletonSteps {

// Plays the animation on track 0; false (logged once) when there is no skeleton or no such animation.
bool Play(engine::SkeletonAnimation* skeleton, const std::string& name, bool loop);
// The animation's seconds; 0 (logged once) when there is none.
float Duration(engine::SkeletonAnimation* skeleton, const std::string& name);
// Tests only: the missing animations are logged afresh.
void ResetForTests();

}  // namespace game::SkeletonSteps
