#pragma once
// Plays keyframed clips on its object: one state at a time on layer 0, advanced
// every frame (after Update) while the component is enabled. The states come from
// a controller asset, or one per clip listed in `clips`.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animator/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;          // the clip's length (0: no clip)
    float normalizedTime = 0;  // time / length; past 1 for a clip that loops or has ended
    float speed = 1;
    bool loop = false;
    bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    Animator(const Animator& o);

    std::string controllerPath;      // asset path of a .controller.json
    std::vector<std::string> clips;  // or clip paths, one state each
    float speed = 1;
    bool unscaledTime = false;

    // Starts a state; normalizedTime < 0 (the default) restarts it unless it is already
    // the playing state. An unknown state logs once and changes nothing.
    void Play(const std::string& state, int layer = 0, float normalizedTime = -1);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController();
    // Reloads the controller (after changing controllerPath or clips) and starts its default state.
    void Rebind();
    // Uses a controller made in code instead of the asset.
    void SetController(std::shared_ptr<AnimatorController> c);
    bool HasState(const std::string& state);
    // Samples the current state at its time now (after a Play, before the next frame).
    void Advance(float delta);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;

private:
    void EnsureController();
    void ApplyPose();
    std::shared_ptr<AnimatorController> m_controller;
    const AnimatorState* m_state = nullptr;
    std::string m_stateName;
    float m_time = 0;
    bool m_loaded = false;
    std::set<std::string> m_reported;
};

}  // namespace engine
