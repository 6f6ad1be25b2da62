// The framework UI drawn by the software renderer at 720 x 1280: a module
// dialog over its dim mask, extended buttons, a 500-row recycling list, a
// five-page view with toggles, countdowns, a beating title and, after scripted
// taps and drags, a seven-reward tip with its arrow. Pictures before and after
// go to BUBBLE_UI_SHOT_OUT (a folder) when set, else to the temp folder.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/effects/PostEffects.h"
#include "game/framework/ui/modules/DialogBase.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/framework/ui/text/TextEffects.h"
#include "game/framework/ui/views/PageView.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/ui/UIHelper.h"
#include "game/ui/rewards/PreviewReward.h"
#include "game/ui/widgets/CountDown.h"

using namespace game;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;

namespace {

// Builds a complete screen of the framework's widgets in code, drives it with scripted taps and
// drags, and checks both the widgets' state and the pictures drawn by a software device. The
// fixture owns that device and lends it to the render system along with a tagged main camera.
// Input is given in screen pixels and the layout in offsets from the canvas centre, so the tap
// positions depend on the layout numbers and must change with them. The second test compares
// pixels directly to check the camera blur.
class DemoDialog : public modules::DialogBase {
    ENGINE_COMPONENT(DemoDialog)
public:
    void InitUI() override { BindCloseButton(gameObject(), nullptr); }
};

class UIShowcaseTest : public game::testing::UITest {
protected:
    // The device must exist before the render system is given its raw pointer, and the camera is
    // tagged so that Camera::main() can find it.
    void SetUp() override {
        UITest::SetUp();
        engine::Screen::ResetForTests();
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        ASSERT_TRUE(m_device);
        engine::RenderSystem::Get().SetDevice(m_device.get());
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetBackgroundColor(Color(0.1f, 0.12f, 0.22f, 1));
    }
    void TearDown() override {
        // The render system holds a plain pointer, so it is cleared before the fixture's
        // unique_ptr destroys the device.
        engine::RenderSystem::Get().SetDevice(nullptr);
        UITest::TearDown();
    }
    // Position and size are set under the default anchors. Callers that change the anchors or
    // pivot afterwards keep these numbers, but they are then measured from the new anchors.
    static engine::RectTransform* Rect(Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
        auto* rt = Child(parent, name)->transform()->AsRect();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    static engine::Image* Img(engine::RectTransform* rt, const std::string& sprite, Color c = Color::white()) {
        auto* img = rt->gameObject()->AddComponent<engine::Image>();
        // An empty name leaves the image without a sprite, which gives a plain rectangle in the
        // given colour.
        if (!sprite.empty()) img->SetSprite(sprite);
        img->SetType(engine::Image::Type::Sliced);
        img->SetColor(c);
        return img;
    }
    static engine::Text* Label(engine::RectTransform* rt, const std::string& s, int size, Color c = Color::white()) {
        auto* t = rt->gameObject()->AddComponent<engine::Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetAlignment(engine::TextAnchor::MiddleCenter);
        t->SetColor(c);
        // Labels lie over buttons and rows; as raycast targets they could take the taps meant for
        // the widget beneath.
        t->SetRaycastTarget(false);
        return t;
    }
    // A failed ASSERT returns from this helper only, so the calling test goes on after a picture
    // that could not be read.
    void Shot(const char* name) {
        engine::PixelImage img;
        ASSERT_TRUE(m_device->ReadPixels(img));
        const char* dir = std::getenv("BUBBLE_UI_SHOT_OUT");
        std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
    }
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

TEST_F(UIShowcaseTest, DialogListPagesCountdownsAndRewardTip) {
    Transform* canvas = MakeCanvas();
    UILayers::s_popPanel = Child(canvas, "PopPnl")->transform();
    UILayers::s_popPanel->AsRect()->SetSizeDelta({720, 1280});

    // A beating title.
    auto* title = Label(Rect(canvas, "Title", {0, 570}, {700, 80}), "Framework UI", 56, Color(1, 0.85f, 0.3f, 1));
    auto* beat = title->gameObject()->AddComponent<FontBeat>();
    beat->StartIndex = 0;
    // The beat covers the whole title: "Framework UI" has 12 characters, counting the space.
    beat->EndIndex = 12;
    beat->Speed = 6;
    beat->Density = 0.6f;
    beat->Magnitude = 14;

    // A 500-row recycling list on the left.
    auto* listRoot = Rect(canvas, "List", {-170, 220}, {320, 560});
    Img(listRoot, "Sprites/UI/panel", Color(0.25f, 0.3f, 0.5f, 1));
    listRoot->gameObject()->AddComponent<engine::RectMask2D>();
    auto* scroll = listRoot->gameObject()->AddComponent<engine::ScrollRect>();
    // Clamping and no inertia make a scripted drag end where the pointer stops, so the checks
    // after it do not depend on a glide.
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    auto* content = Rect(listRoot, "Content", {0, 0}, {0, 0});
    // Anchored and pivoted at the top edge, so the content grows downwards as rows are added and
    // row 0 stays at the top.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    scroll->SetContent(content);
    auto* row = Rect(content, "Row", {0, 0}, {300, 80});
    row->SetAnchors({0, 1}, {0, 1});
    row->SetPivot({0, 1});
    Img(row, "Sprites/UI/panel");
    Label(Rect(row, "Label", {0, 0}, {280, 60}), "Row", 30, Color(0.3f, 0.2f, 0.1f, 1));
    auto* list = listRoot->gameObject()->AddComponent<RecyclingListView>();
    list->ChildObj.Set(row->gameObject()->AddComponent<RecyclingListViewItem>());
    list->RowPadding = 10;
    // Row objects are reused while scrolling, so the text has to be written on each call. Row
    // numbers start at 0, and the label shows them from 1.
    list->ItemCallback = [](RecyclingListViewItem* item, int r) {
        item->gameObject()->GetComponentInChildren<engine::Text>(true)->SetText("Row " + std::to_string(r + 1));
    };

    // Five pages with toggles on the right.
    auto* pagesRoot = Rect(canvas, "Pages", {175, 330}, {320, 340});
    pagesRoot->gameObject()->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.3f));
    pagesRoot->gameObject()->AddComponent<engine::RectMask2D>();
    auto* pageScroll = pagesRoot->gameObject()->AddComponent<engine::ScrollRect>();
    pageScroll->horizontal = true;
    pageScroll->vertical = false;
    pageScroll->movementType = engine::ScrollRect::MovementType::Clamped;
    pageScroll->inertia = false;
    // Five pages of 320 make the content 1600 wide. Pivot and anchors are at its left edge, so
    // page centres lie at 160, 480 and so on up to 1440, and pages 300 wide leave gaps of 20.
    auto* pages = Rect(pagesRoot, "Content", {0, 0}, {320 * 5, 0});
    pages->SetAnchors({0, 0}, {0, 1});
    pages->SetPivot({0, 0.5f});
    pageScroll->SetContent(pages);
    const Color pageColours[] = {{0.9f, 0.3f, 0.3f, 1},
                                 {0.95f, 0.6f, 0.2f, 1},
                                 {0.3f, 0.75f, 0.4f, 1},
                                 {0.25f, 0.55f, 0.9f, 1},
                                 {0.6f, 0.35f, 0.85f, 1}};
    for (int i = 0; i < 5; ++i) {
        auto* page = Rect(pages, "Page" + std::to_string(i), {160.0f + 320.0f * static_cast<float>(i), 0}, {300, 320});
        page->SetAnchors({0, 0.5f}, {0, 0.5f});
        Img(page, "Sprites/UI/panel", pageColours[i]);
        Label(Rect(page, "Name", {0, 0}, {280, 100}), "Page " + std::to_string(i + 1), 48);
    }
    auto* toggles = Rect(canvas, "Toggles", {175, 135}, {320, 40});
    auto* group = toggles->gameObject()->AddComponent<engine::ToggleGroup>();
    for (int i = 0; i < 5; ++i) {
        auto* t = Rect(toggles, "Toggle" + std::to_string(i), {-120.0f + 60.0f * static_cast<float>(i), 0}, {36, 36});
        Img(t, "", Color(1, 1, 1, 0.35f));
        auto* mark = Rect(t, "On", {0, 0}, {24, 24});
        Img(mark, "", Color(1, 0.85f, 0.3f, 1));
        auto* toggle = t->gameObject()->AddComponent<engine::Toggle>();
        toggle->SetGraphic(mark->gameObject()->GetComponent<engine::Image>());
        toggle->SetGroup(group);
        // Index 2 is on from the start, matching the page opened below; setting it without a
        // notification keeps this from counting as a change by the player.
        toggle->SetIsOnWithoutNotify(i == 2);
    }
    // Added once the scroll content and the toggles exist, since it works on both.
    auto* pageView = pagesRoot->gameObject()->AddComponent<PageView>();
    pageView->toggleList.Set(toggles);
    pageView->sensitivity = 0.2f;

