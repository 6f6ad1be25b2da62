/*
 * Turns clip JSON into curves sorted by time and samples them. Loading goes from the registered
 * loader through LoadClip to FromJson, which skips malformed curves and keys and keeps the rest.
 * At play time the animator first maps its running time into the clip with WrapTime, then passes
 * the result to each curve's Evaluate.
 */
#include "engine/animator/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Property.h"

namespace engine {

using nlohmann::json;

AnimationClip::~AnimationClip() = default;

// Holds the first value before the first key and the last value after the last one. With keys (0,
// 0.5) and (0.3, 1), t = 0.15 gives 0.5 + 0.5 * 0.15 / 0.3 = 0.75.
float AnimationCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().first) return keys.front().second;
    if (t >= keys.back().first) return keys.back().second;
    // Finds the first key later than t; the checks above ensure that it exists and has a
    // predecessor. Where two inner keys share a time, the later one in the list applies from that
    // time on, which makes a step.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const auto& k) { return v < k.first; });
    const auto& b = *it;
    const auto& a = *(it - 1);
    float span = b.first - a.first;
    return span > 0 ? a.second + (b.second - a.second) * (t - a.first) / span : b.second;
}

// For a length of 2 and t = 2.5, Loop gives 0.5, PingPong 1.5, and Once and ClampForever both hold
// at 2. A clip without length is sampled at 0.
float AnimationClip::WrapTime(float t) const {
    if (length <= 0) return 0;
    switch (wrapMode) {
        case WrapMode::Loop: return Mathf::Repeat(t, length);
        case WrapMode::PingPong: return Mathf::PingPong(t, length);
        default: return Mathf::Clamp(t, 0.0f, length);
    }
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& path) {
    if (!j.is_object()) {
        Resources::ReportFailure(path, "an animation clip is a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->SetPath(path);
    auto slash = path.find_last_of('/');
    clip->name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A name that matches none of the cases below leaves the clip at Once.
    std::string wrap = j.value("wrapMode", std::string("Once"));
    if (wrap == "Loop") clip->wrapMode = WrapMode::Loop;
    else if (wrap == "PingPong") clip->wrapMode = WrapMode::PingPong;
    else if (wrap == "ClampForever") clip->wrapMode = WrapMode::ClampForever;
    float last = 0;
    if (auto c = j.find("curves"); c != j.end() && c->is_array()) {
        for (auto& cj : *c) {
            if (!cj.is_object() || !cj.contains("property") || !cj["property"].is_string()) continue;
            AnimationCurve curve;
            curve.path = cj.value("path", std::string());
            curve.property = cj["property"].get<std::string>();
            if (auto k = cj.find("keys"); k != cj.end() && k->is_array()) {
                for (auto& key : *k) {
                    if (!key.is_array() || key.size() != 2 || !JsonFloat(key[0]) || !JsonFloat(key[1])) continue;
                    const float t = *JsonFloat(key[0]), v = *JsonFloat(key[1]);
                    // Negative times move to 0; last starts at 0, so they don't affect the length
                    // either.
                    curve.keys.push_back({std::max(0.0f, t), v});
                    last = std::max(last, t);
                }
            }
            // Evaluate's binary search needs sorted keys. The sort is stable so that keys with
            // equal times stay in file order, which decides the value after a step.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            // A curve without keys would evaluate to 0 and force that onto its property, so it is
            // left out.
            if (curve.keys.empty()) {
                Log::Warning(
                    Format("Animation clip \"{0}\": curve \"{1}\" has no readable keys", path, curve.property));
                continue;
            }
            clip->curves.push_back(std::move(curve));
        }
    }
    // An explicit length wins even when it is shorter than the last key, whose value is then not
    // reached. An unreadable length falls back to the last key time over all curves, and a
    // negative one becomes 0.
    float len = j.contains("length") ? JsonFloat(j["length"]).value_or(last) : last;
    clip->length = std::isfinite(len) ? std::max(0.0f, len) : last;
    return clip;
}

namespace {
std::shared_ptr<Asset> LoadClip(const std::string& file, const std::string& path) {
    auto j = ReadJsonFile(file, path);
    return j ? AnimationClip::FromJson(*j, path) : nullptr;
}
struct LoaderRegistration {
    LoaderRegistration() { AnimationClip::RegisterLoader(); }
} g_loaderRegistration;
}  // namespace

void AnimationClip::RegisterLoader() { Resources::RegisterLoader<AnimationClip>({".anim.json"}, LoadClip); }

}  // namespace engine
