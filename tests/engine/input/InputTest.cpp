// Frame-based pointer state, touches, scripted input and SDL events.
#include <SDL.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "support/EngineFixture.h"

using namespace engine;

// Gives each test empty input state. Input, SdlInput and ScriptedInput are reached through static
// calls, so an event, held button or script step left by one test could otherwise show up in the
// next.
class InputState : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Input::ResetForTests();
        SdlInput::ResetForTests();
        ScriptedInput::Get().Clear();
    }
    void TearDown() override {
        Input::ResetForTests();
        SdlInput::ResetForTests();
        EngineTest::TearDown();
        // A test may have changed the output size, so device and screen both go back to 720 x
        // 1280. The cast limits the resize to the null device, the type used here for setting a
        // size directly.
        if (auto* nd = dynamic_cast<NullRenderDevice*>(&RenderSystem::Get().device())) nd->Resize(720, 1280);
        Screen::ConfigureOutput(720, 1280);
    }
    // Queued events have no effect until the next Frames call. Positions are screen pixels with y
    // counted upwards.
    static void Queue(InputEvent::Kind k, Vector2 p = {}, int finger = 0) {
        InputEvent e;
        e.kind = k;
        e.position = p;
        e.fingerId = finger;
        Input::QueueEvent(e);
    }
};

TEST_F(InputState, ButtonsChangeOncePerFrameSoQuickTapsAreSeen) {
    // Both events arrive before one frame, but only the press shows in it; the release waits for
    // the following frame. Otherwise code that polls once per frame would miss a quick tap.
    Queue(InputEvent::Kind::MouseDown, {10, 20});
    Queue(InputEvent::Kind::MouseUp, {10, 20});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{10, 20, 0}));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::QueuedCount(), 0u);
}

TEST_F(InputState, TouchPhasesAndTheMouseTheFirstFingerDrives) {
    Queue(InputEvent::Kind::TouchDown, {100, 100}, 0);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Finger 0 also acts as the left mouse button, so code that reads only the mouse works with
    // touch.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Queue(InputEvent::Kind::TouchMove, {130, 100}, 0);
    Queue(InputEvent::Kind::TouchDown, {500, 500}, 1);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame: 130 - 100 = 30 in x.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(Input::mousePosition(), (Vector3{130, 100, 0}));  // the second finger does not move the mouse
    Queue(InputEvent::Kind::TouchUp, {130, 100}, 0);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch stays listed for one frame so that its Ended phase can be read. Once it is
    // gone, finger 1 moves up to index 0, so an index does not identify a finger; fingerId does.
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch and a log line
    EXPECT_TRUE(LogContains("GetTouch: index 5 out of bounds"));
}

TEST_F(InputState, ScriptedStepsBecomeScreenPixelsAtTheirFrame) {
    if (auto* nd = dynamic_cast<NullRenderDevice*>(&RenderSystem::Get().device())) nd->Resize(1080, 1920);
    Screen::ConfigureOutput(1080, 1920);
    auto& s = ScriptedInput::Get();
    // Script positions are in 720 x 1280 design units. The screen here is 1.5 times that size, so
    // (360, 640) becomes pixel (540, 960).
    s.Press(When::Frame(3), {360, 640});
    // Steps can be timed by frame or by seconds. The first three frames bring the clock to 0.06 s
    // and two more of 0.02 s reach 0.1 s, so this release falls in frame 5.
    s.Release(When::Seconds(0.1), {720, 1280});
    for (int f = 1; f <= 2; ++f) {
        Frames(1);
        EXPECT_FALSE(Input::GetMouseButton(0)) << f;
    }
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{540, 960, 0}));
    Frames(1, 0.02f);  // 0.08 s
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frames(1, 0.02f);  // 0.1 s
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{1080, 1920, 0}));
    EXPECT_EQ(s.PendingCount(), 0u);
}

TEST_F(InputState, ScriptsLoadFromJsonAndReportBadSteps) {
    auto script = nlohmann::json::parse(R"([
        {"frame": 1, "click": [100, 200]},
        {"frame": 4, "type": "hi"},
        {"frame": 5, "key": "Return"},
        {"frame": 6, "press": "nowhere"},
        {"key": "Return"},
        {"frame": 7, "key": "Hyper"}
    ])");
    // False means that some step was bad, yet the good ones are kept and play below. The log
    // counts steps from 1, so step 4 is the one that presses "nowhere".
    EXPECT_FALSE(ScriptedInput::Get().Load(script));
    EXPECT_TRUE(LogContains("step 4 has an unreadable point"));
    EXPECT_TRUE(LogContains("step 5 has no frame or seconds"));
    EXPECT_TRUE(LogContains("step 6 names an unknown key"));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Frames 2 to 4; the text belongs to frame 4 and is read in that same frame.
    Frames(3);
    EXPECT_EQ(Input::inputString(), "hi");
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    // A key step is a whole stroke: down in its own frame, 5, and up in the one after.
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Return));
}

