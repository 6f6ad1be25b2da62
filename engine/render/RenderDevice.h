#pragma once
// The drawing surface everything in engine/render talks to. The SDL layer
// implements it with SDL_Renderer; NullRenderDevice stands in for logic tests.
// Coordinates are device pixels, origin top-left, y down.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct PixelImage;

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c) {
        // NaN reads as 0 (a broken tween must not reach the cast).
        auto q = [](float v) { return static_cast<uint8_t>((v > 0 ? (v < 1 ? v : 1.0f) : 0.0f) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

struct IntRect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const IntRect&) const = default;
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    static IntRect Intersect(const IntRect& a, const IntRect& b) {
        int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
};

// A vertex before placement: position in the space the placement maps to pixels,
// uv in 0..1 of the texture, straight-alpha colour multiplied with the texel.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

using TextureId = uint32_t;  // 0: no texture (solid colour)

class RenderDevice {
public:
    RenderDevice();
    virtual ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // Whether draws of quads that share a texture are best handed over together:
    // contexts then collect consecutive ones into one call (placed in output pixels).
    virtual bool batchesDraws() const { return true; }

    // Unique per device for the life of the process; textures remember which
    // device holds their upload.
    uint64_t serial() const { return m_serial; }

    // Size of the drawable output in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Straight-alpha RGBA8 pixels, rows top to bottom. 0 when the upload failed.
    virtual TextureId CreateTexture(int width, int height, const uint8_t* rgba) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    // Replaces a rectangle of a texture's pixels (rgba holds w x h pixels);
    // false when the device cannot (the texture is then made again).
    virtual bool UpdateTexture(TextureId id, const IntRect& rect, const uint8_t* rgba) { return false; }
    // Whether the device keeps a copy of every texture it can hand back (ReadTexture):
    // textures drawn only here then let go of their own. Such a device calls
    // render_detail::UnregisterDevice first thing in its destructor, which gives them back.
    virtual bool keepsTexturePixels() const { return false; }
    // A texture's pixels as straight RGBA8; translucent texels may differ from what was
    // uploaded by what the device's storage rounds away, never in what they draw.
    virtual bool ReadTexture(TextureId id, PixelImage& out) { return false; }

    virtual void BeginFrame() {}
    // Fills the current clip rectangle (or everything) with a colour.
    virtual void Clear(Color color) = 0;
    // nullptr: no clipping.
    virtual void SetClip(const IntRect* clip) = 0;
    // Indexed triangles (three indices each); placement maps vertex positions to pixels.
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, const Affine2D& placement) = 0;
    virtual void EndFrame() {}
    // The current output as straight RGBA8; false when it cannot be read.
    virtual bool ReadPixels(PixelImage& out) = 0;

    // Counters since the last BeginFrame (benchmarks, tests).
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int textureUploads = 0;
    };
    const Stats& stats() const { return m_stats; }

protected:
    Stats m_stats;

private:
    uint64_t m_serial;
};

}  // namespace engine
