// Korean and Chinese code points, which DejaVu lacks, come from the CJK
// fallback font per glyph; without that font text still draws (missing
// glyphs) and the absence is logged once.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlTextRasterizer.h"

using namespace engine;

namespace {

int Covered(const PixelImage& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.Get(x, y).a > 128) ++n;
    return n;
}

int Logged(const std::string& part) {
    int n = 0;
    for (const auto& l : Log::Captured())
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

TEST(CjkFallback, HangulAndHanziDrawFromTheFallbackBesideLatin) {
    SdlTextRasterizer fonts(BUBBLE_FONT_DIR);
    if (fonts.FallbackFile().empty()) GTEST_SKIP() << "fonts-wqy-microhei is not installed";
    const FontKey key{"DejaVuSans", 32, false, false};
    SdlTextRasterizer bare(BUBBLE_FONT_DIR);
    bare.SetFallbackFiles({});
    // Without the fallback two different characters draw as the same missing-glyph box.
    for (auto [a, b] : {std::pair{"설", "정"}, std::pair{"设", "置"}}) {
        SCOPED_TRACE(a);
        PixelImage withA, withB, withoutA, withoutB;
        ASSERT_TRUE(fonts.RenderRun(key, a, withA));
        ASSERT_TRUE(fonts.RenderRun(key, b, withB));
        ASSERT_TRUE(bare.RenderRun(key, a, withoutA));
        ASSERT_TRUE(bare.RenderRun(key, b, withoutB));
        EXPECT_EQ(withoutA.pixels, withoutB.pixels);
        EXPECT_NE(withA.pixels, withB.pixels);
        EXPECT_GT(Covered(withA), 40);
        EXPECT_EQ(withA.width, fonts.MeasureWidth(key, a));
    }
    // Mixed text: the Latin part keeps its own font and the run is as wide as its parts.
    const int latin = fonts.MeasureWidth(key, "Ver ");
    const int hanzi = fonts.MeasureWidth(key, "设置");
    EXPECT_EQ(fonts.MeasureWidth(key, "Ver 设置"), latin + hanzi);
    GlyphImage glyph;
    ASSERT_TRUE(fonts.RenderGlyph(key, 0xC124, glyph));  // 설
    EXPECT_GT(Covered(glyph.image), 40);
    EXPECT_EQ(fonts.Kerning(key, 'V', 0xC124), 0);
}

TEST(CjkFallback, AMissingFallbackIsLoggedOnceAndTextStillDraws) {
    Log::SetCapture(true);
    Log::ClearCaptured();
    SdlTextRasterizer fonts(BUBBLE_FONT_DIR);
    fonts.SetFallbackFiles({(std::filesystem::temp_directory_path() / "no-such-cjk-font.ttc").string()});
    const FontKey key{"DejaVuSans", 24, false, false};
    PixelImage img;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(fonts.RenderRun(key, "English 中文", img));
        EXPECT_GT(fonts.MeasureWidth(key, "English 中文"), fonts.MeasureWidth(key, "English "));
    }
    EXPECT_EQ(Logged("no CJK fallback font"), 1);
    Log::SetCapture(false);
}

}  // namespace
