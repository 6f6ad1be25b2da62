/*
 * Turns raw input events into the per-frame state that the getters read. Sources append to one
 * queue; at frame begin the previous frame's edges are cleared, finished touches are dropped, and
 * queued events are applied in order until one would change the same button, finger or key a
 * second time. That event and everything behind it wait for the next frame. The first finger down
 * also drives mouse button 0 and the mouse position, so mouse code works with touches. All of it
 * lives in one static State without a lock, so sources and readers have to share a thread.
 */
#include "engine/input/Input.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

// The held flags persist until a release is applied, while the down and up flags, scroll and text
// last a single frame.
struct State {
    std::array<bool, kButtons> held{}, down{}, up{};
    Vector2 mouse;
    Vector2 scroll;
    bool mousePresent = false;
    std::vector<Touch> touches;
    int primaryFinger = -1;  // the finger that drives mouse button 0
    std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::vector<InputEvent> queue;
    std::vector<InputEvent> pending;  // scratch for the deferred rest
    bool textInput = false;
    bool edgesSet = false;  // an event was applied: the frame's edges need clearing
    std::function<void(bool)> textHook;
};

State& S() {
    static State s;
    return s;
}

class InputSystem : public EngineSystem {
public:
    void OnFrameBegin() override { Input::BeginFrame(); }
    void OnReset() override { Input::ResetForTests(); }
};

// The static's initializer runs once, so the system is added a single time however many entry
// points call this.
void EnsureSystem() {
    static InputSystem* sys = [] {
        auto* s = new InputSystem();  // lives for the process, as the runtime does
        Engine::Get().AddSystem(s, -1000);
        return s;
    }();
    (void)sys;
}

// Maps a key to its array slot, or to -1 for None, Count and values outside the enum, so callers
// test the result before indexing.
int KeyIndex(KeyCode k) {
    int i = static_cast<int>(k);
    return (i > 0 && i < kKeys) ? i : -1;
}

// The pointer goes stale as soon as the touch list grows or shrinks, so use it at once and don't
// keep it.
Touch* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// True when applying e would be a second state change this frame for the same button, finger or key.
bool Conflicts(const InputEvent& e) {
    State& s = S();
    using K = InputEvent::Kind;
    switch (e.kind) {
        case K::MouseDown:
        case K::MouseUp:
            // An unknown button is no conflict: it must reach Apply, which ignores it, or it would
            // block the queue for good.
            if (e.button < 0 || e.button >= kButtons) return false;
            return s.down[static_cast<size_t>(e.button)] || s.up[static_cast<size_t>(e.button)];
        case K::TouchDown:
        case K::TouchUp:
        case K::TouchCancel:
        case K::TouchMove: {
            Touch* t = FindTouch(e.fingerId);
            // Without a touch on record nothing can clash: a press will create one, and the other
            // kinds are ignored by Apply.
            if (!t) return false;
            bool endedNow = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
            // Moves may pile up on a live touch, even one that began this frame, but not on one
            // that has already ended.
            if (e.kind == K::TouchMove) return endedNow;
            // A tap queued as down and up in one frame shows Began now and Ended in the next
            // frame. A new press of a finger that just ended also waits, until the old touch has
            // been removed.
            if (t->phase == TouchPhase::Began || endedNow) return true;
            // The primary finger also presses mouse button 0.
            if (e.fingerId == s.primaryFinger && (s.down[0] || s.up[0])) return true;
            return false;
        }
        case K::KeyDown:
        case K::KeyUp: {
            int k = KeyIndex(e.key);
            return k >= 0 && (s.keyDown[static_cast<size_t>(k)] || s.keyUp[static_cast<size_t>(k)]);
        }
        default: return false;
    }
}

