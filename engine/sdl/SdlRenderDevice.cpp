/*
 * Draws triangles through an SDL renderer, and on software devices draws most quads by writing
 * premultiplied ARGB pixels straight into the target surface. DrawTriangles offers software calls
 * to DrawQuadsAsCopies, which turns each quad into a fill, an upright blit, a turned blit or SDL
 * geometry. Scaled and turned copies are cached once the same one is asked for again. BeginFrame
 * has to run before a frame's drawing: it advances the counter the caches age by and fetches the
 * window's surface. SDL's queue is flushed before each direct write, so that the drawing order
 * holds.
 */
#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BUBBLE_HAVE_AVX2_PATH 1
#endif
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlGraphics.h"

namespace engine {

// Scratch memory kept between calls, so that drawing does not allocate each time. Several methods
// resize and overwrite row (uploads, SdlTextureOf, FillRect, the blits), so nothing in it outlasts
// a call to another of them, and a blit's source must not point into it.
struct SdlRenderDevice::SdlVertexBuffer {
    std::vector<SDL_Vertex> vertices;
    std::vector<uint32_t> row;
};

namespace {
#if defined(BUBBLE_HAVE_AVX2_PATH)
// Eight pixels at a time where the processor has AVX2; returns how many were done.
__attribute__((target("avx2"))) int BlendPremultipliedAvx2(uint32_t* dst, const uint32_t* src, int n) {
    // Eight transparent pixels leave dst as it is, eight opaque ones are copied, and a mixed group
    // is blended. Up to seven pixels at the end are left for the caller, and for n below 8 the
    // result is 0.
    const __m256i zero = _mm256_setzero_si256(), c255 = _mm256_set1_epi16(255), half = _mm256_set1_epi16(128);
    const __m256i opaque = _mm256_set1_epi32(255);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i alpha = _mm256_srli_epi32(s, 24);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, opaque)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        __m256i a = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 8));
        a = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
        // Unpacking splits each 128-bit half into low and high bytes; packus below joins them by
        // the same halves, so the pixels come back in their order.
        __m256i inv = _mm256_sub_epi16(c255, _mm256_unpacklo_epi8(a, zero));
        __m256i invHi = _mm256_sub_epi16(c255, _mm256_unpackhi_epi8(a, zero));
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), inv), half);
        // Division by 255 with rounding in 16 bits: 100 * 127 = 12700, plus 128 is 12828, plus
        // 12828 >> 8 = 50 is 12878, and >> 8 gives 50 (12700 / 255 = 49.8). The largest sum, 65153
        // + 254, still fits an unsigned lane.
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), invHi), half);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_adds_epu8(s, _mm256_packus_epi16(lo, hi)));
    }
    return i;
}
// Asked once at start-up, so the row loops test a plain flag. Until it is set it reads false,
// which merely picks the narrower loops.
const bool g_avx2 = [] {
    __builtin_cpu_init();  // runs before constructors that could have done it
    return __builtin_cpu_supports("avx2") != 0;
}();
#endif

// dst = src + dst * (255 - srcAlpha) / 255 on every channel; src premultiplied.
void BlendPremultipliedRow(uint32_t* dst, const uint32_t* src, int n) {
    // i carries the progress from one loop to the next: with n = 15 and AVX2, 8 pixels are done
    // there, 4 in the SSE2 loop and 3 in the last one.
    int i = 0;
#if defined(BUBBLE_HAVE_AVX2_PATH)
    if (g_avx2) i = BlendPremultipliedAvx2(dst, src, n);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), c255 = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
    for (; i + 4 <= n; i += 4) {  // the rest of a row, or everything without AVX2
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i alpha = _mm_srli_epi32(s, 24);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;  // all transparent
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);  // all opaque: a copy
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        // Alpha of each pixel spread over its four channels.
        __m128i a = _mm_srli_epi32(s, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 8));
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        __m128i inv = _mm_sub_epi16(c255, _mm_unpacklo_epi8(a, zero));
        __m128i invHi = _mm_sub_epi16(c255, _mm_unpackhi_epi8(a, zero));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), inv);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), invHi);
        // x / 255 as (x + 128 + ((x + 128) >> 8)) >> 8
        lo = _mm_add_epi16(lo, _mm_set1_epi16(128));
        hi = _mm_add_epi16(hi, _mm_set1_epi16(128));
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        (void)one;
        __m128i res = _mm_adds_epu8(s, _mm_packus_epi16(lo, hi));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), res);
    }
#endif
    for (; i < n; ++i) {
        uint32_t s = src[i], a = s >> 24;
        if (a == 0) continue;
        if (a == 255) {
            dst[i] = s;
            continue;
        }
        // The vector loops' arithmetic for one pixel. Half-covered red (alpha 128, red 128) over
        // red 255: inv is 127, 255 * 127 rounds to 127 after the division, and 128 + 127 = 255.
        // The min stands in for the saturating add.
        uint32_t d = dst[i], inv = 255u - a, out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            uint32_t x = ((d >> sh) & 255u) * inv + 128u;
            uint32_t v = ((s >> sh) & 255u) + ((x + (x >> 8)) >> 8);
            out |= std::min(v, 255u) << sh;
        }
        dst[i] = out;
    }
}

// A tint in premultiplied space: per-channel factors (blue, green, red, alpha as
// ARGB lays them out in memory), each channel becoming (v * k + 127) / 255.
struct Tint {
    uint16_t k[4];
};
// The colour factors are multiplied by the tint's alpha because the pixels are premultiplied:
// fading must lower colour and alpha together. White at alpha 128 gives 128 for all four factors.
Tint TintOf(Color32 mod) {
    auto pm = [&](uint32_t c) { return static_cast<uint16_t>((c * mod.a + 127u) / 255u); };
    return {{pm(mod.b), pm(mod.g), pm(mod.r), mod.a}};
}
inline uint32_t TintPixel(uint32_t p, const Tint& t) {
    uint32_t out = 0;
    for (int c = 0; c < 4; ++c) out |= ((((p >> (8 * c)) & 255u) * t.k[c] + 127u) / 255u) << (8 * c);
    return out;
}

#if defined(BUBBLE_HAVE_AVX2_PATH)
__attribute__((target("avx2"))) int TintRowAvx2(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128);
    // The four factors are laid out like the unpacked bytes of a pixel, blue lowest, and repeated
    // for each pixel.
    const __m256i k = _mm256_set1_epi64x(static_cast<int64_t>(t.k[0]) | (static_cast<int64_t>(t.k[1]) << 16) |
                                         (static_cast<int64_t>(t.k[2]) << 32) | (static_cast<int64_t>(t.k[3]) << 48));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        // (x + 128 + ((x + 128) >> 8)) >> 8 is (x + 127) / 255 for x up to 255 * 255.
        __m256i lo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), k), half);
        __m256i hi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), k), half);
        lo = _mm256_srli_epi16(_mm256_add_epi16(lo, _mm256_srli_epi16(lo, 8)), 8);
        hi = _mm256_srli_epi16(_mm256_add_epi16(hi, _mm256_srli_epi16(hi, 8)), 8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

// dst = src tinted (dst may be src).
void TintRow(uint32_t* dst, const uint32_t* src, int n, const Tint& t) {
    // Working in place is possible because each group is loaded before it is stored at the same
    // index; rows that overlap at different offsets would read pixels already tinted.
    int i = 0;
#if defined(BUBBLE_HAVE_AVX2_PATH)
    if (g_avx2) i = TintRowAvx2(dst, src, n, t);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i k =
        _mm_set_epi16(static_cast<int16_t>(t.k[3]), static_cast<int16_t>(t.k[2]), static_cast<int16_t>(t.k[1]),
                      static_cast<int16_t>(t.k[0]), static_cast<int16_t>(t.k[3]), static_cast<int16_t>(t.k[2]),
                      static_cast<int16_t>(t.k[1]), static_cast<int16_t>(t.k[0]));
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), k), half);
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), k), half);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i) dst[i] = TintPixel(src[i], t);
}
}  // namespace

