// Interface skeletons drawn by their canvas on SDL's software renderer: placed on
// the rect's pivot at 100 interface units per skeleton unit, moved by their bones,
// tinted by their colour, clipped by masks and faded by canvas groups.

#include <cstdlib>
#include <filesystem>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace engine {
inline std::ostream& operator<<(std::ostream& os, const Color32& c) {
    return os << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}
}  // namespace engine

namespace {

constexpr int kW = 360, kH = 640;  // half the design screen: one canvas unit is half a pixel

// The token skeleton: a green body (1 x 0.6 units) on the root and a red tip
// (0.6 x 0.2) on the bone "temp", half a unit above the root; "rise" lifts the
// tip by one more unit over a second.
class SkeletonGraphicTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InstallSdlGraphics();
        UseScreen(kW, kH);
        m_canvas = MakeCanvas()->transform();
    }

    SkeletonGraphic* MakeToken(const std::string& name, Transform* parent, Vector2 pos, Vector2 size = {100, 100}) {
        auto* sk = MakeRect(name, parent, pos, size)->gameObject()->AddComponent<SkeletonGraphic>();
        sk->skeletonInstance().dataPath = "skeleton/ui/Token";
        sk->Initialize(true);
        return sk;
    }

    // Draws this frame's interface (no time passes).
    PixelImage Render() {
        auto dev = SdlRenderDevice::CreateSoftware(kW, kH);
        EXPECT_TRUE(dev);
        if (!dev) return {};
        RenderSystem::Get().SetDevice(dev.get());
        UISystem::Get().UpdateCanvases();
        RenderSystem::Get().RenderFrame();
        PixelImage img;
        EXPECT_TRUE(dev->ReadPixels(img));
        RenderSystem::Get().SetDevice(nullptr);
        return img;
    }

    // The pixel under a point of the canvas's own space.
    Color32 At(const PixelImage& img, Vector2 canvasPoint) const {
        return AtScreen(img, m_canvas->TransformPoint(canvasPoint));
    }
    static Color32 AtScreen(const PixelImage& img, Vector2 screen) {
        int x = static_cast<int>(screen.x), y = kH - 1 - static_cast<int>(screen.y);
        if (img.empty() || x < 0 || y < 0 || x >= img.width || y >= img.height) return {0, 0, 0, 0};
        return img.Get(x, y);
    }
    static bool Near(Color32 c, Color32 want, int tolerance = 12) {
        return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
               std::abs(c.b - want.b) <= tolerance;
    }
    static bool Near(Color c, Color want) {
        return std::abs(c.r - want.r) < 0.01f && std::abs(c.g - want.g) < 0.01f && std::abs(c.b - want.b) < 0.01f &&
               std::abs(c.a - want.a) < 0.01f;
    }
    static bool Dark(Color32 c) { return c.r < 20 && c.g < 20 && c.b < 20; }

    static size_t DrawnItemsOf(const Graphic* g) {
        UIDrawList list;
        UISystem::Get().BuildDrawList(list);
        size_t n = 0;
        for (auto& item : list.items()) n += item.graphic == g;
        return n;
    }

    Transform* m_canvas = nullptr;
};

}  // namespace

TEST_F(SkeletonGraphicTest, DrawnOnThePivotScaledTintedAndMovedByItsBone) {
    // The rect lies up and to the right of its pivot; the skeleton is centred on the pivot.
    SkeletonGraphic* sk = MakeToken("Token", m_canvas, {-100, 200});
    sk->rectTransform()->SetPivot({0, 0});
    PixelImage rest = Render();
    EXPECT_TRUE(Near(At(rest, {-140, 180}), {0, 255, 0})) << "body beyond the rect: " << At(rest, {-140, 180});
    EXPECT_TRUE(Near(At(rest, {-60, 220}), {0, 255, 0}));
    EXPECT_TRUE(Dark(At(rest, {-40, 200}))) << "100 units wide, no more";
    EXPECT_TRUE(Near(At(rest, {-100, 250}), {255, 0, 0})) << "tip half a unit up: " << At(rest, {-100, 250});

    // The colour tints every slot.
    sk->SetColor(Color(1, 0.5f, 1, 1));
    PixelImage tinted = Render();
    EXPECT_TRUE(Near(At(tinted, {-140, 180}), {0, 128, 0})) << At(tinted, {-140, 180});
    EXPECT_TRUE(Near(At(tinted, {-100, 250}), {255, 0, 0}));
    sk->SetColor(Color::white());

    // The animation lifts the bone; the tip, its world position and a follower move with it.
    auto* follower = GameObject::CreateUI("Follower");
    follower->transform()->SetParent(sk->transform(), false);
    follower->AddComponent<BoneFollower>()->boneName = "temp";
    sk->state().SetAnimation(0, "rise", false);
    Frames(25, 0.02f);  // half way: the tip one unit above the root
    Vector3 tip = sk->GetBoneWorldPosition("temp");
    Vector3 expected = m_canvas->TransformPoint(Vector3{-100, 300, 0});
    EXPECT_NEAR(tip.x, expected.x, 0.01f);
    EXPECT_NEAR(tip.y, expected.y, 0.01f);
    EXPECT_NEAR(follower->transform()->position().y, expected.y, 0.01f);
    PixelImage risen = Render();
    EXPECT_TRUE(Near(At(risen, {-100, 300}), {255, 0, 0})) << At(risen, {-100, 300});
    EXPECT_TRUE(Dark(At(risen, {-100, 250})));
    EXPECT_TRUE(Near(At(risen, {-140, 180}), {0, 255, 0})) << "the body stays";

    // The reference scale doubles everything about the pivot.
    sk->referenceScale = 2;
    PixelImage big = Render();
    EXPECT_TRUE(Near(At(big, {-190, 150}), {0, 255, 0})) << At(big, {-190, 150});
    EXPECT_TRUE(Near(At(big, {-100, 400}), {255, 0, 0})) << At(big, {-100, 400});
}

