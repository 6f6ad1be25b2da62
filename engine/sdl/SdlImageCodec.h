#pragma once
// PNG files through SDL_image, as straight RGBA8 images.

#include <optional>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

class SdlImageCodec {
public:
    static std::optional<PixelImage> Load(const std::string& file, std::string& error);
    static bool SavePng(const PixelImage& image, const std::string& file, std::string& error);
};

}  // namespace engine
