/*
 * Reads image files into RGBA images and writes such images as PNG through SDL_image. Both methods
 * tell failure by their return value and put the reason in error. Load hands back a tightly packed
 * copy, while SavePng lets SDL read the caller's pixels in place.
 */
#include "engine/sdl/SdlImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

namespace engine {

std::optional<PixelImage> SdlImageCodec::Load(const std::string& file, std::string& error) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        error = IMG_GetError();
        return std::nullopt;
    }
    // Files come in several pixel layouts (palettes, no alpha); after this the bytes run R, G, B,
    // A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) {
        error = SDL_GetError();
        return std::nullopt;
    }
    if (!PixelImage::ValidSize(rgba->w, rgba->h)) {
        error = "image larger than " + std::to_string(PixelImage::kMaxSide) + " pixels per side";
        SDL_FreeSurface(rgba);
        return std::nullopt;
    }
    PixelImage img(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Row by row, because the surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            &img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4],
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
            static_cast<size_t>(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

bool SdlImageCodec::SavePng(const PixelImage& image, const std::string& file, std::string& error) {
    if (image.empty()) {
        error = "empty image";
        return false;
    }
    std::error_code ec;
    std::filesystem::path p(file);
    // ec is not looked at here: without the folder IMG_SavePNG fails and reports it.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
    // Borrows image.pixels without copying, so SDL_FreeSurface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    // Written beside and renamed, so a reader never sees half a file.
    std::string tmp = file + ".tmp";
    int rc = IMG_SavePNG(s, tmp.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = IMG_GetError();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
