#pragma once
// The audio runtime: the backend (null until an SDL one is installed), the master
// volume and mute, volume fades, and pooled one-shot voices that play a clip once
// without a source. Audio runs on real time: a paused game (time scale 0) still plays.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioClip;
class AudioSource;

// A one-shot voice; stop or query it while it plays.
struct OneShotHandle {
    int voice = 0;
    bool IsPlaying() const;
    void Stop() const;
    void SetVolume(float volume) const;
    explicit operator bool() const { return voice != 0; }
};

class AudioSystem : public EngineSystem {
public:
    static AudioSystem& Get();
    static constexpr int kMaxOneShots = 32;

    // Replaces the backend (stops everything playing). nullptr: the null backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *m_backend; }

    float masterVolume() const { return m_master; }
    void SetMasterVolume(float v);
    bool muted() const { return m_muted; }
    void SetMuted(bool on);
    // Master and mute applied to a volume.
    float Effective(float volume) const;

    bool Decode(AudioClip& clip);
    // Plays the clip once at volume (the oldest one-shot stops beyond kMaxOneShots).
    OneShotHandle PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1);
    size_t oneShotCount() const { return m_oneShots.size(); }

    void Add(AudioSource* s);
    void Remove(AudioSource* s);

    void OnUpdate() override;
    void OnReset() override;

private:
    AudioSystem();
    ~AudioSystem() override = default;
    void ApplyVolumes();
    struct OneShot {
        int voice;
        float volume;
        std::shared_ptr<AudioClip> clip;  // kept alive while it plays
    };
    std::unique_ptr<AudioBackend> m_backend;
    float m_master = 1;
    bool m_muted = false;
    std::vector<OneShot> m_oneShots;
    std::vector<AudioSource*> m_sources;
    bool m_ticking = false;
    bool m_holes = false;
};

// The engine-style global switches.
class AudioListener {
public:
    static float volume() { return AudioSystem::Get().masterVolume(); }
    static void SetVolume(float v) { AudioSystem::Get().SetMasterVolume(v); }
    static bool muted() { return AudioSystem::Get().muted(); }
    static void SetMuted(bool on) { AudioSystem::Get().SetMuted(on); }
};

}  // namespace engine
