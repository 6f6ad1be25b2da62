#pragma once
// Scripted pointer and keyboard input for tests, bots and headless runs. Steps
// are given in design units (the 720 x 1280 portrait screen, origin bottom left)
// and become the same raw events a window would send, in screen pixels, at the
// start of the frame they are due in.
//
//   auto& s = ScriptedInput::Get();
//   s.Click(When::Frame(3), {360, 640});
//   s.Drag(When::Seconds(1.0), {360, 300}, {360, 900}, 10);

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {

// When a step is due: at a frame number (Time::frameCount) or once the
// unscaled time since start reaches some seconds.
struct When {
    int64_t frame = -1;
    double seconds = -1;
    static When Frame(int64_t f) { return {f, -1}; }
    static When Seconds(double s) { return {-1, s}; }
};

class ScriptedInput {
public:
    static constexpr float kDesignWidth = 720.0f;
    static constexpr float kDesignHeight = 1280.0f;

    static ScriptedInput& Get();

    void Press(When when, Vector2 design, int button = 0);
    void Move(When when, Vector2 design);
    void Release(When when, Vector2 design, int button = 0);
    // Press at `when`, release in the following frame (or 1/60 s later for times).
    void Click(When when, Vector2 design, int button = 0);
    // Press at `when`, move in `steps` frames from `from` to `to`, release one frame later.
    void Drag(When when, Vector2 from, Vector2 to, int steps, int button = 0);

    void TouchDown(When when, int finger, Vector2 design);
    void TouchMove(When when, int finger, Vector2 design);
    void TouchUp(When when, int finger, Vector2 design);

    void Type(When when, const std::string& utf8);
    void Key(When when, KeyCode key);  // down, and up one frame later

    // Steps from JSON: [{"frame": 10, "press": [360, 640]}, {"seconds": 2, "release": [360, 640]},
    // {"frame": 12, "move": [..]}, {"frame": 3, "click": [..]}, {"frame": 4, "type": "abc"},
    // {"frame": 5, "key": "Return"}, {"frame": 6, "touchDown": [x, y], "finger": 1}, ...].
    // False (and a log line per bad step) when some step could not be read.
    bool Load(const nlohmann::json& steps);

    size_t PendingCount() const { return m_steps.size(); }
    void Clear() { m_steps.clear(); }

    static Vector2 DesignToScreen(Vector2 design);
    static Vector2 ScreenToDesign(Vector2 screen);

    // Queues the steps that are due (the engine calls this before input is applied).
    void QueueDueSteps();

private:
    ScriptedInput() = default;
    struct Step {
        When when;
        int64_t order;
        InputEvent event;
    };
    void Add(When when, InputEvent e);
    void AddTouch(When when, InputEvent::Kind kind, int finger, Vector2 design);
    static When Later(When w, int frames);
    std::vector<Step> m_steps;
    int64_t m_order = 0;
};

}  // namespace engine
