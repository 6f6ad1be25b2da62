#include <gtest/gtest.h>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// A monospace font: every byte is size / 2 pixels wide and fully inked; the
// font height is the size and lines are 1.25 sizes apart.
class MonoFont : public TextRasterizer {
public:
    FontMetrics Metrics(const FontKey& k) override { return {k.size - k.size / 5, -(k.size / 5), k.size * 5 / 4}; }
    int MeasureWidth(const FontKey& k, std::string_view s) override { return static_cast<int>(s.size()) * k.size / 2; }
    bool RenderRun(const FontKey& k, std::string_view s, PixelImage& out) override {
        ++renders;
        out = PixelImage(MeasureWidth(k, s), k.size);
        out.Fill({255, 255, 255, 255});
        return !out.empty();
    }
    int renders = 0;
};

class TextTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        m_font = std::make_shared<MonoFont>();
        TextRasterizer::Install(m_font);
    }
    void TearDown() override {
        TextRasterizer::Install(nullptr);
        RenderTest::TearDown();
    }
    static TextStyle Style(int size = 20) {
        TextStyle s;
        s.fontSize = size;
        return s;
    }
    std::shared_ptr<MonoFont> m_font;
};

TEST_F(TextTest, MarkupBecomesRunsAndUnknownTagsStayText) {
    struct Case {
        const char* text;
        std::vector<std::string> runs;
        int coloredRun;  // -1: none
        int boldRun;
    };
    const Case cases[] = {
        {"a<color=#FF0000>b</color>c", {"a", "b", "c"}, 1, -1},
        {"<b>x</b>y", {"x", "y"}, -1, 0},
        {"<color=red>open", {"open"}, 0, -1},
        {"a < b > c", {"a < b > c"}, -1, -1},
        {"<size=3>x</size>", {"<size=3>x</size>"}, -1, -1},
        {"</color>stray", {"</color>stray"}, -1, -1},
        {"<color=#nothex>x</color>", {"<color=#nothex>x</color>"}, -1, -1},
    };
    for (const Case& c : cases) {
        auto runs = TextLayout::ParseMarkup(c.text, true);
        std::vector<std::string> texts;
        for (auto& r : runs) texts.push_back(r.text);
        EXPECT_EQ(texts, c.runs) << c.text;
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].hasColor, static_cast<int>(i) == c.coloredRun) << c.text << " run " << i;
            EXPECT_EQ(runs[i].bold, static_cast<int>(i) == c.boldRun) << c.text << " run " << i;
        }
    }
    EXPECT_EQ(TextLayout::ParseMarkup("a<color=#00FF00>b</color>", true)[1].color, Color::green());
    EXPECT_EQ(TextLayout::ParseMarkup("<b>x</b>", false)[0].text, "<b>x</b>");
}

TEST_F(TextTest, LinesWrapAtWordsAndBreakLongWords) {
    struct Case {
        const char* text;
        float width;
        int lines;
        float textWidth;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 75, 2, 70},  // "aaa bbb" | "ccc"
        {"aaa bbb ccc", 0, 1, 110},  // unbounded
        {"a\nbb", 0, 2, 20},         // explicit breaks
        {"aaaaaaaaaa", 45, 3, 40},   // 4 + 4 + 2 characters
        {"aa    bb", 30, 2, 20},     // the spaces at the break vanish
        {"", 100, 1, 0},
    };
    for (const Case& c : cases) {
        auto r = TextLayout::Build(*m_font, c.text, Style(), {c.width, 0});
        EXPECT_EQ(r.lineCount, c.lines) << c.text;
        EXPECT_FLOAT_EQ(r.textSize.x, c.textWidth) << c.text;
    }
    // Height: (lines - 1) line steps plus one font height.
    auto r = TextLayout::Build(*m_font, "a\nb\nc", Style(), {});
    EXPECT_FLOAT_EQ(r.textSize.y, 2 * 25 + 20);
    TextStyle spaced = Style();
    spaced.lineSpacing = 2;
    EXPECT_FLOAT_EQ(TextLayout::Build(*m_font, "a\nb", spaced, {}).textSize.y, 50 + 20);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    TextStyle s = Style();
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 40;
    s.wrap = false;
    EXPECT_EQ(TextLayout::Build(*m_font, "aaaa", s, {100, 30}).fontSize, 30);         // height bound
    EXPECT_EQ(TextLayout::Build(*m_font, "aaaaaaaaaa", s, {100, 300}).fontSize, 20);  // width bound
    EXPECT_EQ(TextLayout::Build(*m_font, "aaaaaaaaaaaaaaaaaaaaaaaaa", s, {20, 5}).fontSize,
              10);  // nothing fits: the minimum
}

