#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/sdl/SdlGraphics.h"

namespace engine {

struct SdlRenderDevice::SdlVertexBuffer {
    std::vector<SDL_Vertex> vertices;
    std::vector<uint8_t> convert;
};

namespace {
// The format SDL's software blitters handle fastest; hardware renderers take it too.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateSoftware(int width, int height) {
    InstallSdlGraphics();
    if (!Image::ValidSize(width, height)) return nullptr;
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
    d->m_software = true;
    d->m_buffer = std::make_unique<SdlVertexBuffer>();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, bool preferSoftware) {
    InstallSdlGraphics();
    if (!window) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");  // the frame loop paces itself
    SDL_Renderer* r = nullptr;
    if (!preferSoftware) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        if (!preferSoftware) Log::Warning(Format("Render: no hardware renderer ({0}); drawing in software", SDL_GetError()));
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(Format("Render: cannot make a renderer for the window: {0}", SDL_GetError()));
        return nullptr;
    }
    SDL_RendererInfo info;
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->m_renderer = r;
    d->m_software = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    d->m_buffer = std::make_unique<SdlVertexBuffer>();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Log::Info(Format("Render: using the {0} renderer", SDL_GetRendererInfo(r, &info) == 0 ? info.name : "unknown"));
    return d;
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures go with the renderer; uploads that outlive us are not released twice.
    render_detail::UnregisterDevice(this);
    for (auto& [id, t] : m_textures) SDL_DestroyTexture(t);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_surface) SDL_FreeSurface(m_surface);
}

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

TextureId SdlRenderDevice::CreateTexture(int w, int h, const uint8_t* rgba) {
    if (!m_renderer || !rgba || !Image::ValidSize(w, h)) return 0;
    SDL_Texture* t = SDL_CreateTexture(m_renderer, kTextureFormat, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        Log::Error(Format("Render: SDL_CreateTexture {0}x{1} failed: {2}", w, h, SDL_GetError()));
        return 0;
    }
    auto& buf = m_buffer->convert;
    buf.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba, w * 4, kTextureFormat, buf.data(), w * 4) != 0 ||
        SDL_UpdateTexture(t, nullptr, buf.data(), w * 4) != 0) {
        Log::Error(Format("Render: texture upload failed: {0}", SDL_GetError()));
        SDL_DestroyTexture(t);
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id = m_next++;
    m_textures[id] = t;
    ++m_stats.textureUploads;
    return id;
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    auto it = m_textures.find(id);
    if (it == m_textures.end()) return;
    SDL_DestroyTexture(it->second);
    m_textures.erase(it);
}

void SdlRenderDevice::BeginFrame() {
    m_stats = {};
    SetClip(nullptr);
}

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
    m_clipped = true;
    m_clip = *clip;
    if (m_clip.w <= 0 || m_clip.h <= 0) {
        // SDL treats an empty clip rectangle as none; draws are skipped above instead.
        m_clip.w = std::max(m_clip.w, 0);
        m_clip.h = std::max(m_clip.h, 0);
    }
    SDL_Rect r{m_clip.x, m_clip.y, std::max(1, m_clip.w), std::max(1, m_clip.h)};
    SDL_RenderSetClipRect(m_renderer, &r);
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount, const Affine2D& placement) {
    if (vertexCount <= 0 || indexCount < 3 || (m_clipped && (m_clip.w <= 0 || m_clip.h <= 0))) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        auto it = m_textures.find(texture);
        if (it == m_textures.end()) return;
        tex = it->second;
    }
    if (m_software && DrawQuadsAsCopies(tex, vertices, vertexCount, indices, indexCount, placement)) {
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
    if (SDL_RenderGeometry(m_renderer, tex, out.data(), vertexCount, indices, indexCount) == 0) {
        ++m_stats.drawCalls;
        m_stats.triangles += indexCount / 3;
    }
}

namespace {
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool Whole(float v) { return std::fabs(v - std::round(v)) < 1e-3f; }
}  // namespace

