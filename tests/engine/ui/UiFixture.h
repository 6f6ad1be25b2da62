/*
 * Lets a test build a small UI tree, send mouse events to it and read back which objects reacted.
 * UiTest resets the engine's static input, text, image and localization state around each test.
 * The Make helpers stack on one another, from a canvas down to a button with a click counter. The
 * mouse helpers queue an input event and then run one frame, so its effects can be checked as soon
 * as they return. EventLog can be added to several objects at once, because its instances share
 * one static list that keeps the order of events across objects.
 */
#pragma once
// A fresh runtime with a 720 x 1280 screen and helpers to build canvases and
// drive the mouse the way a window would.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIUtility.h"
#include "support/EngineFixture.h"

// Records the pointer events an object receives, in order, as "Name:Event".
class EventLog : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IPointerEnterHandler,
                 public engine::IPointerExitHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
    ENGINE_COMPONENT(EventLog)
public:
    // Static, so it outlives the objects that wrote to it; SetUp empties it, otherwise one test
    // would see the events of the one before.
    static std::vector<std::string>& Events() {
        static std::vector<std::string> e;
        return e;
    }
    static std::vector<std::string> Take() {
        // Plain auto copies the list. A reference here would be emptied by the clear below.
        auto e = Events();
        Events().clear();
        return e;
    }
    void OnPointerDown(engine::PointerEventData&) override { Add("Down"); }
    void OnPointerUp(engine::PointerEventData&) override { Add("Up"); }
    void OnPointerClick(engine::PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(engine::PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(engine::PointerEventData&) override { Add("Exit"); }
    void OnBeginDrag(engine::PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(engine::PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(engine::PointerEventData&) override { Add("EndDrag"); }

private:
    // An object called "Btn" that is pressed adds "Btn:Down".
    void Add(const char* what) { Events().push_back(name() + ":" + what); }
};

class UiTest : public EngineTest {
protected:
    // The base runtime comes up first, since the lines below work on its render system and screen.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::ResetForTests();
        engine::ScriptedInput::Get().Clear();
        engine::Localization::ResetForTests();
        // A warning logged only once per process would otherwise be missing from every test after
        // the first that triggers it.
        engine::ResetWarnOnceForTests();
        engine::Text::SetMeasurer(&engine::Text::EstimateSize);  // the same sizes with or without fonts
        engine::Image::SetSpriteInfoProvider(nullptr);
        EventLog::Events().clear();
        UseScreen(720, 1280);
    }
    // The static hooks and the screen size live outside the base fixture, so they are put back
    // here even when a test has changed them.
    void TearDown() override {
        EngineTest::TearDown();
        UseScreen(720, 1280);
        engine::Text::SetMeasurer(nullptr);
        engine::Input::ResetForTests();
        engine::Localization::ResetForTests();
        engine::Image::SetSpriteInfoProvider(nullptr);
    }

    // A screen of that many pixels (the null device's size; the screen keeps the design ratio).
    static void UseScreen(int w, int h) {
        // With any other device only the Screen output changes and the device keeps its size.
        if (auto* nd = dynamic_cast<engine::NullRenderDevice*>(&engine::RenderSystem::Get().device())) nd->Resize(w, h);
        engine::Screen::ConfigureOutput(w, h);
    }
    static engine::GameObject* MakeCanvas(const std::string& name = "Canvas") {
        auto* go = engine::GameObject::CreateUI(name);
        go->AddComponent<engine::Canvas>();
        go->AddComponent<engine::CanvasScaler>();
        // Updated here so that the canvas is ready without waiting for a frame.
        engine::UISystem::Get().UpdateCanvases();
        return go;
    }
    // A rect under parent, centred on its anchor point by default.
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                           engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f}) {
        auto* go = engine::GameObject::CreateUI(name);
        auto* rt = go->rectTransform();
        rt->SetParent(parent, false);
        // With both anchors on one point the size delta is the whole size: 100 x 100 at the centre
        // of a 720 x 1280 screen covers x 310 to 410 and y 590 to 690.
        rt->SetAnchors(anchor, anchor);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    static engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                    engine::Vector2 size) {
        return MakeRect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    }
    static engine::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                      engine::Vector2 size, int* clicks = nullptr) {
        // The Image goes on before the Button, which uses it as its target graphic.
        auto* img = MakeImage(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<engine::Button>();
        // The listener keeps the pointer itself, so the counter must outlive the button. Without a
        // counter no listener is added.
        if (clicks) b->onClick().AddListener([clicks] { ++*clicks; });
        return b;
    }

    // Mouse events as a window sends them, in screen pixels; each takes one frame.
    static void Mouse(engine::InputEvent::Kind kind, engine::Vector2 p, int button = 0) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = p;
        e.button = button;
        engine::Input::QueueEvent(e);
        Frames(1);
    }
    // Leaves the button held down, so a test can move for a drag before it calls Release.
    static void Press(engine::Vector2 p) { Mouse(engine::InputEvent::Kind::MouseDown, p); }
    static void Move(engine::Vector2 p) { Mouse(engine::InputEvent::Kind::MouseMove, p); }
    static void Release(engine::Vector2 p) { Mouse(engine::InputEvent::Kind::MouseUp, p); }
    static void Click(engine::Vector2 p) {
        Press(p);
        Release(p);
    }
    // The topmost raycast target's name at a screen point ("" when none).
    static std::string TopAt(engine::Vector2 p) {
        // The hit's object is read only when the hit is valid.
        auto hit = engine::UISystem::Get().RaycastTop(p);
        return hit.isValid() ? hit.gameObject->name() : "";
    }
};
