#pragma once
// PNG files through SDL_image, as straight RGBA8 images.

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class SdlImageCodec {
public:
    static std::optional<Image> Load(const std::string& file, std::string& error);
    static bool SavePng(const Image& image, const std::string& file, std::string& error);
};

}  // namespace engine