namespace {
// The format SDL's software blitters handle fastest; hardware renderers take it too.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Scales colour by alpha with rounding: 0x80FF0000 becomes 0x80800000, as (255 * 128 + 127) / 255
// is 128.
uint32_t Premultiply(uint32_t p) {
    uint32_t a = p >> 24;
    auto ch = [&](int sh) { return ((((p >> sh) & 255u) * a + 127u) / 255u) << sh; };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}

// Not an exact inverse: colour 100 at alpha 10 is stored as 4 and comes back as 102. At alpha 0
// the colour is lost, and returning early also avoids dividing by zero.
uint32_t Unpremultiply(uint32_t p) {
    uint32_t a = p >> 24;
    if (a == 0) return 0;
    auto ch = [&](int sh) { return std::min(255u, (((p >> sh) & 255u) * 255u + a / 2) / a) << sh; };
    return (a << 24) | ch(16) | ch(8) | ch(0);
}
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateSoftware(int width, int height) {
    InstallSdlGraphics();
    if (!PixelImage::ValidSize(width, height)) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
    if (!surface) {
        Log::Error(Format("Render: cannot make a {0}x{1} surface: {2}", width, height, SDL_GetError()));
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error(Format("Render: cannot make a software renderer: {0}", SDL_GetError()));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->m_renderer = r;
    d->m_surface = surface;
    // SDL's software renderer does not take over the surface it draws into, so this object frees
    // it. m_window stays null, which makes BeginFrame keep this surface.
    d->m_ownsSurface = true;
    d->m_software = true;
    d->m_direct = true;
    d->m_buffer = std::make_unique<SdlVertexBuffer>();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return d;
}

// Looks for a DRM render node. When /dev/dri is missing, ec takes the error, the loop has nothing
// to visit and the answer is false.
bool SdlRenderDevice::HasGpu() {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
        if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, const std::string& choice) {
    InstallSdlGraphics();
    if (!window) return nullptr;
    // Presents wait for the display's refresh where the renderer offers it; the frame loop sleeps otherwise.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    // HasGpu is asked only for an empty or "auto" choice. A driver given by name is tried even
    // where no render node is found.
    bool software = choice == "software" || ((choice.empty() || choice == "auto") && !HasGpu());
    SDL_Renderer* r = nullptr;
    if (!software) {
        if (!choice.empty() && choice != "auto") SDL_SetHint(SDL_HINT_RENDER_DRIVER, choice.c_str());
        // Tried with vsync, then without. If both fail, r stays null and the software renderer
        // below takes over.
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!r) Log::Warning(Format("Render: no hardware renderer ({0}); drawing in software", SDL_GetError()));
    }
    if (!r) {
        // The window's own pixels (shared memory on X11), not a GL texture SDL would put behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(Format("Render: cannot make a renderer for the window: {0}", SDL_GetError()));
        return nullptr;
    }
    SDL_RendererInfo info;
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->m_renderer = r;
    // Taken from the renderer that was really made, since the fallback may have overruled the
    // choice.
    d->m_software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (d->m_software) {
        // Set for software renderers alone: BeginFrame fetches the surface of m_window, and with a
        // hardware renderer m_surface stays null, so nothing writes pixels directly.
        d->m_window = window;
        d->m_direct = true;
    }
    d->m_buffer = std::make_unique<SdlVertexBuffer>();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Log::Info(Format("Render: using the {0} renderer", SDL_GetRendererInfo(r, &info) == 0 ? info.name : "unknown"));
    return d;
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures go with the renderer; uploads that outlive us are not released twice.
    render_detail::UnregisterDevice(this);
    // Before the renderer, because SDL_DestroyRenderer frees its remaining textures and would
    // leave these handles dangling.
    for (auto& [id, t] : m_textures)
        if (t.texture) SDL_DestroyTexture(t.texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    // A window's surface belongs to the window; only the one made by CreateSoftware is freed,
    // after the renderer that draws into it.
    if (m_surface && m_ownsSurface) SDL_FreeSurface(m_surface);
}

// Asks the renderer on each call, so a resize shows at once. The size is in pixels, not window
// points, and 0 without a renderer.
int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return h;
}

namespace {
// Expects straight, not premultiplied, alpha: SDL_BLENDMODE_BLEND multiplies by alpha itself, and
// premultiplied texels would be darkened twice. Returns null on failure with nothing left
// allocated.
SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, const void* argb) {
    SDL_Texture* t = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, argb, w * 4) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}
}  // namespace

TextureId SdlRenderDevice::CreateTexture(int w, int h, const uint8_t* rgba) {
    // 0 reports failure, and it is also the id that DrawTriangles takes as untextured.
    if (!m_renderer || !rgba || !PixelImage::ValidSize(w, h)) return 0;
    TextureEntry e;
    e.width = w;
    e.height = h;
    std::vector<uint32_t> argb(static_cast<size_t>(w) * static_cast<size_t>(h));
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, kTextureFormat, argb.data(), w * 4) != 0) {
        Log::Error(Format("Render: pixel conversion failed: {0}", SDL_GetError()));
        return 0;
    }
    // Found before the premultiply below, so texel keeps the straight colour that
    // DrawQuadsAsCopies multiplies by the tint and UpdateTexture compares new pixels with.
    e.uniform = std::all_of(argb.begin(), argb.end(), [&](uint32_t p) { return p == argb[0]; });
    e.texel = argb[0];
    if (m_direct) {
        // The software device blits the premultiplied copy; an SDL texture is made only if SDL must draw it.
        for (uint32_t& p : argb) p = Premultiply(p);
        e.premul = std::move(argb);
    } else {
        e.texture = MakeTexture(m_renderer, w, h, argb.data());
        if (!e.texture) {
            Log::Error(Format("Render: SDL texture {0}x{1} failed: {2}", w, h, SDL_GetError()));
            return 0;
        }
    }
    // Ids count up instead of being reused, so a cache key made for a destroyed texture does not
    // match a newer one.
    TextureId id = m_next++;
    m_textures[id] = std::move(e);
    ++m_stats.textureUploads;
    return id;
}

// Gives the SDL texture for a draw that SDL has to do. Direct devices start with the premultiplied
// texels alone, so the first such draw builds the texture from them; later calls return it. Null
// means that the caller has to skip the draw. Overwrites the shared row.
SDL_Texture* SdlRenderDevice::SdlTextureOf(TextureId id) {
    auto it = m_textures.find(id);
    if (it == m_textures.end()) return nullptr;
    TextureEntry& e = it->second;
    // sdlFailed stops a texture that could not be made from being tried, and logged, again on each
    // draw.
    if (e.texture || e.premul.empty() || e.sdlFailed) return e.texture;
    std::vector<uint32_t>& argb = m_buffer->row;
    argb.resize(e.premul.size());
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = Unpremultiply(e.premul[i]);
    e.texture = MakeTexture(m_renderer, e.width, e.height, argb.data());
    if (!e.texture) {
        e.sdlFailed = true;
        Log::Error(Format("Render: SDL texture {0}x{1} failed: {2}; its triangles are not drawn", e.width, e.height,
                          SDL_GetError()));
    }
    return e.texture;
}

