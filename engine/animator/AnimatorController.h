#pragma once
// Named states, each playing one clip, read from "<path>.controller.json":
//   { "default": "Idle", "states": [ {"name": "Idle", "clip": "Animations/CoinIdle", "speed": 1} ] }
// A state whose clip is missing plays as an empty clip of length 0.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animator/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // nullptr: missing
    float speed = 1;
};

class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    ~AnimatorController() override;
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& path);
    // A controller with one state per clip, named after the clip.
    static std::shared_ptr<AnimatorController> FromClips(const std::vector<std::string>& clipPaths);
    static void RegisterLoader();  // ".controller.json"

    std::vector<AnimatorState> states;
    std::string defaultState;
    // The clips of all states, in state order (missing ones left out).
    std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
    const AnimatorState* FindState(const std::string& name) const;
};

}  // namespace engine
