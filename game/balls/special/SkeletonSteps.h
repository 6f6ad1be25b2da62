#pragma once
// Skeleton and list steps the exploding kinds share. Main thread only.

#include <string>
#include <vector>

namespace engine {
class SkeletonAnimation;
}

namespace game {

class BaseBall;

namespace SkeletonSteps {

// Plays the named animation on the track. A skeleton without it (or without
// data) plays nothing and is logged once per skeleton and name; false then, so
// a step waiting for the animation can go on at once.
bool Play(engine::SkeletonAnimation* anim, const std::string& name, bool loop, int track);
// Tests only: forget which missing animations were logged.
void ResetForTests();

// The board controller's elimination run over the balls; without one, each
// ball's EliminateEffect at once.
void EliminateAll(const std::vector<BaseBall*>& balls, BaseBall* cause, float step);
// Every ball within `reach` rings of the tile but `self`, at once (step 0), caused by `cause`.
void BlastAround(int row, int column, int reach, const BaseBall* self, BaseBall* cause);

}  // namespace SkeletonSteps
}  // namespace game