bool SdlRenderDevice::UpdateTexture(TextureId id, const IntRect& r, const uint8_t* rgba) {
    auto it = m_textures.find(id);
    if (it == m_textures.end() || !rgba) return false;
    TextureEntry& e = it->second;
    // The rectangle must lie wholly inside the texture; a partly outside one is refused, not cut.
    if (r.x < 0 || r.y < 0 || r.w <= 0 || r.h <= 0 || r.x + r.w > e.width || r.y + r.h > e.height) return false;
    std::vector<uint32_t>& argb = m_buffer->row;
    argb.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    if (SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32, rgba, r.w * 4, kTextureFormat, argb.data(), r.w * 4) != 0)
        return false;
    SDL_Rect sr{r.x, r.y, r.w, r.h};
    // SDL's copy goes first: if it fails, the method returns with the premultiplied texels and the
    // uniform flag still unchanged.
    if (e.texture && SDL_UpdateTexture(e.texture, &sr, argb.data(), r.w * 4) != 0) return false;
    // A texture made plain (an empty page) stops being drawn as a fill once it gets other pixels.
    if (e.uniform) e.uniform = std::all_of(argb.begin(), argb.end(), [&](uint32_t p) { return p == e.texel; });
    for (int y = 0; y < r.h; ++y) {
        // Index of the row's first texel: for a rectangle at (10, 3) in a texture 256 wide, row 0
        // starts at 3 * 256 + 10 = 778.
        size_t at = static_cast<size_t>(r.y + y) * static_cast<size_t>(e.width) + static_cast<size_t>(r.x);
        const uint32_t* from = &argb[static_cast<size_t>(y) * static_cast<size_t>(r.w)];
        if (!e.premul.empty())
            for (int x = 0; x < r.w; ++x) e.premul[at + static_cast<size_t>(x)] = Premultiply(from[x]);
    }
    // Scaled and turned copies were made from the old pixels and would go on showing them.
    ForgetScaled(id);
    return true;
}

bool SdlRenderDevice::ReadTexture(TextureId id, PixelImage& out) {
    auto it = m_textures.find(id);
    // Works from the premultiplied texels, so it returns false for textures of a device that does
    // not draw directly. Colours at low alpha come back slightly changed, as Unpremultiply cannot
    // restore what rounding removed.
    if (it == m_textures.end() || it->second.premul.empty()) return false;
    const TextureEntry& e = it->second;
    PixelImage img(e.width, e.height);
    if (img.empty()) return false;
    uint8_t* to = img.pixels.data();
    for (uint32_t pm : e.premul) {
        uint32_t p = Unpremultiply(pm);
        *to++ = static_cast<uint8_t>(p >> 16);
        *to++ = static_cast<uint8_t>(p >> 8);
        *to++ = static_cast<uint8_t>(p);
        *to++ = static_cast<uint8_t>(p >> 24);
    }
    out = std::move(img);
    return true;
}

// Drops what the caches derived from this texture, to be called whenever its pixels change or it
// goes away. Pointers returned earlier by ScaledCopy for it are invalid afterwards.
void SdlRenderDevice::ForgetScaled(TextureId id) {
    std::erase_if(m_scaled, [id](const auto& kv) { return kv.first.id == id; });
    for (auto it = m_wanted.begin(); it != m_wanted.end();)
        it = it->first.id == id ? m_wanted.erase(it) : std::next(it);
    std::erase_if(m_turned, [id](const auto& kv) { return kv.first.id == id; });
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    auto it = m_textures.find(id);
    if (it == m_textures.end()) return;
    ForgetScaled(id);
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    m_textures.erase(it);
}

void SdlRenderDevice::BeginFrame() {
    m_stats = {};
    ++m_frame;
    if (m_window) {
        // The window's surface, as SDL's software renderer draws into it (it changes when the window is resized).
        SDL_Surface* s = SDL_GetWindowSurface(m_window);
        // The blits write 32-bit pixels with red in bits 16 to 23, green in 8 to 15 and blue in 0
        // to 7. For a window surface of another layout m_surface becomes null, and SDL does the
        // drawing for that frame.
        bool xrgb = s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u &&
                    s->format->Gmask == 0x0000FF00u && s->format->Bmask == 0x000000FFu;
        m_surface = xrgb ? s : nullptr;
    }
    SetClip(nullptr);
    // Scaled copies not drawn for a while go, and so do old requests.
    if (m_frame % 30 == 0) {
        // At frame 300, for example, a copy last used at 179 goes and one used at 180 stays, while
        // requests from before 298 go. Sweeping every 30 frames saves walking the maps each time.
        std::erase_if(m_scaled, [&](const auto& kv) { return kv.second.lastUsed < m_frame - 120; });
        for (auto it = m_wanted.begin(); it != m_wanted.end();)
            it = it->second < m_frame - 2 ? m_wanted.erase(it) : std::next(it);
        std::erase_if(m_turned, [&](const auto& kv) { return kv.second.lastUsed < m_frame - 120; });
        std::erase_if(m_turnedWanted, [&](const auto& kv) { return kv.second < m_frame - 2; });
    }
}

// With a clip set, the fill runs with blending off, so that the colour replaces what is there even
// when it is translucent; blending is then turned on again, as the other draws expect it.
void SdlRenderDevice::Clear(Color color) {
    Color32 c = Color32::From(color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    if (!m_clipped) {
        SDL_RenderClear(m_renderer);
        return;
    }
    // SDL_RenderClear ignores the clip rectangle: fill it instead.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_Rect r{m_clip.x, m_clip.y, m_clip.w, m_clip.h};
    SDL_RenderFillRect(m_renderer, &r);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::SetClip(const IntRect* clip) {
    if (!clip) {
        m_clipped = false;
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    // m_clip keeps the true size, perhaps 0, while SDL is given at least 1 x 1. The draw methods
    // test m_clip for emptiness, so they must not rely on SDL's rectangle.
    m_clipped = true;
    m_clip = *clip;
    m_clip.w = std::max(m_clip.w, 0);
    m_clip.h = std::max(m_clip.h, 0);
    // SDL treats an empty clip rectangle as none; draws into an empty clip are skipped instead.
    SDL_Rect r{m_clip.x, m_clip.y, std::max(1, m_clip.w), std::max(1, m_clip.h)};
    SDL_RenderSetClipRect(m_renderer, &r);
}

// Places the vertices on the CPU and hands them to SDL, unless the quad path takes the call. Too
// few vertices or indices, an empty clip or an unknown texture id draw nothing, and the statistics
// then stay as they were.
void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount, const Affine2D& placement) {
    if (vertexCount <= 0 || indexCount < 3 || (m_clipped && (m_clip.w <= 0 || m_clip.h <= 0))) return;
    if (texture && !m_textures.contains(texture)) return;
    // False comes back before anything has been drawn, so falling through to SDL_RenderGeometry
    // does not draw a quad twice.
    if (m_software && DrawQuadsAsCopies(texture, vertices, vertexCount, indices, indexCount, placement)) {
        ++m_stats.drawCalls;
        m_stats.triangles += indexCount / 3;
        return;
    }
    auto& out = m_buffer->vertices;
    out.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        Vector2 p = placement.Apply(v.position);
        out[static_cast<size_t>(i)].position = {p.x, p.y};
        out[static_cast<size_t>(i)].color = {v.color.r, v.color.g, v.color.b, v.color.a};
        out[static_cast<size_t>(i)].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_Texture* tex = texture ? SdlTextureOf(texture) : nullptr;
    // Without its texture the shape is left out; a null texture would make SDL draw it as a solid
    // colour.
    if (texture && !tex) return;
    if (SDL_RenderGeometry(m_renderer, tex, out.data(), vertexCount, indices, indexCount) == 0) {
        ++m_stats.drawCalls;
        m_stats.triangles += indexCount / 3;
    }
}

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }

// Resampling weights along one axis: box averaging when shrinking, linear when growing.
struct Tap {
    // The texel's column or row in the whole texture, not relative to the source rectangle.
    int index;
    float weight;
};
// Lists, for each output position, the source texels it reads; their weights add up to 1.
// Shrinking 3 to 2 has scale 1.5: output 0 covers 0 to 1.5 and reads texel 0 with 0.67 and texel 1
// with 0.33; output 1 covers 1.5 to 3 and mirrors that.
std::vector<std::vector<Tap>> Taps(int srcStart, int srcLen, int dstLen) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(dstLen));
    float scale = static_cast<float>(srcLen) / dstLen;
    for (int o = 0; o < dstLen; ++o) {
        auto& t = taps[static_cast<size_t>(o)];
        if (scale > 1.0f) {
            float a = o * scale, b = (o + 1) * scale;
            for (int i = static_cast<int>(std::floor(a)); i < static_cast<int>(std::ceil(b)); ++i) {
                float w = std::min(b, i + 1.0f) - std::max(a, static_cast<float>(i));
                if (w > 0) t.push_back({srcStart + std::clamp(i, 0, srcLen - 1), w / scale});
            }
        } else {
            // Source position of the output pixel's centre. Growing 2 to 4, output 1 has c = 0.25
            // and mixes texels 0 and 1 as 0.75 and 0.25; output 0 has c = -0.25, and clamping
            // makes both taps texel 0, so the edge does not fade.
            float c = (o + 0.5f) * scale - 0.5f;
            int i0 = static_cast<int>(std::floor(c));
            float f = c - i0;
            t.push_back({srcStart + std::clamp(i0, 0, srcLen - 1), 1 - f});
            t.push_back({srcStart + std::clamp(i0 + 1, 0, srcLen - 1), f});
        }
    }
    return taps;
}
}  // namespace

