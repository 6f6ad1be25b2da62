// The module UI bases: binding child widgets by name, the once-a-second
// refresh, the tip pop-in, module windows with their mask and frame, items on
// the numeric UI bus, and the click receiver with its cool-down.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/modules/DialogBase.h"
#include "game/framework/ui/modules/ItemBase.h"
#include "game/framework/ui/modules/UIEventListener.h"

using namespace game;
using namespace game::modules;
using engine::GameObject;
using engine::Transform;

namespace {

// A window with one field of every kind, two under binding names, one preset.
class TestDialog : public DialogBase {
    ENGINE_COMPONENT(TestDialog)
public:
    engine::Ref<engine::Button> Btn_Play;
    engine::Ref<GameObject> Go_Box;
    engine::Ref<GameObject> Go_Hidden;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> Img_Icon;
    engine::Ref<engine::RawImage> RImg_Photo;
    engine::Ref<engine::ScrollRect> Sc_List;
    engine::Ref<engine::Slider> Slider_Volume;
    engine::Ref<engine::Toggle> Toggle_On;
    engine::Ref<engine::InputField> Input_Name;
    engine::Ref<engine::SkeletonGraphic> Skeleton_Hero;
    engine::Ref<engine::Image> preset;
    engine::Ref<engine::Button> Btn_Missing;
    engine::Ref<engine::Text> wrongType;
    // How often each hook has run. binds goes up in BindFields, so it shows whether a repeated
    // AutoBindingUI call binds again.
    int binds = 0, refreshes = 0, inits = 0, disposed = 0;
    std::vector<uint32_t> heard;
    std::vector<uint32_t> extraIds;

    void RefreshTime() override { ++refreshes; }
    void InitUI() override { ++inits; }
    void OnDispose() override { ++disposed; }
    void OnNotify(UIEventArgs& e) override { heard.push_back(e.name); }
    // The extra ids are read when the list is asked for, not when the component is added, so a
    // test can fill extraIds after MakeDialog as long as no frame has run yet.
    std::vector<uint32_t>& GetNotifyList() override {
        notifyList.insert(notifyList.end(), extraIds.begin(), extraIds.end());
        return notifyList;
    }

protected:
    // UI_BIND looks a widget up under the field's own name, while UI_BIND_AS takes the name as a
    // string, which title needs because its field name is not the object's name. The base call
    // comes first so that fields of DialogBase get bound as well.
    void BindFields(UIBinder& b) override {
        ++binds;
        DialogBase::BindFields(b);
        UI_BIND(b, Btn_Play);
        UI_BIND(b, Go_Box);
        UI_BIND(b, Go_Hidden);
        UI_BIND_AS(b, title, "Text_Title");
        UI_BIND(b, Img_Icon);
        UI_BIND(b, RImg_Photo);
        UI_BIND(b, Sc_List);
        UI_BIND(b, Slider_Volume);
        UI_BIND(b, Toggle_On);
        UI_BIND(b, Input_Name);
        UI_BIND(b, Skeleton_Hero);
        // Three fields ask for Img_Icon. The field of that name takes the image, preset already
        // holds another one and must keep it, and wrongType is a Text that an Image cannot fill,
        // so it stays empty and logs a line.
        UI_BIND_AS(b, preset, "Img_Icon");
        UI_BIND(b, Btn_Missing);
        UI_BIND_AS(b, wrongType, "Img_Icon");
    }
};

class TestItem : public ItemBase {
    ENGINE_COMPONENT(TestItem)
public:
    std::vector<uint32_t> heard;
    int refreshes = 0;
    // Assigning the list instead of appending keeps it at these two ids however often it is asked
    // for.
    std::vector<uint32_t>& GetNotifyList() override {
        notifyList = {UIEventIds::PearlRushExpChange, UIEventIds::PearlRushMultipleChange};
        return notifyList;
    }
    void OnNotify(UIEventArgs& e) override { heard.push_back(e.name); }
    void RefreshTime() override { ++refreshes; }
};

class ModuleUITest : public game::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // A window object with "Mask" and "Frame" (and "Frame/Close") unless told otherwise.
    TestDialog* MakeDialog(bool mask = true, bool frame = true, float closeTime = 0.2f) {
        // The children are made before the component is added, because the dialog already holds
        // its mask and frame when AddComponent returns: WindowShowsWithItsMaskAndClosesOnce reads
        // both before the first frame. A mask added later would come too late for that.
        GameObject* go = Child(canvas, "Window");
        if (mask) Child(go->transform(), "Mask")->AddComponent<engine::Image>();
        if (frame) {
            GameObject* f = Child(go->transform(), "Frame");
            // An offset other than zero, so that a check of m_FramePos can tell a remembered
            // position from a default one.
            f->transform()->SetLocalPosition({0, 40, 0});
            Child(f->transform(), "Close")->AddComponent<engine::Image>();
        }
        auto* d = go->AddComponent<TestDialog>();
        d->CloseWindowAnimationTime = closeTime;
        return d;
    }
    static engine::PointerEventData Pointer() { return {}; }
    Transform* canvas = nullptr;
};

