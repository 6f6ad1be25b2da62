#pragma once
// Skeleton and list steps the special balls share. A skeleton without the
// animation asked for lets its step complete at once; that is logged once per
// skeleton and animation name. Main thread only.

#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

namespace game {

class BaseBall;

namespace SkeletonSteps {

// Plays the named animation on the track; false (logged once) when there is no
// skeleton or no such animation, so a step waiting for it can go on at once.
bool Play(engine::SkeletonAnimation* anim, const std::string& name, bool loop, int track = 0);
// The animation's seconds; 0 (logged once) when there is none.
float Duration(engine::SkeletonAnimation* anim, const std::string& name);
// Tests only: forget which missing animations were logged.
void ResetForTests();

// The board controller's elimination run over the balls; without one, each
// ball's EliminateEffect at once.
void EliminateAll(const std::vector<BaseBall*>& balls, BaseBall* cause, float step);
// Every ball within `reach` rings of the tile but `self`, at once (step 0), caused by `cause`.
void BlastAround(int row, int column, int reach, const BaseBall* self, BaseBall* cause);

}  // namespace SkeletonSteps
}  // namespace game