// Returns the source rectangle resampled to dw x dh, or null when there is no copy and none should
// be made yet; the caller then samples the full texture. The pointer leads into the cache, so it
// is to be used before BeginFrame or ForgetScaled can drop the entry.
const SdlRenderDevice::Scaled* SdlRenderDevice::ScaledCopy(TextureId id, int sx, int sy, int sw, int sh, int dw,
                                                           int dh) {
    ScaledKey key{id, sx, sy, sw, sh, dw, dh};
    if (auto it = m_scaled.find(key); it != m_scaled.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    // Only sizes drawn on two frames in a row: a size that changes every frame
    // (a scaling tween) would make a copy per frame.
    auto& wanted = m_wanted[key];
    // A second request within the same frame counts too: of ten equal icons first drawn together,
    // the second one already makes the copy and the rest use it.
    bool again = wanted == m_frame - 1 || wanted == m_frame;
    wanted = m_frame;
    auto te = m_textures.find(id);
    // The limits on side length and number of entries bound the cache's memory; beyond them the
    // picture is still drawn, sampled afresh each time.
    if (!again || te == m_textures.end() || te->second.premul.empty() || dw > 2048 || dh > 2048 ||
        m_scaled.size() > 2048)
        return nullptr;
    const TextureEntry& e = te->second;
    // Rows of one colour each (a vertical gradient) scale to a column: each output row is a fill.
    bool column = dw > 1;
    for (int y = sy; column && y < sy + sh; ++y) {
        // Looks at the texels of the source rectangle alone, and stops at the first row that has
        // two colours.
        const uint32_t* r = &e.premul[static_cast<size_t>(y) * static_cast<size_t>(e.width) + static_cast<size_t>(sx)];
        column = std::all_of(r, r + sw, [&](uint32_t p) { return p == r[0]; });
    }
    // A 720 x 1280 gradient is then kept as 1280 pixels instead of 921600; BlitToSurface repeats
    // each one across its row.
    const int cw = column ? 1 : dw;
    auto tx = Taps(sx, sw, cw), ty = Taps(sy, sh, dh);
    // The horizontal pass, from the premultiplied texels so transparent ones do not
    // darken the edges, one source row at a time into a ring holding the rows that one
    // output row reads: a full-screen copy needs a few rows, not a whole image.
    size_t span = 1;
    // The ring needs as many slots as the widest set of rows one output row reads. Shrinking 100
    // rows to 40 has scale 2.5: output row 0 reads rows 0 to 2 and row 1 reads 2 to 4, so the span
    // is 3.
    for (const auto& taps : ty) {
        if (taps.empty()) continue;
        const auto [lo, hi] =
            std::minmax_element(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) { return a.index < b.index; });
        span = std::max(span, static_cast<size_t>(hi->index - lo->index + 1));
    }
    std::vector<float> ring(span * static_cast<size_t>(cw) * 4);
    // -1 matches no source row, so each slot is filled before its first use.
    std::vector<int> held(span, -1);
    auto rowOf = [&](int srcRow) -> const float* {
        // Rows that lie less than span apart fall into different slots. With span 3, row 3
        // replaces row 0, which later output rows no longer read, as they move steadily down the
        // source.
        const size_t slot = static_cast<size_t>(srcRow - sy) % span;
        float* d = &ring[slot * static_cast<size_t>(cw) * 4];
        if (held[slot] == srcRow) return d;
        held[slot] = srcRow;
        const uint32_t* src = &e.premul[static_cast<size_t>(srcRow) * static_cast<size_t>(e.width)];
        for (int x = 0; x < cw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (const Tap& t : tx[static_cast<size_t>(x)]) {
                uint32_t p = src[t.index];
                // The colour sums are held at 255 times the premultiplied value and the alpha sum
                // is not; the division by 255 in the vertical pass takes this out again.
                float w = 255.0f * t.weight;
                acc[0] += w * ((p >> 16) & 255);
                acc[1] += w * ((p >> 8) & 255);
                acc[2] += w * (p & 255);
                acc[3] += t.weight * static_cast<float>(p >> 24);
            }
            for (int c = 0; c < 4; ++c) d[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)] = acc[c];
        }
        return d;
    };
    // Direct blits draw the premultiplied copy alone.
    std::vector<uint32_t> premul(static_cast<size_t>(cw) * static_cast<size_t>(dh));
    std::vector<const float*> read;
    for (int y = 0; y < dh; ++y) {
        const std::vector<Tap>& taps = ty[static_cast<size_t>(y)];
        read.clear();
        // The pointers stay good together, since the rows of one output row fit the ring at the
        // same time; a row named twice through clamping is found in its slot.
        for (const Tap& t : taps) read.push_back(rowOf(t.index));
        for (int x = 0; x < cw; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (size_t i = 0; i < taps.size(); ++i) {
                const float* s = read[i] + static_cast<size_t>(x) * 4;
                for (int c = 0; c < 4; ++c) acc[c] += s[c] * taps[i].weight;
            }
            uint32_t a = static_cast<uint32_t>(std::clamp(acc[3] + 0.5f, 0.0f, 255.0f));
            uint32_t pm = a << 24;
            // Colour is capped at the alpha sum: a premultiplied channel above its alpha would
            // come out too bright when blended. c = 0, 1, 2 go to bits 16, 8 and 0: red, green,
            // blue.
            for (int c = 0; c < 3; ++c)
                pm |= static_cast<uint32_t>(std::clamp(std::min(acc[c] / 255.0f, acc[3]) + 0.5f, 0.0f, 255.0f))
                      << (16 - 8 * c);
            premul[static_cast<size_t>(y) * static_cast<size_t>(cw) + static_cast<size_t>(x)] = pm;
        }
    }
    Scaled& slot = m_scaled[key];
    slot = {std::move(premul), m_frame, column};
    return &slot;
}

