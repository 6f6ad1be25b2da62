/*
 * Connects SDL_image and SDL_ttf to the render layer's PNG and text hooks; the library set-up runs
 * once per process, while the hooks are looked at again on each call.
 */
#include "engine/sdl/SdlGraphics.h"

#include <SDL_image.h>

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlImageCodec.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace engine {

void InstallSdlGraphics() {
    static std::once_flag once;
    static std::shared_ptr<SdlTextRasterizer> text;
    std::call_once(once, [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warning(Format("Render: SDL_image has no PNG support: {0}", IMG_GetError()));
        // Held in a static, so a later call can install the same rasterizer again if none is
        // current.
        text = std::make_shared<SdlTextRasterizer>(BUBBLE_FONT_DIR);
    });
    // Only what is missing: a test may have put its own hooks in place.
    if (!ImageCodec::HasPngDecoder()) ImageCodec::SetPngDecoder(SdlImageCodec::Load);
    if (!ImageCodec::HasPngEncoder()) ImageCodec::SetPngEncoder(SdlImageCodec::SavePng);
    if (!TextRasterizer::Current()) TextRasterizer::Install(text);
}

}  // namespace engine
