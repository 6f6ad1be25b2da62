#pragma once
// CPU images: straight-alpha RGBA8, rows top to bottom. PNG reading and
// writing are hooks the SDL layer fills (SDL_image); without them PNG files
// cannot be read and say so.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace engine {

struct PixelImage {
    // Larger images are refused (memory and integer-size guard).
    static constexpr int kMaxSide = 8192;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    PixelImage() = default;
    // Transparent black; sides outside 1..kMaxSide give an empty image.
    PixelImage(int w, int h);

    bool empty() const { return width <= 0 || height <= 0; }
    size_t byteSize() const { return pixels.size(); }
    Color32 Get(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) {
        uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
    void Fill(Color32 c);
    // Source-over blend of a straight-alpha colour with coverage 0..1.
    void BlendPixel(int x, int y, Color c, float coverage);
    // Source-over of another image at (dx, dy), clipped.
    void BlendImage(const PixelImage& src, int dx, int dy);
    // A copy of a sub-rectangle (clipped to the image).
    PixelImage Crop(int x, int y, int w, int h) const;
    static bool ValidSize(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }
};

class ImageCodec {
public:
    using Decoder = std::function<std::optional<PixelImage>(const std::string& file, std::string& error)>;
    using Encoder = std::function<bool(const PixelImage& image, const std::string& file, std::string& error)>;
    static void SetPngDecoder(Decoder d);
    static void SetPngEncoder(Encoder e);
    static bool HasPngDecoder();
    static bool HasPngEncoder();
    // Nothing (with the reason) when the file cannot be read or no decoder is installed.
    static std::optional<PixelImage> LoadPng(const std::string& file, std::string& error);
    static bool SavePng(const PixelImage& image, const std::string& file, std::string& error);
};

}  // namespace engine
