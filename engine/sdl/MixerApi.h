#pragma once
// The SDL_mixer functions the audio backend calls, looked up in the library when
// audio is installed instead of linked: a run without sound (headless) never
// maps SDL_mixer nor the decoders and synthesizers it pulls in. Types and
// constants come from the real header.

#include <SDL_mixer.h>

#include <memory>

namespace engine {

struct MixerApi {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_ChannelFinished) ChannelFinished = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Pause) Pause = nullptr;
    decltype(&Mix_Resume) Resume = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
};

inline constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

// Opens the library and finds every function; null, with one logged line
// saying what is missing, when it cannot. A table it returns stays valid.
std::unique_ptr<const MixerApi> LoadMixerApi(const char* soname);

// The process's SDL_mixer, loaded on the first call from any thread; null when
// it cannot be (logged once).
const MixerApi* Mixer();
// Names the library Mixer() opens; only before its first call (tests name a missing one).
void SetMixerLibrary(const char* soname);

}  // namespace engine
