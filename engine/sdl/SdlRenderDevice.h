#pragma once
// RenderDevice over SDL_Renderer: textures from RGBA pixels, triangles through
// SDL_RenderGeometry, clip rectangles, read-back. Either on a window (hardware
// renderer where available, software otherwise) or on a 32-bit surface with
// SDL's software renderer (headless runs, screenshots, golden images).

#include <map>
#include <memory>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class SdlRenderDevice : public RenderDevice {
public:
    // Software rendering into a surface of this size; nothing when SDL refuses.
    static std::unique_ptr<SdlRenderDevice> CreateSoftware(int width, int height);
    // A renderer for the window: accelerated unless refused or preferSoftware.
    static std::unique_ptr<SdlRenderDevice> CreateForWindow(SDL_Window* window, bool preferSoftware = false);
    ~SdlRenderDevice() override;

    SDL_Renderer* renderer() const { return m_renderer; }
    bool isSoftware() const { return m_software; }

    int width() const override;
    int height() const override;
    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    void BeginFrame() override;
    void Clear(Color color) override;
    void SetClip(const IntRect* clip) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Affine2D& placement) override;
    bool ReadPixels(Image& out) override;
    void Present();

private:
    SdlRenderDevice() = default;
    bool DrawQuadsAsCopies(SDL_Texture* tex, const Vertex* v, int vertexCount, const int* idx, int indexCount,
                           const Affine2D& placement);
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;  // headless target
    bool m_software = false;
    bool m_clipped = false;
    IntRect m_clip;
    std::map<TextureId, SDL_Texture*> m_textures;
    TextureId m_next = 1;
    struct SdlVertexBuffer;
    std::unique_ptr<SdlVertexBuffer> m_buffer;
};

}  // namespace engine
