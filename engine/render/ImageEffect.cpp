/*
 * Maps effect names to functions that draw one image into another. Blit looks up the material's
 * shader name and hands both images to that effect, or copies the source when it finds none. The
 * table is created on first use with the blur in it, and Register adds to it.
 */
#include "engine/render/ImageEffect.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

// Adding 2 before the shift rounds to nearest: 10, 21 and 31 give 85 >> 2 = 21. The largest sum,
// 1022, still yields 255.
inline uint8_t Mix(unsigned a, unsigned c, unsigned b) { return static_cast<uint8_t>((a + 2u * c + b + 2u) >> 2); }

// One direction per call: the row above and below (dy) or the pixels beside (dx).
void Blur(const PixelImage& src, PixelImage& dst, const Material& material) {
    const int w = src.width, h = src.height;
    // Turns uv into whole pixels: 0.01 of a width of 720 is 7. Negative offsets become 0.
    const int dx =
        std::clamp(static_cast<int>(std::lround(material.GetFloat("_OffsetX") * static_cast<float>(w))), 0, w);
    const int dy =
        std::clamp(static_cast<int>(std::lround(material.GetFloat("_OffsetY") * static_cast<float>(h))), 0, h);
    if (dst.width != w || dst.height != h) dst = PixelImage(w, h);
    const uint8_t* in = src.pixels.data();
    uint8_t* out = dst.pixels.data();
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = in + static_cast<size_t>(y) * stride;
        uint8_t* o = out + static_cast<size_t>(y) * stride;
        // A vertical offset settles the row here, so "_OffsetX" is ignored when both are set;
        // blurring both ways takes two calls.
        if (dy > 0) {
            const uint8_t* up = in + static_cast<size_t>(std::max(y - dy, 0)) * stride;
            const uint8_t* down = in + static_cast<size_t>(std::min(y + dy, h - 1)) * stride;
            for (size_t i = 0; i < stride; ++i) o[i] = Mix(up[i], row[i], down[i]);
            continue;
        }
        const size_t shift = static_cast<size_t>(dx) * 4;
        // Edges clamp to the first and last pixel; the middle reads straight.
        for (int x = 0; x < w; ++x) {
            if (x == dx && w - dx > dx) x = w - dx;
            const size_t c = static_cast<size_t>(x) * 4;
            const size_t l = static_cast<size_t>(std::max(x - dx, 0)) * 4;
            const size_t r = static_cast<size_t>(std::min(x + dx, w - 1)) * 4;
            for (size_t k = 0; k < 4; ++k) o[c + k] = Mix(row[l + k], row[c + k], row[r + k]);
        }
        // With w 10 and dx 2 this fills pixels 2 to 7; the loop above did 0, 1, 8 and 9.
        if (w - dx > dx)
            for (size_t i = shift; i < stride - shift; ++i) o[i] = Mix(row[i - shift], row[i], row[i + shift]);
    }
}

std::map<std::string, ImageEffects::Effect>& Registry() {
    // Never deleted, so effects can still be found while other statics are destroyed.
    static auto* m = new std::map<std::string, ImageEffects::Effect>{{ImageEffects::szBlur, Blur}};
    return *m;
}

}  // namespace

// An existing name is replaced, the built-in blur included.
void ImageEffects::Register(const std::string& name, Effect effect) { Registry()[name] = std::move(effect); }

bool ImageEffects::Has(const std::string& name) { return Registry().count(name) != 0; }

void ImageEffects::Blit(const PixelImage& source, PixelImage& destination, const Material* material) {
    if (material) {
        auto it = Registry().find(material->shaderName());
        if (it != Registry().end()) {
            it->second(source, destination, *material);
            return;
        }
    }
    if (&destination != &source) destination = source;
}

}  // namespace engine