void Apply(const InputEvent& e) {
    State& s = S();
    // Set for every event, even one that ends up ignored; a needless clear next frame costs
    // little, a missed one would leave stale edges.
    s.edgesSet = true;
    using K = InputEvent::Kind;
    // A negative button wraps to a huge index here, so each use of b has to stay behind the range
    // check.
    auto b = static_cast<size_t>(e.button);
    switch (e.kind) {
        case K::MouseMove:
            s.mouse = e.position;
            s.mousePresent = true;
            break;
        case K::MouseDown:
            s.mouse = e.position;
            s.mousePresent = true;
            // The pointer position above is taken even when the press itself is ignored, as for a
            // button already held.
            if (e.button < 0 || e.button >= kButtons || s.held[b]) break;
            s.held[b] = true;
            s.down[b] = true;
            break;
        case K::MouseUp:
            s.mouse = e.position;
            s.mousePresent = true;
            if (e.button < 0 || e.button >= kButtons || !s.held[b]) break;
            s.held[b] = false;
            s.up[b] = true;
            break;
        case K::MouseWheel: s.scroll += e.position; break;
        case K::TouchDown: {
            if (FindTouch(e.fingerId)) break;  // already down: a repeated press is ignored
            Touch t;
            t.fingerId = e.fingerId;
            t.position = t.rawPosition = e.position;
            t.phase = TouchPhase::Began;
            t.deltaTime = Time::unscaledDeltaTime();
            s.touches.push_back(t);
            // Later fingers get a touch of their own but leave the mouse alone while a primary
            // finger exists.
            if (s.primaryFinger < 0) {
                s.primaryFinger = e.fingerId;
                s.mouse = e.position;
                // If a real mouse already holds button 0, the finger adds no second down edge.
                if (!s.held[0]) {
                    s.held[0] = true;
                    s.down[0] = true;
                }
            }
            break;
        }
        case K::TouchMove: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) break;
            // Deltas add up over the frame: moves from x 100 to 110 and then to 125 give 15,
            // measured from where the frame started.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // Began is kept when the finger moves in its first frame, so readers still see the
            // start of the touch.
            if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
            if (e.fingerId == s.primaryFinger) s.mouse = e.position;
            break;
        }
        case K::TouchUp:
        case K::TouchCancel: {
            Touch* t = FindTouch(e.fingerId);
            if (!t) break;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // The touch stays in the list for the rest of this frame so that readers can see how
            // it ended; BeginFrame removes it next time.
            t->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
            if (e.fingerId == s.primaryFinger) {
                s.mouse = e.position;
                if (s.held[0]) {
                    s.held[0] = false;
                    s.up[0] = true;
                }
            }
            break;
        }
        case K::Text: s.text += e.text; break;
        case K::KeyDown: {
            int k = KeyIndex(e.key);
            if (k < 0 || s.keyHeld[static_cast<size_t>(k)]) break;
            s.keyHeld[static_cast<size_t>(k)] = true;
            s.keyDown[static_cast<size_t>(k)] = true;
            break;
        }
        case K::KeyUp: {
            int k = KeyIndex(e.key);
            if (k < 0 || !s.keyHeld[static_cast<size_t>(k)]) break;
            s.keyHeld[static_cast<size_t>(k)] = false;
            s.keyUp[static_cast<size_t>(k)] = true;
            break;
        }
    }
}

}  // namespace

void Input::Install() { EnsureSystem(); }

