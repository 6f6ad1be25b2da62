#pragma once
// A sound source on an object: one clip, played once or looping, at a volume that
// can fade. PlayOneShot layers extra sounds on the source; Stop ends them too.
// Disabling or destroying the source stops it.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    std::string clipPath;  // loaded on Awake when clip is not set (prefab data)
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    float pitch = 1;  // kept, not applied

    float volume() const { return m_volume; }
    void SetVolume(float v);
    // Moves the volume to target over seconds (real time); stops at the end when asked.
    void FadeTo(float target, float seconds, bool stopAtEnd = false);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    float time() const;
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    // Plays a clip once at a point of the scene, without a source.
    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vector3 position, float volume = 1);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Serialize(PropertyVisitor& v) override;

    // Per frame from the audio system: fades, finished one-shots.
    void Tick(float unscaledDelta);
    void RefreshVolume();

private:
    float Target() const;
    float m_volume = 1;
    int m_voice = 0;
    bool m_paused = false;
    std::vector<std::pair<int, float>> m_oneShots;  // voice, volume scale
    float m_fadeFrom = 0, m_fadeTo = 0, m_fadeTime = 0, m_fadeElapsed = 0;
    bool m_fading = false, m_stopAfterFade = false;
    std::shared_ptr<AudioClip> m_playing;  // the clip of the current voice
};

}  // namespace engine
