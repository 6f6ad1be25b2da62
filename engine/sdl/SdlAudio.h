#pragma once
// The SDL_mixer audio backend: clips decoded by SDL_mixer (WAV, OGG) into chunks,
// one mixer channel per voice (more channels are opened when all are busy).

#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SdlAudioBackend : public AudioBackend {
public:
    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    // Opens the audio device; false (with the reason logged) when there is none.
    bool Open(int frequency = 44100, int channels = 2, int chunkSize = 2048);

    const char* name() const override { return "SDL_mixer"; }
    bool Decode(AudioClip& clip) override;
    int Play(AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    float Time(int voice) const override;
    void StopAll() override;

private:
    int ChannelOf(int voice) const;
    bool m_open = false;
    int m_nextVoice = 1;
    std::vector<int> m_channelVoice;       // voice playing on each channel (0: none)
    std::vector<uint32_t> m_channelStart;  // ticks when it started
};

// Puts the SDL backend in place when an audio device opens; otherwise the null
// backend stays (headless runs, machines without sound). True when SDL plays.
bool InstallSdlAudio();

}  // namespace engine