// Needs m_surface, so callers check for it first. Intersecting with the surface keeps direct
// writes within its memory even when the clip reaches beyond it.
IntRect SdlRenderDevice::SurfaceClip() const {
    const IntRect whole{0, 0, m_surface->w, m_surface->h};
    return m_clipped ? IntRect::Intersect(m_clip, whole) : whole;
}

// Blends a premultiplied rectangle onto the surface at its own size, flipped and tinted if asked.
// stride counts pixels, not bytes. With column set, src holds one pixel per row. It bypasses SDL's
// queue, so the caller flushes that first.
void SdlRenderDevice::BlitToSurface(const uint32_t* src, int stride, const SDL_Rect& sr, int dx, int dy, int flip,
                                    Color32 mod, bool column) {
    const IntRect clip = SurfaceClip();
    int x0 = std::max(dx, clip.x), x1 = std::min(dx + sr.w, clip.x + clip.w);
    int y0 = std::max(dy, clip.y), y1 = std::min(dy + sr.h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1) return;
    bool flipH = flip & SDL_FLIP_HORIZONTAL, flipV = flip & SDL_FLIP_VERTICAL;
    bool plain = mod == Color32{255, 255, 255, 255};
    const Tint tint = TintOf(mod);
    auto* base = static_cast<uint8_t*>(m_surface->pixels);
    std::vector<uint32_t>& row = m_buffer->row;
    int n = x1 - x0;
    row.resize(static_cast<size_t>(n));
    for (int y = y0; y < y1; ++y) {
        // A vertical flip counts from the last row: with sr.h = 4, output rows 0 to 3 read source
        // rows 3 to 0.
        int syy = flipV ? sr.y + sr.h - 1 - (y - dy) : sr.y + (y - dy);
        const uint32_t* s = src + static_cast<size_t>(syy) * static_cast<size_t>(stride);
        uint32_t* d =
            reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * static_cast<size_t>(m_surface->pitch)) + x0;
        if (column) {
            // One source pixel fills the whole row, so a horizontal flip makes no difference here,
            // and tinting is done once per row.
            row.assign(static_cast<size_t>(n), plain ? s[0] : TintPixel(s[0], tint));
            BlendPremultipliedRow(d, row.data(), n);
            continue;
        }
        // x0 - dx is what the clip cuts off on the left: a blit at dx = -5 clipped at 0 starts
        // with its sixth pixel.
        const uint32_t* from = s + sr.x + (x0 - dx);
        if (flipH) {
            // Mirrored, the clipped part comes off the other end of the source, so the index is
            // worked out from the output position.
            for (int i = 0; i < n; ++i) row[static_cast<size_t>(i)] = s[sr.x + sr.w - 1 - (x0 + i - dx)];
            from = row.data();
        }
        if (!plain) {
            TintRow(row.data(), from, n, tint);
            from = row.data();
        }
        BlendPremultipliedRow(d, from, n);
    }
}

// Takes a straight colour. The SDL branch writes it as opaque, so a caller without a surface may
// pass only alpha 255 (alpha 0 draws nothing); DrawQuadsAsCopies checks this before calling.
void SdlRenderDevice::FillRect(const SDL_Rect& r, Color32 c) {
    if (c.a == 0) return;
    if (c.a == 255 || !m_surface) {
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, 255);
        SDL_RenderFillRect(m_renderer, &r);
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    const IntRect clip = IntRect::Intersect(SurfaceClip(), {r.x, r.y, r.w, r.h});
    if (clip.empty()) return;
    // Draws still waiting in SDL's queue belong under this fill; without the flush they would be
    // painted over it later.
    SDL_RenderFlush(m_renderer);
    uint32_t p = Premultiply((static_cast<uint32_t>(c.a) << 24) | (static_cast<uint32_t>(c.r) << 16) |
                             (static_cast<uint32_t>(c.g) << 8) | c.b);
    std::vector<uint32_t>& row = m_buffer->row;
    row.assign(static_cast<size_t>(clip.w), p);
    auto* base = static_cast<uint8_t*>(m_surface->pixels);
    for (int y = clip.y; y < clip.y + clip.h; ++y)
        BlendPremultipliedRow(
            reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * static_cast<size_t>(m_surface->pitch)) + clip.x,
            row.data(), clip.w);
}

namespace {
// a + (b - a) * f / 256 on two channels per 32-bit lane.
inline uint32_t Lerp2(uint32_t a, uint32_t b, uint32_t f) {
    // Handles two channels per multiplication: each has 16 bits of room, and 255 * 256 = 65280
    // does not spill into its neighbour. f runs from 0 to 255, and the result is cut, not rounded:
    // from 0 to 255 with f = 128 gives 127.
    uint32_t ag = (a >> 8) & 0x00FF00FFu, al = a & 0x00FF00FFu;
    uint32_t bg = (b >> 8) & 0x00FF00FFu, bl = b & 0x00FF00FFu;
    uint32_t g = ((ag * (256 - f) + bg * f) >> 8) & 0x00FF00FFu;
    uint32_t l = ((al * (256 - f) + bl * f) >> 8) & 0x00FF00FFu;
    return (g << 8) | l;
}
#if defined(__SSE2__)
// Lerp2(Lerp2(a[0], a[1], wx), Lerp2(b[0], b[1], wx), wy) with 16-bit lanes.
inline uint32_t Bilinear(const uint32_t* a, const uint32_t* b, uint32_t wx, uint32_t wy) {
    // Reads two neighbouring pixels from each row, so the caller has to make sure that the texel
    // to the right and the row below exist. The weighted sums stay within 65280 and fit unsigned
    // 16-bit lanes.
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a));     // t00 t01
    __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b));  // t10 t11
    __m128i mixed = _mm_unpacklo_epi32(top, bottom);                        // t00 t10 t01 t11
    __m128i left = _mm_unpacklo_epi8(mixed, zero), right = _mm_unpackhi_epi8(mixed, zero);
    __m128i fx = _mm_set1_epi16(static_cast<int16_t>(wx)), gx = _mm_set1_epi16(static_cast<int16_t>(256 - wx));
    // top row in the low half, bottom row in the high half
    __m128i rows = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(left, gx), _mm_mullo_epi16(right, fx)), 8);
    __m128i fy = _mm_set1_epi16(static_cast<int16_t>(wy)), gy = _mm_set1_epi16(static_cast<int16_t>(256 - wy));
    __m128i v =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(rows, gy), _mm_mullo_epi16(_mm_srli_si128(rows, 8), fy)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(v, zero)));
}
#endif
}  // namespace

