#pragma once
// Draws a frame when something visible changed (see VisibleChanges): for each
// camera in ascending depth, the visible renderers whose object layer is in its
// culling mask, in sorting order. A frame in which nothing changed is neither
// drawn nor presented. It registers itself with the engine on first use and
// draws on the device it is given (a null device until a backend sets one).

#include <functional>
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

    // Every active renderer in draw order (camera-independent). Kept between
    // frames until something that decides the order changes; a change noted for
    // one subtree (OrderNotes) patches it in place, any other walks the scene.
    std::vector<Renderer*> CollectOrdered();
    // Checks the kept order against a fresh walk every frame and stops the
    // program on a difference (tests turn it on with BUBBLE_CHECK_DRAW_ORDER=1).
    void SetCheckOrder(bool on) { m_checkOrder = on; }
    // What a camera draws this frame, in order (culling included).
    std::vector<Renderer*> VisibleFor(const Camera& camera);

    // Draws one frame now, changed or not (screenshots; OnRender draws when something changed).
    void RenderFrame();
    // Draws every frame, changed or not (off by default).
    void SetDrawEveryFrame(bool on) { m_everyFrame = on; }
    // Nobody sees the output (a headless run that takes no pictures): a frame
    // that changed is counted as drawn but nothing is drawn; RenderFrame still
    // draws when asked (off by default).
    void SetNoOutput(bool on) { m_noOutput = on; }

    // Work around every drawn frame: before the cameras (the UI builds its draw
    // list) and after them (overlay canvases).
    enum class PassTime { BeforeCameras, AfterCameras };
    void AddPass(PassTime when, std::function<void()> pass);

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
    // Frames that had nothing to draw (none drawn, nothing to present).
    int64_t skippedFrames() const { return m_skipped; }
    // Times the draw order was made by walking the whole scene (patches do not count).
    int64_t orderWalks() const { return m_orderWalks; }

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
    int64_t m_skipped = 0;
    // The kept order, patched or built again when VisibleChanges::orderChanges moved;
    // it may hold entries that went inactive or disabled since (skip them with a check).
    const std::vector<Renderer*>& KeptOrder();
    bool m_everyFrame = false;
    bool m_noOutput = false;
    bool m_checkOrder = false;
    // Patches the kept order for the noted subtrees (OrderNotes); false: build it again.
    bool PatchOrder(uint64_t changes);
    void BuildOrder();
    // The kept draw order, each entry's sorting key, and what it was built from.
    struct OrderKey {
        int layer = 0, order = 0;
    };
    std::vector<Renderer*> m_ordered;
    std::vector<OrderKey> m_orderKeys;
    bool m_orderHasGroups = false;
    int64_t m_orderWalks = 0;  // groups nest the order: it is then always built again
    uint64_t m_orderBuiltAt = 0;
    const void* m_orderScenes[2] = {nullptr, nullptr};
    bool m_orderValid = false;
    std::vector<std::function<void()>> m_before, m_after;
};

}  // namespace engine
