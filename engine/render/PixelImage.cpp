/*
 * Composites straight-alpha RGBA8 images on the CPU and hands PNG reading and writing to installed
 * callbacks. Pixels are addressed as (y * width + x) * 4, so the buffer must hold width * height *
 * 4 bytes. Single-pixel blending and translucent image blending share one source-over helper. The
 * callbacks sit in one process-wide state behind a mutex, and must be installed before a load or
 * save can succeed.
 */
#include "engine/render/PixelImage.h"

#include <algorithm>
#include <mutex>

namespace engine {

PixelImage::PixelImage(int w, int h) {
    if (!ValidSize(w, h)) return;
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
}

void PixelImage::Fill(Color32 c) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        pixels[i] = c.r;
        pixels[i + 1] = c.g;
        pixels[i + 2] = c.b;
        pixels[i + 3] = c.a;
    }
}

namespace {
// Straight-alpha source-over of (sr, sg, sb, sa) in 0..1 onto a pixel.
inline void Over(uint8_t* p, float sr, float sg, float sb, float sa) {
    // Leaving early keeps the destination's bytes exactly, without a round trip through float.
    if (sa <= 0.0f) return;
    float da = p[3] / 255.0f;
    // The result is divided by the combined alpha because colours are stored unmultiplied. White
    // at 0.5 over black at 0.5 gives oa = 0.75 and k = 0.25, so each channel is 0.5 / 0.75, stored
    // as 170.
    float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f) return;
    float k = da * (1.0f - sa);
    auto ch = [&](float s, uint8_t d) {
        float v = (s * sa + (d / 255.0f) * k) / oa;
        return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    p[0] = ch(sr, p[0]);
    p[1] = ch(sg, p[1]);
    p[2] = ch(sb, p[2]);
    p[3] = static_cast<uint8_t>(std::clamp(oa, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

void PixelImage::BlendPixel(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    Over(p, c.r, c.g, c.b, Mathf::Clamp01(c.a * coverage));
}

void PixelImage::BlendImage(const PixelImage& src, int dx, int dy) {
    // The loops run over destination pixels that both images cover, which keeps the unchecked Get
    // in range. With dx = -3, x starts at 0 and the first source column read is 3.
    int x0 = std::max(0, dx), y0 = std::max(0, dy);
    int x1 = std::min(width, dx + src.width), y1 = std::min(height, dy + src.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Color32 s = src.Get(x - dx, y - dy);
            if (s.a == 0) continue;
            uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            if (s.a == 255) {
                p[0] = s.r;
                p[1] = s.g;
                p[2] = s.b;
                p[3] = 255;
            } else {
                Over(p, s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, s.a / 255.0f);
            }
        }
    }
}

PixelImage PixelImage::Crop(int x, int y, int w, int h) const {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width, x + w), y1 = std::min(height, y + h);
    // A rectangle that misses the image gives a side of 0 or less, hence an empty result and no
    // rows to copy.
    PixelImage out(x1 - x0, y1 - y0);
    for (int row = 0; row < out.height; ++row) {
        const uint8_t* s =
            &pixels[(static_cast<size_t>(y0 + row) * static_cast<size_t>(width) + static_cast<size_t>(x0)) * 4];
        std::copy(s, s + static_cast<size_t>(out.width) * 4,
                  &out.pixels[static_cast<size_t>(row) * static_cast<size_t>(out.width) * 4]);
    }
    return out;
}

namespace {
struct CodecState {
    std::mutex mu;
    ImageCodec::Decoder decoder;
    ImageCodec::Encoder encoder;
};
CodecState& Codec() {
    // Never deleted, so the lock and callbacks stay usable while other statics are being
    // destroyed.
    static CodecState* s = new CodecState();
    return *s;
}
}  // namespace

void ImageCodec::SetPngDecoder(Decoder d) {
    std::lock_guard lk(Codec().mu);
    Codec().decoder = std::move(d);
}

void ImageCodec::SetPngEncoder(Encoder e) {
    std::lock_guard lk(Codec().mu);
    Codec().encoder = std::move(e);
}

bool ImageCodec::HasPngDecoder() {
    std::lock_guard lk(Codec().mu);
    return static_cast<bool>(Codec().decoder);
}

bool ImageCodec::HasPngEncoder() {
    std::lock_guard lk(Codec().mu);
    return static_cast<bool>(Codec().encoder);
}

std::optional<PixelImage> ImageCodec::LoadPng(const std::string& file, std::string& error) {
    Decoder d;
    {
        // The callback is copied under the lock and run after it is released, so a slow decode
        // blocks nobody and a decoder may itself call into ImageCodec without deadlocking.
        std::lock_guard lk(Codec().mu);
        d = Codec().decoder;
    }
    if (!d) {
        error = "no PNG decoder installed";
        return std::nullopt;
    }
    return d(file, error);
}

bool ImageCodec::SavePng(const PixelImage& image, const std::string& file, std::string& error) {
    Encoder e;
    {
        std::lock_guard lk(Codec().mu);
        e = Codec().encoder;
    }
    if (!e) {
        error = "no PNG encoder installed";
        return false;
    }
    if (image.empty()) {
        error = "empty image";
        return false;
    }
    return e(image, file, error);
}

}  // namespace engine
