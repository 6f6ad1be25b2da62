// The extended button's throttle, sound, long and double presses, extra
// events and primary-button rule, and the press darkening of ButtonEffect.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/widgets/ButtonEffect.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/support/RecordingAudio.h"

using namespace game;
using engine::GameObject;
using engine::InputButton;

namespace {

// Each listener counts one kind of event, and long presses also record their time. The helpers
// call the button's pointer methods directly, so no raycast or event system takes part.
class ButtonTest : public game::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        audio = &game::testing::RecordingAudio::Install();
        canvas = MakeCanvas();
        GameObject* go = Child(canvas, "Btn");
        go->AddComponent<engine::Image>();
        btn = go->AddComponent<ButtonEx>();
        btn->onClick().AddListener([this] { ++clicks; });
        btn->onLongClick().AddListener([this] { longs.push_back(Now()); });
        btn->onDoubleClick().AddListener([this] { ++doubles; });
        btn->onDown().AddListener([this] { ++downs; });
        btn->onUp().AddListener([this] { ++ups; });
        btn->onEnter().AddListener([this] { ++enters; });
        btn->onExit().AddListener([this] { ++exits; });
        Frame();  // game time starts past 0
    }
    static float Now() { return static_cast<float>(engine::Time::time()); }
    static engine::PointerEventData Pointer(InputButton b = InputButton::Left) {
        engine::PointerEventData e;
        e.button = b;
        return e;
    }
    void Down(InputButton b = InputButton::Left) {
        auto e = Pointer(b);
        btn->OnPointerDown(e);
    }
    void Up(InputButton b = InputButton::Left) {
        auto e = Pointer(b);
        btn->OnPointerUp(e);
    }
    // Sends press, release and click in the order a real tap produces them.
    void Tap(InputButton b = InputButton::Left) {
        Down(b);
        Up(b);
        auto e = Pointer(b);
        btn->OnPointerClick(e);
    }
    // Runs up to `at` seconds after the start.
    void At(float at) { Seconds(at - (Now() - m_start)); }

    game::testing::RecordingAudio* audio = nullptr;
    engine::Transform* canvas = nullptr;
    ButtonEx* btn = nullptr;
    int clicks = 0, doubles = 0, downs = 0, ups = 0, enters = 0, exits = 0;
    std::vector<float> longs;
    // The game time that At counts from. At(0.4) with the clock at 0.22 runs 0.4 - (0.22 - 0.02) =
    // 0.2 s.
    float m_start = 0.02f;
};

TEST_F(ButtonTest, ClicksWithinTheIntervalAreDropped) {
    // The interval runs from the last accepted click: 0.75 s is only 0.15 s after the dropped
    // click at 0.6 s, but 0.35 s after the accepted one at 0.4 s.
    struct Step {
        float at;
        int clicks;
    } steps[] = {{0.0f, 1}, {0.2f, 1}, {0.4f, 2}, {0.6f, 2}, {0.75f, 3}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        At(s.at);
        auto e = Pointer();
        btn->OnPointerClick(e);
        EXPECT_EQ(clicks, s.clicks);
    }
    EXPECT_EQ(audio->Count("Audios/Sound/btn"), 3);  // one sound per accepted click
    // Without a sound path the click still counts but plays nothing.
    btn->pressSound.clear();
    At(1.5f);
    Tap();
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(audio->Count("Audios/Sound/btn"), 3);
}

