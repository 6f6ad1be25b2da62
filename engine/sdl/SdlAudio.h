#pragma once
// The SDL_mixer audio backend: clips decoded by SDL_mixer (WAV, OGG) into chunks,
// one mixer channel per voice (more channels are opened when all are busy).
// The device closes after a few seconds in which nothing plays (SDL's audio thread
// keeps waking while a device is open) and opens again for the next sound.

#include <cstdint>
#include <thread>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct MixerApi;

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr float kIdleCloseSeconds = 5;

    SdlAudioBackend() = default;
    ~SdlAudioBackend() override;
    // Opens the audio device; false (with the reason logged) when there is none.
    bool Open(int frequency = 44100, int channels = 2, int chunkSize = 2048);
    // True while the device runs; false while it is closed for idling (or never opened).
    bool deviceOpen() const { return m_deviceOpen; }

    const char* name() const override { return "SDL_mixer"; }
    bool Decode(AudioClip& clip) override;
    int Play(AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void Pause(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    float Time(int voice) const override;
    void StopAll() override;
    void Update(float unscaledDelta) override;

private:
    int ChannelOf(int voice) const;
    bool ChannelBusy(size_t ch) const;
    int FreeChannel();
    bool OpenDevice();
    void CloseDeviceForIdle();
    void FinishClosing();
    const MixerApi* m_mix = nullptr;  // the loaded SDL_mixer, once opened
    bool m_open = false;              // the backend works (the device may be closed for idling)
    bool m_deviceOpen = false;        // the mixer's device runs
    bool m_openFailed = false;        // logged once until an open works again
    int m_frequency = 0, m_channels = 0, m_chunkSize = 0;
    int m_gotFrequency = 0, m_gotChannels = 0;
    uint16_t m_gotFormat = 0;
    int m_format = 0;  // bumped when a reopened device has another sample format: chunks decode again
    float m_idleSeconds = 0;
    std::thread m_closer;  // closing waits for SDL's audio thread: not on the frame
    int m_nextVoice = 1;
    std::vector<int> m_channelVoice;         // voice started on each channel (0: none)
    std::vector<uint32_t> m_channelStart;    // ticks when it started
    std::vector<uint32_t> m_channelEndSeen;  // the channel's end count when it started
};

// Puts the SDL backend in place when an audio device opens; otherwise the null
// backend stays (headless runs, machines without sound). True when SDL plays.
bool InstallSdlAudio();

}  // namespace engine
