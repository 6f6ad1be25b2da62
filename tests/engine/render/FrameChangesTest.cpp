// A frame in which nothing visible changed is not drawn; every kind of change
// draws the next one.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/VisibleChanges.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/TextRenderer.h"
#include "engine/run/AppRunner.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

class UpdateCounter : public Component {
    ENGINE_COMPONENT(UpdateCounter)
public:
    int* count = nullptr;
    void Update() override { ++*count; }
};

class FrameChangesTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_camera = MakeCamera("Cam", 6.4f, 0);
        m_sprite = MakeSprite("Ball", Solid(20, {255, 0, 0, 255}));
        m_label = GameObject::Create("Label")->AddComponent<TextRenderer>();
        m_label->SetText("+10");
        auto* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        m_panel = GameObject::CreateUI("Panel");
        m_panel->rectTransform()->SetParent(canvas->transform(), false);
        m_panel->rectTransform()->SetSizeDelta({100, 50});
        m_image = m_panel->AddComponent<Image>();
        m_clip = m_panel->AddComponent<RectMask2D>();
        auto* textGo = GameObject::CreateUI("Caption");
        textGo->rectTransform()->SetParent(m_panel->transform(), false);
        m_text = textGo->AddComponent<Text>();
        m_text->SetText("Play");
        m_outline = textGo->AddComponent<Outline>();
        Frames(3);  // start, layout, first picture
    }

    // Frames drawn while running n frames.
    static int64_t Drawn(int n) {
        int64_t before = RenderSystem::Get().renderedFrame();
        Frames(n);
        return RenderSystem::Get().renderedFrame() - before;
    }

    Camera* m_camera = nullptr;
    SpriteRenderer* m_sprite = nullptr;
    TextRenderer* m_label = nullptr;
    GameObject* m_panel = nullptr;
    Image* m_image = nullptr;
    Text* m_text = nullptr;
    Outline* m_outline = nullptr;
    RectMask2D* m_clip = nullptr;
};

TEST_F(FrameChangesTest, OnlyAChangeDrawsTheNextFrame) {
    float value = 0;
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"transform",
         [&] {
             m_sprite->transform()->SetPosition({0.5f, 0, 0});
         }},
        {"tiny move",
         [&] {
             m_sprite->transform()->Translate({1e-6f, 0, 0}, true);
         }},
        {"sprite colour", [&] { m_sprite->SetColor(Color::green()); }},
        {"world text", [&] { m_label->SetText("+20"); }},
        {"graphic colour", [&] { m_image->SetColor(Color::blue()); }},
        {"interface text", [&] { m_text->SetText("Stop"); }},
        {"fill amount", [&] { m_image->SetFillAmount(0.5f); }},
        {"text outline", [&] { m_outline->SetEffectColor(Color::red()); }},
        {"clip padding", [&] { m_clip->SetPadding(0, 0, 0, 10); }},
        {"active", [&] { m_panel->SetActive(false); }},
        {"enabled", [&] { m_sprite->SetEnabled(false); }},
        {"destroyed", [&] { Destroy(m_label->gameObject()); }},
        {"camera", [&] { m_camera->SetBackgroundColor(Color::black()); }},
        {"sorting", [&] { m_sprite->SetSortingOrder(3); }},
        {"screen size", [&] { Screen::ConfigureOutput(360, 640); }},
        {"tween step", [&] { Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Drawn(2), 0) << "nothing changed";
        c.change();
        EXPECT_GE(Drawn(1), 1);
    }
    // A running tween draws every frame until it ends; then the frames stop.
    EXPECT_EQ(Drawn(5), 5);
    Frames(60);
    EXPECT_EQ(Drawn(3), 0);
}

TEST_F(FrameChangesTest, SettingTheSameValueIsNoChange) {
    m_sprite->SetColor(m_sprite->color());
    m_sprite->transform()->SetLocalPosition(m_sprite->transform()->localPosition());
    m_text->SetText("Play");
    m_image->SetFillAmount(m_image->fillAmount());
    m_camera->SetDepth(m_camera->depth());
    EXPECT_EQ(Drawn(2), 0);

    // A world position set to where the object already is, under turned and scaled
    // parents whose inverse would round it elsewhere.
    auto* parent = GameObject::Create("Parent")->transform();
    Transform* child = m_sprite->transform();
    child->SetParent(parent, true);
    for (int k = 1; k <= 12; ++k) {
        parent->SetPosition({0.1f * k, 0.7f / k, 0});
        parent->SetLocalEulerAngles({0, 0, 33.0f * k});
        parent->SetLocalScale({0.3f * k, 1.7f, 1});
        child->SetLocalPosition({0.37f * k, -1.3f / k, 0});
        Frames(2);
        for (int i = 0; i < 3; ++i) {
            child->SetPosition(child->position());
            EXPECT_EQ(Drawn(1), 0) << k << " " << i;
        }
    }
}

TEST_F(FrameChangesTest, ASkippedFrameStillRunsLogicAndAScreenshotDraws) {
    int updates = 0;
    GameObject::Create("Logic")->AddComponent<UpdateCounter>()->count = &updates;
    Frames(1);
    updates = 0;
    EXPECT_EQ(Drawn(4), 0);
    EXPECT_EQ(updates, 4);
    // Drawing on demand (screenshots) does not wait for a change.
    int64_t before = RenderSystem::Get().renderedFrame();
    RenderSystem::Get().RenderFrame();
    EXPECT_EQ(RenderSystem::Get().renderedFrame(), before + 1);
    EXPECT_FALSE(VisibleChanges::marked());
}

// The level bot's backend: frames that changed are counted but nothing is drawn,
// and a picture asked for is still drawn.
TEST_F(FrameChangesTest, AHeadlessRunWithNoOutputDrawsNothingUntilAPictureIsAsked) {
    NullRenderDevice device;
    device.SetRecording(true);
    RenderSystem::Get().SetDevice(&device);
    Frames(1);
    NullBackend backend;
    ASSERT_TRUE(backend.Init(RunOptions{}));
    device.ClearRecords();
    m_sprite->transform()->SetPosition({1, 0, 0});
    EXPECT_EQ(Drawn(1), 1);
    EXPECT_TRUE(device.records().empty());
    EXPECT_FALSE(VisibleChanges::marked());
    EXPECT_EQ(Drawn(2), 0);
    RenderSystem::Get().RenderFrame();
    EXPECT_FALSE(device.records().empty());
    // Its run over, frames are drawn again.
    backend.Shutdown();
    device.ClearRecords();
    m_sprite->transform()->SetPosition({2, 0, 0});
    EXPECT_EQ(Drawn(1), 1);
    EXPECT_FALSE(device.records().empty());
}

}  // namespace
