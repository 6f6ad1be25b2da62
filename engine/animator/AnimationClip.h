#pragma once
// A keyframed clip of object properties, read from "<path>.anim.json":
//
// { "length": 1.0, "wrapMode": "Once",            // Once, Loop, PingPong, ClampForever
//   "curves": [ {"path": "", "property": "scale", "keys": [[0, 0.5], [0.3, 1]]},
//               {"path": "Icon", "property": "alpha", "keys": [[0, 0], [1, 1]]} ] }
//
// Properties: position.x, position.y, position.z (local), scale (x and y), scale.x,
// scale.y, rotation (local z, degrees), active (on when >= 0.5), and whatever other
// layers bind (alpha: see AnimationBindings). Keys are [time, value], linear between.
// The length is "length", else the last key's time.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Resources.h"

namespace engine {

enum class WrapMode { Once = 0, Loop = 1, PingPong = 2, ClampForever = 3 };

struct AnimationCurve {
    std::string path;
    std::string property;
    std::vector<std::pair<float, float>> keys;  // sorted by time
    float Evaluate(float t) const;
};

class AnimationClip : public Asset {
public:
    AnimationClip() = default;
    ~AnimationClip() override;
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& j, const std::string& path);
    static void RegisterLoader();  // ".anim.json"

    std::string name;
    float length = 0;
    // Shared by every animator that plays the clip (as the asset it is).
    WrapMode wrapMode = WrapMode::Once;
    std::vector<AnimationCurve> curves;
    bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
    // Clip time for a time since the start, after the wrap mode.
    float WrapTime(float t) const;
};

}  // namespace engine
