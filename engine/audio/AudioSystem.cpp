/*
 * Owns the audio backend and sits between it and everything that plays sound. Sources and
 * one-shots ask it to decode a clip and to turn their own volume into a final one using master and
 * mute. It lists the registered sources and its own one-shots, so that a volume change can be
 * pushed to sounds already playing. Each frame it updates the backend first, then drops finished
 * one-shots, then ticks the sources.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
float Clamp01(float v) { return std::isfinite(v) ? Mathf::Clamp01(v) : 0.0f; }
}  // namespace

AudioSystem& AudioSystem::Get() {
    // Never destroyed: the runtime keeps a pointer to it for the life of the process.
    static AudioSystem* s = [] {
        auto* p = new AudioSystem();
        Engine::Get().AddSystem(p, 230);
        return p;
    }();
    return *s;
}

AudioSystem::AudioSystem() : m_backend(std::make_unique<NullAudioBackend>()) {}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Sounds are stopped while the old backend still exists. Passing null installs the null
    // backend, so m_backend always points to something.
    m_backend->StopAll();
    m_oneShots.clear();
    m_backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    Log::Info(Format("Audio: {0} backend", m_backend->name()));
}

void AudioSystem::SetMasterVolume(float v) {
    m_master = Clamp01(v);
    ApplyVolumes();
}

void AudioSystem::SetMuted(bool on) {
    m_muted = on;
    ApplyVolumes();
}

// Mute wins over everything; otherwise 0.5 with a master of 0.5 gives 0.25. Callers keep the
// unscaled volume, so it can be recomputed when the master changes.
float AudioSystem::Effective(float volume) const { return m_muted ? 0.0f : Clamp01(volume) * m_master; }

bool AudioSystem::Decode(AudioClip& clip) {
    // Success and failure are both remembered per clip, so a broken clip is not decoded again on
    // each play. The remembered result counts only when the clip's owner is the current backend.
    if (clip.backendOwner == m_backend.get() && clip.loadState() == AudioDataLoadState::Loaded) return true;
    if (clip.loadState() == AudioDataLoadState::Failed && clip.backendOwner == m_backend.get()) return false;
    clip.backendData.reset();
    clip.SetLoadState(AudioDataLoadState::Loading);
    bool ok = m_backend->Decode(clip);
    clip.backendOwner = m_backend.get();
    clip.SetLoadState(ok ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed);
    if (!ok) {
        static std::set<std::string>* reported = new std::set<std::string>();
        // Reports once per path, even when several clip objects share it.
        if (reported->insert(clip.path()).second)
            Log::Error(Format("Audio: cannot decode \"{0}\"; it plays nothing", clip.path()));
    }
    return ok;
}

OneShotHandle AudioSystem::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip || !Decode(*clip)) return {};
    float v = Clamp01(volume);
    int voice = m_backend->Play(*clip, Effective(v), false);
    if (voice == 0) return {};
    // The list stores the clip too, which keeps it alive while its voice plays. The volume stored
    // is the one before master and mute.
    m_oneShots.push_back({voice, v, clip});
    // Over the limit the oldest one-shot is cut off, as new ones are added at the end.
    if (m_oneShots.size() > static_cast<size_t>(kMaxOneShots)) {
        m_backend->Stop(m_oneShots.front().voice);
        m_oneShots.erase(m_oneShots.begin());
    }
    return {voice};
}

// Adding a source twice has no effect, so it is ticked once per frame.
void AudioSystem::Add(AudioSource* s) {
    if (std::find(m_sources.begin(), m_sources.end(), s) == m_sources.end()) m_sources.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) {
    if (m_ticking) {  // the tick loop walks the list by index: leave a hole
        // Erasing here would shift later sources down by one, and the loop would skip the next
        // one.
        std::replace(m_sources.begin(), m_sources.end(), s, static_cast<AudioSource*>(nullptr));
        m_holes = true;
        return;
    }
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), s), m_sources.end());
}

void AudioSystem::ApplyVolumes() {
    for (auto& o : m_oneShots) m_backend->SetVolume(o.voice, Effective(o.volume));
    for (AudioSource* s : m_sources)
        if (s) s->RefreshVolume();
}

void AudioSystem::OnUpdate() {
    float dt = Time::unscaledDeltaTime();
    m_backend->Update(dt);
    m_oneShots.erase(std::remove_if(m_oneShots.begin(), m_oneShots.end(),
                                    [this](const OneShot& o) { return !m_backend->IsPlaying(o.voice); }),
                     m_oneShots.end());
    // A tick may remove a source (a hole until the loop ends) or add one (ticks next frame).
    m_ticking = true;
    // The count is fixed before the loop, and access is by index because adding a source may
    // reallocate the vector and invalidate iterators.
    size_t n = m_sources.size();
    for (size_t i = 0; i < n; ++i)
        if (AudioSource* s = m_sources[i]) s->Tick(dt);
    m_ticking = false;
    // Holes are squeezed out only after the loop, when no index is in use.
    if (m_holes) {
        m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), nullptr), m_sources.end());
        m_holes = false;
    }
}

// Returns volumes and lists to their starting state but keeps the current backend. The sources
// themselves are not touched, only forgotten.
void AudioSystem::OnReset() {
    m_backend->StopAll();
    m_oneShots.clear();
    m_sources.clear();
    m_master = 1;
    m_muted = false;
}

// A handle carries just a voice number and looks up the backend on each call. The empty handle,
// voice 0, reports not playing and ignores the other calls.
bool OneShotHandle::IsPlaying() const { return voice != 0 && AudioSystem::Get().backend().IsPlaying(voice); }
void OneShotHandle::Stop() const {
    if (voice) AudioSystem::Get().backend().Stop(voice);
}
void OneShotHandle::SetVolume(float volume) const {
    if (voice) AudioSystem::Get().backend().SetVolume(voice, AudioSystem::Get().Effective(volume));
}

}  // namespace engine
