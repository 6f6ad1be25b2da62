#pragma once
// A texture: CPU pixels (variants and re-uploads are made from them) and a
// lazily made upload per render device. A device that keeps a readable copy of
// its textures (the software one) holds the pixels of a texture drawn only there:
// the texture lets go of its own and reads the device's copy when it needs them,
// and takes them back before the device goes.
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

namespace render_detail {
void TakeBackPixels(RenderDevice& device);
}

class Texture2D : public Asset, public std::enable_shared_from_this<Texture2D> {
public:
    static constexpr int kDissolveSteps = 16;

    explicit Texture2D(PixelImage image);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return m_image.width; }
    int height() const { return m_image.height; }
    // The pixels; a texture whose device holds them takes them back first.
    const PixelImage& image() const;
    // A copy of a sub-rectangle (clipped), read from the device that holds the pixels if one does.
    PixelImage Crop(int x, int y, int w, int h) const;
    size_t byteSize() const { return static_cast<size_t>(m_image.width) * static_cast<size_t>(m_image.height) * 4; }
    // Whether a device holds the pixels in place of this texture (tests).
    bool pixelsOnDevice() const;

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
    friend void render_detail::TakeBackPixels(RenderDevice& device);
    // The pixels with m_mu held: our own, or a copy of the holding device's.
    PixelImage CopyLocked() const;
    // Ends the device's hold with the pixels read back (blank when they cannot be).
    void TakeBackLocked() const;

    mutable PixelImage m_image;     // width and height always; no pixels while a device holds them
    mutable uint64_t m_heldBy = 0;  // serial of that device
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
// Textures whose pixels a device holds, so it can hand them back before it goes.
void AddHold(uint64_t device, const std::shared_ptr<const Texture2D>& texture);
void DropHold(uint64_t device, const Texture2D* texture);
void TakeBackPixels(RenderDevice& device);
}  // namespace render_detail

}  // namespace engine
