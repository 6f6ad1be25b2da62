#pragma once
// SDL window events -> engine input. The SDL backend hands every event to
// HandleEvent; mouse, touch, wheel, text and key events become the engine's raw
// input events (engine/input/Input.h) in screen pixels, bottom-left origin.

#include <cstdint>
#include <map>

#include "engine/core/Math.h"

union SDL_Event;

namespace engine {

class SdlBackend;

class SdlInput {
public:
    // Listens to the backend's events and maps window points through its letterbox;
    // also opens SDL's text input while a text field has focus.
    static void Attach(SdlBackend& backend);
    static void Detach();
    // Takes one SDL event; true when it was an input event.
    static bool HandleEvent(const SDL_Event& e);
    // Without a backend (tests): the window's size in SDL window coordinates, and
    // where in it the game's screen is drawn; by default the screen fills the window.
    static void SetWindowSize(int width, int height);
    static void SetViewport(const Rect& viewportInWindow);
    // Window coordinates (top-left origin) -> screen pixels (bottom-left origin).
    static Vector2 WindowToScreen(float x, float y);
    // Installs the hook that opens SDL's text input while a text field has focus.
    static void InstallTextInputHook();
    static void ResetForTests();
};

}  // namespace engine