TEST_F(TextTest, LinesAlignInsideTheBlockAndOutlinesPad) {
    TextStyle s = Style();
    s.alignment = TextAnchor::UpperCenter;
    auto r = TextLayout::Build(*m_font, "aa\naaaa", s, {});
    ASSERT_EQ(r.image.width, 40);
    EXPECT_EQ(r.image.Get(5, 5).a, 0);  // first line centred: starts at 10
    EXPECT_EQ(r.image.Get(15, 5).a, 255);
    s.alignment = TextAnchor::LowerRight;
    r = TextLayout::Build(*m_font, "aa\naaaa", s, {});
    EXPECT_EQ(r.image.Get(15, 5).a, 0);  // right aligned: starts at 20
    EXPECT_EQ(r.image.Get(25, 5).a, 255);
    EXPECT_TRUE(r.tintable);

    s.outlineWidth = 2;
    s.outlineColor = Color::blue();
    s.color = Color::red();
    r = TextLayout::Build(*m_font, "a", s, {});
    EXPECT_FALSE(r.tintable);
    EXPECT_EQ(r.padding, 2);
    ASSERT_EQ(r.image.width, 10 + 4);
    EXPECT_EQ(r.image.Get(0, 10), (Color32{0, 0, 255, 255}));  // outline ring
    EXPECT_EQ(r.image.Get(7, 10), (Color32{255, 0, 0, 255}));  // the glyph in the style colour
    EXPECT_FALSE(TextLayout::Build(*m_font, "<color=#FFFFFF>a</color>", Style(), {}).tintable);
}

TEST_F(TextTest, GlyphsAreRasterisedOncePerFontSizeAndOutline) {
    TextCache cache;
    TextStyle s = Style();
    s.wrap = false;
    auto a = cache.Get(*m_font, "Score 100", s, {});
    EXPECT_EQ(cache.rasterizations(), 8);  // S c o r e, the space, 1 and 0
    EXPECT_EQ(cache.Get(*m_font, "Score 100", s, {}), a);
    EXPECT_EQ(cache.hits(), 1);
    // Colour and alpha are the quads' colours: the same layout.
    s.color = Color(0.2f, 0.9f, 0.1f, 0.3f);
    EXPECT_EQ(cache.Get(*m_font, "Score 100", s, {}), a);
    // The box matters only when it shapes the lines (wrapping, best fit).
    EXPECT_EQ(cache.Get(*m_font, "Score 100", s, {300, 40}), a);
    // A changed number is a new layout of glyphs the atlas holds.
    int renders = m_font->renders;
    EXPECT_NE(cache.Get(*m_font, "Score 101", s, {}), a);
    EXPECT_EQ(cache.rasterizations(), 8);
    EXPECT_EQ(m_font->renders, renders);
    cache.Get(*m_font, "Score 201", s, {});
    EXPECT_EQ(cache.rasterizations(), 9);  // only the 2 is new
    // Another size, an outline or a raster scale are other glyphs.
    cache.Get(*m_font, "Score", Style(22), {});
    EXPECT_EQ(cache.rasterizations(), 9 + 5);
    TextStyle outlined = Style();
    outlined.outlineWidth = 1;
    auto o = cache.Get(*m_font, "Score", outlined, {});
    EXPECT_EQ(cache.rasterizations(), 14 + 5);  // outline rings; the glyphs themselves are known
    outlined.outlineColor = Color::red();
    EXPECT_EQ(cache.Get(*m_font, "Score", outlined, {}), o);
    ASSERT_EQ(o->layout.glyphs.size(), 10u);
    EXPECT_TRUE(o->layout.glyphs[0].outline);  // rings under the glyphs
    EXPECT_FALSE(o->layout.glyphs[9].outline);
    EXPECT_EQ(o->layout.padding, 1);
    auto big = cache.Get(*m_font, "Score 100", Style(), {}, 2.0f);
    EXPECT_FLOAT_EQ(big->layout.textSize.x, 180);
    EXPECT_EQ(cache.atlas().pageCount(), 1);
}

