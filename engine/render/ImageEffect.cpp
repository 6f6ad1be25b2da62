#include "engine/render/ImageEffect.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

void Blur(const PixelImage& src, PixelImage& dst, const Material& material) {
    const int w = src.width, h = src.height;
    const int dx = static_cast<int>(std::lround(material.GetFloat("_OffsetX") * static_cast<float>(w)));
    const int dy = static_cast<int>(std::lround(material.GetFloat("_OffsetY") * static_cast<float>(h)));
    if (dst.width != w || dst.height != h) dst = PixelImage(w, h);
    const uint8_t* in = src.pixels.data();
    uint8_t* out = dst.pixels.data();
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = in + static_cast<size_t>(y) * stride;
        const uint8_t* up = in + static_cast<size_t>(std::clamp(y - dy, 0, h - 1)) * stride;
        const uint8_t* down = in + static_cast<size_t>(std::clamp(y + dy, 0, h - 1)) * stride;
        uint8_t* o = out + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            const size_t c = static_cast<size_t>(x) * 4;
            const size_t l = static_cast<size_t>(std::clamp(x - dx, 0, w - 1)) * 4;
            const size_t r = static_cast<size_t>(std::clamp(x + dx, 0, w - 1)) * 4;
            for (size_t k = 0; k < 4; ++k) {
                const unsigned a = dy ? up[c + k] : row[l + k];
                const unsigned b = dy ? down[c + k] : row[r + k];
                o[c + k] = static_cast<uint8_t>((a + 2u * row[c + k] + b + 2u) / 4u);
            }
        }
    }
}

std::map<std::string, ImageEffects::Effect>& Registry() {
    static auto* m = new std::map<std::string, ImageEffects::Effect>{{ImageEffects::szBlur, Blur}};
    return *m;
}

}  // namespace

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
