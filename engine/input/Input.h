#pragma once
// Pointer, touch and keyboard state as the engine offers it. Sources (the SDL
// window, scripted input) queue raw events; once per frame, at the start of the
// frame, the queue is applied and the frame's state is what every component
// reads during that frame. Positions are screen pixels with the origin at the
// bottom left.
//
// A button changes state at most once per frame: a press and its release that
// arrive in the same frame are seen in two frames, so a quick tap is never lost.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;
    float deltaTime = 0;
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

// The keys the UI and the debug tools read.
enum class KeyCode {
    None = 0,
    Backspace,
    Delete,
    Tab,
    Return,
    Escape,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Home,
    End,
    F1,
    Count
};

// One raw event from a source. Pointer positions are screen pixels (bottom-left origin).
struct InputEvent {
    enum class Kind {
        MouseDown,
        MouseUp,
        MouseMove,
        MouseWheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        Text,
        KeyDown,
        KeyUp
    };
    Kind kind = Kind::MouseMove;
    int button = 0;    // mouse: 0 left, 1 right, 2 middle
    int fingerId = 0;  // touches
    Vector2 position;  // mouse and touch; wheel: the scroll amount
    std::string text;  // Text: UTF-8
    KeyCode key = KeyCode::None;
};

class Input {
public:
    // Mouse buttons: 0 left, 1 right, 2 middle. With touches the first finger
    // also drives button 0 and the mouse position, as on a phone.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();
    static bool mousePresent();

    static int touchCount();
    // The touch at that index this frame; a default touch (and a log line) when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKeyDown();
    // Text typed this frame (UTF-8), for focused input fields.
    static const std::string& inputString();

    // The size of the screen in pixels (the render layer's Screen).
    static Vector2Int screenSize();

    // Sources call this; events are applied at the start of the next frame.
    static void QueueEvent(const InputEvent& e);
    static size_t QueuedCount();

    // Whether a text field wants keyboard text (the SDL layer opens its text input then).
    static void SetTextInputActive(bool on);
    static bool textInputActive();
    static void SetTextInputHook(std::function<void(bool)> hook);

    // Registers the input system with the engine (done on first use of any call here).
    static void Install();
    // Applies the queued events as a new frame (the engine does this in its frame begin).
    static void BeginFrame();
    static void ResetForTests();
};

}  // namespace engine