TEST_F(TextTest, GlyphsGrowTheAtlasAndAFullPageStartsAnother) {
    // 10 x 20 glyphs with a pixel between them: 5 to a shelf, 3 shelves to a 64 pixel page.
    GlyphAtlas atlas(64, 2);
    FontKey key;
    key.size = 20;
    std::vector<GlyphAtlas::Glyph> seen;
    for (uint32_t cp = 'A'; cp < 'A' + 15; ++cp) seen.push_back(atlas.Get(*m_font, key, cp));
    EXPECT_EQ(atlas.pageCount(), 1);
    for (size_t i = 0; i < seen.size(); ++i)
        for (size_t j = i + 1; j < seen.size(); ++j)
            EXPECT_TRUE(IntRect::Intersect(seen[i].rect, seen[j].rect).empty()) << i << " overlaps " << j;
    EXPECT_EQ(atlas.Get(*m_font, key, 'A').rect, seen[0].rect);  // known: no new rect
    auto next = atlas.Get(*m_font, key, 'Z');
    EXPECT_EQ(next.page, 1);
    EXPECT_EQ(atlas.pageCount(), 2);
    EXPECT_EQ(atlas.page(1)->image().Get(next.rect.x, next.rect.y).a, 255);  // its pixels are on the page
    // Past the last page the atlas starts over instead of failing.
    int generation = atlas.generation();
    for (uint32_t cp = 'a'; cp < 'a' + 16; ++cp) EXPECT_GE(atlas.Get(*m_font, key, cp).page, 0);
    EXPECT_NE(atlas.generation(), generation);
    EXPECT_LE(atlas.pageCount(), 2);
}

TEST_F(TextTest, CacheEvictsLeastRecentlyUsedOverBudget) {
    TextCache cache;
    auto a = cache.Get(*m_font, "first", Style(), {});
    cache.SetBudget(a->bytes * 2 + 8);
    cache.Get(*m_font, "secnd", Style(), {});
    cache.Get(*m_font, "first", Style(), {});  // used again: the newest
    cache.Get(*m_font, "third", Style(), {});
    EXPECT_EQ(cache.count(), 2u);
    EXPECT_LE(cache.bytes(), cache.budget());
    int64_t before = cache.layouts();
    cache.Get(*m_font, "first", Style(), {});
    EXPECT_EQ(cache.layouts(), before);
    cache.Get(*m_font, "secnd", Style(), {});
    EXPECT_EQ(cache.layouts(), before + 1);
    // An entry larger than the whole budget still stays until the next one.
    cache.SetBudget(1);
    EXPECT_EQ(cache.count(), 1u);
    // Another font backend drops every text and glyph.
    TextRasterizer::Install(std::make_shared<MonoFont>());
    cache.Get(*TextRasterizer::Current(), "first", Style(), {});
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.atlas().pageCount(), 1);
}