    // Countdowns.
    auto* cd1 = Rect(canvas, "CountDown", {175, 60}, {220, 50});
    Img(cd1, CountDown1::szBg1);
    auto* cd1Label = Label(Rect(cd1, "label time", {0, 0}, {200, 44}), "", 30);
    cd1Label->gameObject()->AddComponent<engine::Outline>()->SetEffectDistance({2, -2});
    auto* countdown = cd1->gameObject()->AddComponent<CountDown1>();
    // 3 h 25 min 9 s is 10800 + 1500 + 9 = 12309 seconds from now.
    countdown->UpdateSecond(UIHelper::GetUtcNowSeconds() + 3 * 3600 + 25 * 60 + 9);
    auto* cd2 = Rect(canvas, "ModuleCountDown", {175, -5}, {220, 50});
    Img(cd2, CountDown1::szBg2);
    Label(Rect(cd2, "label time", {0, 0}, {200, 44}), "", 30);
    auto* moduleCountdown = cd2->gameObject()->AddComponent<modules::CountDown>();
    moduleCountdown->EndSecond = TimeFormatUtil::GetServerNowSeconds() + 2 * 86400 + 5 * 3600;

    // Extended buttons and a reward icon.
    int presses = 0;
    const char* names[] = {"Play", "Shop", "Events"};
    for (int i = 0; i < 3; ++i) {
        auto* b =
            Rect(canvas, std::string("Btn") + names[i], {-220.0f + 220.0f * static_cast<float>(i), -170}, {190, 80});
        Img(b, "Sprites/UI/button_green");
        Label(Rect(b, "Label", {0, 0}, {180, 70}), names[i], 34);
        // The listener holds a reference to the local counter, which lives as long as the test
        // body that runs the frames.
        b->gameObject()->AddComponent<ButtonEx>()->onClick().AddListener([&] { ++presses; });
    }
    auto* icon = Rect(canvas, "RewardIcon", {-230, -420}, {110, 110});
    Img(icon, "Sprites/ResAtlas/ItemIconBig/88888_2");
    // Direction and offset are stored on the icon itself, which the click handler then passes on
    // as the anchor of the tip.
    icon->gameObject()->AddComponent<RewardPreviewData>()->SetDirection(PreviewRewardDirection::Up)->SetOffsetY(75);
    modules::UIEventListener::Get(icon->gameObject())->onClick = [](GameObject* anchor) {
        UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), anchor,
                                    "10001,1;10002,2;10003,3;10004,4;20001,5;30001,90;88888,500", 1);
    };
    Label(Rect(canvas, "Hint", {40, -420}, {380, 60}), "Tap the chest for its rewards", 26);

    // The module dialog over everything, with its dim mask.
    auto* dialogRoot = Rect(canvas, "Dialog", {0, 0}, {720, 1280});
    auto* mask = Rect(dialogRoot, "Mask", {0, 0}, {720, 1280});
    Img(mask, "", Color::black());
    auto* frame = Rect(dialogRoot, "Frame", {0, 60}, {560, 420});
    Img(frame, "Sprites/UI/panel");
    Label(Rect(frame, "Text_Title", {0, 110}, {500, 80}), "Module dialog", 48, Color(0.35f, 0.2f, 0.1f, 1));
    Label(Rect(frame, "Text_Body", {0, 10}, {500, 80}), "Close me to see the widgets", 28, Color(0.35f, 0.2f, 0.1f, 1));
    auto* close = Rect(frame, "Close", {0, -120}, {220, 80});
    Img(close, "Sprites/UI/button_green");
    Label(Rect(close, "Label", {0, 0}, {200, 70}), "Close", 34);
    // The close button destroys the object, so it is held by a Ref, which can still be tested
    // afterwards; a raw pointer would dangle.
    engine::Ref<DemoDialog> dialog(dialogRoot->gameObject()->AddComponent<DemoDialog>());
    // The popup layer was created first and would otherwise be drawn beneath everything added
    // since, so it is moved to the end of the canvas.
    UILayers::s_popPanel->SetAsLastSibling();  // popups over the widgets
    // The close tap comes at 0.1 s, so a 0.2 s animation is over well before the next tap at 0.8
    // s, which the dialog would otherwise cover.
    dialog->CloseWindowAnimationTime = 0.2f;

    // A few frames let the components start and the layout settle before rows are created and a
    // page is chosen.
    Frames(3);
    list->SetRowCount(500);
    pageView->PageTo(2);
    Seconds(0.6f);
    Shot("framework_ui_before.png");
    EXPECT_TRUE(dialog->m_Interactable);

    // Close the dialog, press a button, scroll the list, flip two pages, open the tip.
    auto& input = engine::ScriptedInput::Get();
    // The steps are timed from now, as the clock has already run through the frames above.
    const double t0 = engine::Time::unscaledTime();
    // The canvas centre is screen point (360, 640) with y upwards. The frame is 60 above it and
    // the button 120 below the frame, which gives (360, 580); the next tap reaches Play at (140,
    // 470).
    input.Click(engine::When::Seconds(t0 + 0.1), {360, 640 + 60 - 120});
    input.Click(engine::When::Seconds(t0 + 0.8), {360 - 220, 640 - 170});
    // Dragging up by 400 inside the list moves it more than four rows, at 80 plus 10 padding each,
    // so the first row shown can no longer be 0.
    input.Drag(engine::When::Seconds(t0 + 1.2), {190, 640}, {190, 1040}, 12);
    // Both drags run 220 to the left across the page view and turn one page each: from index 2 to
    // 3, then to 4.
    input.Drag(engine::When::Seconds(t0 + 2.0), {600, 970}, {380, 970}, 8);
    input.Drag(engine::When::Seconds(t0 + 2.8), {600, 970}, {380, 970}, 8);
    input.Click(engine::When::Seconds(t0 + 3.6), {360 - 230, 640 - 420});
    // Stops just before the chest's tap at 3.6 s, so the dialog, button, list and pages are
    // checked before the tip opens.
    Seconds(3.55f);
    EXPECT_FALSE(dialog) << "the close button destroys the dialog";
    EXPECT_EQ(presses, 1);
    EXPECT_GT(list->sourceDataRowStart(), 0);
    EXPECT_EQ(pageView->currentPageIndex, 4);
    Seconds(0.6f);  // the chest's tap opened the tip
    auto* tip = UILayers::s_popPanel->GetComponentInChildren<PreviewReward>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->placed);
    Shot("framework_ui_after.png");
}

}  // namespace

