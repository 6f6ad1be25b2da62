// A small scene drawn by SDL's software renderer and compared with a committed
// picture. BUBBLE_UPDATE_GOLDEN=1 writes the picture anew; BUBBLE_SHOWCASE_OUT=<file>
// also writes the scene at the full 720 x 1280 screen.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/TextRenderer.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"

using namespace engine;

namespace {

const std::string kGolden = std::string(BUBBLE_TEST_DIR) + "/engine/fixtures/render/golden_scene.png";

// Radial and horizontal fills, as the UI kit's images use them.
class FillDemo : public Renderer {
    ENGINE_COMPONENT(FillDemo)
public:
    std::shared_ptr<Sprite> sprite;
    void Draw(DrawContext& ctx) override {
        const Affine2D& xf = transform()->localToWorld();
        ctx.DrawFilled(sprite.get(), xf, {-1.6f, -0.4f, 0.8f, 0.8f}, Color::white(), nullptr, FillMethod::Radial360, 0,
                       0.7f);
        ctx.DrawFilled(sprite.get(), xf, {-0.6f, -0.4f, 0.8f, 0.8f}, Color::white(), nullptr, FillMethod::Radial90, 0,
                       0.5f);
        ctx.DrawFilled(sprite.get(), xf, {0.4f, -0.15f, 1.2f, 0.3f}, Color(0.4f, 1, 0.4f, 1), nullptr,
                       FillMethod::Horizontal, 0, 0.6f);
    }
};

class GoldenImageTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        InstallSdlGraphics();
    }

    static SpriteRenderer* Put(const std::string& sprite, Vector3 pos, int order = 0, float scale = 1) {
        auto* r = MakeSprite(sprite, Resources::Load<Sprite>("render/Sprites/" + sprite), pos, order);
        r->transform()->SetLocalScale({scale, scale, 1});
        return r;
    }
    static TextRenderer* Label(const std::string& text, Vector3 pos, int size, TextAnchor anchor, Vector2 box = {},
                               float outline = 0, Color color = Color::white()) {
        auto* go = GameObject::Create("Text");
        go->transform()->SetPosition(pos);
        auto* t = go->AddComponent<TextRenderer>();
        t->SetText(text);
        t->SetFontSize(size);
        t->SetAnchor(anchor);
        t->SetBoxSize(box);
        t->SetColor(color);
        t->style().outlineWidth = outline;
        t->style().outlineColor = Color(0.1f, 0.1f, 0.2f, 1);
        t->SetSortingOrder(50);
        return t;
    }

    static void BuildScene() {
        Camera* cam = MakeCamera("Main", 6.4f, 0);
        cam->SetBackgroundColor(Color(0.12f, 0.16f, 0.27f, 1));
        cam->gameObject()->SetTag("MainCamera");

        // Procedural shapes, some with glyphs.
        const char* shapes[] = {"Golden/star", "Golden/hexagon", "Golden/ring",
                                "Golden/bomb", "Golden/diamond", "Golden/triangle"};
        for (int i = 0; i < 6; ++i) Put(shapes[i], {-2.9f + i * 1.16f, 5.3f, 0});
        Put("ball_red", {-2.9f, 4.1f, 0}, 0, 1.6f);
        Put("Golden/capsule", {-1.0f, 4.1f, 0});
        Put("ResAtlas/ItemIconBig/rewardbg_green", {0.8f, 4.1f, 0}, 0, 1.5f);
        Put("ResAtlas/ItemAtlas/coin", {1.8f, 4.1f, 0}, 0, 2);
        Put("ResAtlas/ItemAtlas/gem", {2.7f, 4.1f, 0}, 0, 2);

        // Sorting: order, sorting layer, a sorting group and the hierarchy.
        auto tint = [](SpriteRenderer* r, Color c) { r->SetColor(c); };
        tint(Put("Golden/square", {-2.4f, 2.6f, 0}, 0), Color(0.9f, 0.3f, 0.3f, 1));
        tint(Put("Golden/square", {-1.9f, 2.3f, 0}, 1), Color(0.3f, 0.8f, 0.3f, 1));
        auto* cover = Put("Golden/square", {-1.4f, 2.0f, 0}, -5);
        cover->SetSortingLayerName("Cover");
        tint(cover, Color(0.3f, 0.5f, 1, 1));
        auto* groupGo = GameObject::Create("Group");
        groupGo->AddComponent<SortingGroup>()->SetSortingOrder(-1);
        auto* inGroup = MakeSprite("grouped", Resources::Load<Sprite>("render/Sprites/Golden/square"), {-2.9f, 2.0f, 0},
                                   100, "Default", groupGo->transform());
        inGroup->SetColor(Color(1, 0.85f, 0.2f, 1));
        Label("sorting", {-1.9f, 1.45f, 0}, 20, TextAnchor::MiddleCenter);

        // 9-slice panels with texts in them, and a tiled strip.
        auto panel = Resources::Load<Sprite>("render/Sprites/panel");
        auto* wide = MakeSprite("panel", panel, {1.4f, 2.3f, 0});
        wide->SetDrawMode(SpriteDrawMode::Sliced);
        wide->SetSize({2.6f, 1.3f});
        Label("Sliced panel", {1.4f, 2.45f, 0}, 26, TextAnchor::MiddleCenter, {}, 2);
        Label("<color=#FFD54F>Gold</color> and <b>bold</b>", {1.4f, 2.0f, 0}, 20, TextAnchor::MiddleCenter);
        auto* strip = MakeSprite("tiles", Resources::Load<Sprite>("render/Sprites/Golden/tile"), {0, 1.0f, 0});
        strip->SetDrawMode(SpriteDrawMode::Tiled);
        strip->SetSize({5.4f, 0.32f});

        // Text sizes and outlines.
        Label("Size 16", {-3.3f, 0.2f, 0}, 16, TextAnchor::MiddleLeft);
        Label("Size 28", {-2.2f, 0.2f, 0}, 28, TextAnchor::MiddleLeft, {}, 0, Color(0.6f, 0.9f, 1, 1));
        Label("Size 44", {-0.2f, 0.2f, 0}, 44, TextAnchor::MiddleLeft, {}, 3, Color(1, 0.8f, 0.3f, 1));

        // Alignment in boxes (the panels show the boxes).
        struct Box {
            const char* text;
            TextAnchor anchor;
            float x;
        };
        const Box boxes[] = {{"Upper left", TextAnchor::UpperLeft, -2.3f},
                             {"Middle center wraps in the box", TextAnchor::MiddleCenter, 0},
                             {"Lower right", TextAnchor::LowerRight, 2.3f}};
        for (const Box& b : boxes) {
            auto* bg = MakeSprite("box", panel, {b.x, -1.4f, 0});
            bg->SetDrawMode(SpriteDrawMode::Sliced);
            bg->SetSize({2.1f, 1.3f});
            bg->SetColor(Color(1, 1, 1, 0.6f));
            // The text box is 190 x 110 text pixels centred on the panel.
            int hp = HorizontalPart(b.anchor), vp = VerticalPart(b.anchor);
            Vector3 at{b.x - 0.95f + hp * 0.95f, -1.4f + 0.55f - vp * 0.55f, 0};
            Label(b.text, at, 22, b.anchor, {190, 110}, 1.5f);
        }

        // Material effects: grey, dissolve, a rotated and flipped sprite.
        auto* grey = Put("Golden/bomb", {-2.6f, -3.3f, 0});
        grey->material()->SetShader("UI/UIGray");
        auto* dis = Put("Golden/star", {-1.4f, -3.3f, 0});
        dis->material()->SetFloat("_Dissolve", 0.45f);
        auto* level = Put("ball_red", {-0.2f, -3.3f, 0}, 0, 1.6f);
        level->material()->SetTextureOffset("_mask", {0, 0.1f});
        auto* turned = Put("Golden/triangle", {1.0f, -3.3f, 0});
        turned->transform()->SetRotationZ(30);
        turned->SetFlipY(true);
        auto* faded = Put("Golden/hexagon", {2.2f, -3.3f, 0});
        faded->SetAlpha(0.4f);

        auto* fills = GameObject::Create("Fills");
        fills->transform()->SetPosition({0, -5.0f, 0});
        fills->AddComponent<FillDemo>()->sprite = Resources::Load<Sprite>("render/Sprites/Golden/square");
        Label("fills", {2.4f, -5.0f, 0}, 20, TextAnchor::MiddleCenter);

        // A missing sprite shows as the checker.
        auto* missing = GameObject::Create("Missing")->AddComponent<SpriteRenderer>();
        missing->SetSpritePath("render/Sprites/Golden/not_drawn_yet");
        missing->transform()->SetPosition({2.8f, -5.6f, 0});
    }

    static PixelImage Render(int w, int h) {
        auto dev = SdlRenderDevice::CreateSoftware(w, h);
        EXPECT_TRUE(dev);
        if (!dev) return {};
        RenderSystem::Get().SetDevice(dev.get());
        RenderSystem::Get().RenderFrame();
        PixelImage img;
        EXPECT_TRUE(dev->ReadPixels(img));
        RenderSystem::Get().SetDevice(nullptr);
        return img;
    }
};