// SDL's software triangle filler samples the nearest texel; whole-texel,
// axis-aligned, single-colour quads go through its blitters instead, which
// scale linearly and are faster.
bool SdlRenderDevice::DrawQuadsAsCopies(SDL_Texture* tex, const Vertex* v, int vertexCount, const int* idx, int indexCount,
                                        const Affine2D& m) {
    if (vertexCount % 4 != 0 || indexCount != vertexCount / 4 * 6) return false;
    if (std::fabs(m.b) > 1e-5f || std::fabs(m.c) > 1e-5f) return false;
    int tw = 1, th = 1;
    if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
    struct Copy {
        SDL_Rect src;
        SDL_Rect dst;
        int flip;
        Color32 color;
    };
    Copy copies[16];
    int quads = vertexCount / 4;
    if (quads > 16) return false;
    for (int q = 0; q < quads; ++q) {
        int b = q * 4;
        static const int kPattern[6] = {0, 1, 2, 0, 2, 3};
        for (int k = 0; k < 6; ++k)
            if (idx[q * 6 + k] != b + kPattern[k]) return false;
        const Vertex* a = v + b;
        if (!(a[0].color == a[1].color && a[0].color == a[2].color && a[0].color == a[3].color)) return false;
        if (!Near(a[0].position.y, a[1].position.y) || !Near(a[1].position.x, a[2].position.x) ||
            !Near(a[2].position.y, a[3].position.y) || !Near(a[3].position.x, a[0].position.x))
            return false;
        if (!Near(a[0].uv.y, a[1].uv.y) || !Near(a[1].uv.x, a[2].uv.x) || !Near(a[2].uv.y, a[3].uv.y) ||
            !Near(a[3].uv.x, a[0].uv.x))
            return false;
        Vector2 p0 = m.Apply(a[0].position), p1 = m.Apply(a[1].position), p3 = m.Apply(a[3].position);
        float u0 = a[0].uv.x * tw, u1 = a[1].uv.x * tw, v0 = a[0].uv.y * th, v3 = a[3].uv.y * th;
        if (tex && (!Whole(u0) || !Whole(u1) || !Whole(v0) || !Whole(v3))) return false;
        Copy& c = copies[q];
        c.src = {static_cast<int>(std::lround(std::min(u0, u1))), static_cast<int>(std::lround(std::min(v0, v3))),
                 static_cast<int>(std::lround(std::fabs(u1 - u0))), static_cast<int>(std::lround(std::fabs(v3 - v0)))};
        if (tex && (c.src.w <= 0 || c.src.h <= 0)) return false;
        // Edges on whole pixels: neighbouring slices share them exactly (no seams or overlaps).
        int x0 = static_cast<int>(std::lround(std::min(p0.x, p1.x))), x1 = static_cast<int>(std::lround(std::max(p0.x, p1.x)));
        int y0 = static_cast<int>(std::lround(std::min(p0.y, p3.y))), y1 = static_cast<int>(std::lround(std::max(p0.y, p3.y)));
        c.dst = {x0, y0, x1 - x0, y1 - y0};
        c.flip = ((p1.x > p0.x) != (u1 > u0) ? SDL_FLIP_HORIZONTAL : 0) | ((p3.y < p0.y) != (v3 < v0) ? SDL_FLIP_VERTICAL : 0);
        c.color = a[0].color;
    }
    for (int q = 0; q < quads; ++q) {
        const Copy& c = copies[q];
        if (c.dst.w <= 0 || c.dst.h <= 0) continue;
        if (!tex) {
            SDL_SetRenderDrawColor(m_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(m_renderer, &c.dst);
            continue;
        }
        SDL_SetTextureColorMod(tex, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(tex, c.color.a);
        SDL_RenderCopyEx(m_renderer, tex, &c.src, &c.dst, 0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
    }
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    return true;
}

bool SdlRenderDevice::ReadPixels(Image& out) {
    int w = width(), h = height();
    Image img(w, h);
    if (img.empty()) return false;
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