// Objects are collected under the part of their name before the colon, at any depth, and the
// fields are then filled from that dictionary.
TEST_F(ModuleUITest, WidgetsAreBoundByNamePrefixOnce) {
    GameObject* go = Child(canvas, "Window");
    Transform* root = go->transform();
    Child(root, "Btn_Play:1")->AddComponent<engine::Button>();
    Child(root, "Btn_Play:2")->AddComponent<engine::Button>();  // same key: the first wins
    Child(root, "Btn_Missing")->AddComponent<engine::Image>();  // no button: no entry
    GameObject* box = Child(root, "Go_Box");
    GameObject* hidden = Child(box->transform(), "Go_Hidden");
    hidden->SetActive(false);  // inactive ones count
    Child(root, "Text_Title")->AddComponent<engine::Text>();
    Child(root, "Img_Icon")->AddComponent<engine::Image>();
    Child(root, "RImg_Photo")->AddComponent<engine::RawImage>();
    Child(root, "Sc_List")->AddComponent<engine::ScrollRect>();
    Child(root, "Slider_Volume")->AddComponent<engine::Slider>();
    Child(root, "Toggle_On")->AddComponent<engine::Toggle>();
    Child(root, "Input_Name")->AddComponent<engine::InputField>();
    Child(root, "Skeleton_Hero")->AddComponent<engine::SkeletonGraphic>();
    Child(root, "Label")->AddComponent<engine::Text>();  // no prefix: skipped
    auto* d = go->AddComponent<TestDialog>();
    // The name Preset has no binding prefix, so the lookup cannot supply this image. If the field
    // still holds it afterwards, binding left the field alone.
    auto* presetImage = Child(root, "Preset")->AddComponent<engine::Image>();
    d->preset = presetImage;

    d->AutoBindingUI();
    // The second call must do nothing: binding again would raise binds to 2 and log the two errors
    // below twice.
    d->AutoBindingUI();
    EXPECT_EQ(d->binds, 1);
    EXPECT_EQ(d->Btn_Play.get(), root->Find("Btn_Play:1")->gameObject()->GetComponent<engine::Button>());
    EXPECT_EQ(d->Go_Box.get(), box);
    EXPECT_EQ(d->Go_Hidden.get(), hidden);
    EXPECT_EQ(d->title.get(), root->Find("Text_Title")->gameObject()->GetComponent<engine::Text>());
    EXPECT_TRUE(d->Img_Icon && d->RImg_Photo && d->Sc_List && d->Slider_Volume && d->Toggle_On && d->Input_Name &&
                d->Skeleton_Hero);
    EXPECT_EQ(d->preset.get(), presetImage);  // set before binding: kept
    EXPECT_FALSE(d->Btn_Missing);
    EXPECT_FALSE(d->wrongType);
    EXPECT_EQ(d->ComponentItemsDict.count("Btn_Play"), 1u);
    EXPECT_EQ(d->ComponentItemsDict.count("Label"), 0u);
    // Eleven keys: Btn_Play once for its two objects, Go_Box, Go_Hidden, Text_Title, Img_Icon,
    // RImg_Photo, Sc_List, Slider_Volume, Toggle_On, Input_Name and Skeleton_Hero. Btn_Missing,
    // Label and Preset add none.
    EXPECT_EQ(d->ComponentItemsDict.size(), 11u);
    EXPECT_EQ(LogCount("在TestDialog面板下找不到组件:Btn_Missing"), 1);
    EXPECT_EQ(LogCount("does not fit the field wrongType"), 1);
}

