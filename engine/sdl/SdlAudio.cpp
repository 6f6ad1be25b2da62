#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 256;
// Chunks may outlive the backend (clips are cached assets): free them only while the mixer is open.
bool g_mixerOpen = false;
int ToMixVolume(float v) {
    return static_cast<int>(std::lround(Mathf::Clamp01(std::isfinite(v) ? v : 0.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
    if (!m_open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    g_mixerOpen = false;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open(int frequency, int channels, int chunkSize) {
    if (m_open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(Format("Audio: no audio device ({0}); sound is off", SDL_GetError()));
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, channels, chunkSize) != 0) {
        Log::Warning(Format("Audio: cannot open the mixer ({0}); sound is off", Mix_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int n = Mix_AllocateChannels(kStartChannels);
    m_channelVoice.assign(static_cast<size_t>(n), 0);
    m_channelStart.assign(static_cast<size_t>(n), 0);
    m_open = true;
    g_mixerOpen = true;
    return true;
}

bool SdlAudioBackend::Decode(AudioClip& clip) {
    if (!m_open) return false;
    if (clip.backendOwner == this && clip.backendData) return true;
    const std::string& bytes = clip.bytes();
    if (bytes.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return false;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) {
        Log::Error(Format("Audio: SDL_mixer cannot decode \"{0}\": {1}", clip.path(), Mix_GetError()));
        return false;
    }
    clip.backendData = std::shared_ptr<void>(chunk, [](void* c) {
        if (g_mixerOpen) Mix_FreeChunk(static_cast<Mix_Chunk*>(c));
    });
    clip.backendOwner = this;
    return true;
}

int SdlAudioBackend::Play(AudioClip& clip, float volume, bool loop) {
    if (!m_open || !Decode(clip)) return 0;
    auto* chunk = static_cast<Mix_Chunk*>(clip.backendData.get());
    int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (ch < 0 && static_cast<int>(m_channelVoice.size()) < kMaxChannels) {
        int n = Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(m_channelVoice.size()) * 2));
        m_channelVoice.resize(static_cast<size_t>(n), 0);
        m_channelStart.resize(static_cast<size_t>(n), 0);
        ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (ch < 0 || ch >= static_cast<int>(m_channelVoice.size())) return 0;
    Mix_Volume(ch, ToMixVolume(volume));
    int voice = m_nextVoice++;
    if (m_nextVoice <= 0) m_nextVoice = 1;
    m_channelVoice[static_cast<size_t>(ch)] = voice;
    m_channelStart[static_cast<size_t>(ch)] = SDL_GetTicks();
    return voice;
}

int SdlAudioBackend::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t i = 0; i < m_channelVoice.size(); ++i)
        if (m_channelVoice[i] == voice) return static_cast<int>(i);
    return -1;
}

void SdlAudioBackend::Stop(int voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m_channelVoice[static_cast<size_t>(ch)] = 0;
}

void SdlAudioBackend::Pause(int voice, bool paused) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    if (paused) Mix_Pause(ch);
    else Mix_Resume(ch);
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

float SdlAudioBackend::Time(int voice) const {
    int ch = ChannelOf(voice);
    if (ch < 0) return 0;
    return static_cast<float>(SDL_GetTicks() - m_channelStart[static_cast<size_t>(ch)]) / 1000.0f;
}

void SdlAudioBackend::StopAll() {
    if (m_open) Mix_HaltChannel(-1);
    std::fill(m_channelVoice.begin(), m_channelVoice.end(), 0);
}

bool InstallSdlAudio() {
    auto backend = std::make_unique<SdlAudioBackend>();
    if (!backend->Open()) return false;
    AudioSystem::Get().SetBackend(std::move(backend));
    return true;
}

}  // namespace engine