namespace {

TEST_F(UIShowcaseTest, CameraBlurSoftensEdgesAndLeavesFlatAreas) {
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Half the view height is 6.4 units, so 1280 pixels cover 12.8 units and one unit is 100
    // pixels.
    cam->SetOrthographicSize(6.4f);
    GameObject* square = GameObject::Create("Square");
    auto* sprite = square->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Resources::Load<engine::Sprite>("Sprites/Atlas/Common/timeBg1"));
    square->transform()->SetLocalScale({4, 4, 1});
    Frame();
    // The sharp picture is taken before the blur component exists and serves as the reference for
    // both comparisons.
    engine::PixelImage sharp, soft;
    ASSERT_TRUE(m_device->ReadPixels(sharp));
    auto* blur = cam->gameObject()->AddComponent<BlurProjectorClip>();
    blur->SetImgShader(engine::ImageEffects::szBlur);
    blur->BlurAmount = 2;
    // ReadPixels returns what was last drawn, so a frame must pass after each change to the blur.
    Frame();
    ASSERT_TRUE(m_device->ReadPixels(soft));
    EXPECT_EQ(soft.Get(10, 10), sharp.Get(10, 10));  // the flat background stays
    int changed = 0;
    // Every fourth pixel each way is enough: 180 x 320 = 57600 samples, of which more than 50 must
    // differ.
    for (int y = 0; y < sharp.height; y += 4)
        for (int x = 0; x < sharp.width; x += 4)
            if (!(soft.Get(x, y) == sharp.Get(x, y))) ++changed;
    EXPECT_GT(changed, 50);  // the edges of the square soften
    // The component stays attached with an amount of 0, and the picture must then equal the
    // reference pixel for pixel.
    blur->BlurAmount = 0;
    Frame();
    ASSERT_TRUE(m_device->ReadPixels(soft));
    EXPECT_EQ(soft.pixels, sharp.pixels);  // no pass: the picture as drawn
}

}  // namespace