// FindWidget returns null in all three cases, so the log text alone tells them apart: the panel
// was not initialised, its dictionary is empty, or the dictionary lacks this key.
TEST_F(ModuleUITest, LookupErrorsSayWhyNothingWasFound) {
    struct Case {
        const char* name;
        bool collected;
        bool withWidget;
        const char* expected;
    } cases[] = {
        {"before collecting", false, true, "TestDialog未初始化,请检查是否先调用了基类的InitUI方法"},
        {"nothing collected", true, false, "字典里没东西"},
        {"another key", true, true, "在TestDialog面板下找不到组件:Go_Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the count of 1 below cannot include a line from an
        // earlier one.
        engine::Log::ClearCaptured();
        GameObject* go = Child(canvas, "Plain");
        if (c.withWidget) Child(go->transform(), "Go_Only");
        auto* d = go->AddComponent<TestDialog>();
        if (c.collected) {
            // The flag and the dictionary are set by hand and no frame runs, which leaves the
            // panel in exactly the state the case describes.
            d->isInitGetComponent = true;
            if (c.withWidget) d->ComponentItemsDict["Go_Only"] = go->transform()->Find("Go_Only")->gameObject();
        }
        EXPECT_EQ(d->FindWidget("Go_Other"), nullptr);
        EXPECT_EQ(LogCount(c.expected), 1);
    }
}

// The first frame refreshes at once; after that the frame times are summed, and a refresh comes
// when the sum has passed one second.
TEST_F(ModuleUITest, RefreshRunsOnTheFirstFrameThenAboutOnceASecond) {
    TestDialog* d = MakeDialog();
    Frame();
    EXPECT_EQ(d->inits, 1);
    EXPECT_EQ(d->refreshes, 1);
    Seconds(0.9f);
    EXPECT_EQ(d->refreshes, 1);
    Seconds(0.2f);  // the frame times summed past 1 s
    EXPECT_EQ(d->refreshes, 2);
    // Each refresh drops the overshoot: 51 frames of 0.02 s apart.
    Seconds(10.2f);
    // With the first refresh in frame 1, the next come in frames 52, 103 and so on up to 562.
    // About 566 frames have run by now, which makes 2 + 10 refreshes; carrying the overshoot over
    // would bring them closer together.
    EXPECT_EQ(d->refreshes, 12);

    int next = 0, later = 0;
    // Neither callback may run inside the call that queues it. The delay is checked at about 0.47
    // s, one frame plus 0.45 s, and again at about 0.57 s, on either side of 0.5 s.
    d->NextFrame([&] { ++next; });
    d->Delay([&] { ++later; }, 0.5f);
    EXPECT_EQ(next, 0);
    Frame();
    EXPECT_EQ(next, 1);
    Seconds(0.45f);
    EXPECT_EQ(later, 0);
    Seconds(0.1f);
    EXPECT_EQ(later, 1);
}

TEST_F(ModuleUITest, TipPartsPopInOneAfterAnother) {
    GameObject* tip = Child(canvas, "Tip");
    std::vector<GameObject*> parts;
    for (const char* name : {"A", "B", "B"}) parts.push_back(Child(tip->transform(), name));
    // The two parts named B get different scales, so scales remembered by name alone would bring
    // one of them back at the wrong size.
    parts[1]->transform()->SetLocalScale({2, 2, 1});
    parts[2]->transform()->SetLocalScale({0.5f, 0.5f, 1});
    auto* host = tip->AddComponent<TestDialog>();
    host->PlayTipAnimation(tip->transform());
    // The parts are at zero as soon as the call returns, before any frame, so they are not drawn
    // at full size ahead of their turn.
    for (GameObject* p : parts) EXPECT_EQ(p->transform()->localScale().x, 0.0f);
    EXPECT_EQ(LogCount("two parts named"), 1);
    Seconds(0.33f);  // the first has grown back, the second just begun
    EXPECT_NEAR(parts[0]->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_LT(parts[1]->transform()->localScale().x, 1.0f);
    Seconds(1.0f);
    // Each part of the repeated name gets its own scale back.
    EXPECT_NEAR(parts[1]->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(parts[2]->transform()->localScale().x, 0.5f, 1e-4f);
}

TEST_F(ModuleUITest, WindowShowsWithItsMaskAndClosesOnce) {
    TestDialog* d = MakeDialog();
    // The Ref turns false once the object is destroyed, so the test can ask about the window after
    // d may no longer be used.
    engine::Ref<GameObject> window(d->gameObject());
    EXPECT_TRUE(d->_isEnable);
    ASSERT_TRUE(d->m_MaskImage && d->m_FrameTrans);
    EXPECT_FLOAT_EQ(d->m_MaskImage->color().a, 0.8f);
    EXPECT_EQ(d->m_FramePos.y, 40.0f);
    Frame();
    EXPECT_TRUE(d->m_Interactable);
    EXPECT_TRUE(d->Interactable());

    int closed = 0;
    // Close starts the mask fade and ends interaction in the same call, and that is what makes the
    // three further requests below harmless. The callback given to DoHide is dropped, not queued,
    // so closed is still 0 at the end.
    d->Close(d->gameObject());
    EXPECT_TRUE(d->m_IsRunning);  // the mask fades
    EXPECT_FALSE(d->Interactable());
    d->Close(d->gameObject());  // already closing: nothing
    d->HideForce(true);         // not interactable any more: nothing
    d->DoHide([&] { ++closed; }, true);
    // The fade takes the 0.2 s of closeTime, so at 0.25 s it is over while the object still
    // exists. Another 0.1 s passes the moment of destruction.
    Seconds(0.25f);
    EXPECT_FALSE(d->m_IsRunning);
    EXPECT_NEAR(d->m_MaskImage->color().a, 0.0f, 1e-4f);
    EXPECT_GT(d->m_FrameTrans->localPosition().y, 1000.0f);  // flown up
    EXPECT_TRUE(window);
    Seconds(0.1f);
    EXPECT_FALSE(window);  // destroyed 0.3 s after the close began
    EXPECT_EQ(closed, 0);
}

// Mask and frame have separate effects on a hide: the mask sets m_IsRunning, the frame delays the
// end. With neither, DoHide has deactivated the window and run its callback before it returns.
TEST_F(ModuleUITest, WindowFlagsWithoutMaskOrFrame) {
    struct Case {
        const char* name;
        bool mask, frame;
        bool runningAfterHide;  // only a mask fade marks the window as closing
        bool inactiveAtOnce;    // without a frame the hide ends at once
    } cases[] = {{"bare", false, false, false, true},
                 {"mask only", true, false, true, true},
                 {"frame only", false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog* d = MakeDialog(c.mask, c.frame);
        Frame();
        int done = 0;
        d->DoHide([&] { ++done; }, false);
        EXPECT_EQ(d->m_IsRunning, c.runningAfterHide);
        EXPECT_EQ(!d->gameObject()->activeSelf(), c.inactiveAtOnce);
        EXPECT_EQ(done, c.inactiveAtOnce ? 1 : 0);
        // Longer than either animation. The count must be 1 in all cases, so the bare window's
        // callback, which has already run, must not run again.
        Seconds(0.4f);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(d->gameObject()->activeSelf());
        // Hidden: a show brings it back; the fade refuses an unforced show only while it runs.
        d->Show();
        EXPECT_TRUE(d->m_Interactable);
        // HideForce skips the animations: the window is inactive straight away, even in the cases
        // with a mask or a frame.
        d->HideForce(false);
        EXPECT_FALSE(d->gameObject()->activeSelf());
        EXPECT_FALSE(d->m_Interactable);
        // All cases share one canvas, so each window is removed before the next one is built.
        engine::Destroy(d->gameObject());
        Frame();
    }
}

TEST_F(ModuleUITest, CloseButtonClosesRunsTheActionThenRaisesEvent120) {
    TestDialog* d = MakeDialog();
    Frame();
    std::vector<std::string> order;
    UIEventDispatcher::Instance().AddListener(
        UIEventIds::RefreshMainActivity, [&](UIEventArgs& e) { order.push_back("event " + std::to_string(e.name)); });
    d->BindCloseButton(d->gameObject(), [&] {
        // The action records m_Interactable because Close clears it: a false value here proves
        // that the close began before the action ran.
        order.push_back(d->m_Interactable ? "action before close" : "action after close began");
    });
    GameObject* close = DialogBase::GetCloseButton(d->gameObject());
    ASSERT_NE(close, nullptr);
    // MakeDialog puts just an Image on Close, so a listener found here was added by the dialog
    // code.
    auto* listener = close->GetComponent<UIEventListener>();
    ASSERT_NE(listener, nullptr);
    auto e = Pointer();
    listener->OnPointerClick(e);
    // No frame runs between the click and this check, so the close, the action and the event all
    // happen inside OnPointerClick, in that order.
    EXPECT_EQ(order, (std::vector<std::string>{"action after close began", "event 120"}));
}

TEST_F(ModuleUITest, ListenerAcceptsOneClickPerHalfSecond) {
    GameObject* go = Child(canvas, "Tap");
    UIEventListener* l = UIEventListener::Get(go);
    EXPECT_EQ(UIEventListener::Get(go), l);
    l->ClickInterval = 2.0f;  // as an asset might: the cool-down stays 0.5 s
    int clicks = 0;
    GameObject* clicked = nullptr;
    auto e = Pointer();
    // A click without an action must not start the cool-down, or the first counted click below
    // would be refused.
    l->OnPointerClick(e);  // no action yet: ignored, no cool-down
    EXPECT_FALSE(l->isClickCD);
    l->onClick = [&](GameObject* g) {
        ++clicks;
        clicked = g;
    };
    // Clicks at 0, 0.6 and 1.2 s count; those at 0.3 and 0.9 s fall within 0.5 s of the last
    // accepted one. A refused click does not restart the cool-down, otherwise the one at 0.6 s,
    // just 0.3 s after a refusal, would fail too.
    struct Step {
        float at;
        int clicksAfter;
    } steps[] = {{0.0f, 1}, {0.3f, 1}, {0.6f, 2}, {0.9f, 2}, {1.2f, 3}};
    float now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        Seconds(s.at - now);
        now = s.at;
        l->OnPointerClick(e);
        EXPECT_EQ(clicks, s.clicksAfter);
    }
    EXPECT_EQ(clicked, go);
    l->disable = true;
    // Wait out the cool-down first, so that disable is the one thing left that can stop the click.
    Seconds(0.6f);
    l->OnPointerClick(e);
    EXPECT_EQ(clicks, 3);
}

// Subscriptions follow the component's life: they are in place after the first frame and gone once
// the destroyed object has been through a frame. Without that removal the bus would call into a
// destroyed component.
TEST_F(ModuleUITest, ItemHearsItsEventsUntilDestroyed) {
    GameObject* go = Child(canvas, "Item");
    auto* item = go->AddComponent<TestItem>();
    EXPECT_EQ(item->SelfObject.get(), go);
    Frame();
    EXPECT_EQ(item->refreshes, 1);
    auto& bus = UIEventDispatcher::Instance();
    bus.Dispatch(UIEventIds::PearlRushExpChange, EventArgs::Of(3));
    bus.Dispatch(UIEventIds::PearlRushMultipleChange, EventArgs::Of(true, 1, 2));
    // This id is not in the item's notify list, so it must not show up in heard.
    bus.Dispatch(UIEventIds::RefreshMainActivity);
    EXPECT_EQ(item->heard, (std::vector<uint32_t>{160, 161}));
    engine::Destroy(go);
    Frame();
    EXPECT_FALSE(bus.HasListener(UIEventIds::PearlRushExpChange));
    bus.Dispatch(UIEventIds::PearlRushExpChange, EventArgs::Of(3));  // no one left to hear it

    // A window listens from its first frame to its destruction.
    TestDialog* d = MakeDialog();
    // Set before the first frame, since that is when the window subscribes. The dispatch right
    // after it therefore goes unheard, and the one after Frame is the single entry.
    d->extraIds = {UIEventIds::PearlRushExpChange};
    bus.Dispatch(UIEventIds::PearlRushExpChange);
    EXPECT_TRUE(d->heard.empty());
    Frame();
    bus.Dispatch(UIEventIds::PearlRushExpChange);
    EXPECT_EQ(d->heard.size(), 1u);
    engine::Destroy(d->gameObject());
    Frame();
    EXPECT_FALSE(bus.HasListener(UIEventIds::PearlRushExpChange));
}

}  // namespace
