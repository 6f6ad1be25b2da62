/*
 * Fills a table of SDL_mixer function pointers at run time and shares one such table through a
 * lazy loader. A failed load gives null, which callers must check before using the table.
 */
#include "engine/sdl/MixerApi.h"

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {
LazyApi<MixerApi>& Lazy() {
    // A function-local static is built once, on first use, even with several threads, so Mixer and
    // SetMixerLibrary reach the same loader.
    static LazyApi<MixerApi> lazy(kMixerLibrary, &LoadMixerApi);
    return lazy;
}
}  // namespace

std::unique_ptr<const MixerApi> LoadMixerApi(const char* soname) {
    std::string why;
    auto api = OpenApi<MixerApi>(
        soname,
        [](SharedLibrary& lib, MixerApi& a) {
            // The chain stops at the first name not found, and the load then counts as failed.
            return lib.Find(a.Init, "Mix_Init") && lib.Find(a.OpenAudio, "Mix_OpenAudio") &&
                   lib.Find(a.QuerySpec, "Mix_QuerySpec") && lib.Find(a.CloseAudio, "Mix_CloseAudio") &&
                   lib.Find(a.AllocateChannels, "Mix_AllocateChannels") &&
                   lib.Find(a.ChannelFinished, "Mix_ChannelFinished") && lib.Find(a.LoadWAV_RW, "Mix_LoadWAV_RW") &&
                   lib.Find(a.FreeChunk, "Mix_FreeChunk") && lib.Find(a.PlayChannel, "Mix_PlayChannel") &&
                   lib.Find(a.HaltChannel, "Mix_HaltChannel") && lib.Find(a.Pause, "Mix_Pause") &&
                   lib.Find(a.Resume, "Mix_Resume") && lib.Find(a.Volume, "Mix_Volume");
        },
        why);
    if (!api) Log::Warning(Format("Audio: cannot load SDL_mixer ({0}); sound is off", why));
    return api;
}

const MixerApi* Mixer() { return Lazy().Get(); }

void SetMixerLibrary(const char* soname) { Lazy().SetLibrary(soname); }

}  // namespace engine
