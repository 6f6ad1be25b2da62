/*
 * Plays one main voice and any number of layered one-shots for a component, by asking the shared
 * AudioSystem to decode clips and its backend to play them. The source holds only voice numbers,
 * with 0 for no main voice, and recomputes the final volume whenever its own volume, the master or
 * mute changes. While enabled it is registered with the system, whose per-frame Tick drops
 * finished voices and moves a running fade.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace engine {

namespace {
AudioSystem& Sys() { return AudioSystem::Get(); }
AudioBackend& Backend() { return AudioSystem::Get().backend(); }
// NaN and infinity become silence, so they cannot spread into fades or reach the backend.
float Clamp01(float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }
}  // namespace

// Copies settings only. Voices, one-shots and fade state start out empty, since two sources
// holding the same voice number would stop each other's sound.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      clipPath(o.clipPath),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      pitch(o.pitch),
      m_volume(o.m_volume) {}

AudioSource::~AudioSource() { Sys().Remove(this); }

float AudioSource::Target() const { return mute ? 0.0f : Sys().Effective(m_volume); }

void AudioSource::RefreshVolume() {
    if (m_voice) Backend().SetVolume(m_voice, Target());
    // A one-shot keeps its own scale so it can follow later changes: source volume 0.5, scale 0.5
    // and master 0.8 give 0.2.
    for (auto& [voice, scale] : m_oneShots) Backend().SetVolume(voice, mute ? 0.0f : Sys().Effective(m_volume * scale));
}

void AudioSource::SetVolume(float v) {
    m_volume = Clamp01(v);
    m_fading = false;
    RefreshVolume();
}

void AudioSource::FadeTo(float target, float seconds, bool stopAtEnd) {
    target = Clamp01(target);
    // Written as a negation so that NaN is caught as well as zero and negative times; all of these
    // jump straight to the target.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        SetVolume(target);
        if (stopAtEnd) Stop();
        return;
    }
    // Starting from the current volume lets a new fade replace a running one without a jump.
    m_fadeFrom = m_volume;
    m_fadeTo = target;
    m_fadeTime = seconds;
    m_fadeElapsed = 0;
    m_fading = true;
    m_stopAfterFade = stopAtEnd;
}

// Restarts the main voice from the beginning. One-shots and a running fade carry on.
void AudioSource::Play() {
    if (m_voice) Backend().Stop(m_voice);
    m_voice = 0;
    m_paused = false;
    m_playing.reset();
    if (!clip || !Sys().Decode(*clip)) return;  // a missing clip plays nothing
    m_voice = Backend().Play(*clip, Target(), loop);
    if (m_voice) m_playing = clip;
}

void AudioSource::Stop() {
    if (m_voice) Backend().Stop(m_voice);
    for (auto& [voice, scale] : m_oneShots) Backend().Stop(voice);
    m_oneShots.clear();
    m_voice = 0;
    m_paused = false;
    // Ends the fade where it stands; the volume reached so far is kept for the next Play.
    m_fading = false;
    m_playing.reset();
}

void AudioSource::Pause() {
    if (m_voice && !m_paused) {
        Backend().Pause(m_voice, true);
        m_paused = true;
    }
}

void AudioSource::UnPause() {
    if (m_voice && m_paused) {
        Backend().Pause(m_voice, false);
        m_paused = false;
    }
}

bool AudioSource::isPlaying() const { return m_voice && !m_paused && Backend().IsPlaying(m_voice); }

float AudioSource::time() const { return m_voice ? Backend().Time(m_voice) : 0.0f; }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !Sys().Decode(*oneShot)) return;
    float scale = Clamp01(volumeScale);
    int voice = Backend().Play(*oneShot, mute ? 0.0f : Sys().Effective(m_volume * scale), false);
    if (voice) m_oneShots.push_back({voice, scale});
}

void AudioSource::PlayClipAtPoint(const std::shared_ptr<AudioClip>& c, Vector3, float volume) {
    Sys().PlayOneShot(c, volume);
}

void AudioSource::Tick(float dt) {
    if (!m_oneShots.empty())
        m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(),
                                        [](const std::pair<int, float>& o) { return !Backend().IsPlaying(o.first); }),
                         m_oneShots.end());
    // A paused voice is left out of this check, so it survives for UnPause whatever the backend
    // reports about it.
    if (m_voice && !m_paused && !Backend().IsPlaying(m_voice)) {
        m_voice = 0;
        m_playing.reset();
    }
    if (!m_fading) return;
    m_fadeElapsed += dt;
    float f = m_fadeTime > 0 ? Mathf::Clamp01(m_fadeElapsed / m_fadeTime) : 1;
    // Interpolates from the stored start, not from the last value, so rounding does not build up.
    // A fade from 1 to 0.2 over 2 s has f = 0.25 after 0.5 s and a volume of 0.8.
    m_volume = m_fadeFrom + (m_fadeTo - m_fadeFrom) * f;
    RefreshVolume();
    if (f >= 1) {
        m_fading = false;
        if (m_stopAfterFade) Stop();
    }
}

void AudioSource::Awake() {
    // A clip set directly wins over the path.
    if (!clip && !clipPath.empty()) clip = Resources::Load<AudioClip>(clipPath);
}

void AudioSource::OnEnable() {
    Sys().Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    Sys().Remove(this);
}

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Serialize(PropertyVisitor& v) {
    v.Field("clip", clipPath);
    v.Field("volume", m_volume);
    v.Field("loop", loop);
    v.Field("mute", mute);
    v.Field("playOnAwake", playOnAwake);
    v.Field("pitch", pitch);
    // Loaded data may hold any number, so it gets the same clamping as SetVolume.
    if (v.IsReading()) m_volume = Clamp01(m_volume);
}

}  // namespace engine