TEST_F(TextTest, UnchangedTextRendererIsRasterisedOnce) {
    MakeCamera("Cam", 6.4f, 0);
    auto* go = GameObject::Create("Label");
    auto* t = go->AddComponent<TextRenderer>();
    t->SetText("+50");
    t->SetFontSize(20);
    Frames(5);
    auto& cache = RenderSystem::Get().textCache();
    EXPECT_EQ(cache.rasterizations(), 3);               // +, 5 and 0
    EXPECT_EQ(RenderSystem::Get().skippedFrames(), 4);  // unchanged frames are not drawn
    EXPECT_EQ(RenderSystem::Get().lastFrame().drawCalls, 1);
    // 20 px text at 0.01 units per pixel, 100 output pixels per unit: one raster pixel per text pixel.
    EXPECT_FLOAT_EQ(t->drawnSize().x, 0.3f);
    t->SetColor(Color::yellow().WithAlpha(0.5f));  // fading and recolouring are tints
    go->transform()->SetPosition({1, 2, 0});
    Frames(3);
    EXPECT_EQ(cache.rasterizations(), 3);
    t->SetText("+60");
    Frames(2);
    EXPECT_EQ(cache.rasterizations(), 4);  // the 6
    t->SetText("+65");
    Frames(2);
    EXPECT_EQ(cache.rasterizations(), 4);
    // Scaled up on screen, the glyphs are rasterised at the finer size once.
    go->transform()->SetLocalScale({2, 2, 1});
    Frames(2);
    EXPECT_EQ(cache.rasterizations(), 7);                     // +, 6 and 5 at twice the size
    EXPECT_EQ(RenderSystem::Get().lastFrame().drawCalls, 1);  // one call for all glyphs
}

// The rings of an outlined text can land on a later atlas page than its glyphs
// (the glyphs were known, the rings are new): every ring still goes under every glyph.
TEST_F(TextTest, OutlinesOnAnotherAtlasPageStayUnderTheGlyphs) {
    NullRenderDevice dev(720, 1280);
    dev.SetRecording(true);
    RenderSystem::Get().SetDevice(&dev);
    MakeCamera("Cam", 6.4f, 0);
    // 50 x 100 glyphs: fifty to a 512 page; these 45 fill most of the first.
    std::string known;
    for (char c = 'A'; c < 'A' + 45; ++c) known += c;
    auto* plain = GameObject::Create("Plain")->AddComponent<TextRenderer>();
    plain->SetText(known);
    plain->SetFontSize(100);
    Frames(1);
    plain->gameObject()->SetActive(false);
    auto* ringed = GameObject::Create("Ringed")->AddComponent<TextRenderer>();
    TextStyle s = ringed->style();
    s.fontSize = 100;
    s.color = Color::red();
    s.outlineColor = Color::blue();
    s.outlineWidth = 2;
    ringed->SetStyle(s);
    ringed->SetText(known.substr(0, 10));
    dev.ClearRecords();
    Frames(1);
    ASSERT_GE(RenderSystem::Get().textCache().atlas().pageCount(), 2);
    int lastRing = -1, firstGlyph = -1;
    for (int i = 0; i < static_cast<int>(dev.records().size()); ++i) {
        const Color32 c = dev.records()[static_cast<size_t>(i)].firstColor;
        if (c == Color32{0, 0, 255, 255}) lastRing = i;
        if (c == Color32{255, 0, 0, 255} && firstGlyph < 0) firstGlyph = i;
    }
    ASSERT_GE(lastRing, 1) << "rings on two pages";
    ASSERT_GE(firstGlyph, 0);
    EXPECT_LT(lastRing, firstGlyph);
    RenderSystem::Get().SetDevice(nullptr);
}

TEST_F(TextTest, NoFontBackendLogsOnceAndDrawsNothing) {
    TextRasterizer::Install(nullptr);
    MakeCamera("Cam", 5, 0);
    GameObject::Create("Label")->AddComponent<TextRenderer>()->SetText("hello");
    Frames(3);
    EXPECT_EQ(RenderSystem::Get().lastFrame().drawCalls, 0);
}

}  // namespace
