/*
 * Checks the geometry, clip, colour and texture that DrawContext hands to the render device, by
 * reading back what a recording null device received. Ctx() makes a context over that device with
 * the camera's world-to-output transform, a draw call turns a unit rectangle into placed vertices
 * and indices, and the helpers measure those in output pixels. Without batching a draw can be read
 * right after the call; with batching it stays in the context until something forces it out.
 * Material effects are checked both on the texture variants they make and on the geometry they
 * cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Draws straight into a recording null device with a camera of 100 output
// pixels per unit centred on the origin (output 720 x 1280, size 6.4).
class DrawContextTest : public RenderTest {
protected:
    // The base SetUp comes first because MakeCamera belongs to that fixture. Recording has to be
    // on before the first draw, since all checks read the records.
    void SetUp() override {
        RenderTest::SetUp();
        m_cam = MakeCamera("Cam", 6.4f, 0);
        m_dev.SetRecording(true);
    }
    DrawContext Ctx() { return DrawContext(m_dev, m_cam->WorldToOutput(), {0, 0, 720, 1280}, m_cam, nullptr); }
    // Needs at least one record. Tests that expect nothing to be drawn look at records() instead.
    const NullRenderDevice::DrawRecord& Last() { return m_dev.records().back(); }
    // Area of the recorded triangles in output pixels.
    static float Area(const NullRenderDevice::DrawRecord& r) {
        float a = 0;
        for (size_t i = 0; i + 2 < r.indices.size(); i += 3) {
            Vector2 p = r.placed[static_cast<size_t>(r.indices[i])].position;
            Vector2 q = r.placed[static_cast<size_t>(r.indices[i + 1])].position;
            Vector2 s = r.placed[static_cast<size_t>(r.indices[i + 2])].position;
            a += std::fabs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    static float MinX(const NullRenderDevice::DrawRecord& r) {
        float m = 1e9f;
        for (auto& v : r.placed) m = std::min(m, v.position.x);
        return m;
    }
    // Output y grows down, so the largest y is the bottom edge. With no vertices the start value
    // comes back.
    static float MaxY(const NullRenderDevice::DrawRecord& r) {
        float m = -1e9f;
        for (auto& v : r.placed) m = std::max(m, v.position.y);
        return m;
    }
    // Lists the distinct column positions from left to right; values closer than 0.001 px count as
    // one, since neighbouring quads repeat their shared edges.
    static std::vector<float> Xs(const NullRenderDevice::DrawRecord& r) {
        std::vector<float> xs;
        for (auto& v : r.placed)
            if (std::find_if(xs.begin(), xs.end(), [&](float x) { return std::fabs(x - v.position.x) < 1e-3f; }) ==
                xs.end())
                xs.push_back(v.position.x);
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // The size check only leaves this helper, not the calling test, and keeps the loop inside both
    // vectors.
    static void ExpectXs(const NullRenderDevice::DrawRecord& r, std::vector<float> want) {
        std::vector<float> got = Xs(r);
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.01f);
    }
    Camera* m_cam = nullptr;
    NullRenderDevice m_dev;
};

TEST_F(DrawContextTest, SlicedKeepsBordersAndStretchesTheMiddle) {
    auto panel = Solid(100, {255, 255, 255, 255}, {20, 20, 20, 20});  // 1 x 1 unit, borders 0.2
    auto ctx = Ctx();
    // The last number turns sprite pixels into units: 20 px of border become 0.2 units, or 20
    // output pixels. The rect runs from 360 - 150 = 210 to 510, with the inner edges at 230 and
    // 490.
    ctx.DrawSliced(panel.get(), Affine2D{}, {-1.5f, -0.5f, 3, 1}, Color::white(), nullptr, 0.01f);
    EXPECT_EQ(Last().indices.size(), 9u * 6u);
    ExpectXs(Last(), {210, 230, 490, 510});
    EXPECT_NEAR(Area(Last()), 300 * 100, 1);
    // The final false leaves out the middle cell, so 8 of the 9 quads remain.
    ctx.DrawSliced(panel.get(), Affine2D{}, {-1.5f, -0.5f, 3, 1}, Color::white(), nullptr, 0.01f, false);
    EXPECT_EQ(Last().indices.size(), 8u * 6u);
    // Borders wider than the rect shrink together.
    ctx.DrawSliced(panel.get(), Affine2D{}, {0, 0, 0.2f, 1}, Color::white(), nullptr, 0.01f);
    ExpectXs(Last(), {360, 370, 380});
}

TEST_F(DrawContextTest, TiledRepeatsAtTheSpriteSizeAndCutsTheLastTile) {
    auto tile = Solid(10, {255, 255, 255, 255});  // 0.1 units
    auto ctx = Ctx();
    ctx.DrawTiled(tile.get(), Affine2D{}, {0, 0, 0.25f, 0.1f}, Color::white(), nullptr, 0.01f);
    // 0.25 / 0.1 is two and a half tiles, drawn as three quads of four vertices.
    ASSERT_EQ(Last().placed.size(), 12u);
    EXPECT_NEAR(Area(Last()), 25 * 10, 0.5f);
    // The last tile shows half of the sprite.
    float maxU = 0;
    // Vertices 8 to 11 belong to the third quad. Its u stops at 0.5, so the sprite is cut and not
    // squeezed.
    for (size_t i = 8; i < 12; ++i) maxU = std::max(maxU, Last().placed[i].uv.x);
    EXPECT_NEAR(maxU, 0.5f, 1e-4f);
}

TEST_F(DrawContextTest, FillMethodsCoverTheirShareOfTheRect) {
    auto img = Solid(100, {255, 255, 255, 255});
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float share;
    };
    // The amount is a share of the sweep angle, which is not always a share of the area. Radial90
    // at 0.25 sweeps 22.5 degrees and covers a triangle with legs 1 and tan 22.5, about 0.207 of
    // the square. At 0.5 the 45 degree line halves the square, so both shares agree.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.3f, 0.3f},
        {FillMethod::Horizontal, 1, 0.3f, 0.3f},
        {FillMethod::Vertical, 0, 0.6f, 0.6f},
        {FillMethod::Radial360, 0, 0.25f, 0.25f},
        {FillMethod::Radial360, 2, 0.5f, 0.5f},
        {FillMethod::Radial360, 1, 0.75f, 0.75f},
        {FillMethod::Radial180, 0, 0.5f, 0.5f},
        {FillMethod::Radial180, 3, 1.0f, 1.0f},
        {FillMethod::Radial90, 0, 0.5f, 0.5f},
        {FillMethod::Radial90, 2, 0.25f, 0.5f * std::tan(22.5f * Mathf::Deg2Rad)},
        {FillMethod::Radial360, 3, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Old records have to go, because an amount of 0 draws nothing and Last() would then show
        // the previous row's shape.
        m_dev.ClearRecords();
        auto ctx = Ctx();
        ctx.DrawFilled(img.get(), Affine2D{}, {-0.5f, -0.5f, 1, 1}, Color::white(), nullptr, c.method, c.origin,
                       c.amount);
        float area = m_dev.records().empty() ? 0 : Area(Last());
        EXPECT_NEAR(area, c.share * 100 * 100, 2)
            << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
    // Clockwise from the bottom fills the left side first; counter-clockwise the right.
    auto ctx = Ctx();
    ctx.DrawFilled(img.get(), Affine2D{}, {-0.5f, -0.5f, 1, 1}, Color::white(), nullptr, FillMethod::Radial360, 0,
                   0.25f, true);
    // The square spans x 310 to 410, so the lower left quarter starts at 310 and the lower right
    // one at the centre, 360.
    EXPECT_NEAR(MinX(Last()), 310, 0.5f);
    ctx.DrawFilled(img.get(), Affine2D{}, {-0.5f, -0.5f, 1, 1}, Color::white(), nullptr, FillMethod::Radial360, 0,
                   0.25f, false);
    EXPECT_NEAR(MinX(Last()), 360, 0.5f);
}

TEST_F(DrawContextTest, ClipsNestAsIntersectionsAndTintsMultiply) {
    auto img = Solid(10, {255, 255, 255, 255});
    auto ctx = Ctx();
    ctx.PushClip(Affine2D{}, {-1, -1, 2, 2});  // 200 x 200 px around the centre
    // This clip covers x 360 to 660 and y 340 to 640, the outer one x 260 to 460 and y 540 to 740.
    // What they share is 100 x 100 at (360, 540).
    ctx.PushClip(Affine2D{}, {0, 0, 3, 3});
    ctx.PushTint({1, 0.5f, 1, 0.5f});
    ctx.DrawSprite(img.get(), Affine2D{}, {0, 0, 1, 1}, {0.5f, 1, 1, 1});
    EXPECT_TRUE(Last().clipped);
    EXPECT_EQ(Last().clip, (IntRect{360, 540, 100, 100}));
    // The tint times the sprite colour is (0.5, 0.5, 1, 0.5), and 0.5 * 255 = 127.5 rounds up to
    // 128.
    EXPECT_EQ(Last().firstColor, (Color32{128, 128, 255, 128}));
    ctx.PopTint();
    // Popping brings back the outer clip, not an unclipped state; tints and clips are popped
    // separately.
    ctx.PopClip();
    ctx.DrawSprite(img.get(), Affine2D{}, {0, 0, 1, 1}, Color::white());
    EXPECT_EQ(Last().clip, (IntRect{260, 540, 200, 200}));
    EXPECT_EQ(Last().firstColor, (Color32{255, 255, 255, 255}));
    // Nothing is drawn into an empty clip.
    size_t before = m_dev.records().size();
    ctx.PushClip(Affine2D{}, {50, 50, 1, 1});
    EXPECT_TRUE(ctx.clipEmpty());
    ctx.DrawSprite(img.get(), Affine2D{}, {0, 0, 1, 1}, Color::white());
    ctx.DrawRect(Affine2D{}, {0, 0, 1, 1}, Color::white());
    EXPECT_EQ(m_dev.records().size(), before);
}

TEST_F(DrawContextTest, BrokenNumbersDrawNothingAndDoNotCrash) {
    auto img = Solid(10, {255, 255, 255, 255});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto ctx = Ctx();
    Affine2D broken{nan, 0, 0, 1, 0, 0};
    ctx.DrawSprite(img.get(), broken, {0, 0, 1, 1}, Color::white());
    ctx.DrawText("x", TextStyle{}, broken, {});
    ctx.DrawSprite(img.get(), Affine2D{}, {nan, 0, 1, 1}, Color::white());
    EXPECT_TRUE(m_dev.records().empty());
    // Unlike a broken position, a broken colour does not stop the draw; only the bad channel is
    // replaced.
    ctx.DrawSprite(img.get(), Affine2D{}, {0, 0, 1, 1}, Color(nan, 1, 1, 1));  // a NaN channel reads as 0
    ASSERT_EQ(m_dev.records().size(), 1u);
    EXPECT_EQ(m_dev.records()[0].firstColor.r, 0);
    ctx.PushClip(broken, {0, 0, 1, 1});
    EXPECT_TRUE(ctx.clipEmpty());
    // A whole frame with a NaN transform draws the rest.
    RenderSystem::Get().SetDevice(&m_dev);
    MakeSprite("bad", img)->transform()->SetPosition({nan, 0, 0});
    MakeSprite("good", img);
    m_dev.ClearRecords();
    Frames(1);
    EXPECT_EQ(m_dev.records().size(), 1u);
    RenderSystem::Get().SetDevice(nullptr);
}

TEST_F(DrawContextTest, FailedUploadSkipsTheDrawAndLogsOnce) {
    auto img = Solid(10, {255, 255, 255, 255});
    m_dev.FailUploads(true);
    auto ctx = Ctx();
    for (int i = 0; i < 3; ++i) ctx.DrawSprite(img.get(), Affine2D{}, {0, 0, 1, 1}, Color::white());
    EXPECT_TRUE(m_dev.records().empty());
    int lines = 0;
    // Each line adds 0 or 1, so the sum is the number of log lines with this text: three failed
    // draws must leave just one.
    for (auto& l : Log::Captured()) lines += l.find("texture upload failed") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(DrawContextTest, MaterialEffectsPickTextureVariantsAndCutGeometry) {
    PixelImage src(32, 32);
    src.Fill({200, 40, 40, 255});
    auto sprite = Sprite::FromImage(std::move(src));
    auto tex = sprite->texture();

    // Grey: luma kept, one variant per texture.
    auto grey = tex->GreyVariant();
    EXPECT_EQ(grey, tex->GreyVariant());
    Color32 g = grey->image().Get(3, 3);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    EXPECT_NEAR(g.r, 0.299f * 200 + 0.587f * 40 + 0.114f * 40, 1);

    // Dissolve: more is cut as the threshold rises; each step made once.
    auto cut = [](const Texture2D& t) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) n += t.image().Get(x, y).a == 0;
        return n;
    };
    // Step 0 is the texture itself, with no copy made, and step 16 removes every pixel. Step 8
    // only has to cut between a fifth and four fifths, so the test does not depend on the exact
    // pattern.
    EXPECT_EQ(tex->DissolveVariant(0), tex);
    int c4 = cut(*tex->DissolveVariant(4)), c8 = cut(*tex->DissolveVariant(8)), c12 = cut(*tex->DissolveVariant(12));
    EXPECT_LT(c4, c8);
    EXPECT_LT(c8, c12);
    EXPECT_GT(c8, 32 * 32 / 5);
    EXPECT_LT(c8, 32 * 32 * 4 / 5);
    EXPECT_EQ(tex->DissolveVariant(8), tex->DissolveVariant(8));
    EXPECT_EQ(cut(*tex->DissolveVariant(16)), 32 * 32);

    auto ctx = Ctx();
    Material m;
    ctx.DrawSprite(sprite.get(), Affine2D{}, {0, 0, 1, 1}, Color::white(), &m);
    // Kept to compare with: the grey shader is seen on the device only as a different texture id.
    TextureId plain = Last().texture;
    m.SetShader("UI/UIGray");
    ctx.DrawSprite(sprite.get(), Affine2D{}, {0, 0, 1, 1}, Color::white(), &m);
    EXPECT_NE(Last().texture, plain);
    m.SetShader("Sprites/Default");
    m.SetFloat("_Dissolve", 1);
    size_t before = m_dev.records().size();
    ctx.DrawSprite(sprite.get(), Affine2D{}, {0, 0, 1, 1}, Color::white(), &m);
    EXPECT_EQ(m_dev.records().size(), before);  // fully dissolved: nothing drawn
    // Back to 0, since a fully dissolved material would draw nothing in the mask checks below.
    m.SetFloat("_Dissolve", 0);

    // The built-in level mask: offset y 0.3 shows the bottom 20 %, -0.3 the bottom 80 %.
    for (auto [offset, share] : {std::pair{0.3f, 0.2f}, std::pair{-0.3f, 0.8f}}) {
        m.SetTextureOffset("_mask", {0, offset});
        ctx.DrawSprite(sprite.get(), Affine2D{}, {0, 0, 1, 1}, Color::white(), &m);
        EXPECT_NEAR(Area(Last()), share * 100 * 100, 1) << offset;
        EXPECT_NEAR(MaxY(Last()), 640, 0.01f);  // anchored at the bottom (output y grows down)
    }
    // A mask texture multiplies its alpha in, sampled at uv + offset.
    PixelImage half(2, 1);
    half.Set(0, 0, {255, 255, 255, 255});
    half.Set(1, 0, {255, 255, 255, 0});
    m.SetTexture("_mask", std::make_shared<Texture2D>(std::move(half)));
    m.SetTextureOffset("_mask", {0.25f, 0});
    // Pixel x samples at (x + 0.5) / 32 plus the offset: x = 4 gives 0.39 and x = 12 gives 0.64,
    // on either side of the mask's middle. The mask is one pixel high, so the row does not matter.
    auto masked = tex->MaskedVariant(m.maskTexture(), m.maskOffset());
    EXPECT_EQ(masked->image().Get(4, 10).a, 255);  // u 0.14 + 0.25 -> left half of the mask
    EXPECT_EQ(masked->image().Get(12, 10).a, 0);   // u 0.39 + 0.25 -> right half
    EXPECT_EQ(tex->MaskedVariant(m.maskTexture(), m.maskOffset()), masked);

    // The main texture offset shifts uv and cuts at the sprite's edge.
    Material shift;
    // u would run from 0.5 to 1.5; the part beyond 1 is dropped and not wrapped, leaving 50 of 100
    // px.
    shift.SetMainTextureOffset({0.5f, 0});
    ctx.DrawSprite(sprite.get(), Affine2D{}, {0, 0, 1, 1}, Color::white(), &shift);
    EXPECT_NEAR(Area(Last()), 50 * 100, 1);
}

TEST_F(DrawContextTest, RendererMaterialIsCopiedOnFirstUse) {
    auto shared = std::make_shared<Material>();
    auto* a = MakeSprite("a", Solid(4, {255, 255, 255, 255}));
    a->SetSharedMaterial(shared);
    auto* b = Instantiate(a);
    EXPECT_EQ(b->sharedMaterial(), shared);
    // material() gives this renderer its own copy and makes it the one sharedMaterial() returns,
    // so the clone and the original asset keep their values. Later calls return the same copy.
    a->material()->SetFloat("_Dissolve", 0.5f);
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Dissolve"), 0);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(a->material(), a->material());
    // Material files load by path; a shader name alone makes a fresh material.
    auto file = Resources::Load<Material>("render/Materials/Dissolve");
    ASSERT_TRUE(file);
    EXPECT_FLOAT_EQ(file->dissolve(), 0.5f);
    EXPECT_TRUE(file->hasMaskOffset());
    EXPECT_FLOAT_EQ(file->maskOffset().y, 0.3f);
    EXPECT_TRUE(Material("UI/UIGray").grey());
    Material flag;
    // Grey can come from the shader name or from this property; either is enough.
    flag.SetFloat("_Gray", 1);
    EXPECT_TRUE(flag.grey());
}

}  // namespace

namespace {

TEST_F(DrawContextTest, QuadsThatShareATextureGoToTheDeviceInOneCall) {
    m_dev.SetBatching(true);
    auto red = Solid(10, {255, 0, 0, 255}), blue = Solid(10, {0, 0, 255, 255});
    Affine2D at = Affine2D::TRS({1, 0}, 0, {1, 1});
    {
        DrawContext ctx = Ctx();
        for (int i = 0; i < 3; ++i)
            ctx.DrawSprite(red.get(), Affine2D::TRS({0.2f * i, 0}, 0, {1, 1}), {0, 0, 0.1f, 0.1f}, Color::white());
        EXPECT_TRUE(m_dev.records().empty());                                // still collected
        ctx.DrawSprite(blue.get(), at, {0, 0, 0.1f, 0.1f}, Color::white());  // another texture: the reds go
        ASSERT_EQ(m_dev.records().size(), 1u);
        // Three quads of six indices. Vertex 4 is the first one of the second quad, which sits 0.2
        // units, or 20 px, right of the centre.
        EXPECT_EQ(m_dev.records()[0].indexCount, 18);
        // Placed in output pixels: 100 per unit, the origin at the centre.
        EXPECT_FLOAT_EQ(m_dev.records()[0].placed[4].position.x, 360 + 20);
        ctx.PushClip(Affine2D{}, {-1, -1, 2, 2});  // a clip change hands over the blue first
        EXPECT_EQ(m_dev.records().size(), 2u);
        ctx.DrawSprite(blue.get(), at, {0, 0, 0.1f, 0.1f}, Color::white());
        // Forces out the clipped blue quad as the third record, while the rectangle itself waits
        // for the end of the context.
        ctx.DrawRect(at, {0, 0, 1, 1}, Color::green());  // a solid rectangle is another "texture"
        EXPECT_EQ(m_dev.records().size(), 3u);
        EXPECT_TRUE(m_dev.records()[2].clipped);
    }  // the end of the context hands over the rest
    ASSERT_EQ(m_dev.records().size(), 4u);
    // Untextured drawing is recorded with texture id 0, which is what makes the rectangle a batch
    // of its own.
    EXPECT_EQ(m_dev.records()[3].texture, 0u);
}

}  // namespace
