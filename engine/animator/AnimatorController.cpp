/*
 * Builds lists of named states, from a JSON asset or straight from clip paths, and finds them by
 * name for Animator. Clips are loaded while the controller is built, so playing a state needs no
 * further loading. Both builders also choose the default state that Animator::Awake starts.
 */
#include "engine/animator/AnimatorController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

AnimatorController::~AnimatorController() = default;

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& path) {
    if (!j.is_object()) {
        Resources::ReportFailure(path, "an animator controller is a JSON object");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    c->SetPath(path);
    if (auto s = j.find("states"); s != j.end() && s->is_array()) {
        for (auto& sj : *s) {
            if (!sj.is_object()) continue;
            AnimatorState st;
            st.name = sj.value("name", std::string());
            // States are found by name, so one without a name is dropped. One whose clip path is
            // empty stays, with a null clip.
            if (st.name.empty()) continue;
            std::string clip = sj.value("clip", std::string());
            if (!clip.empty()) st.clip = Resources::Load<AnimationClip>(clip);
            float speed = sj.value("speed", 1.0f);
            // The speed multiplies the animator's time step, so a non-finite one would spoil the
            // running time; negative speeds pass.
            st.speed = std::isfinite(speed) ? speed : 1.0f;
            c->states.push_back(std::move(st));
        }
    }
    // Without "default", the first state kept is used, or an empty name when there is none, which
    // makes Awake play nothing. A given name isn't checked here; Animator::Play warns if no state
    // has it.
    c->defaultState = j.value("default", c->states.empty() ? std::string() : c->states.front().name);
    return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromClips(const std::vector<std::string>& clipPaths) {
    auto c = std::make_shared<AnimatorController>();
    for (auto& p : clipPaths) {
        AnimatorState st;
        auto slash = p.find_last_of('/');
        // "Animations/CoinIdle" becomes the state "CoinIdle"; a path without a slash is used
        // whole.
        st.name = slash == std::string::npos ? p : p.substr(slash + 1);
        st.clip = Resources::Load<AnimationClip>(p);
        c->states.push_back(std::move(st));
    }
    if (!c->states.empty()) c->defaultState = c->states.front().name;
    return c;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> out;
    for (auto& s : states)
        if (s.clip) out.push_back(s.clip);
    return out;
}

// With duplicate names the first state wins. The pointer leads into the states vector, so it holds
// only while the controller lives and the vector isn't changed; Animator keeps it between frames.
const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
std::shared_ptr<Asset> LoadController(const std::string& file, const std::string& path) {
    auto j = ReadJsonFile(file, path);
    return j ? AnimatorController::FromJson(*j, path) : nullptr;
}
// Constructing the static object below registers the loader during static initialisation, with no
// call from elsewhere needed.
struct LoaderRegistration {
    LoaderRegistration() { AnimatorController::RegisterLoader(); }
} g_loaderRegistration;
}  // namespace

void AnimatorController::RegisterLoader() {
    Resources::RegisterLoader<AnimatorController>({".controller.json"}, LoadController);
}

}  // namespace engine