namespace {

// Records what a button receives, with the frame it came in.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
    ENGINE_COMPONENT(Probe)
public:
    // One list serves all probes and lives as long as the program, so it outlasts an engine reset
    // and has to be cleared before each run.
    static std::vector<std::string>& Log() {
        static std::vector<std::string> l;
        return l;
    }
    // Rounding keeps small float differences between the two input paths out of the compared text.
    // An entry reads like "down f2 (360,640)".
    void Add(const char* what, PointerEventData& e) {
        Log().push_back(Format("{0} f{1} ({2},{3})", what, Time::frameCount(), Mathf::RoundToInt(e.position.x),
                               Mathf::RoundToInt(e.position.y)));
    }
    void OnPointerDown(PointerEventData& e) override { Add("down", e); }
    void OnPointerUp(PointerEventData& e) override { Add("up", e); }
    void OnPointerClick(PointerEventData& e) override { Add("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Add("begin", e); }
    void OnDrag(PointerEventData& e) override { Add("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Add("end", e); }
};

void BuildScene() {
    auto* canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    auto* btn = GameObject::CreateUI("Btn");
    btn->transform()->SetParent(canvas->transform(), false);
    btn->rectTransform()->SetSizeDelta({300, 300});
    btn->AddComponent<Image>();
    btn->AddComponent<Probe>();
}

// Coordinates are window units with y counted downwards from the top. Zeroing the event leaves its
// mouse id at 0, which differs from SDL_TOUCH_MOUSEID, so it passes for a real mouse.
SDL_Event MouseButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event MouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

}  // namespace

// The same gesture from a script and from SDL window events (a 360 x 640 window
// showing the 720 x 1280 screen) gives the same UI events at the same frames.
TEST_F(InputState, ScriptedAndWindowInputGiveTheSameEvents) {
    auto run = [](bool scripted) {
        // The reset starts the frame count again, so both runs report the same frame numbers. The
        // scene has to be built after it.
        Engine::Reset();
        Input::ResetForTests();
        Probe::Log().clear();
        BuildScene();
        SdlInput::SetWindowSize(360, 640);
        // Design (360, 640) is the window's middle (180, 320); 40 design units are 20 window units.
        const int frames[] = {2, 3, 4, 5, 6};
        // The first move of 40 units is enough to begin a drag. The release repeats the last
        // position, so it adds no drag event of its own.
        const Vector2 design[] = {{360, 640}, {360, 680}, {360, 720}, {360, 760}, {360, 760}};
        auto& s = ScriptedInput::Get();
        if (scripted) {
            s.Press(When::Frame(frames[0]), design[0]);
            s.Move(When::Frame(frames[1]), design[1]);
            s.Move(When::Frame(frames[2]), design[2]);
            s.Move(When::Frame(frames[3]), design[3]);
            s.Release(When::Frame(frames[4]), design[4]);
        }
        // Two frames run beyond the release in frame 6, so that a late or repeated event would
        // show up in the list.
        for (int f = 1; f <= 8; ++f) {
            if (!scripted) {
                // A window pumps its events before the frame that sees them.
                for (int i = 0; i < 5; ++i) {
                    if (frames[i] != f) continue;
                    // Halves the design units and flips y: (360, 680) becomes x = 180 and y = 640
                    // - 340 = 300.
                    int wx = static_cast<int>(design[i].x / 2), wy = static_cast<int>(640 - design[i].y / 2);
                    SDL_Event e = i == 0   ? MouseButton(true, wx, wy)
                                  : i == 4 ? MouseButton(false, wx, wy)
                                           : MouseMotion(wx, wy);
                    EXPECT_TRUE(SdlInput::HandleEvent(e));
                }
            }
            Frames(1);
        }
        // The lambda returns a copy of the list, since its deduced return type drops the
        // reference. The first result therefore survives the clearing in the second run.
        return Probe::Log();
    };
    auto fromScript = run(true);
    auto fromWindow = run(false);
    EXPECT_EQ(fromScript, fromWindow);
    // The first move gives both begin and drag in frame 3. The press has become a drag, so no
    // click is expected, and up comes before end.
    EXPECT_EQ(fromScript, (std::vector<std::string>{"down f2 (360,640)", "begin f3 (360,680)", "drag f3 (360,680)",
                                                    "drag f4 (360,720)", "drag f5 (360,760)", "up f6 (360,760)",
                                                    "end f6 (360,760)"}));
}

TEST_F(InputState, SdlTouchAndKeysMapToEngineInput) {
    SdlInput::SetWindowSize(720, 1280);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    // SDL finger ids can be any number; the engine hands out small ones, so this first finger is
    // expected as 0.
    e.tfinger.fingerId = 987654321;
    // SDL gives touch positions as fractions of the window with y downwards: 0.25 x 720 = 180 and
    // (1 - 0.75) x 1280 = 320.
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    EXPECT_TRUE(SdlInput::HandleEvent(e));
    // The mouse events a touch screen adds are left to the touch.
    SDL_Event synthetic = MouseButton(true, 180, 960);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    // False means the event was not taken. Accepting it would press the mouse a second time for
    // the same touch.
    EXPECT_FALSE(SdlInput::HandleEvent(synthetic));
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "é");
    EXPECT_TRUE(SdlInput::HandleEvent(text));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(SdlInput::HandleEvent(key));
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{180, 320}));
    EXPECT_EQ(Input::inputString(), "é");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
    // The press comes from the touch alone, as the synthetic mouse event was refused.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST_F(InputState, AttachedBackendEventsBecomeInputThroughItsLetterbox) {
    SdlBackend backend;  // not started: no window, the screen is the whole output
    SdlInput::Attach(backend);
    SDL_Event down = MouseButton(true, 100, 200);
    EXPECT_TRUE(backend.HandleEvent(down));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // At this size window units equal screen pixels, so only y changes: 1280 - 200 = 1080.
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 1080, 0}));
    // Once detached, the backend still accepts events but they no longer reach Input, so the
    // release below goes unseen. The backend is a local, which is another reason to detach before
    // the test ends.
    SdlInput::Detach();
    SDL_Event up = MouseButton(false, 100, 200);
    backend.HandleEvent(up);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}