// Draws a source rectangle onto the parallelogram at p0 with edges e1 (along u) and e3 (along v).
// The edges must be at right angles and not zero, as the position is found by projecting on each
// one alone and dividing by its squared length. For each output row it finds the span inside, then
// steps through the source. target can be the surface or a cached copy; pitch is in bytes, stride
// in pixels.
void SdlRenderDevice::BlitTurned(uint32_t* target, size_t pitch, IntRect clip, const uint32_t* src, int stride,
                                 const SDL_Rect& sr, bool uForward, bool vForward, Vector2 p0, Vector2 e1, Vector2 e3,
                                 Color32 mod) {
    Vector2 p2 = p0 + e1 + e3, p1 = p0 + e1, p3 = p0 + e3;
    int bx0 = std::max(clip.x, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x, p3.x}))));
    int bx1 = std::min(clip.x + clip.w, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x, p3.x}))));
    int by0 = std::max(clip.y, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y, p3.y}))));
    int by1 = std::min(clip.y + clip.h, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y, p3.y}))));
    if (bx0 >= bx1 || by0 >= by1 || sr.w <= 0 || sr.h <= 0) return;
    // Makes a run from 0 at p0 to 1 at p0 + e1, and b likewise along e3: with e1 = (10, 0), a
    // pixel centre 2.5 right of p0 has a = 0.25.
    float i1 = 1.0f / e1.sqrMagnitude(), i3 = 1.0f / e3.sqrMagnitude();
    float dax = e1.x * i1, dbx = e3.x * i3;  // per output pixel along x
    // Texel position (a, b) -> source: linear, so it steps by a constant per pixel.
    float su = uForward ? static_cast<float>(sr.w) : -static_cast<float>(sr.w), ou = uForward ? sr.x : sr.x + sr.w;
    float sv = vForward ? static_cast<float>(sr.h) : -static_cast<float>(sr.h), ov = vForward ? sr.y : sr.y + sr.h;
    bool plain = mod == Color32{255, 255, 255, 255};
    const Tint tint = TintOf(mod);
    std::vector<uint32_t>& row = m_buffer->row;
    int maxX = sr.x + sr.w - 1, maxY = sr.y + sr.h - 1;
    auto* base = reinterpret_cast<uint8_t*>(target);
    for (int y = by0; y < by1; ++y) {
        Vector2 q{bx0 + 0.5f - p0.x, y + 0.5f - p0.y};
        float a = Vector2::Dot(q, e1) * i1, b = Vector2::Dot(q, e3) * i3;
        // The span of this row inside the rectangle: 0 <= a, b < 1.
        float lo = 0, hi = static_cast<float>(bx1 - bx0);
        // Cuts lo..hi down to the pixels where start + step * t lies in 0..1. With start -0.2 and
        // step 0.1 the limits are 2 and 12. A step near zero means that the row runs along that
        // edge, so the whole row is either in or out.
        auto narrow = [&](float start, float step) {
            if (std::fabs(step) < 1e-9f) {
                if (start < 0 || start >= 1) hi = lo;
                return;
            }
            float t0 = (0 - start) / step, t1 = (1 - start) / step;
            lo = std::max(lo, std::min(t0, t1));
            hi = std::min(hi, std::max(t0, t1));
        };
        narrow(a, dax);
        narrow(b, dbx);
        // The small allowance keeps a pixel whose limit came out as 2.00005 instead of 2. hi gets
        // the same one, so two rectangles that meet at the same limit neither share nor miss a
        // pixel there.
        int xs = static_cast<int>(std::ceil(lo - 1e-4f)), xe = static_cast<int>(std::ceil(hi - 1e-4f));
        if (xs >= xe) continue;
        // 16.16 fixed-point source position, half a texel back for bilinear taps.
        float tx = ou + (a + dax * xs) * su - 0.5f, ty = ov + (b + dbx * xs) * sv - 0.5f;
        // Source positions must stay below 32768 to fit the 16 integer bits. They can be slightly
        // negative at the edge, from the half texel taken off; the clamps below deal with that.
        int32_t fx = static_cast<int32_t>(tx * 65536.0f), fy = static_cast<int32_t>(ty * 65536.0f);
        int32_t dfx = static_cast<int32_t>(dax * su * 65536.0f), dfy = static_cast<int32_t>(dbx * sv * 65536.0f);
        uint32_t* d = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * pitch) + bx0 + xs;
        // The row's texels, then tinted and blended as a whole.
        const int n = xe - xs;
        row.resize(static_cast<size_t>(n));
        uint32_t* out = row.data();
        for (int i = 0; i < n; ++i, fx += dfx, fy += dfy) {
            // The upper 16 bits are the texel and the next 8 the weight of its neighbour: 3.75 is
            // 245760, giving texel 3 and weight 192 of 256.
            int x0 = fx >> 16, y0 = fy >> 16;
            uint32_t wx = (static_cast<uint32_t>(fx) >> 8) & 255u, wy = (static_cast<uint32_t>(fy) >> 8) & 255u;
#if defined(__SSE2__)
            // Strictly below maxX and maxY, because Bilinear also reads the texel to the right and
            // the row beneath.
            if (x0 >= sr.x && x0 < maxX && y0 >= sr.y && y0 < maxY) {
                // Inside: both taps of each row are neighbours in memory.
                const uint32_t* ra = src + static_cast<size_t>(y0) * static_cast<size_t>(stride) + x0;
                out[i] = Bilinear(ra, ra + stride, wx, wy);
                continue;
            }
#endif
            // Clamped to the source rectangle, not the texture, so that neighbouring pictures on a
            // shared page do not bleed into the edge.
            int xa = std::clamp(x0, sr.x, maxX), xb = std::clamp(x0 + 1, sr.x, maxX);
            int ya = std::clamp(y0, sr.y, maxY), yb = std::clamp(y0 + 1, sr.y, maxY);
            const uint32_t* ra = src + static_cast<size_t>(ya) * static_cast<size_t>(stride);
            const uint32_t* rb = src + static_cast<size_t>(yb) * static_cast<size_t>(stride);
            uint32_t t00 = ra[xa], t01 = ra[xb], t10 = rb[xa], t11 = rb[xb];
            // Four transparent premultiplied texels mix to 0, so the arithmetic can be skipped.
            out[i] = ((t00 | t01 | t10 | t11) >> 24) == 0 ? 0u : Lerp2(Lerp2(t00, t01, wx), Lerp2(t10, t11, wx), wy);
        }
        if (!plain) TintRow(out, out, n, tint);
        BlendPremultipliedRow(d, out, n);
    }
}

void SdlRenderDevice::BlitTurnedToSurface(TextureId id, const uint32_t* src, int stride, const SDL_Rect& sr,
                                          bool uForward, bool vForward, Vector2 p0, Vector2 e1, Vector2 e3,
                                          Color32 mod) {
    const IntRect clip = SurfaceClip();
    auto* pixels = static_cast<uint32_t*>(m_surface->pixels);
    size_t pitch = static_cast<size_t>(m_surface->pitch);
    // A turned rectangle drawn the same way on consecutive frames is turned once into
    // a copy, then blended like any upright one. The placement's fraction of a pixel
    // is part of the key, so the copy has the same pixels as drawing it directly.
    auto q = [](float v, float steps) { return static_cast<int>(std::lround(v * steps)); };
    float fx = p0.x - std::floor(p0.x), fy = p0.y - std::floor(p0.y);
    // Position fractions are rounded to 1/32 pixel and edges to 1/256. Corners at x = 10.5 and x =
    // 42.5 both give 16, so moving by whole pixels finds the same copy. stride is included because
    // src may be the full texture or a scaled copy.
    TurnedKey key{id,       sr.x,      sr.y,      sr.w,         sr.h,         stride,       uForward,
                  vForward, q(fx, 32), q(fy, 32), q(e1.x, 256), q(e1.y, 256), q(e3.x, 256), q(e3.y, 256)};
    auto it = m_turned.find(key);
    if (it == m_turned.end()) {
        auto& wanted = m_turnedWanted[key];
        // Here only the frame before counts, unlike in ScaledCopy; something that turns a little
        // each frame keeps getting new keys and is drawn directly.
        bool again = wanted == m_frame - 1;
        wanted = m_frame;
        Vector2 p1 = p0 + e1, p2 = p0 + e1 + e3, p3 = p0 + e3;
        int x0 = static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x, p3.x})));
        int x1 = static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x, p3.x})));
        int y0 = static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y, p3.y})));
        int y1 = static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y, p3.y})));
        int w = x1 - x0, h = y1 - y0;
        if (!again || w <= 0 || h <= 0 || w > 1024 || h > 1024 || m_turned.size() >= 1024) {
            BlitTurned(pixels, pitch, clip, src, stride, sr, uForward, vForward, p0, e1, e3, mod);
            return;
        }
        Turned t;
        t.w = w;
        t.h = h;
        // The box's offset from the corner's whole pixel: with p0.x = 100.5 and the box starting
        // at 93, dx is -7, and for p0.x = 200.5 the copy lands at 193.
        t.dx = x0 - static_cast<int>(std::floor(p0.x));
        t.dy = y0 - static_cast<int>(std::floor(p0.y));
        t.premul.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0u);
        Vector2 local{p0.x - static_cast<float>(x0), p0.y - static_cast<float>(y0)};
        // Turned without tint and onto transparent pixels, so that one copy serves all colours;
        // the tint is applied when the copy is blended below.
        BlitTurned(t.premul.data(), static_cast<size_t>(w) * 4, {0, 0, w, h}, src, stride, sr, uForward, vForward,
                   local, e1, e3, Color32{255, 255, 255, 255});
        it = m_turned.emplace(key, std::move(t)).first;
    }
    it->second.lastUsed = m_frame;
    const Turned& t = it->second;
    // No flip here: uForward and vForward were worked in when the copy was made, and both are part
    // of the key.
    BlitToSurface(t.premul.data(), t.w, {0, 0, t.w, t.h}, static_cast<int>(std::floor(p0.x)) + t.dx,
                  static_cast<int>(std::floor(p0.y)) + t.dy, 0, mod);
}

