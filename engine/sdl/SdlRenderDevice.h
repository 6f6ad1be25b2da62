#pragma once
// RenderDevice over SDL_Renderer: textures from RGBA pixels, triangles through
// SDL_RenderGeometry, clip rectangles, read-back. Either on a window or on a
// 32-bit surface with SDL's software renderer (headless runs, screenshots,
// golden images). In software, rectangles are blended straight into the
// target's pixels (the surface, or the window's own surface).

#include <compare>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderDevice : public RenderDevice {
public:
    // Software rendering into a surface of this size; nothing when SDL refuses.
    static std::unique_ptr<SdlRenderDevice> CreateSoftware(int width, int height);
    // A renderer for the window. `choice`: "software", an SDL render driver name
    // ("opengl", "opengles2"...), or empty / "auto" for the fastest the machine
    // has: accelerated where there is a GPU, else software (a GL on the CPU is
    // slower than drawing directly). Falls back to software when refused.
    static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, const std::string& choice = "");
    // Whether the machine shows a GPU render node.
    static bool HasGpu();
    ~SdlRenderDevice() override;

    SDL_Renderer* renderer() const { return m_renderer; }
    bool isSoftware() const { return m_software; }

    int width() const override;
    int height() const override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    bool UpdateTexture(TextureId id, const IntRect& rect, const uint8_t* rgba) override;
    bool keepsTexturePixels() const override { return m_direct; }
    bool ReadTexture(TextureId id, PixelImage& out) override;
    void BeginFrame() override;
    void Clear(Color color) override;
    void SetClip(const IntRect* clip) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Affine2D& placement) override;
    bool ReadPixels(PixelImage& out) override;
    void Present();

    // Pre-scaled copies kept by the software device (tests, benchmarks).
    size_t scaledCopies() const { return m_scaled.size(); }

private:
    SdlRenderDevice() = default;

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // the target pixels direct blits go to (none: SDL draws everything)
    bool m_ownsSurface = false;        // headless: ours; windowed: the window's, fetched each frame
    SDL_Window* m_window = nullptr;
    bool m_software = false;
    bool m_direct = false;  // software with 32-bit xRGB target pixels: textures keep premultiplied copies
    bool m_clipped = false;
    IntRect m_clip;
    struct TextureEntry {
        SDL_Texture* texture = nullptr;  // the software device makes it only when SDL must draw the texture
        int width = 0, height = 0;
        std::vector<uint32_t> premul;  // premultiplied ARGB, the software device's only copy
        bool uniform = false;          // every texel the same (a plain white sprite): drawn as a fill
        bool sdlFailed = false;        // SDL could not make the texture from the copy (logged once)
        uint32_t texel = 0;            // that texel, ARGB
    };
    std::map<TextureId, TextureEntry> m_textures;
    TextureId m_next = 1;
    // Software blits at 1:1 are much cheaper than stretched ones: a texture drawn
    // at the same size on consecutive frames gets a copy at that size.
    struct ScaledKey {
        TextureId id;
        int sx, sy, sw, sh, dw, dh;
        auto operator<=>(const ScaledKey&) const = default;
    };
    struct Scaled {
        std::vector<uint32_t> premul;
        int64_t lastUsed = 0;
        bool column = false;  // one texel per row: every row of the copy is that colour
    };
    std::map<ScaledKey, Scaled> m_scaled;
    std::map<ScaledKey, int64_t> m_wanted;
    int64_t m_frame = 0;

    bool DrawQuadsAsCopies(TextureId id, const Vertex* v, int vertexCount, const int* idx, int indexCount,
                           const Affine2D& placement);
    // The SDL texture of a texture, made from its premultiplied copy on first need (software device).
    SDL_Texture* SdlTextureOf(TextureId id);
    const Scaled* ScaledCopy(TextureId id, int sx, int sy, int sw, int sh, int dw, int dh);
    // Premultiplied source-over straight into the headless surface (1:1, clipped).
    // The clip rectangle within the surface's pixels.
    IntRect SurfaceClip() const;
    // A column source has one texel per row, spread along it.
    void BlitToSurface(const uint32_t* src, int stride, const SDL_Rect& srcRect, int dx, int dy, int flip, Color32 mod,
                       bool column = false);
    // Same for a turned rectangle: p0 is the corner at uv (u0, v0), e1 and e3 its edges.
    void BlitTurnedToSurface(TextureId id, const uint32_t* src, int stride, const SDL_Rect& srcRect, bool uForward,
                             bool vForward, Vector2 p0, Vector2 e1, Vector2 e3, Color32 mod);
    // The bilinear turned blit itself, into any 32-bit target (the surface, or a copy).
    void BlitTurned(uint32_t* target, size_t pitch, IntRect clip, const uint32_t* src, int stride,
                    const SDL_Rect& srcRect, bool uForward, bool vForward, Vector2 p0, Vector2 e1, Vector2 e3,
                    Color32 mod);
    struct TurnedKey {
        TextureId id;
        int sx, sy, sw, sh, stride;
        bool uForward, vForward;
        int fx, fy, e1x, e1y, e3x, e3y;  // quantised placement
        auto operator<=>(const TurnedKey&) const = default;
    };
    struct Turned {
        std::vector<uint32_t> premul;
        int w = 0, h = 0, dx = 0, dy = 0;  // size, and offset from the placement's whole pixel
        int64_t lastUsed = 0;
    };
    std::map<TurnedKey, Turned> m_turned;
    std::map<TurnedKey, int64_t> m_turnedWanted;
    void ForgetScaled(TextureId id);
    // A solid rectangle: filled where opaque, blended into the surface otherwise.
    void FillRect(const SDL_Rect& r, Color32 c);

    struct SdlVertexBuffer;
    std::unique_ptr<SdlVertexBuffer> m_buffer;
};

}  // namespace engine
