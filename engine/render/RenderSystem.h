#pragma once
// Draws every frame: for each camera in ascending depth, the visible renderers
// whose object layer is in its culling mask, in sorting order. It registers
// itself with the engine on first use and draws on the device it is given
// (a null device until a backend sets one).

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextCache.h"

namespace engine {

class Camera;
class Renderer;

class RenderSystem : public EngineSystem {
public:
    static RenderSystem& Get();

    // nullptr: back to the built-in null device.
    void SetDevice(RenderDevice* device);
    RenderDevice& device() { return m_device ? *m_device : m_null; }
    bool hasRealDevice() const { return m_device != nullptr; }

    TextCache& textCache() { return m_texts; }

    // Every active renderer in draw order (camera-independent).
    std::vector<Renderer*> CollectOrdered() const;
    // What a camera draws this frame, in order (culling included).
    std::vector<Renderer*> VisibleFor(const Camera& camera) const;

    // Draws one frame now (OnRender does this once per frame).
    void RenderFrame();

    // The colour outside the letterboxed screen and where no camera draws.
    void SetBarColor(Color c) { m_barColor = c; }

    struct FrameStats {
        int cameras = 0;
        int renderersDrawn = 0;
        int renderersCulled = 0;
        int drawCalls = 0;
        int triangles = 0;
        int64_t textRasterizations = 0;  // made during the frame
    };
    const FrameStats& lastFrame() const { return m_stats; }
    int64_t renderedFrame() const { return m_frame; }

    void OnRender() override;
    void OnReset() override;

private:
    RenderSystem();
    RenderDevice* m_device = nullptr;
    NullRenderDevice m_null;
    TextCache m_texts;
    Color m_barColor = Color::black();
    FrameStats m_stats;
    int64_t m_frame = 0;
};

}  // namespace engine
