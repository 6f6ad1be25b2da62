/*
 * Runs sprites through each stage: a JSON definition is parsed, rasterised to pixels, loaded by
 * path, grouped into an atlas and drawn by a renderer. The early tests call the parser directly
 * and look at single pixels; the later ones go through Resources and also check identity, so that
 * repeated loads share one object. Failure is tested as closely as success, with the captured log
 * as evidence of what was reported and how often. The PNG tests share one process-wide decoder
 * hook, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteDefinition.h"
#include "engine/render/TextRasterizer.h"
#include "engine/sdl/SdlGraphics.h"

using namespace engine;
using nlohmann::json;

namespace {

class SpriteTest : public RenderTest {
protected:
    // Parses and rasterises in one step. A refused definition records a failure with the parser's
    // reason and yields an empty image. The check is EXPECT because gtest's ASSERT macros only
    // work in functions returning void, so a caller carries on after a refusal.
    static PixelImage Raster(const json& j) {
        std::string error;
        auto def = SpriteDefinition::Parse(j, "test", error);
        EXPECT_TRUE(def.has_value()) << error;
        return def ? def->Rasterize() : PixelImage();
    }
    // Counts captured lines that contain the text, not occurrences: a line holding it twice adds
    // one. The match is by substring, so a path also counts lines about longer paths that begin
    // with it.
    static int CountLog(const std::string& part) {
        int n = 0;
        for (auto& l : Log::Captured()) n += l.find(part) != std::string::npos;
        return n;
    }
};

// Compares channel by channel, so with the default tolerance a wanted red of 229 accepts 221 to
// 237. Pass 0 for an exact match. The coordinates are in the message because gtest reports the
// line in this helper, not the caller's.
void ExpectColor(const PixelImage& img, int x, int y, Color32 want, int tol = 8) {
    Color32 c = img.Get(x, y);
    EXPECT_NEAR(c.r, want.r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(c.g, want.g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(c.b, want.b, tol) << "at " << x << "," << y;
    EXPECT_NEAR(c.a, want.a, tol) << "at " << x << "," << y;
}

TEST_F(SpriteTest, ShapesRasteriseWithFillOutlineAndGradient) {
    const Color32 red{229, 57, 53, 255}, white{255, 255, 255, 255}, clear{0, 0, 0, 0};
    // The disc has radius 32 and its outline takes the outer 4 pixels, distances 28 to 32 from the
    // centre. The middle of pixel (32, 1) is about 30.5 away and so is outline, while that of (2,
    // 2) is about 42 away and so is empty.
    PixelImage circle =
        Raster({{"shape", "circle"}, {"size", 64}, {"fill", "#E53935"}, {"outline", "#FFFFFF"}, {"outlineWidth", 4}});
    ASSERT_EQ(circle.width, 64);
    ExpectColor(circle, 32, 32, red);
    ExpectColor(circle, 32, 1, white);  // inside the top edge: outline
    EXPECT_EQ(circle.Get(2, 2).a, 0);   // outside the disc
    EXPECT_GT(circle.Get(32, 0).a, 0);  // the rim is anti-aliased, not cut
    EXPECT_LT(circle.Get(32, 0).a, 255);

    // No fill is given, so this also pins the default fill to white. The band runs from radius 24
    // to 32: pixel (32, 3) lies about 28.5 from the centre, inside it, and the centre must be
    // exactly transparent, hence the tolerance of 0.
    PixelImage ring = Raster({{"shape", "ring"}, {"size", 64}, {"thickness", 8}});
    ExpectColor(ring, 32, 32, clear, 0);
    ExpectColor(ring, 32, 3, white);

    PixelImage star = Raster({{"shape", "star"}, {"size", 64}, {"points", 5}, {"innerRadius", 0.4}});
    ExpectColor(star, 32, 32, white);
    EXPECT_EQ(star.Get(14, 8).a, 0);    // between the top arms
    EXPECT_GT(star.Get(32, 5).a, 200);  // the top point

    PixelImage hex = Raster({{"shape", "hexagon"}, {"size", 64}});
    EXPECT_EQ(hex.Get(1, 32).a, 0);  // flat sides left and right, points up and down
    EXPECT_GT(hex.Get(32, 1).a, 0);

    // A size may be a [width, height] pair as well as one number. The corner pixel is cut away by
    // the radius here, while the plain rect below keeps its corner opaque.
    PixelImage rr = Raster({{"shape", "roundrect"}, {"size", json::array({60, 30})}, {"cornerRadius", 10}});
    EXPECT_EQ(rr.Get(0, 0).a, 0);
    EXPECT_EQ(rr.Get(30, 15).a, 255);
    PixelImage rect = Raster({{"shape", "rect"}, {"size", 16}});
    EXPECT_EQ(rect.Get(0, 0).a, 255);

    // Row 0 is the top of the image. The limits are 240 rather than 255 because the middle of an
    // end row lies half a row inside the gradient, which over 32 rows costs about 4 of 255.
    PixelImage grad = Raster({{"shape", "rect"}, {"size", 32}, {"fill", "#FF0000"}, {"gradient", "#0000FF"}});
    EXPECT_GT(grad.Get(16, 0).r, 240);   // fill at the top
    EXPECT_GT(grad.Get(16, 31).b, 240);  // gradient colour at the bottom

    // Layers draw in order over each other, each in its own rect.
    PixelImage layered = Raster(
        {{"shape", "rect"},
         {"size", 32},
         {"fill", "#000000"},
         {"layers", json::array({{{"shape", "rect"}, {"rect", json::array({0, 0, 16, 16})}, {"fill", "#00FF00"}}})}});
    // The layer's rect is x, y, width, height in sprite pixels and covers only the top left
    // quarter: (4, 4) shows the layer, (24, 24) the base shape under it.
    ExpectColor(layered, 4, 4, {0, 255, 0, 255});
    ExpectColor(layered, 24, 24, {0, 0, 0, 255});
}

TEST_F(SpriteTest, BadDefinitionsAreRefusedWithAReason) {
    // Each entry breaks one rule: not an object, unknown shape, size too small, too large or of
    // the wrong type, no shape, layers that are no array, and an unknown shape inside a layer. The
    // last shows that one bad layer refuses the whole definition.
    const json cases[] = {
        json::array(),
        {{"shape", "blob"}},
        {{"shape", "circle"}, {"size", 0}},
        {{"shape", "circle"}, {"size", 5000}},
        {{"shape", "circle"}, {"size", "big"}},
        {{"size", 32}},
        {{"shape", "circle"}, {"layers", 5}},
        {{"shape", "circle"}, {"layers", json::array({{{"shape", "wobble"}}})}},
    };
    for (const json& j : cases) {
        // Declared inside the loop so that the reason left by one case cannot satisfy the check of
        // the next.
        std::string error;
        EXPECT_FALSE(SpriteDefinition::Parse(j, "test", error).has_value()) << j.dump();
        EXPECT_FALSE(error.empty()) << j.dump();
    }
}

TEST_F(SpriteTest, BadFieldsAreLoggedAndKeepTheirDefaults) {
    std::string error;
    // Unlike an unknown shape or a bad size, a bad colour or pivot is not fatal: the field falls
    // back and the name passed in, "odd", prefixes the log line.
    auto def = SpriteDefinition::Parse({{"shape", "rect"}, {"size", 8}, {"fill", "#GG0000"}, {"pivot", "middle"}},
                                       "odd", error);
    ASSERT_TRUE(def.has_value());
    // The top-level shape becomes the first layer, so its fill is found in layers[0].
    EXPECT_EQ(def->layers[0].fill, Color::white());
    EXPECT_EQ(def->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(LogContains("Sprite odd: \"fill\" is not a colour"));
    EXPECT_TRUE(LogContains("Sprite odd: \"pivot\""));
    // Colour names work like in text markup.
    def = SpriteDefinition::Parse({{"shape", "rect"}, {"fill", "orange"}}, "ok", error);
    ASSERT_TRUE(def.has_value());
    // Orange has a green of 165, and 165 / 255 is 0.647. This definition has no size either, which
    // is allowed.
    EXPECT_NEAR(def->layers[0].fill.g, 0.647f, 1e-3f);
}

TEST_F(SpriteTest, ProceduralSpriteFilesLoadOnceAndFailuresLogOncePerPath) {
    auto ball = Resources::Load<Sprite>("render/Sprites/ball_red");
    ASSERT_TRUE(ball);
    EXPECT_FALSE(ball->isPlaceholder());
    EXPECT_EQ(ball->name(), "ball_red");
    EXPECT_FLOAT_EQ(ball->size().x, 0.5f);  // 64 px at 128 per unit
    // Equality here means the same sprite, not one with equal contents.
    EXPECT_EQ(Resources::Load<Sprite>("render/Sprites/ball_red"), ball);
    // Procedural sprites share pages; the texture of the path is the sprite's part alone.
    auto panel = Resources::Load<Sprite>("render/Sprites/panel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(ball->isPacked());
    EXPECT_EQ(panel->texture(), ball->texture());
    // Two sprites on one page must not overlap, or one would show pixels of the other.
    EXPECT_TRUE(IntRect::Intersect(
                    {int(ball->rect().x), int(ball->rect().y), 64, 64},
                    {int(panel->rect().x), int(panel->rect().y), int(panel->rect().width), int(panel->rect().height)})
                    .empty());
    auto own = Resources::Load<Texture2D>("render/Sprites/ball_red");
    ASSERT_TRUE(own);
    EXPECT_EQ(own, ball->ownTexture());
    EXPECT_EQ(own->width(), 64);
    EXPECT_GT(own->image().Get(32, 32).r, 200);
    // The same pixel read two ways: (32, 32) in the sprite's own texture is the rect's corner plus
    // (32, 32) on the shared page. A wrong packing offset would show up here.
    EXPECT_EQ(own->image().Get(32, 32),
              ball->texture()->image().Get(int(ball->rect().x) + 32, int(ball->rect().y) + 32));

    // Three rounds show that a failure is remembered: every attempt returns nothing, yet each path
    // is logged once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Resources::Load<Sprite>("render/Sprites/bad_shape"));
        EXPECT_FALSE(Resources::Load<Sprite>("render/Sprites/broken"));
        EXPECT_FALSE(Resources::Load<Sprite>("render/Sprites/nothing_here"));
    }
    EXPECT_EQ(CountLog("render/Sprites/bad_shape"), 1);
    EXPECT_EQ(CountLog("render/Sprites/broken"), 1);
    EXPECT_EQ(CountLog("render/Sprites/nothing_here"), 1);
    EXPECT_TRUE(LogContains("unknown shape"));
    // A bad colour does not lose the sprite.
    EXPECT_TRUE(Resources::Load<Sprite>("render/Sprites/bad_color"));
}

TEST_F(SpriteTest, MissingSpriteGivenByPathDrawsThePlaceholder) {
    MakeCamera("Cam", 5, 0);
    auto* go = GameObject::Create("S");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSpritePath("render/Sprites/Missing/icon_42");
    auto s = r->sprite();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaceholder());
    EXPECT_EQ(Sprite::Placeholder("render/Sprites/Missing/icon_42"), s);
    // The placeholder is a pattern of magenta and black that has changed colour by 8 pixels along
    // the row.
    Color32 corner = s->texture()->image().Get(0, 0);
    EXPECT_EQ(corner, (Color32{255, 0, 255, 255}));
    EXPECT_EQ(s->texture()->image().Get(8, 0), (Color32{0, 0, 0, 255}));
    Frames(2);
    EXPECT_EQ(RenderSystem::Get().lastFrame().drawCalls, 1);
    // Looking up the sprite, asking for the placeholder and drawing two frames together leave a
    // single log line for the path.
    EXPECT_EQ(CountLog("render/Sprites/Missing/icon_42"), 1);
    // An explicit null sprite draws nothing.
    r->SetSprite(nullptr);
    // The draw count belongs to the last frame, so a frame has to run before the cleared sprite
    // shows in it.
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().lastFrame().drawCalls, 0);
}

TEST_F(SpriteTest, AtlasSpritesLoadByPathInSheetAndFolderForms) {
    // Sheet: "ItemIconBig" is a file listing named sprites.
    auto green = Resources::Load<Sprite>("render/Sprites/ResAtlas/ItemIconBig/rewardbg_green");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->rect().width, 40);
    EXPECT_EQ(green->path(), "render/Sprites/ResAtlas/ItemIconBig/rewardbg_green");
    auto atlas = Resources::Load<SpriteAtlas>("render/Sprites/ResAtlas/ItemIconBig");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetSprite("rewardbg_green"), green);
    EXPECT_EQ(atlas->GetSprite("88888_2")->pivot(), (Vector2{0.5f, 0}));
    // Names come in sorted order, and "broken" is absent: a bad entry is logged and dropped while
    // the rest of its sheet still loads.
    EXPECT_EQ(atlas->SpriteNames(), (std::vector<std::string>{"88888_2", "rewardbg_green"}));
    EXPECT_TRUE(LogContains("bad definition of \"broken\""));
    EXPECT_TRUE(Resources::Exists<Sprite>("render/Sprites/ResAtlas/ItemIconBig/88888_2"));
    EXPECT_FALSE(Resources::Exists<Sprite>("render/Sprites/ResAtlas/ItemIconBig/nope"));
    EXPECT_FALSE(Resources::Load<Sprite>("render/Sprites/ResAtlas/ItemIconBig/nope"));

    // Folder: "ItemAtlas" is a folder of sprite files.
    auto coin = Resources::Load<Sprite>("render/Sprites/ResAtlas/ItemAtlas/coin");
    ASSERT_TRUE(coin);
    auto folder = Resources::Load<SpriteAtlas>("render/Sprites/ResAtlas/ItemAtlas");
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->GetSprite("coin"), coin);
    EXPECT_EQ(folder->SpriteNames(), (std::vector<std::string>{"coin", "gem"}));
    EXPECT_FALSE(folder->GetSprite("ruby"));
    EXPECT_TRUE(Resources::Exists<SpriteAtlas>("render/Sprites/ResAtlas/ItemAtlas"));
    EXPECT_FALSE(Resources::Load<SpriteAtlas>("render/Sprites/NoAtlas"));
}

TEST_F(SpriteTest, PngSpritesSheetsAndBordersLoadThroughSdlImage) {
    // Loading a PNG needs an installed decoder, so this comes before the first load.
    InstallSdlGraphics();
    std::string root = TempDir("png");
    std::filesystem::create_directories(root + "/Sprites");
    // The halves differ in colour and in alpha, so a wrong rect or a lost alpha channel shows in
    // the pixels.
    PixelImage sheet(32, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) sheet.Set(x, y, x < 16 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 128});
    std::string error;
    ASSERT_TRUE(ImageCodec::SavePng(sheet, root + "/Sprites/Sheet.png", error)) << error;
    ASSERT_TRUE(ImageCodec::SavePng(sheet, root + "/Sprites/Plain.png", error)) << error;
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded. The "outside" rect ends at x = 30 + 16 = 46, beyond the sheet's width
    // of 32.
    std::ofstream(root + "/Sprites/Sheet.spriteatlas.json")
        << R"({"image": "Sheet.png", "sprites": {"left": {"rect": [0, 0, 16, 16]},
              "right": {"rect": [16, 0, 16, 16], "pivot": [0, 0]}, "outside": {"rect": [30, 0, 16, 16]}}})";
    std::ofstream(root + "/Sprites/Framed.sprite.json")
        << R"({"image": "Plain.png", "border": [4, 3, 2, 1], "pixelsPerUnit": 16})";
    std::ofstream(root + "/Sprites/Corrupt.png") << "not a png at all";
    Resources::SetRoots({root});

    auto plain = Resources::Load<Sprite>("Sprites/Plain");
    ASSERT_TRUE(plain);
    // Blue stays 255 beside an alpha of 128, so colours are not multiplied by alpha on the way
    // through the file.
    EXPECT_EQ(plain->texture()->image().Get(20, 3), (Color32{0, 0, 255, 128}));
    auto right = Resources::Load<Sprite>("Sprites/Sheet/right");
    ASSERT_TRUE(right);
    // The rect starts at 16 of 32 pixels and is 16 wide, which gives 0.5 and 0.5, over the full
    // height.
    EXPECT_EQ(right->uvRect(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(right->pivot(), (Vector2{0, 0}));
    EXPECT_EQ(right->texture(), Resources::Load<Sprite>("Sprites/Sheet/left")->texture());  // one sheet texture
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Sheet/outside"));
    EXPECT_TRUE(LogContains("\"outside\" has a rect outside"));
    auto framed = Resources::Load<Sprite>("Sprites/Framed");
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->border(), (SpriteBorder{4, 3, 2, 1}));
    // 32 pixels at 16 per unit make 2 units.
    EXPECT_FLOAT_EQ(framed->size().x, 2.0f);
    EXPECT_FALSE(Resources::Load<Sprite>("Sprites/Corrupt"));
    EXPECT_TRUE(LogContains("cannot read PNG"));
    std::filesystem::remove_all(root);
}

TEST_F(SpriteTest, PngFailsCleanlyWithoutADecoder) {
    // The decoder is a hook; with none installed the sprite is missing, not a crash.
    ImageCodec::SetPngDecoder(nullptr);
    std::string error;
    EXPECT_FALSE(ImageCodec::LoadPng("/nonexistent.png", error));
    EXPECT_EQ(error, "no PNG decoder installed");
    // This decoder always fails and sets its own reason, which LoadPng has to hand on unchanged.
    ImageCodec::SetPngDecoder([](const std::string& f, std::string& e) -> std::optional<PixelImage> {
        e = "unreadable";
        return std::nullopt;
    });
    EXPECT_FALSE(ImageCodec::LoadPng("/nonexistent.png", error));
    EXPECT_EQ(error, "unreadable");
    // Put the real one back for the cases that follow in this process.
    ImageCodec::SetPngDecoder(nullptr);
    InstallSdlGraphics();
    // This proves something only because the hook was cleared first; with the failing decoder
    // still in place it would hold even if the install had set nothing.
    EXPECT_TRUE(ImageCodec::HasPngDecoder());
}

}  // namespace