TEST_F(GoldenImageTest, SceneMatchesTheCommittedPicture) {
    BuildScene();
    Frames(1);  // Start and layout; the picture is drawn below on the software device
    PixelImage img = Render(360, 640);
    ASSERT_EQ(img.width, 360);
    std::string error;
    if (const char* showcase = std::getenv("BUBBLE_SHOWCASE_OUT")) {
        PixelImage big = Render(720, 1280);
        EXPECT_TRUE(ImageCodec::SavePng(big, showcase, error)) << error;
    }
    if (std::getenv("BUBBLE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(ImageCodec::SavePng(img, kGolden, error)) << error;
        GTEST_SKIP() << "golden picture written to " << kGolden;
    }
    auto golden = ImageCodec::LoadPng(kGolden, error);
    ASSERT_TRUE(golden) << "no golden picture (" << error << "); run with BUBBLE_UPDATE_GOLDEN=1";
    ASSERT_EQ(golden->width, img.width);
    ASSERT_EQ(golden->height, img.height);
    // Tolerance for rounding differences between machines: a few pixels may
    // differ clearly, the picture on the whole must not.
    int64_t total = 0;
    int bad = 0;
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(img.pixels[i + c] - golden->pixels[i + c]);
            total += d;
            worst = std::max(worst, d);
        }
        bad += worst > 40;
    }
    double mean = static_cast<double>(total) / (img.width * img.height * 3);
    int pixels = img.width * img.height;
    if (bad > pixels / 200 || mean > 1.5) {
        std::string out = (std::filesystem::temp_directory_path() / "golden_scene_actual.png").string();
        ImageCodec::SavePng(img, out, error);
        FAIL() << bad << " pixels differ, mean difference " << mean << "; this run's picture: " << out;
    }
}