TEST_F(ButtonTest, LongPressOnceOrRepeatingWhileHeld) {
    struct Case {
        const char* name;
        bool repeat;
        std::vector<float> expected;  // seconds after the press
    } cases[] = {{"once", false, {1.5f}}, {"repeating", true, {1.5f, 3.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        longs.clear();
        btn->onLongContinue = c.repeat;
        const float pressed = Now();
        Down();
        // Long enough for a second long press at 3.0 s, so the case without repeat proves that it
        // stops after one.
        Seconds(3.2f);
        Up();
        Seconds(2.0f);  // released: nothing more
        ASSERT_EQ(longs.size(), c.expected.size());
        // Presses are measured from the start of their own case; the tolerance allows for firing
        // on a frame rather than at the exact moment.
        for (size_t i = 0; i < longs.size(); ++i) EXPECT_NEAR(longs[i] - pressed, c.expected[i], 0.05f);
    }
    // Released before the wait: no long press.
    longs.clear();
    Down();
    Seconds(1.0f);
    Up();
    Seconds(2.0f);
    EXPECT_TRUE(longs.empty());
}

TEST_F(ButtonTest, APressThatPutsTheButtonAwayStartsNoLongPress) {
    // Puts the button away in the middle of OnPointerDown. Starting the long-press wait on an
    // inactive object would log a line about a coroutine, which the loop below looks for.
    btn->onDown().AddListener([this] { btn->gameObject()->SetActive(false); });
    engine::Log::SetCapture(true);
    Down();
    const std::vector<std::string> lines = engine::Log::Captured();
    engine::Log::SetCapture(false);
    for (const std::string& line : lines) EXPECT_EQ(line.find("Coroutine"), std::string::npos) << line;
    btn->gameObject()->SetActive(true);
    // Longer than the 1.5 s wait, so a long press left over from before would fire here.
    Seconds(2.0f);
    EXPECT_TRUE(longs.empty());
    EXPECT_EQ(downs, 1);
}

TEST_F(ButtonTest, DoublePressOnTheSecondDownWithinHalfASecond) {
    struct Case {
        const char* name;
        float gap;
        int doubles;
    } cases[] = {{"0.4 s apart", 0.4f, 1}, {"0.6 s apart", 0.6f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doubles = 0;
        // Separates the cases, so that the first tap of one does not pair with the last tap of the
        // other.
        Seconds(2.0f);
        Tap();
        Seconds(c.gap);
        Tap();
        EXPECT_EQ(doubles, c.doubles);
    }
    // Two taps in each of the two cases; a double press does not replace the ordinary events.
    EXPECT_EQ(downs, 4);
    EXPECT_EQ(ups, 4);
}

TEST_F(ButtonTest, OnlyThePrimaryButtonAndOnlyWhenInteractable) {
    Tap(InputButton::Right);
    Tap(InputButton::Middle);
    EXPECT_EQ(clicks + downs + ups + doubles, 0);
    EXPECT_FALSE(btn->isDown());

    btn->SetInteractable(false);
    auto e = Pointer();
    btn->OnPointerEnter(e);
    EXPECT_TRUE(btn->isEnter());
    // Two taps 0.1 s apart and then a two-second hold would give a double and a long press on an
    // active button, so each event has its chance to fire.
    Tap();
    Seconds(0.1f);
    Tap();
    Down();
    Seconds(2.0f);
    EXPECT_EQ(clicks + downs + ups + doubles, 0);
    EXPECT_TRUE(longs.empty());
    EXPECT_TRUE(btn->isDown());  // the press is still noted
    btn->OnPointerExit(e);
    EXPECT_EQ(enters, 1);  // enter and exit still reported
    EXPECT_EQ(exits, 1);
    btn->OnPointerExit(e);  // not inside: no second exit
    EXPECT_EQ(exits, 1);

    btn->OnPointerEnter(e);
    btn->gameObject()->SetActive(false);  // disabling forgets the pointer
    EXPECT_FALSE(btn->isDown());
    EXPECT_FALSE(btn->isEnter());
}

TEST_F(ButtonTest, EffectDarkensWhatShowsWhileHeld) {
    GameObject* go = btn->gameObject();
    auto* effect = go->AddComponent<ButtonEffect>();
    auto* label = Child(go->transform(), "Label")->AddComponent<engine::Text>();
    auto* skel = Child(go->transform(), "Skeleton")->AddComponent<engine::SkeletonGraphic>();
    GameObject* later = Child(go->transform(), "Later");
    auto* laterImage = later->AddComponent<engine::Image>();
    // Hidden at the time of the press, so the effect passes it by even when it is shown before the
    // release.
    later->SetActive(false);
    auto* image = go->GetComponent<engine::Image>();
    const engine::Color grey(0.5f, 0.5f, 0.5f, 1), white(1, 1, 1, 1);
    laterImage->SetColor(engine::Color::red());

    auto e = Pointer();
    effect->OnPointerDown(e);
    EXPECT_EQ(image->color(), grey);
    EXPECT_EQ(label->color(), grey);
    EXPECT_EQ(skel->color(), grey);
    later->SetActive(true);  // shown while held: not darkened
    EXPECT_EQ(laterImage->color(), engine::Color::red());
    effect->OnPointerUp(e);
    // The release sets white and does not restore earlier colours: the red image that was not
    // darkened turns white too.
    for (engine::Graphic* g : std::vector<engine::Graphic*>{image, label, skel, laterImage})
        EXPECT_EQ(g->color(), white);

    effect->disable = true;
    effect->OnPointerDown(e);
    EXPECT_EQ(image->color(), white);

    // One class under both names.
    auto made = engine::ComponentRegistry::Create(ButtonEffect::szModuleTypeName);
    ASSERT_TRUE(made);
    EXPECT_NE(dynamic_cast<modules::ButtonEffect*>(made.get()), nullptr);
}

}  // namespace
