#pragma once
// Plays nothing, but keeps time: a voice is playing for its clip's length (looping
// voices until stopped), counted in the frames' real time.

#include <cstddef>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    bool Decode(AudioClip& clip) override;
    int Play(AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override { m_voices.erase(voice); }
    void Pause(int voice, bool paused) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override { return m_voices.count(voice) != 0; }
    float Time(int voice) const override;
    void StopAll() override { m_voices.clear(); }
    void Update(float unscaledDelta) override;

    // Test support.
    float VolumeOf(int voice) const;
    size_t playingCount() const { return m_voices.size(); }

private:
    struct Voice {
        float length;
        bool loop;
        float elapsed = 0;
        bool paused = false;
        float volume = 1;
    };
    std::unordered_map<int, Voice> m_voices;
    int m_next = 1;
};

}  // namespace engine
