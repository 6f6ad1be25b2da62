#pragma once
// What plays sound: the null backend (headless runs and tests) or the SDL mixer one.
// Voices are numbered from 1; 0 means nothing plays. Volumes are 0..1, final
// (source, master and mute already applied).

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // Makes the clip playable (clip.backendData); false when it cannot be decoded.
    virtual bool Decode(AudioClip& clip) = 0;
    virtual int Play(AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice, bool paused) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // True from Play until the clip has played out (never for a looping voice) or Stop.
    virtual bool IsPlaying(int voice) const = 0;
    // Seconds into the clip.
    virtual float Time(int voice) const = 0;
    virtual void StopAll() = 0;
    // Once per frame with the real time that passed.
    virtual void Update(float unscaledDelta) {}
};

}  // namespace engine
