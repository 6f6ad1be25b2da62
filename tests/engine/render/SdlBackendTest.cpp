/*
 * Exercises the SDL side of the engine without needing a display: backend start, events,
 * screenshots and app runs, text from real font files, and the software render device. Backend
 * cases check pixels by way of a saved PNG, while device cases create their own SdlRenderDevice,
 * draw a textured quad and read the target back directly. Much of the state involved is
 * process-wide (Application, Log, RenderSystem, Screen), so the fixture resets Application after
 * each case, and the cases that run an app also put the data path back.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/sdl/SdlTextRasterizer.h"

using namespace engine;

namespace {

class SdlBackendTest : public RenderTest {
protected:
    // Cases register Application listeners that capture their locals by reference, so none may be
    // called once the case has returned. The base teardown runs first, while Application is still
    // as the case left it.
    void TearDown() override {
        RenderTest::TearDown();
        Application::ResetForTests();
    }
    // Zeroes the whole event and sets only the type and the window subtype, so window id and data
    // fields are 0.
    static SDL_Event WindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }
};

TEST_F(SdlBackendTest, HeadlessDrawsOnTheDesignScreenAndWritesScreenshots) {
    SdlBackend backend;
    RunOptions opts;
    opts.headless = true;
    ASSERT_TRUE(backend.Init(opts));
    EXPECT_TRUE(backend.IsHeadless());
    // Init must have installed the backend's own device as the one RenderSystem draws with.
    EXPECT_EQ(&RenderSystem::Get().device(), backend.device());
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    // Half-height 6.4 spreads 1280 rows over 12.8 units, which is 100 pixels per unit. The 100 px
    // sprite at the origin therefore covers about 100 x 100 pixels around the screen centre.
    Camera* cam = MakeCamera("Main", 6.4f, 0);
    cam->SetBackgroundColor(Color(0, 0, 1, 1));
    MakeSprite("dot", Solid(100, {255, 0, 0, 255}));
    Frames(1);
    EXPECT_TRUE(backend.PumpEvents());
    backend.Present();
    std::string dir = TempDir("shot");
    // Nothing here creates the "out" folder, so the save succeeds only if SaveScreenshot makes
    // missing parent folders.
    std::string file = dir + "/out/frame.png";
    ASSERT_TRUE(backend.SaveScreenshot(file));
    std::string error;
    auto img = ImageCodec::LoadPng(file, error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 720);
    EXPECT_EQ(img->height, 1280);
    // (360, 640) is the screen centre, inside the red dot; (10, 10) is far outside it and shows
    // the camera's background.
    EXPECT_EQ(img->Get(360, 640), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(img->Get(10, 10), (Color32{0, 0, 255, 255}));
    // No folder can be created under /proc, even by root, so this path fails whatever user runs
    // the tests.
    EXPECT_FALSE(backend.SaveScreenshot("/proc/no/such/dir/x.png"));
    backend.Shutdown();
    // The backend is a local, so RenderSystem must let go of its device at Shutdown and not keep a
    // pointer to it.
    EXPECT_FALSE(RenderSystem::Get().hasRealDevice());
    std::filesystem::remove_all(dir);
}

TEST_F(SdlBackendTest, WindowWithoutADisplayIsRefused) {
    // The dummy driver is what SDL falls back to without one.
    SdlBackend backend;
    // The options are left at their defaults; without headless, Init has to go for a window.
    RunOptions opts;
    Log::SetCapture(true);
    // Drops earlier lines so that only a message from this Init can satisfy the search.
    Log::ClearCaptured();
    EXPECT_FALSE(backend.Init(opts));
    bool said = false;
    for (const auto& line : Log::Captured()) said = said || line.find("no display") != std::string::npos;
    EXPECT_TRUE(said);
    Log::SetCapture(false);
    // Shutdown also has to cope with a backend whose Init was refused.
    backend.Shutdown();
}

// Feeds events straight to HandleEvent on a backend that was never initialised. Its result tells
// the caller whether to keep running: true for ordinary events, false for a window close or a
// quit.
TEST_F(SdlBackendTest, WindowEventsBecomeQuitFocusAndPauseAndReachTheListener) {
    SdlBackend backend;
    std::vector<Uint32> seen;
    backend.SetEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    std::vector<std::string> calls;
    Application::AddFocusListener([&](bool f) { calls.push_back(f ? "focus" : "blur"); });
    Application::AddPauseListener([&](bool p) { calls.push_back(p ? "pause" : "resume"); });

    EXPECT_TRUE(backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)));
    EXPECT_TRUE(backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));
    EXPECT_TRUE(backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)));  // once only
    EXPECT_TRUE(backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED)));
    EXPECT_TRUE(backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED)));  // was not paused
    EXPECT_TRUE(backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_TRUE(backend.HandleEvent(motion));
    EXPECT_FALSE(backend.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE)));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(backend.HandleEvent(quit));
    // Nine events give four calls: the second minimise and the second restore change no state, and
    // mouse motion, close and quit concern neither listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // The event listener gets the raw stream, including the repeats and the two events that end
    // the run: six window events, the motion at index 6, the close and the quit.
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen[6], static_cast<Uint32>(SDL_MOUSEMOTION));
}

TEST_F(SdlBackendTest, WindowPointsMapIntoTheLetterboxedScreen) {
    SdlBackend backend;                   // no window: output pixels are window points
    Screen::ConfigureOutput(1000, 1280);  // bars of 140 px left and right
    // Output and design height are both 1280, so the scale is 1 and the bars are (1000 - 720) / 2
    // = 140. Window y grows downwards and screen y upwards, so window (140, 0) is the top left
    // corner, screen (0, 1280).
    Vector2 p = backend.WindowToScreenPoint(140, 0);
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, 1280);
    // 500 - 140 = 360 is the middle of the design width, and the window's bottom edge becomes y 0.
    p = backend.WindowToScreenPoint(500, 1280);
    EXPECT_FLOAT_EQ(p.x, 360);
    EXPECT_FLOAT_EQ(p.y, 0);
}

TEST_F(SdlBackendTest, RunAppHeadlessWritesTheLastFrame) {
    std::string dir = TempDir("run");
    RunOptions opts;
    opts.headless = true;
    opts.frames = 3;
    opts.dataDir = dir + "/data";
    opts.screenshot = dir + "/last.png";
    // The run sets process-wide state; keep it as it was for the other cases.
    opts.seed = Random::MasterSeed();
    opts.seedGiven = true;
    // Running with a dataDir redirects this path, and that folder is deleted at the end, so the
    // old value is saved here and restored below.
    std::string dataPath = Application::persistentDataPath();
    SdlBackend backend;
    int started = 0;
    EXPECT_EQ(RunApp(opts, backend,
                     [&] {
                         // The start callback must run once, not once per frame; returning true
                         // lets the run go on.
                         ++started;
                         MakeCamera("Main", 5, 0)->SetBackgroundColor(Color(0, 1, 0, 1));
                         return true;
                     }),
              0);
    EXPECT_EQ(started, 1);
    std::string error;
    auto img = ImageCodec::LoadPng(opts.screenshot, error);
    ASSERT_TRUE(img) << error;
    // The scene holds only a camera, so any pixel shows its green background.
    EXPECT_EQ(img->Get(100, 100), (Color32{0, 255, 0, 255}));
    Application::SetPersistentDataPath(dataPath);
    std::filesystem::remove_all(dir);
}

TEST_F(SdlBackendTest, FontsResolveByNameWithStylesAndFallBackSafely) {
    SdlTextRasterizer fonts(BUBBLE_FONT_DIR);
    FontKey regular{"DejaVuSans", 24, false, false};
    FontKey bold{"DejaVuSans", 24, true, false};
    FontKey mono{"DejaVuSansMono", 24, false, false};
    int w = fonts.MeasureWidth(regular, "Hello world");
    EXPECT_GT(w, 100);
    // The third field of the key selects bold, whose glyphs are wider; equal widths would mean
    // that the regular face was used for both.
    EXPECT_GT(fonts.MeasureWidth(bold, "Hello world"), w);
    // In a monospaced font narrow and wide letters advance alike, which proves that the name
    // picked a different font from the default.
    EXPECT_EQ(fonts.MeasureWidth(mono, "iiii"), fonts.MeasureWidth(mono, "MMMM"));
    FontMetrics m = fonts.Metrics(regular);
    EXPECT_GT(m.ascent, 0);
    // Descent is measured from the baseline with up as positive, so it is negative.
    EXPECT_LT(m.descent, 0);
    EXPECT_GE(m.lineSkip, m.height());
    // Unknown names and names that try to leave the font folders use the default font, logged once each.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fonts.MeasureWidth({"NoSuchFont", 24, false, false}, "Hello world"), w);
        EXPECT_EQ(fonts.MeasureWidth({"../../../etc/passwd", 24, false, false}, "Hello world"), w);
    }
    int lines = 0;
    for (auto& l : Log::Captured()) lines += l.find("font \"NoSuchFont\" not found") != std::string::npos;
    // The name was asked for three times, so one line means that the failed lookup is remembered.
    EXPECT_EQ(lines, 1);
    // A run renders white glyphs with coverage in alpha.
    PixelImage run;
    ASSERT_TRUE(fonts.RenderRun(regular, "Hi", run));
    // The image has the font's full height although "Hi" has no descender, so runs of one font
    // line up whatever letters they hold.
    EXPECT_EQ(run.height, m.height());
    int inked = 0;
    for (int y = 0; y < run.height; ++y)
        for (int x = 0; x < run.width; ++x) inked += run.Get(x, y).a > 128;
    EXPECT_GT(inked, 40);
    // Empty text yields false and no image, so callers have to handle that result for blank runs.
    EXPECT_FALSE(fonts.RenderRun(regular, "", run));
    // Characters DejaVu lacks still lay out (as boxes), without failing.
    EXPECT_GT(fonts.MeasureWidth(regular, "\xE4\xBD\xA0\xE5\xA5\xBD"), 0);
}

TEST_F(SdlBackendTest, GlyphsOfRealFontsIncludingMissingOnesAndBrokenFontFiles) {
    SdlTextRasterizer fonts(BUBBLE_FONT_DIR);
    FontKey regular{"DejaVuSans", 24, false, false};
    GlyphImage h, missing, space;
    ASSERT_TRUE(fonts.RenderGlyph(regular, 'H', h));
    EXPECT_FALSE(h.image.empty());
    EXPECT_GT(h.advance, 0);
    // A code point the font lacks draws its replacement box: ink, an advance, no failure.
    ASSERT_TRUE(fonts.RenderGlyph(regular, 0x4F60, missing));
    // Alpha above 128 counts pixels more than half covered, which leaves out faint antialiased
    // edges.
    int inked = 0;
    for (int y = 0; y < missing.image.height; ++y)
        for (int x = 0; x < missing.image.width; ++x) inked += missing.image.Get(x, y).a > 128;
    EXPECT_GT(inked, 10);
    EXPECT_GT(missing.advance, 0);
    ASSERT_TRUE(fonts.RenderGlyph(regular, ' ', space));
    // A space succeeds with an empty image: callers must skip the drawing but still apply the
    // advance.
    EXPECT_TRUE(space.image.empty());
    EXPECT_GT(space.advance, 0);
    // Glyph advances with kerning measure about what the run measures.
    EXPECT_NEAR(h.advance + fonts.Kerning(regular, 'H', 'H') + h.advance, fonts.MeasureWidth(regular, "HH"), 2);
    // A font file that cannot be opened draws as the built-in font, logged once.
    std::string dir = TempDir("fonts");
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // font lookup reads it.
    std::ofstream(dir + "/Broken.ttf") << "not a font";
    // The root is set after the rasterizer was built, so this name has to be resolved when it is
    // first used, not at construction.
    Resources::SetRoots({dir});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fonts.MeasureWidth({"Broken", 24, false, false}, "Hello"), fonts.MeasureWidth(regular, "Hello"));
    int lines = 0;
    for (auto& l : Log::Captured()) lines += l.find("cannot open font") != std::string::npos;
    // Measured twice but logged once: the fallback must be kept for the key instead of opening the
    // file again.
    EXPECT_EQ(lines, 1);
    std::filesystem::remove_all(dir);
}

TEST_F(SdlBackendTest, ColourMarkupAndOutlinesShowInRealText) {
    SdlTextRasterizer fonts(BUBBLE_FONT_DIR);
    TextStyle s;
    s.fontSize = 32;
    s.color = Color::white();
    // Only R is inside the tag; W must go back to the style's white.
    auto r = TextLayout::Build(fonts, "<color=#FF0000>R</color>W", s, {});
    bool red = false, white = false;
    for (int y = 0; y < r.image.height; ++y)
        for (int x = 0; x < r.image.width; ++x) {
            Color32 c = r.image.Get(x, y);
            // Antialiased edge pixels are partly transparent, so only nearly opaque ones are
            // judged.
            if (c.a < 250) continue;
            // Red and white both have high red, so green tells them apart: near 0 for the R, near
            // 255 for the W.
            red |= c.r > 240 && c.g < 20;
            white |= c.r > 240 && c.g > 240;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(white);
    s.outlineWidth = 3;
    s.outlineColor = Color::black();
    auto o = TextLayout::Build(fonts, "O", s, {});
    // The image grows by the outline width, so the outline is not cut off at its edges.
    EXPECT_EQ(o.padding, 3);
    bool dark = false;
    // The fill is white, so an opaque, nearly black pixel can come only from the outline.
    for (int y = 0; y < o.image.height; ++y)
        for (int x = 0; x < o.image.width; ++x) dark |= o.image.Get(x, y).a == 255 && o.image.Get(x, y).r < 10;
    EXPECT_TRUE(dark);
}

TEST_F(SdlBackendTest, RunAppReportsAFailedStartAndAnUnwritableScreenshot) {
    std::string dir = TempDir("runfail");
    const std::string dataPath = Application::persistentDataPath();
    struct Case {
        const char* name;
        // What the start callback returns; false must end the run before a frame is drawn.
        bool startOk;
        std::string screenshot;
    } cases[] = {
        {"start fails: no frame, no screenshot", false, dir + "/never.png"},
        {"screenshot cannot be written", true, "/proc/no/such/dir/x.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunOptions opts;
        opts.headless = true;
        opts.frames = 2;
        opts.dataDir = dir + "/data";
        opts.screenshot = c.screenshot;
        opts.seed = Random::MasterSeed();
        opts.seedGiven = true;
        SdlBackend backend;
        // Both failures give exit code 1, the second although its frames ran normally.
        EXPECT_EQ(RunApp(opts, backend, [&] { return c.startOk; }), 1);
        // The first path lies in a writable folder, so a missing file there means that no
        // screenshot was attempted.
        EXPECT_FALSE(std::filesystem::exists(c.screenshot));
    }
    Application::SetPersistentDataPath(dataPath);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

TEST_F(SdlBackendTest, ATextureWrittenInPlaceDrawsItsNewPixelsAtAnySize) {
    auto dev = SdlRenderDevice::CreateSoftware(64, 64);
    ASSERT_TRUE(dev);
    Texture2D page(PixelImage(8, 8));  // empty, as a fresh glyph or sprite page
    // Draws the page as a square of the given side at the origin and returns the target. The
    // texture is asked for on each call, so pixels written since the last one reach the device
    // before the quad is drawn.
    auto draw = [&](float side) {
        dev->BeginFrame();
        dev->Clear(Color::black());
        TextureId id = page.DeviceTexture(*dev);
        Vertex v[4] = {
            {{0, 0}, {0, 0}, {}}, {{side, 0}, {1, 0}, {}}, {{side, side}, {1, 1}, {}}, {{0, side}, {0, 1}, {}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        // Three identical draws get the device past its first, sampled one and on to its prepared
        // copies, which a later Write must make stale.
        for (int frame = 0; frame < 3; ++frame) dev->DrawTriangles(id, v, 4, idx, 6, Affine2D{});  // steady: copies
        PixelImage img;
        // EXPECT and not ASSERT, because ASSERT returns void and cannot be used in a lambda that
        // returns a value.
        EXPECT_TRUE(dev->ReadPixels(img));
        return img;
    };
    // The empty page is transparent, so the black clear shows through. This draw also puts the
    // texture on the device before Write changes it.
    EXPECT_EQ(draw(8).Get(2, 2), (Color32{0, 0, 0, 255}));
    PixelImage red(4, 4);
    red.Fill({255, 0, 0, 255});
    page.Write(red, 0, 0);
    // The red block fills a quarter of the 8 x 8 page. At side 8 it covers pixels 0 to 3 and at
    // side 16 pixels 0 to 7, so the far corner stays black at both sizes.
    for (float side : {8.0f, 16.0f}) {
        SCOPED_TRACE(side);
        PixelImage img = draw(side);
        EXPECT_EQ(img.Get(1, 1), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(img.Get(static_cast<int>(side) - 1, static_cast<int>(side) - 1), (Color32{0, 0, 0, 255}));
    }
}

// The software device keeps a copy of each texture: one drawn only there lets go of
// its own pixels and reads them from the device (variants, crops, writes), takes them
// back for a second device, and gets them back before its device goes.
TEST_F(SdlBackendTest, TexturesDrawnOnlyOnTheSoftwareDeviceLeaveTheirPixelsThere) {
    PixelImage img(4, 4);
    img.Fill({10, 200, 30, 255});
    img.Set(1, 0, {200, 100, 50, 128});
    img.Set(2, 0, {0, 0, 0, 0});
    // Colours of half-transparent pixels can come back one step off after the trip through the
    // device; alpha must match exactly.
    auto near = [](Color32 a, Color32 b) {
        auto d = [](uint8_t x, uint8_t y) { return std::abs(int(x) - int(y)) <= 1; };
        return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b) && a.a == b.a;
    };
    // Draws the 4 x 4 texture on a 4 x 4 quad, one texel per pixel, so target pixel (x, y) shows
    // texel (x, y).
    auto drawnAt = [](SdlRenderDevice& dev, const Texture2D& t, int x, int y) {
        dev.BeginFrame();
        dev.Clear(Color::black());
        Vertex v[4] = {{{0, 0}, {0, 0}, {}}, {{4, 0}, {1, 0}, {}}, {{4, 4}, {1, 1}, {}}, {{0, 4}, {0, 1}, {}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        dev.DrawTriangles(t.DeviceTexture(dev), v, 4, idx, 6, Affine2D{});
        PixelImage out;
        EXPECT_TRUE(dev.ReadPixels(out));
        return out.Get(x, y);
    };

    auto first = SdlRenderDevice::CreateSoftware(8, 8);
    ASSERT_TRUE(first);
    auto tex = std::make_shared<Texture2D>(img);
    Texture2D local(img);  // not shared: nothing can take its pixels back later, so it keeps them
    // Asking for the device texture is what uploads the pixels and, for a shared texture, releases
    // its own copy.
    EXPECT_NE(tex->DeviceTexture(*first), 0u);
    EXPECT_NE(local.DeviceTexture(*first), 0u);
    EXPECT_TRUE(tex->pixelsOnDevice());
    EXPECT_FALSE(local.pixelsOnDevice());

    PixelImage crop = tex->Crop(0, 0, 4, 1);
    EXPECT_EQ(crop.Get(0, 0), (Color32{10, 200, 30, 255}));
    EXPECT_TRUE(near(crop.Get(1, 0), {200, 100, 50, 128}));
    // Only alpha is compared, as the colour of a fully transparent pixel need not survive.
    EXPECT_EQ(crop.Get(2, 0).a, 0);
    // The sum is 123.81, so 124 also proves rounding; truncation would give 123.
    EXPECT_EQ(tex->GreyVariant()->image().Get(0, 0).r, 124);  // 0.299 * 10 + 0.587 * 200 + 0.114 * 30
    PixelImage red(1, 1);
    red.Fill({255, 0, 0, 255});
    tex->Write(red, 3, 3);
    // Neither the crop, the grey variant nor the write may pull the pixels back into the texture.
    EXPECT_TRUE(tex->pixelsOnDevice());
    EXPECT_EQ(drawnAt(*first, *tex, 3, 3), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(tex->Crop(3, 3, 1, 1).Get(0, 0), (Color32{255, 0, 0, 255}));

    // A second device: the pixels come back and stay.
    auto second = SdlRenderDevice::CreateSoftware(8, 8);
    EXPECT_EQ(drawnAt(*second, *tex, 3, 3), (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(tex->pixelsOnDevice());
    EXPECT_TRUE(near(tex->image().Get(1, 0), {200, 100, 50, 128}));

    // The holding device goes first: the texture has its pixels again, written ones too.
    auto held = std::make_shared<Texture2D>(img);
    // The returned id is not needed; the call is made to move the pixels onto the first device.
    held->DeviceTexture(*first);
    held->Write(red, 0, 0);
    ASSERT_TRUE(held->pixelsOnDevice());
    // Destroying the device must hand the pixels back first, as the only copy, with the red write
    // in it, lives there.
    first.reset();
    EXPECT_FALSE(held->pixelsOnDevice());
    EXPECT_EQ(held->image().Get(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(near(held->image().Get(1, 0), {200, 100, 50, 128}));
    // (2, 2) was never written and keeps the fill colour; (0, 0) holds the write made on the lost
    // device.
    EXPECT_EQ(drawnAt(*second, *held, 2, 2), (Color32{10, 200, 30, 255}));
    EXPECT_EQ(drawnAt(*second, *held, 0, 0), (Color32{255, 0, 0, 255}));
}

// A stretched texture draws alike on its first frame (sampled) and once steady (a
// scaled copy; a vertical gradient keeps one texel per row), tinted, flipped and
// clipped; a quad off whole texels still draws (through SDL).
TEST_F(SdlBackendTest, StretchedTexturesDrawAlikeOnTheirFirstFrameAndOnceSteady) {
    PixelImage gradient(4, 16), varied(4, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 4; ++x) {
            // The gradient changes only from row to row, so one texel per row can stand for it;
            // the varied image also changes along x and cannot be reduced that way.
            gradient.Set(x, y, {static_cast<uint8_t>(y * 16), 40, static_cast<uint8_t>(255 - y * 16), 255});
            varied.Set(x, y, {static_cast<uint8_t>(x * 60), static_cast<uint8_t>(y * 16), 90, 255});
        }
    Texture2D gradientTex(gradient), variedTex(varied);
    struct Case {
        const char* name;
        Texture2D* tex;
        Color32 tint;
        bool flipV;
        bool clipped;
    };
    const Case cases[] = {
        {"gradient", &gradientTex, {255, 255, 255, 255}, false, false},
        {"gradient tinted, flipped", &gradientTex, {255, 128, 255, 200}, true, false},
        {"gradient clipped", &gradientTex, {255, 255, 255, 255}, false, true},
        {"varied", &variedTex, {255, 255, 255, 255}, false, false},
        {"varied tinted, flipped", &variedTex, {128, 255, 255, 255}, true, true},
    };
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dev = SdlRenderDevice::CreateSoftware(64, 64);  // no copies from earlier cases
        ASSERT_TRUE(dev);
        dev->BeginFrame();
        TextureId id = c.tex->DeviceTexture(*dev);
        float v0 = c.flipV ? 1.0f : 0.0f, v1 = 1.0f - v0;
        // The quad is 48 x 56 pixels for a 4 x 16 texture: 12 times wider and 3.5 times taller, so
        // source rows do not cover equal whole numbers of pixels.
        Vertex v[4] = {{{8, 4}, {0, v0}, c.tint},
                       {{56, 4}, {1, v0}, c.tint},
                       {{56, 60}, {1, v1}, c.tint},
                       {{8, 60}, {0, v1}, c.tint}};
        auto frame = [&] {
            dev->BeginFrame();
            dev->Clear(Color::black());
            // The clip keeps columns 0 to 31, cutting through the quad, which spans columns 8 to
            // 55.
            IntRect clip{0, 0, 32, 64};
            dev->SetClip(c.clipped ? &clip : nullptr);
            dev->DrawTriangles(id, v, 4, idx, 6, Affine2D{});
            PixelImage img;
            EXPECT_TRUE(dev->ReadPixels(img));
            return img;
        };
        // Declarators are initialised left to right, so the first image really is the device's
        // first draw of this quad.
        PixelImage first = frame(), steady = frame();
        frame();
        PixelImage again = frame();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                Color32 a = first.Get(x, y), b = steady.Get(x, y);
                // Walks r, g, b and a as consecutive bytes, so it depends on Color32 keeping them
                // in that order. Sampling and scaling may round differently, hence the 4 steps
                // allowed.
                for (int k = 0; k < 4; ++k) ASSERT_NEAR((&a.r)[k], (&b.r)[k], 4) << x << "," << y;
                // Once steady there is no leeway: the fourth frame must equal the second exactly.
                ASSERT_EQ(again.Get(x, y), b) << x << "," << y;
            }
        const Color32 black{0, 0, 0, 255};
        EXPECT_EQ(steady.Get(4, 30), black);  // outside the quad
        // Column 40 is inside the quad but right of the clip edge at 32, so it is black exactly
        // when the case clips.
        EXPECT_EQ(steady.Get(40, 30) == black, c.clipped);
        // Top and bottom rows take the first and last source rows, tinted; the flip swaps them.
        const PixelImage& src = c.tex == &gradientTex ? gradient : varied;
        Color32 top = steady.Get(8, 4), want = src.Get(0, c.flipV ? 15 : 0);
        // Scales by tint and tint alpha, rounding the last division; over black that is the final
        // colour. Flipped gradient: red 240 with tint 255 and alpha 200 gives 48000, plus 127,
        // over 255, so 188.
        auto tinted = [&](uint8_t ch, uint8_t k) { return (ch * k * c.tint.a / 255 + 127) / 255; };
        EXPECT_NEAR(top.r, tinted(want.r, c.tint.r), 3);
        EXPECT_NEAR(top.g, tinted(want.g, c.tint.g), 3);
        EXPECT_NEAR(top.b, tinted(want.b, c.tint.b), 3);
        if (c.tex == &gradientTex) {
            // Columns 9 and 30 both lie inside the clip, so the clipped case can be compared as
            // well.
            for (int y = 4; y < 60; ++y) EXPECT_EQ(steady.Get(9, y), steady.Get(30, y)) << y;
        }
    }
    // Half a texel wide: drawn by SDL from the same texture.
    auto dev = SdlRenderDevice::CreateSoftware(64, 64);
    ASSERT_TRUE(dev);
    TextureId id = variedTex.DeviceTexture(*dev);
    Vertex v[4] = {{{8, 4}, {0.5f, 0}, {}}, {{40, 4}, {1, 0}, {}}, {{40, 60}, {1, 1}, {}}, {{8, 60}, {0.5f, 1}, {}}};
    for (auto& p : v) p.color = {255, 255, 255, 255};
    // Moves the left edge to 0.55 * 4 = 2.2 texels, off a whole texel; the 0.5 above would fall
    // exactly on texel 2.
    v[0].uv.x = v[3].uv.x = 0.55f;
    dev->BeginFrame();
    dev->Clear(Color::black());
    dev->SetClip(nullptr);
    dev->DrawTriangles(id, v, 4, idx, 6, Affine2D{});
    PixelImage img;
    ASSERT_TRUE(dev->ReadPixels(img));
    // The quad shows columns 2 and 3 of the varied image, with red 120 and 180, so whichever is
    // sampled here exceeds 100.
    EXPECT_GT(img.Get(30, 30).r, 100);
    EXPECT_EQ(img.Get(4, 30), (Color32{0, 0, 0, 255}));
}

}  // namespace