TEST_F(GoldenImageTest, SoftwarePixelsShowColourOrderAndClipping) {
    // A direct check of the device: later draws cover earlier ones, tints and
    // alpha blend, the letterbox stays black.
    Camera* cam = MakeCamera("Main", 6.4f, 0);
    cam->SetBackgroundColor(Color(0, 0, 0.5f, 1));
    auto* a = MakeSprite("a", Solid(100, {255, 0, 0, 255}), {0, 0, 0}, 0);
    auto* b = MakeSprite("b", Solid(100, {0, 255, 0, 255}), {0.5f, 0, 0}, 1);
    b->SetAlpha(0.5f);
    (void)a;
    auto dev = SdlRenderDevice::CreateSoftware(144, 128);  // wider than the design: bars left and right
    ASSERT_TRUE(dev);
    RenderSystem::Get().SetDevice(dev.get());
    RenderSystem::Get().RenderFrame();
    PixelImage img;
    ASSERT_TRUE(dev->ReadPixels(img));
    RenderSystem::Get().SetDevice(nullptr);
    // Screen 72 x 128 at x 36; 10 output pixels per unit; the centre is (72, 64).
    EXPECT_EQ(img.Get(5, 64), (Color32{0, 0, 0, 255}));     // bar
    EXPECT_EQ(img.Get(40, 10).b, 128);                      // camera clear colour
    EXPECT_EQ(img.Get(69, 64), (Color32{255, 0, 0, 255}));  // red only
    Color32 mix = img.Get(74, 64);                          // green at half over red
    EXPECT_NEAR(mix.r, 128, 3);
    EXPECT_NEAR(mix.g, 128, 3);
}

}  // namespace
