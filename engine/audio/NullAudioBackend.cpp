/*
 * Simulates playback by bookkeeping alone: Play files a Voice under a new id and Update ages it.
 * Being in m_voices is what counts as playing, so a voice that does not loop is erased once its
 * elapsed time reaches the clip length. Calls with the id of an ended voice find nothing and
 * change nothing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

bool NullAudioBackend::Decode(AudioClip& clip) {
    clip.backendOwner = this;
    clip.SetLoadState(AudioDataLoadState::Loaded);
    return true;
}

int NullAudioBackend::Play(AudioClip& clip, float volume, bool loop) {
    int id = m_next++;
    if (m_next <= 0) m_next = 1;
    m_voices[id] = Voice{clip.length(), loop, 0, false, volume};
    return id;
}

void NullAudioBackend::Pause(int voice, bool paused) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.paused = paused;
}

void NullAudioBackend::SetVolume(int voice, float volume) {
    auto it = m_voices.find(voice);
    if (it != m_voices.end()) it->second.volume = volume;
}

float NullAudioBackend::Time(int voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end()) return 0;
    const Voice& v = it->second;
    // A looping position wraps: 5 s into a 2 s clip reads 1. Zero length takes the other branch,
    // as fmod by zero gives NaN.
    return v.loop && v.length > 0 ? std::fmod(v.elapsed, v.length) : std::min(v.elapsed, v.length);
}

float NullAudioBackend::VolumeOf(int voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.volume;
}

void NullAudioBackend::Update(float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    std::vector<int> done;
    for (auto& [id, v] : m_voices) {
        if (v.paused) continue;
        v.elapsed += dt;
        if (!v.loop && v.elapsed >= v.length) done.push_back(id);
    }
    // Erasing inside the loop above would invalidate its iterator.
    for (int id : done) m_voices.erase(id);
}

}  // namespace engine
