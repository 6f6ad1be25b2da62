#pragma once
// A texture: CPU pixels kept for the life of the texture (variants and
// re-uploads are made from them) and a lazily made upload per render device.
// Variants for the built-in material effects are made once and kept.

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Texture2D : public Asset, public std::enable_shared_from_this<Texture2D> {
public:
    static constexpr int kDissolveSteps = 16;

    explicit Texture2D(PixelImage image);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return m_image.width; }
    int height() const { return m_image.height; }
    const PixelImage& image() const { return m_image; }
    size_t byteSize() const { return m_image.byteSize(); }

    // The upload on this device, made on first use; 0 when the upload failed
    // (logged once per texture and device; the draw is skipped).
    TextureId DeviceTexture(RenderDevice& device) const;

    // Copies an image into these pixels at (x, y) (clipped) and into every
    // upload (glyph atlases grow this way). Variants made before are not changed.
    void Write(const PixelImage& src, int x, int y);

    // Desaturated copy (luma 0.299/0.587/0.114), alpha kept.
    std::shared_ptr<Texture2D> GreyVariant() const;
    // Texels whose noise value lies below step / kDissolveSteps are cut away.
    // Step 0 is this texture; step kDissolveSteps and above is fully cut.
    std::shared_ptr<Texture2D> DissolveVariant(int step) const;
    // This texture's alpha multiplied by the mask's alpha sampled at uv + offset
    // (uv from the bottom-left, mask clamped at its edges). The last few offsets are kept.
    std::shared_ptr<Texture2D> MaskedVariant(const std::shared_ptr<Texture2D>& mask, Vector2 offset) const;

    // The noise value (0..1) the dissolve effect compares against, per texel.
    static float DissolveNoise(int x, int y);

    // Number of textures uploaded from CPU pixels so far (tests, benchmarks).
    static int64_t UploadCount();

private:
    PixelImage m_image;
    mutable std::mutex m_mu;
    struct Upload {
        uint64_t device;
        TextureId id;
    };
    mutable std::vector<Upload> m_uploads;
    mutable std::vector<uint64_t> m_failedOn;
    mutable std::shared_ptr<Texture2D> m_grey;
    mutable std::array<std::shared_ptr<Texture2D>, kDissolveSteps> m_dissolve;
    struct Masked {
        std::shared_ptr<Texture2D> mask;
        int qx, qy;
        std::shared_ptr<Texture2D> tex;
    };
    mutable std::vector<Masked> m_masked;
};

// Devices register themselves so a texture freed later can release its upload
// only while the device still exists.
namespace render_detail {
void RegisterDevice(RenderDevice* d);
void UnregisterDevice(RenderDevice* d);
RenderDevice* FindDevice(uint64_t serial);
}  // namespace render_detail

}  // namespace engine
