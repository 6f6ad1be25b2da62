/*
 * Turns SDL events into engine input events and queues them with Input::QueueEvent. Attach makes
 * the backend pass its events to HandleEvent, which sorts them by type, maps points with
 * WindowToScreen and drops what the engine has no use for. One State object, shared by the static
 * methods, holds the backend, the window size, the viewport and the finger numbers. It keeps a
 * plain pointer to the backend, so Detach has to run before that backend is destroyed.
 */
#include "engine/sdl/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/sdl/SdlBackend.h"

namespace engine {

namespace {

struct State {
    SdlBackend* backend = nullptr;
    int windowW = 720;
    int windowH = 1280;
    bool hasViewport = false;
    Rect viewport;
    std::map<SDL_FingerID, int> fingers;  // SDL finger -> the engine's small finger id
};

State& S() {
    static State s;
    return s;
}

// An unknown finger gets a number only when create is set, else -1, so moves and releases whose
// press was not seen are dropped.
int FingerFor(SDL_FingerID id, bool create) {
    auto& f = S().fingers;
    if (auto it = f.find(id); it != f.end()) return it->second;
    if (!create) return -1;
    // The lowest id not in use, as phones number fingers.
    int next = 0;
    // Starts over each time next is raised, since the map is not ordered by number: with 0 and 2
    // held, next stops at 1.
    for (bool used = true; used;) {
        used = false;
        for (auto& [k, v] : f)
            if (v == next) {
                used = true;
                ++next;
                break;
            }
    }
    f[id] = next;
    return next;
}

KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_F1: return KeyCode::F1;
        default: return KeyCode::None;
    }
}

int MapButton(uint8_t b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

void SdlInput::SetWindowSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    S().windowW = width;
    S().windowH = height;
}

void SdlInput::SetViewport(const Rect& v) {
    if (v.width <= 0 || v.height <= 0) return;
    S().viewport = v;
    S().hasViewport = true;
}

void SdlInput::Attach(SdlBackend& backend) {
    S().backend = &backend;
    // Without a window the stored size stays as it was.
    if (SDL_Window* w = backend.window()) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SetWindowSize(ww, wh);
    }
    backend.SetEventListener([](const SDL_Event& e) { HandleEvent(e); });
    InstallTextInputHook();
}

void SdlInput::Detach() {
    if (S().backend) S().backend->SetEventListener(nullptr);
    S().backend = nullptr;
}

Vector2 SdlInput::WindowToScreen(float x, float y) {
    State& s = S();
    if (s.backend) return s.backend->WindowToScreenPoint(x, y);
    // The mapping without a backend: in a 360 x 640 window filled by a 720 x 1280 screen, (90,
    // 160) becomes (180, 960), because y is measured up from the viewport's bottom edge.
    Rect v = s.hasViewport ? s.viewport : Rect{0, 0, static_cast<float>(s.windowW), static_cast<float>(s.windowH)};
    Vector2Int screen = Input::screenSize();
    return {(x - v.x) * static_cast<float>(screen.x) / v.width,
            (v.y + v.height - y) * static_cast<float>(screen.y) / v.height};
}

bool SdlInput::HandleEvent(const SDL_Event& e) {
    InputEvent ev;
    using K = InputEvent::Kind;
    State& s = S();
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // Touch screens also send mouse events; the touch events speak for them.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            ev.kind = K::MouseMove;
            ev.position = WindowToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            ev.button = MapButton(e.button.button);
            if (ev.button < 0) return false;
            ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
            ev.position = WindowToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped wheel (natural scrolling) reports reversed signs. For wheel events
            // position carries the scroll amounts, not a point.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            ev.kind = K::MouseWheel;
            ev.position = {static_cast<float>(e.wheel.x) * dir, static_cast<float>(e.wheel.y) * dir};
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            int id = FingerFor(e.tfinger.fingerId, down);
            if (id < 0) return false;
            ev.kind = down ? K::TouchDown : (e.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove);
            ev.fingerId = id;
            // Asked again for each touch, so the fractions are scaled by the size the window has
            // now.
            if (s.backend && s.backend->window()) SDL_GetWindowSize(s.backend->window(), &s.windowW, &s.windowH);
            // Finger positions are fractions of the window.
            ev.position = WindowToScreen(e.tfinger.x * static_cast<float>(s.windowW),
                                         e.tfinger.y * static_cast<float>(s.windowH));
            // Freed after the release has taken its number, so the next press can use it again.
            if (e.type == SDL_FINGERUP) s.fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_TEXTINPUT:
            ev.kind = K::Text;
            ev.text = e.text.text;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat; only the first press and the release go on.
            if (e.key.repeat) return false;
            ev.key = MapKey(e.key.keysym.sym);
            if (ev.key == KeyCode::None) return false;
            ev.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
            break;
        case SDL_WINDOWEVENT:
            // The size is noted for later mapping, but the event is not input, hence false.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SetWindowSize(e.window.data1, e.window.data2);
            return false;
        default: return false;
    }
    Input::QueueEvent(ev);
    return true;
}

void SdlInput::InstallTextInputHook() {
    Input::SetTextInputHook([](bool on) {
        if (on) SDL_StartTextInput();
        else SDL_StopTextInput();
    });
}

void SdlInput::ResetForTests() {
    // Detach comes first: once State is cleared the pointer needed to remove the backend's
    // listener is gone.
    Detach();
    S() = State{};
}

}  // namespace engine
