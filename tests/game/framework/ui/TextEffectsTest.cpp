// The text mesh effects on the glyph quads, and the camera blur.

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ImageEffect.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/effects/PostEffects.h"
#include "game/framework/ui/text/TextEffects.h"

using namespace game;

namespace {

class TextEffectsTest : public game::testing::UITest {
protected:
    // The width is set before the caller adds an effect, because FontCurve has already taken its
    // end key from the rect's width by the time AddComponent returns.
    engine::Text* MakeText(const std::string& s, float width = 200) {
        engine::GameObject* go = Child(MakeCanvas(), "Text");
        go->transform()->AsRect()->SetSizeDelta({width, 40});
        auto* text = go->AddComponent<engine::Text>();
        text->SetText(s);
        text->SetFontSize(24);
        return text;
    }
};

TEST_F(TextEffectsTest, BeatMovesOnlyItsRangeAndKeepsItsLists) {
    engine::Text* text = MakeText("HELLO!");
    auto* beat = text->gameObject()->AddComponent<FontBeat>();
    beat->StartIndex = 2;
    beat->EndIndex = 4;
    beat->Speed = 3;
    beat->Density = 0.5f;
    beat->Magnitude = 10;
    const std::vector<engine::UIVertex> base = text->GlyphStream();
    // Six characters with six vertices each, so vertex v belongs to character v / 6.
    ASSERT_EQ(base.size(), 36u);
    std::vector<engine::UIVertex> stream = base;
    beat->Apply(stream, 0.7f);
    for (size_t v = 0; v < base.size(); ++v) {
        const size_t c = v / 6;
        const engine::Vector3 d = stream[v].position - base[v].position;
        // EndIndex is exclusive: 2 to 4 moves characters 2 and 3. At time 0.7 their heights change
        // by 10 x sin(3.1), about 0.42, and 10 x sin(3.6), about -4.43.
        if (c == 2 || c == 3) {
            EXPECT_FLOAT_EQ(d.x, 1);
            EXPECT_FLOAT_EQ(d.z, 1);
            EXPECT_NEAR(d.y, 10 * std::sin(0.7f * 3 + 0.5f * static_cast<float>(c)), 1e-4);
        } else {
            EXPECT_EQ(stream[v].position, base[v].position) << "character " << c;
        }
    }
    const auto* kept = beat->newVerts.data();
    // The stream has already been moved once; here just the address of newVerts counts, which
    // would change if the list were allocated anew.
    beat->Apply(stream, 0.8f);
    EXPECT_EQ(beat->newVerts.data(), kept);  // no new list
}

TEST_F(TextEffectsTest, CurveFitsTheRectWidthAndLiftsByIt) {
    engine::Text* text = MakeText("CURVE", 200);
    auto* curve = text->gameObject()->AddComponent<FontCurve>();
    ASSERT_EQ(curve->curve.keys.size(), 2u);
    EXPECT_FLOAT_EQ(curve->curve.keys.back().first, 200);
    EXPECT_FLOAT_EQ(curve->curve.keys.back().second, 10);
    // x = 0 is the middle of the 200-wide rect, so the curve is read at 100 and gives 5, which is
    // added to the vertex's own y of 5.
    std::vector<engine::UIVertex> stream(1);
    stream[0].position = {0, 5, 0};  // the middle of a centred rect: curve(100) = 5
    curve->ModifyMesh(stream);
    EXPECT_FLOAT_EQ(stream[0].position.y, 10);
}

TEST_F(TextEffectsTest, BlurWithoutPassesOrShaderCopiesAndOtherwiseSpreads) {
    engine::PixelImage source(9, 9), out;
    // One white pixel on an empty image makes the result show the blur's weights directly.
    source.Set(4, 4, {255, 255, 255, 255});
    auto* blur = engine::GameObject::Create("Camera")->AddComponent<BlurProjectorClip>();
    blur->OnRenderImage(source, out);
    EXPECT_EQ(out.pixels, source.pixels);  // no shader
    blur->SetImgShader(engine::ImageEffects::szBlur);
    blur->BlurAmount = 0;
    blur->OnRenderImage(source, out);
    EXPECT_EQ(out.pixels, source.pixels);
    blur->BlurAmount = 1;
    blur->SampleStep = 1;
    blur->OnRenderImage(source, out);
    // The weights are 1/4, 2/4, 1/4 along each axis. The centre keeps 255 / 4, rounded to 64, a
    // side neighbour gets 255 / 8, rounded to 32, and a diagonal one 255 / 16, rounded to 16.
    // Three pixels away nothing arrives.
    EXPECT_EQ(out.Get(4, 4).r, 64);  // a quarter stays: 2/4 x 2/4
    EXPECT_EQ(out.Get(5, 4).r, 32);  // its neighbours get some
    EXPECT_EQ(out.Get(5, 5).r, 16);
    EXPECT_EQ(out.Get(7, 4).r, 0);
}

}  // namespace
