#include "engine/sdl/SdlGraphics.h"

#include <SDL_image.h>

#include <memory>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/sdl/SdlImageCodec.h"
#include "engine/sdl/SdlTextRasterizer.h"

namespace engine {

void InstallSdlGraphics() {
    static std::once_flag once;
    std::call_once(once, [] {
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
            Log::Warning(Format("Render: SDL_image has no PNG support: {0}", IMG_GetError()));
        ImageCodec::SetPngDecoder(SdlImageCodec::Load);
        ImageCodec::SetPngEncoder(SdlImageCodec::SavePng);
        TextRasterizer::Install(std::make_shared<SdlTextRasterizer>(BUBBLE_FONT_DIR));
    });
}

}  // namespace engine