TEST_F(SkeletonGraphicTest, ClippedByARectMaskByWhatItDrawsNotByItsRect) {
    // A 200 x 200 view right of the centre, on a dark blue backdrop to show its edges.
    Image* backdrop = MakeImage("View", m_canvas, {100, 0}, {200, 200});
    backdrop->SetColor(Color(0, 0, 0.3f, 1));
    RectTransform* view = backdrop->rectTransform();
    view->gameObject()->AddComponent<RectMask2D>();
    SkeletonGraphic* inside = MakeToken("Inside", view, {0, 0});
    // A rect of no size beyond the view's right edge; its body reaches 10 units in.
    SkeletonGraphic* edge = MakeToken("Edge", view, {140, 0}, {0, 0});
    // A skeleton wholly outside the view.
    SkeletonGraphic* away = MakeToken("Away", view, {0, -200});

    inside->skeleton().FindBone("temp")->y = 1.2f;  // the tip 20 units above the view
    inside->skeleton().UpdateWorldTransform();
    PixelImage img = Render();
    const char* out = std::getenv("BUBBLE_SKELETON_UI_OUT");
    std::string file = out ? out : (std::filesystem::temp_directory_path() / "bubble_skeleton_ui.png").string();
    std::string error;
    EXPECT_TRUE(ImageCodec::SavePng(img, file, error)) << error;

    EXPECT_TRUE(Near(At(img, {100, 0}), {0, 255, 0})) << At(img, {100, 0});
    EXPECT_TRUE(Dark(At(img, {100, 120}))) << "the tip is clipped: " << At(img, {100, 120});
    EXPECT_TRUE(Near(At(img, {195, 0}), {0, 255, 0})) << "the edge token's body inside: " << At(img, {195, 0});
    EXPECT_TRUE(Dark(At(img, {206, 0}))) << "and cut at the view's edge: " << At(img, {206, 0});
    EXPECT_TRUE(Dark(At(img, {100, -200})));
    EXPECT_EQ(DrawnItemsOf(away), 0u) << "left out of the draw list";
    EXPECT_EQ(DrawnItemsOf(edge), 1u);

    // Lowered back into the view, the tip shows.
    inside->skeleton().FindBone("temp")->y = 0.8f;
    inside->skeleton().UpdateWorldTransform();
    EXPECT_TRUE(Near(At(Render(), {100, 80}), {255, 0, 0}));
}

TEST_F(SkeletonGraphicTest, FadedByCanvasGroupsAndItsColourAlpha) {
    auto* panel = MakeRect("Panel", m_canvas, {0, 0}, {400, 400});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    SkeletonGraphic* sk = MakeToken("Token", panel, {0, 0});
    PixelImage half = Render();
    EXPECT_TRUE(Near(At(half, {0, 0}), {0, 128, 0})) << At(half, {0, 0});
    EXPECT_TRUE(Near(At(half, {0, 50}), {128, 0, 0})) << At(half, {0, 50});

    sk->SetColor(Color::white().WithAlpha(0.5f));
    PixelImage quarter = Render();
    EXPECT_TRUE(Near(At(quarter, {0, 0}), {0, 64, 0})) << At(quarter, {0, 0});

    group->SetAlpha(0);
    EXPECT_TRUE(Dark(At(Render(), {0, 0})));
    EXPECT_EQ(DrawnItemsOf(sk), 0u);
}

TEST_F(SkeletonGraphicTest, HitsOffByDefaultOnItsRectWhenOnAndFieldsFromPrefabs) {
    SkeletonGraphic* sk = MakeToken("Token", m_canvas, {0, 0}, {40, 40});
    Frames(1);
    Vector2 centre = m_canvas->TransformPoint(Vector3{0, 0, 0});
    Vector2 bodyOutsideRect = m_canvas->TransformPoint(Vector3{40, 0, 0});
    EXPECT_EQ(TopAt(centre), "");
    sk->SetRaycastTarget(true);
    EXPECT_EQ(TopAt(centre), "Token");
    EXPECT_EQ(TopAt(bodyOutsideRect), "");

    // From a prefab: the fields read, hits still off; a copy keeps them.
    auto prefab = Prefab::FromJson(nlohmann::json::parse(R"({"name": "Badge", "rect": true,
        "components": [{"type": "SkeletonGraphic", "skeletonDataAsset": "skeleton/ui/Token",
                        "animationName": "rise", "referenceScale": 1.5, "color": "#FF000080"}]})"),
                                   "Prefabs/Badge");
    ASSERT_TRUE(prefab);
    GameObject* badge = prefab->Instantiate(m_canvas);
    for (GameObject* go : {badge, Instantiate(badge, m_canvas)}) {
        auto* g = go->GetComponent<SkeletonGraphic>();
        ASSERT_NE(g, nullptr);
        EXPECT_FLOAT_EQ(g->meshScale(), 150.0f);
        EXPECT_TRUE(Near(g->color(), Color(1, 0, 0, 0.5f)));
        EXPECT_FALSE(g->raycastTarget());
        EXPECT_TRUE(g->valid());
        EXPECT_EQ(g->state().GetCurrent(0)->animationName(), "rise");
    }
}
