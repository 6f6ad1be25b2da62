/*
 * Plays back scripted pointer, touch and keyboard steps as raw input events. The helpers turn each
 * action into one or more timed steps, already converted to screen pixels, and Load builds the
 * same steps from JSON. At each frame begin the due steps move to the Input queue, just before
 * Input applies that queue, so they take effect in the same frame. From there they follow the same
 * rules as events from a window.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Property.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

class ScriptSystem : public EngineSystem {
public:
    void OnFrameBegin() override { ScriptedInput::Get().QueueDueSteps(); }
    void OnReset() override { ScriptedInput::Get().Clear(); }
};

// A frame number takes precedence over seconds. Both tests use "at or after", so a step given
// late, for a frame already past, goes out at the next chance instead of being lost.
bool Due(const When& w) {
    if (w.frame >= 0) return Time::frameCount() >= w.frame;
    return Time::unscaledTime() + 1e-6 >= w.seconds;  // frame times add up in single precision
}

// Names a script may use for keys, matched exactly, including case. A new KeyCode needs an entry
// here before JSON steps can name it.
const std::pair<const char*, KeyCode> kKeyNames[] = {
    {"Backspace", KeyCode::Backspace},
    {"Delete", KeyCode::Delete},
    {"Tab", KeyCode::Tab},
    {"Return", KeyCode::Return},
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"LeftArrow", KeyCode::LeftArrow},
    {"RightArrow", KeyCode::RightArrow},
    {"UpArrow", KeyCode::UpArrow},
    {"DownArrow", KeyCode::DownArrow},
    {"Home", KeyCode::Home},
    {"End", KeyCode::End},
    {"F1", KeyCode::F1},
};

}  // namespace

ScriptedInput& ScriptedInput::Get() {
    static ScriptedInput* s = [] {
        Input::Install();  // its steps are applied in the frame they are queued in
        auto* inst = new ScriptedInput();
        // Before the input system (-1000) applies the queue in the same frame.
        Engine::Get().AddSystem(new ScriptSystem(), -1100);
        return inst;
    }();
    return *s;
}

// Scales each axis by itself: on a 1080 x 1920 screen the design point (360, 640) becomes (540,
// 960). The helpers call this when a step is added, so a later change of screen size does not move
// steps already waiting.
Vector2 ScriptedInput::DesignToScreen(Vector2 d) {
    Vector2Int px = Input::screenSize();
    return {d.x * static_cast<float>(px.x) / kDesignWidth, d.y * static_cast<float>(px.y) / kDesignHeight};
}

Vector2 ScriptedInput::ScreenToDesign(Vector2 s) {
    Vector2Int px = Input::screenSize();
    return {s.x * kDesignWidth / static_cast<float>(px.x), s.y * kDesignHeight / static_cast<float>(px.y)};
}

// Keeps the kind of time it was given: one frame after frame 10 is frame 11, one frame after 2.0 s
// is about 2.017 s. On a slow frame two timed steps can fall due together; Input then holds the
// second back if both change the same button.
When ScriptedInput::Later(When w, int frames) {
    if (w.frame >= 0) return When::Frame(w.frame + frames);
    return When::Seconds(w.seconds + frames / 60.0);
}

// All helpers end here. The running order number lets steps that fall due together go out as they
// were given.
void ScriptedInput::Add(When when, InputEvent e) {
    if (when.frame < 0 && when.seconds < 0) {
        Log::Warning("ScriptedInput: a step without a frame or time, dropped");
        return;
    }
    m_steps.push_back({when, m_order++, std::move(e)});
}

void ScriptedInput::Press(When when, Vector2 design, int button) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseDown;
    e.button = button;
    e.position = DesignToScreen(design);
    Add(when, e);
}

void ScriptedInput::Move(When when, Vector2 design) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = DesignToScreen(design);
    Add(when, e);
}

void ScriptedInput::Release(When when, Vector2 design, int button) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseUp;
    e.button = button;
    e.position = DesignToScreen(design);
    Add(when, e);
}

void ScriptedInput::Click(When when, Vector2 design, int button) {
    Press(when, design, button);
    Release(Later(when, 1), design, button);
}

// With 10 steps from frame 3, the press is in frame 3, the moves in frames 4 to 13 and the release
// in frame 14. The moves are evenly spaced and the last one lands on the end point.
void ScriptedInput::Drag(When when, Vector2 from, Vector2 to, int steps, int button) {
    // At least one move is made, which also keeps the division below from being by zero.
    steps = std::max(steps, 1);
    Press(when, from, button);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(Later(when, i), Vector2::Lerp(from, to, t));
    }
    Release(Later(when, steps + 1), to, button);
}

void ScriptedInput::AddTouch(When when, InputEvent::Kind kind, int finger, Vector2 design) {
    InputEvent e;
    e.kind = kind;
    e.fingerId = finger;
    e.position = DesignToScreen(design);
    Add(when, e);
}

void ScriptedInput::TouchDown(When when, int finger, Vector2 design) {
    AddTouch(when, InputEvent::Kind::TouchDown, finger, design);
}
void ScriptedInput::TouchMove(When when, int finger, Vector2 design) {
    AddTouch(when, InputEvent::Kind::TouchMove, finger, design);
}
void ScriptedInput::TouchUp(When when, int finger, Vector2 design) {
    AddTouch(when, InputEvent::Kind::TouchUp, finger, design);
}

// The whole string is one event, so it arrives in a single frame's inputString.
void ScriptedInput::Type(When when, const std::string& utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    Add(when, e);
}

void ScriptedInput::Key(When when, KeyCode key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    Add(when, e);
    // Add took its own copy of the event, so changing the kind here leaves the queued press alone.
    e.kind = InputEvent::Kind::KeyUp;
    Add(Later(when, 1), e);
}

void ScriptedInput::QueueDueSteps() {
    if (m_steps.empty()) return;
    // Due steps go out in the order they were given.
    auto split = std::stable_partition(m_steps.begin(), m_steps.end(), [](const Step& s) { return Due(s.when); });
    if (split == m_steps.begin()) return;
    // The order of adding decides, not the due time: if a step for frame 5 was added before one
    // for frame 3 and both are first seen in frame 6, the frame 5 step goes first.
    std::sort(m_steps.begin(), split, [](const Step& a, const Step& b) { return a.order < b.order; });
    for (auto it = m_steps.begin(); it != split; ++it) Input::QueueEvent(it->event);
    m_steps.erase(m_steps.begin(), split);
}

// A bad step is logged and skipped while the good ones before and after it are still added, so
// false does not mean that nothing was loaded.
bool ScriptedInput::Load(const nlohmann::json& steps) {
    if (!steps.is_array()) {
        Log::Error("ScriptedInput: the script is not a list of steps");
        return false;
    }
    bool ok = true;
    int index = 0;
    // Accepts exactly two numbers and leaves the output untouched otherwise.
    auto point = [](const nlohmann::json& j, Vector2& out) {
        if (!j.is_array() || j.size() != 2 || !JsonFloat(j[0]) || !JsonFloat(j[1])) return false;
        out = {*JsonFloat(j[0]), *JsonFloat(j[1])};
        return true;
    };
    for (const auto& s : steps) {
        auto bad = [&](const char* why) {
            Log::Error(Format("ScriptedInput: step {0} {1}, skipped", index, why));
            ok = false;
        };
        // Counted before any check, so the step numbers in the log start at 1.
        ++index;
        if (!s.is_object()) {
            bad("is not an object");
            continue;
        }
        When when;
        // When both are present an integer frame wins; a frame of another type falls through to
        // seconds.
        if (auto f = s.find("frame"); f != s.end() && f->is_number_integer()) when = When::Frame(f->get<int64_t>());
        else if (auto t = s.find("seconds"); t != s.end() && t->is_number()) when = When::Seconds(t->get<double>());
        else {
            bad("has no frame or seconds");
            continue;
        }
        // A missing or unreadable value counts as 0, meaning the left button or finger 0.
        auto intField = [&](const char* key) {
            auto it = s.find(key);
            return it != s.end() ? JsonInt(*it).value_or(0) : 0;
        };
        int button = intField("button");
        int finger = intField("finger");
        Vector2 p;
        // Set once a pointer key is found, even if its point is bad, so the step is not reported a
        // second time as having no action.
        bool done = false;
        struct PointStep {
            const char* key;
            int kind;
        };
        // One step performs one action, the first match in this order: an object with both "press"
        // and "release" only presses.
        static const PointStep kinds[] = {{"press", 0},     {"release", 1},   {"move", 2},   {"click", 3},
                                          {"touchDown", 4}, {"touchMove", 5}, {"touchUp", 6}};
        for (const auto& k : kinds) {
            auto it = s.find(k.key);
            if (it == s.end()) continue;
            done = true;
            if (!point(*it, p)) {
                bad("has an unreadable point");
                break;
            }
            switch (k.kind) {
                case 0: Press(when, p, button); break;
                case 1: Release(when, p, button); break;
                case 2: Move(when, p); break;
                case 3: Click(when, p, button); break;
                case 4: TouchDown(when, finger, p); break;
                case 5: TouchMove(when, finger, p); break;
                default: TouchUp(when, finger, p); break;
            }
            // This leaves the search loop; the breaks above leave only the switch.
            break;
        }
        if (done) continue;
        if (auto it = s.find("type"); it != s.end() && it->is_string()) {
            Type(when, it->get<std::string>());
            continue;
        }
        if (auto it = s.find("key"); it != s.end() && it->is_string()) {
            std::string name = it->get<std::string>();
            // None doubles as "not found", which works because no table entry maps to it.
            KeyCode key = KeyCode::None;
            for (auto& [n, k] : kKeyNames)
                if (name == n) key = k;
            if (key == KeyCode::None) bad("names an unknown key");
            else Key(when, key);
            continue;
        }
        // Also reached when "type" or "key" is there but does not hold a string.
        bad("has no action");
    }
    return ok;
}

}  // namespace engine
