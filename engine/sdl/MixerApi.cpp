#include "engine/sdl/MixerApi.h"

#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {
std::atomic<const char*> g_soname{kMixerLibrary};
}  // namespace

std::unique_ptr<const MixerApi> LoadMixerApi(const char* soname) {
    SharedLibrary lib(soname);
    auto api = std::make_unique<MixerApi>();
    const bool found = lib.Find(api->Init, "Mix_Init") && lib.Find(api->OpenAudio, "Mix_OpenAudio") &&
                       lib.Find(api->QuerySpec, "Mix_QuerySpec") && lib.Find(api->CloseAudio, "Mix_CloseAudio") &&
                       lib.Find(api->AllocateChannels, "Mix_AllocateChannels") &&
                       lib.Find(api->ChannelFinished, "Mix_ChannelFinished") &&
                       lib.Find(api->LoadWAV_RW, "Mix_LoadWAV_RW") && lib.Find(api->FreeChunk, "Mix_FreeChunk") &&
                       lib.Find(api->PlayChannel, "Mix_PlayChannel") && lib.Find(api->HaltChannel, "Mix_HaltChannel") &&
                       lib.Find(api->Pause, "Mix_Pause") && lib.Find(api->Resume, "Mix_Resume") &&
                       lib.Find(api->Volume, "Mix_Volume");
    if (!found) {
        Log::Warning(Format("Audio: cannot load SDL_mixer ({0}); sound is off", lib.error()));
        return nullptr;
    }
    lib.Keep();
    return api;
}

const MixerApi* Mixer() {
    // Never freed: cached clips free their chunks through it while statics are destroyed.
    static std::once_flag s_once;
    static const MixerApi* s_api = nullptr;
    std::call_once(s_once, [] { s_api = LoadMixerApi(g_soname.load()).release(); });
    return s_api;
}

void SetMixerLibrary(const char* soname) { g_soname.store(soname); }

}  // namespace engine
