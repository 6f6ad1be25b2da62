#pragma once
// A render device that draws nothing: keeps texture sizes and counts calls, and
// optionally records each draw (tests check what was drawn and in which order).

#include <map>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

class NullRenderDevice : public RenderDevice {
public:
    NullRenderDevice(int width = 720, int height = 1280) : m_width(width), m_height(height) {}

    struct DrawRecord {
        TextureId texture = 0;
        int vertexCount = 0;
        int indexCount = 0;
        Vector2 firstPixel;  // the first vertex after placement
        Color32 firstColor;
        std::vector<Vertex> placed;  // every vertex, positions in output pixels
        std::vector<int> indices;
        bool clipped = false;
        IntRect clip;
    };

    int width() const override { return m_width; }
    int height() const override { return m_height; }
    void Resize(int width, int height) {
        m_width = width;
        m_height = height;
    }

    TextureId CreateTexture(int width, int height, const uint8_t* rgba) override;
    void DestroyTexture(TextureId id) override;
    bool UpdateTexture(TextureId id, const IntRect& rect, const uint8_t* rgba) override { return HasTexture(id); }
    void BeginFrame() override;
    void Clear(Color color) override;
    void SetClip(const IntRect* clip) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       const Affine2D& placement) override;
    bool ReadPixels(PixelImage& out) override;

    // Draws one call per draw unless told to batch (tests count and order draws).
    bool batchesDraws() const override { return m_batching; }
    void SetBatching(bool on) { m_batching = on; }

    // Test hooks.
    void SetRecording(bool on) { m_recording = on; }
    const std::vector<DrawRecord>& records() const { return m_records; }
    void ClearRecords() { m_records.clear(); }
    void FailUploads(bool on) { m_failUploads = on; }
    int liveTextures() const { return static_cast<int>(m_textures.size()); }
    bool HasTexture(TextureId id) const { return m_textures.count(id) != 0; }

private:
    int m_width, m_height;
    std::map<TextureId, std::pair<int, int>> m_textures;
    TextureId m_next = 1;
    bool m_recording = false;
    bool m_batching = false;
    bool m_failUploads = false;
    bool m_clipped = false;
    IntRect m_clip;
    std::vector<DrawRecord> m_records;
};

}  // namespace engine