// SDL's software triangle filler samples the nearest texel and is slow; whole-
// texel, single-colour rectangles (turned or not) go through its blitters,
// which scale linearly. Rectangles drawn at a steady size use a copy at that size.
bool SdlRenderDevice::DrawQuadsAsCopies(TextureId id, const Vertex* v, int vertexCount, const int* idx, int indexCount,
                                        const Affine2D& m) {
    // Takes only calls built from separate quads, four vertices and six indices each. The first
    // loop sorts all quads and may still refuse the call; drawing starts in the second loop, after
    // the last return false.
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    const bool tex = id != 0;
    int tw = 1, th = 1;
    if (tex) {
        const TextureEntry& e = m_textures[id];
        tw = e.width;
        th = e.height;
    }
    // What the first loop found out about a quad. dst places upright ones; for turned ones just
    // its size is used, to choose a scaled copy, and fdst or p0, e1 and e3 give the place.
    struct Copy {
        SDL_Rect src;
        SDL_Rect dst;    // axis-aligned: whole-pixel edges
        SDL_FRect fdst;  // turned: centred rectangle before the turn
        double angle;
        int flip;
        Color32 color;
        Vector2 p0, e1, e3;  // placed corner and edges (turned rectangles)
        bool uForward, vForward;
        bool direct;  // false: drawn as SDL triangles (not a whole-texel rectangle)
    };
    // Kept between calls: a text's glyphs come as one call of many quads.
    static thread_local std::vector<Copy> copies;
    int quads = vertexCount / 4;
    // Entries keep values from earlier calls, so the fields may be read only once direct has been
    // set for this quad.
    copies.resize(static_cast<size_t>(quads));
    for (int q = 0; q < quads; ++q) {
        int b = q * 4;
        static const int kPattern[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k)
            if (idx[q * 6 + k] != b + kPattern[k]) return false;
        const Vertex* a = v + b;
        Copy& c = copies[static_cast<size_t>(q)];
        // A quad that does not fit the copies is drawn on its own; the rest of the call still is.
        c.direct = false;
        // The blits tint a rectangle with one colour; a quad shaded between its corners is left to
        // SDL's triangles.
        if (!(a[0].color == a[1].color && a[0].color == a[2].color && a[0].color == a[3].color)) continue;
        if (!Near(a[0].uv.y, a[1].uv.y) || !Near(a[1].uv.x, a[2].uv.x) || !Near(a[2].uv.y, a[3].uv.y) ||
            !Near(a[3].uv.x, a[0].uv.x))
            continue;
        Vector2 p0 = m.Apply(a[0].position), p1 = m.Apply(a[1].position), p2 = m.Apply(a[2].position),
                p3 = m.Apply(a[3].position);
        Vector2 e1 = p1 - p0, e3 = p3 - p0;
        float l1 = e1.magnitude(), l3 = e3.magnitude();
        if (l1 < 1e-4f || l3 < 1e-4f) continue;
        // Compared with the edge lengths, so the limit is an angle, about 0.06 degrees off square,
        // whatever the size. The next test wants the fourth corner within 0.01 pixel of where the
        // edges put it.
        if (std::fabs(Vector2::Dot(e1, e3)) > 1e-3f * l1 * l3) continue;  // not a rectangle
        if ((p2 - (p0 + e1 + e3)).sqrMagnitude() > 1e-4f) continue;
        float u0 = a[0].uv.x * tw, u1 = a[1].uv.x * tw, v0 = a[0].uv.y * th, v3 = a[3].uv.y * th;
        // The copies take whole source texels. A texture edge that falls between texels would be
        // shifted by rounding, so such a quad goes to SDL with its exact coordinates.
        if (tex && (!Whole(u0) || !Whole(u1) || !Whole(v0) || !Whole(v3))) continue;
        c.src = {static_cast<int>(std::lround(std::min(u0, u1))), static_cast<int>(std::lround(std::min(v0, v3))),
                 static_cast<int>(std::lround(std::fabs(u1 - u0))), static_cast<int>(std::lround(std::fabs(v3 - v0)))};
        if (tex && (c.src.w <= 0 || c.src.h <= 0)) continue;
        c.direct = true;
        c.color = a[0].color;
        c.p0 = p0;
        c.e1 = e1;
        c.e3 = e3;
        c.uForward = u1 > u0;
        c.vForward = v3 > v0;
        // In the turned frame the local x edge runs right; mirrored placements
        // run the local y edge down instead of up.
        bool mirrored = e1.x * e3.y - e1.y * e3.x > 0;
        bool flipH = u1 < u0;
        // y runs down in the output. e1 = (10, 0) with e3 = (0, 10) gives a positive product: e3
        // points down, and v growing along it needs no flip. With e3 = (0, -10) the same v order
        // is upside down and does.
        bool flipV = mirrored ? (v3 < v0) : (v0 < v3);
        double angle = std::atan2(e1.y, e1.x) * 180.0 / M_PI;
        if (std::fabs(std::fabs(angle) - 180.0) < 0.01) {  // half a turn is both flips
            angle = 0;
            // An edge e1 = (-10, 0) comes out as 180 degrees; with both flips reversed it becomes
            // an upright blit, which needs no resampling for the turn.
            flipH = !flipH;
            flipV = !flipV;
        }
        c.flip = (flipH ? SDL_FLIP_HORIZONTAL : 0) | (flipV ? SDL_FLIP_VERTICAL : 0);
        c.angle = std::fabs(angle) < 0.01 ? 0.0 : angle;
        if (c.angle == 0) {
            // Edges on whole pixels: neighbouring slices share them exactly (no seams or overlaps).
            float xa = std::min({p0.x, p1.x, p3.x}), xb = std::max({p0.x, p1.x, p3.x});
            float ya = std::min({p0.y, p1.y, p3.y}), yb = std::max({p0.y, p1.y, p3.y});
            // Each edge is rounded by itself, not the width: slices from 0 to 10.4 and from 10.4
            // to 20 become 0 to 10 and 10 to 20. A sliver from 10.1 to 10.4 gets width 0 and is
            // skipped below.
            int x0 = static_cast<int>(std::lround(xa)), x1 = static_cast<int>(std::lround(xb));
            int y0 = static_cast<int>(std::lround(ya)), y1 = static_cast<int>(std::lround(yb));
            c.dst = {x0, y0, x1 - x0, y1 - y0};
        } else {
            Vector2 centre = (p0 + p2) * 0.5f;
            // SDL turns a copy around the centre of its rectangle, so the unturned rectangle is
            // laid around the quad's centre.
            c.fdst = {centre.x - l1 * 0.5f, centre.y - l3 * 0.5f, l1, l3};
            c.dst = {0, 0, static_cast<int>(std::lround(l1)), static_cast<int>(std::lround(l3))};
        }
    }
    // Goes in the order of the quads, so later ones cover earlier ones even when they take
    // different paths.
    for (int q = 0; q < quads; ++q) {
        const Copy& c = copies[static_cast<size_t>(q)];
        if (!c.direct) {
            const Vertex* a = v + q * 4;
            SDL_Vertex sv[4];
            for (int k = 0; k < 4; ++k) {
                Vector2 p = m.Apply(a[k].position);
                sv[k] = {{p.x, p.y}, {a[k].color.r, a[k].color.g, a[k].color.b, a[k].color.a}, {a[k].uv.x, a[k].uv.y}};
            }
            static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
            SDL_Texture* t = tex ? SdlTextureOf(id) : nullptr;
            // A textured quad whose SDL texture could not be made is left out; the remaining quads
            // are still drawn.
            if (!tex || t) SDL_RenderGeometry(m_renderer, t, sv, 4, kQuad, 6);
            continue;
        }
        if (c.dst.w <= 0 || c.dst.h <= 0) continue;
        if (tex && c.angle == 0) {
            const TextureEntry& e = m_textures[id];
            if (e.uniform) {
                // A plain texture at any size is its colour times the tint.
                auto mul = [](uint32_t t, uint8_t k) { return static_cast<uint8_t>((t * k + 127u) / 255u); };
                Color32 fill{mul((e.texel >> 16) & 255u, c.color.r), mul((e.texel >> 8) & 255u, c.color.g),
                             mul(e.texel & 255u, c.color.b), mul(e.texel >> 24, c.color.a)};
                // Without a surface FillRect cannot blend, so a translucent plain texture goes on
                // to the SDL copy at the end.
                if (m_surface || fill.a == 255) {
                    FillRect(c.dst, fill);
                    continue;
                }
            }
        }
        if (!tex) {
            if (c.angle == 0 && (m_surface || c.color.a == 255)) {
                FillRect(c.dst, c.color);  // backgrounds and panels: no per-pixel blending where opaque
                continue;
            }
            SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            if (c.angle == 0) {
                // A translucent fill without a surface: SDL blends it, using the blend mode that
                // was set when the device was made.
                SDL_RenderFillRect(m_renderer, &c.dst);
                continue;
            }
        }
        SDL_Rect src = c.src;
        const uint32_t* premul = nullptr;
        int stride = 0;
        bool column = false;
        // Direct blits need the window's pixels as xRGB; without them SDL draws.
        if (tex && m_surface) {
            const TextureEntry& e = m_textures[id];
            if (!e.premul.empty()) {
                premul = e.premul.data();
                stride = e.width;
            }
        }
        if (tex && m_surface && (c.dst.w != c.src.w || c.dst.h != c.src.h)) {
            // The full texture has the wrong size for a straight blit, so premul stays null unless
            // a scaled copy turns up.
            premul = nullptr;
            const Scaled* scaled = ScaledCopy(id, c.src.x, c.src.y, c.src.w, c.src.h, c.dst.w, c.dst.h);
            if (scaled && !(scaled->column && c.angle != 0)) {  // a turned copy reads whole rows
                premul = scaled->premul.data();
                stride = scaled->column ? 1 : c.dst.w;
                column = scaled->column;
                src = {0, 0, c.dst.w, c.dst.h};
            }
        }
        if (premul && c.angle == 0) {
            // Keep the order with what SDL still holds in its queue.
            SDL_RenderFlush(m_renderer);
            BlitToSurface(premul, stride, src, c.dst.x, c.dst.y, c.flip, c.color, column);
            continue;
        }
        if (tex && m_surface && c.angle == 0) {
            // Not at a steady size yet: sampled from the full texture, as SDL would stretch it.
            const TextureEntry& e = m_textures[id];
            SDL_RenderFlush(m_renderer);
            // An upright rectangle given as edges along x and y, with the flips passed as reading
            // directions. It uses the rounded dst, so its place and size do not change when a
            // scaled copy takes over on a later draw.
            Vector2 e1{static_cast<float>(c.dst.w), 0}, e3{0, static_cast<float>(c.dst.h)};
            Vector2 p0{static_cast<float>(c.dst.x), static_cast<float>(c.dst.y)};
            bool flipH = c.flip & SDL_FLIP_HORIZONTAL, flipV = c.flip & SDL_FLIP_VERTICAL;
            BlitTurned(static_cast<uint32_t*>(m_surface->pixels), static_cast<size_t>(m_surface->pitch), SurfaceClip(),
                       e.premul.data(), e.width, c.src, !flipH, !flipV, p0, e1, e3, c.color);
            continue;
        }
        if (tex && m_surface && c.angle != 0) {
            // Still null when ScaledCopy had nothing yet or had only a single column, which cannot
            // be read across.
            if (!premul) {
                // Not at a steady size yet: sample the full texture.
                const TextureEntry& e = m_textures[id];
                premul = e.premul.data();
                stride = e.width;
                src = c.src;
            }
            if (premul) {
                SDL_RenderFlush(m_renderer);
                BlitTurnedToSurface(id, premul, stride, src, c.uForward, c.vForward, c.p0, c.e1, c.e3, c.color);
                continue;
            }
        }
        // Reached by turned quads alone, since the upright untextured ones have been filled above.
        if (!tex) {
            // A turned solid rectangle: two triangles.
            SDL_Color col{c.color.r, c.color.g, c.color.b, c.color.a};
            const Vertex* a = v + q * 4;
            SDL_Vertex sv[4];
            for (int k = 0; k < 4; ++k) {
                Vector2 p = m.Apply(a[k].position);
                sv[k] = {{p.x, p.y}, col, {0, 0}};
            }
            static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(m_renderer, nullptr, sv, 4, kIdx, 6);
            continue;
        }
        SDL_Texture* drawTex = SdlTextureOf(id);
        if (!drawTex) continue;
        src = c.src;
        // Only textured quads without a surface get here. The tint is a setting of the SDL
        // texture, so it is put back to white afterwards and does not carry over to the next draw.
        SDL_SetTextureColorMod(drawTex, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(drawTex, c.color.a);
        auto flip = static_cast<SDL_RendererFlip>(c.flip);
        if (c.angle == 0) SDL_RenderCopyEx(m_renderer, drawTex, &src, &c.dst, 0, nullptr, flip);
        else SDL_RenderCopyExF(m_renderer, drawTex, &src, &c.fdst, c.angle, nullptr, flip);
        SDL_SetTextureColorMod(drawTex, 255, 255, 255);
        SDL_SetTextureAlphaMod(drawTex, 255);
    }
    return true;
}

bool SdlRenderDevice::ReadPixels(PixelImage& out) {
    int w = width(), h = height();
    PixelImage img(w, h);
    if (img.empty()) return false;
    // The clip is lifted while reading and then restored from m_clip, so a screenshot does not
    // disturb drawing in progress. out is replaced only after a successful read.
    SDL_RenderSetClipRect(m_renderer, nullptr);
    int rc = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.pixels.data(), w * 4);
    if (m_clipped) SetClip(&m_clip);
    if (rc != 0) {
        Log::Error(Format("Render: cannot read the frame back: {0}", SDL_GetError()));
        return false;
    }
    out = std::move(img);
    return true;
}

void SdlRenderDevice::Present() {
    if (m_renderer) SDL_RenderPresent(m_renderer);
}

}  // namespace engine