// The order matters: old edges and ended touches have to go first, since Conflicts judges each
// event by what has changed in this frame.
void Input::BeginFrame() {
    EnsureSystem();
    State& s = S();
    if (s.edgesSet) {  // else they are clear already
        s.down.fill(false);
        s.up.fill(false);
        s.keyDown.fill(false);
        s.keyUp.fill(false);
        s.scroll = {};
        s.text.clear();
        s.edgesSet = false;
    }
    // Input counts as a visible change: fingers down, or events this frame.
    if (!s.touches.empty() || !s.queue.empty()) VisibleChanges::Mark();
    // Touches that ended last frame are gone; the others stand still until moved.
    size_t w = 0;
    // Compacts in place, keeping the order: with an ended touch A before a live B, B moves to slot
    // 0 and the list shrinks to one.
    for (size_t r = 0; r < s.touches.size(); ++r) {
        Touch t = s.touches[r];
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (t.fingerId == s.primaryFinger) s.primaryFinger = -1;
            continue;
        }
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        t.deltaTime = Time::unscaledDeltaTime();
        s.touches[w++] = t;
    }
    s.touches.resize(w);
    // The oldest remaining finger takes over the mouse position from its next event on. Button 0
    // is not pressed again for it.
    if (s.primaryFinger < 0 && !s.touches.empty()) s.primaryFinger = s.touches.front().fingerId;

    size_t i = 0;
    for (; i < s.queue.size(); ++i) {
        // Stops at the first conflict instead of skipping past it, since later events may depend
        // on it. A queue of down, up, down for one button takes three frames.
        if (Conflicts(s.queue[i])) break;
        Apply(s.queue[i]);
    }
    if (i == s.queue.size()) {
        s.queue.clear();
    } else {
        // The rest waits for the next frame, in order.
        s.pending.assign(s.queue.begin() + static_cast<std::ptrdiff_t>(i), s.queue.end());
        // Swapping lets the two vectors trade buffers, so their capacity is reused.
        s.queue.swap(s.pending);
        s.pending.clear();
    }
}

void Input::QueueEvent(const InputEvent& e) {
    EnsureSystem();
    S().queue.push_back(e);
}

size_t Input::QueuedCount() { return S().queue.size(); }

bool Input::GetMouseButton(int button) {
    EnsureSystem();
    return button >= 0 && button < kButtons && S().held[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonDown(int button) {
    EnsureSystem();
    return button >= 0 && button < kButtons && S().down[static_cast<size_t>(button)];
}
bool Input::GetMouseButtonUp(int button) {
    EnsureSystem();
    return button >= 0 && button < kButtons && S().up[static_cast<size_t>(button)];
}
Vector3 Input::mousePosition() {
    EnsureSystem();
    return {S().mouse.x, S().mouse.y, 0};
}
Vector2 Input::mouseScrollDelta() { return S().scroll; }
bool Input::mousePresent() { return S().mousePresent; }

int Input::touchCount() {
    EnsureSystem();
    return static_cast<int>(S().touches.size());
}

// Returns a copy, so the caller may keep it after the frame has passed.
Touch Input::GetTouch(int index) {
    EnsureSystem();
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error(Format("Input.GetTouch: index {0} out of bounds ({1} touches)", index, t.size()));
        return {};
    }
    return t[static_cast<size_t>(index)];
}

// This is the live list, not a copy: the next BeginFrame changes it.
const std::vector<Touch>& Input::touches() { return S().touches; }

bool Input::GetKey(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().keyHeld[static_cast<size_t>(k)];
}
bool Input::GetKeyDown(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().keyDown[static_cast<size_t>(k)];
}
bool Input::GetKeyUp(KeyCode key) {
    int k = KeyIndex(key);
    return k >= 0 && S().keyUp[static_cast<size_t>(k)];
}
// Mouse presses and new touches count as well as keys. Touches are checked separately because a
// second finger sets no button edge.
bool Input::anyKeyDown() {
    State& s = S();
    for (bool b : s.keyDown)
        if (b) return true;
    for (bool b : s.down)
        if (b) return true;
    for (auto& t : s.touches)
        if (t.phase == TouchPhase::Began) return true;
    return false;
}
const std::string& Input::inputString() { return S().text; }

Vector2Int Input::screenSize() { return {Screen::width(), Screen::height()}; }

void Input::SetTextInputActive(bool on) {
    State& s = S();
    // The hook hears changes only, so repeating the same value does nothing.
    if (s.textInput == on) return;
    s.textInput = on;
    if (s.textHook) s.textHook(on);
}
bool Input::textInputActive() { return S().textInput; }
// A hook installed while text input is already on is not told so; it is first called at the next
// change.
void Input::SetTextInputHook(std::function<void(bool)> hook) { S().textHook = std::move(hook); }

// Queued events, held buttons and touches are all dropped without producing release edges.
void Input::ResetForTests() {
    State& s = S();
    // The backend's text-input hook stays; everything else starts afresh.
    auto hook = std::move(s.textHook);
    s = State{};
    s.textHook = std::move(hook);
}

}  // namespace engine
