/*
 * Replaces drawing with bookkeeping: textures shrink to ids and sizes, draws to counts and, while
 * recording is on, to records with their vertices already placed. BeginFrame resets the counts and
 * the clip but leaves the records, which pile up until ClearRecords.
 */
#include "engine/render/NullRenderDevice.h"

#include "engine/render/PixelImage.h"

namespace engine {

TextureId NullRenderDevice::CreateTexture(int width, int height, const uint8_t* rgba) {
    if (m_failUploads || width <= 0 || height <= 0 || !rgba) return 0;
    // Ids start at 1 and are not reused, so 0 can mean failure.
    TextureId id = m_next++;
    m_textures[id] = {width, height};
    ++m_stats.textureUploads;
    return id;
}

void NullRenderDevice::DestroyTexture(TextureId id) { m_textures.erase(id); }

void NullRenderDevice::BeginFrame() {
    m_stats = {};
    m_clipped = false;
}

void NullRenderDevice::Clear(Color) {}

void NullRenderDevice::SetClip(const IntRect* clip) {
    m_clipped = clip != nullptr;
    // Copied, so the caller's rectangle need not outlive the call.
    if (clip) m_clip = *clip;
}

void NullRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const int* indices,
                                     int indexCount, const Affine2D& placement) {
    ++m_stats.drawCalls;
    m_stats.triangles += indexCount / 3;
    // The counts above are kept even when not recording.
    if (!m_recording) return;
    DrawRecord r;
    r.texture = texture;
    r.vertexCount = vertexCount;
    r.indexCount = indexCount;
    if (vertexCount > 0) {
        r.firstPixel = placement.Apply(vertices[0].position);
        r.firstColor = vertices[0].color;
    }
    for (int i = 0; i < vertexCount; ++i) {
        Vertex v = vertices[i];
        v.position = placement.Apply(v.position);
        r.placed.push_back(v);
    }
    r.indices.assign(indices, indices + indexCount);
    r.clipped = m_clipped;
    // Only meaningful when clipped is true; otherwise it is the last rectangle set.
    r.clip = m_clip;
    m_records.push_back(r);
}

bool NullRenderDevice::ReadPixels(PixelImage& out) {
    out = PixelImage(m_width, m_height);
    return true;
}

}  // namespace engine
