/*
 * Plays a sound effect by moving an audio source from the idle list to the used list, starting it,
 * and leaving a coroutine to wait for its end. Recycle then takes it off the used list and either
 * keeps it idle or destroys it. Music bypasses the lists and reuses the one source that Awake
 * makes, so Awake has to run before PlayMusic has any effect. Both paths get their clips through
 * GetClip, and the two stored volumes are applied again at each start.
 */
#include "game/framework/ui/audio/AudioMgr.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void AudioMgr::Awake() {
    musicAudioSource = NewSource();
    soundVolume = s_soundMuted && s_soundMuted() ? 0.0f : 1.0f;
    musicVolume = s_musicMuted && s_musicMuted() ? 0.0f : 1.0f;
}

engine::AudioSource* AudioMgr::NewSource() {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    return source;
}

std::shared_ptr<engine::AudioClip> AudioMgr::GetClip(const std::string& path) {
    // Only successful loads are cached, so a missing path is tried and logged again on each call.
    if (auto it = audioClipDict.find(path); it != audioClipDict.end()) return it->second;
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) {
        engine::Log::Error(szMissingClip + path);
        return nullptr;
    }
    audioClipDict.emplace(path, clip);
    return clip;
}

void AudioMgr::PlayMusic(const std::string& path, bool loop) {
    auto clip = GetClip(path);
    engine::AudioSource* source = musicAudioSource.get();
    if (!clip || !source) return;
    source->clip = clip;
    clip->LoadAudioData();
    source->loop = loop;
    source->SetVolume(musicVolume);
    source->Play();
}

void AudioMgr::PlaySound(const std::string& path) {
    if (unusedSoundAudioSourceList.empty()) unusedSoundAudioSourceList.emplace_back(NewSource());
    engine::Ref<engine::AudioSource> source = unusedSoundAudioSourceList.front();
    // Taken out before the null check, so a dead reference leaves the pool as well.
    unusedSoundAudioSourceList.erase(unusedSoundAudioSourceList.begin());
    if (!source) return;  // destroyed by someone else
    usedSoundAudioSourceList.push_back(source);
    // Assigned even when null, which clears the clip of the source's previous use.
    source->clip = GetClip(path);
    if (source->clip) source->clip->LoadAudioData();
    // A source made just now was in neither list when SetSoundVolume last ran, so it gets the
    // volume here.
    source->SetVolume(soundVolume);
    source->loop = false;
    source->Play();
    StartCoroutine(ReturnWhenDone(source));
}

// The Ref turns null if the source is destroyed while playing, which ends the wait;
// Recycle(nullptr) then only sweeps dead entries from the used list.
engine::Coroutine AudioMgr::ReturnWhenDone(engine::Ref<engine::AudioSource> source) {
    auto playing = [source] { return source && source->isPlaying(); };
    co_await engine::WaitWhile(playing);
    Recycle(source.get());
}

void AudioMgr::Recycle(engine::AudioSource* source) {
    std::erase_if(usedSoundAudioSourceList,
                  [source](const engine::Ref<engine::AudioSource>& s) { return !s || s.get() == source; });
    if (!source) return;
    // Dead entries go first so that they do not count towards poolCount. With poolCount 5 and six
    // sounds started on an empty pool, the first five to end stay idle and the sixth finds 5 >= 5
    // and is destroyed.
    std::erase_if(unusedSoundAudioSourceList, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
    if (static_cast<int>(unusedSoundAudioSourceList.size()) >= poolCount) {
        engine::Destroy(source);
        return;
    }
    // A source listed twice would be handed to two sounds at once.
    for (auto& s : unusedSoundAudioSourceList)
        if (s.get() == source) return;
    unusedSoundAudioSourceList.emplace_back(source);
}

void AudioMgr::Play3dSound(const std::string& path, engine::Vector3 position) {
    // This sound is in neither list, so a later SetSoundVolume does not reach it.
    if (auto clip = GetClip(path)) engine::AudioSource::PlayClipAtPoint(clip, position, soundVolume);
}

void AudioMgr::SetMusicVolume(float volume) {
    musicVolume = volume;
    if (engine::AudioSource* source = musicAudioSource.get()) source->SetVolume(volume);
}

void AudioMgr::SetSoundVolume(float volume) {
    soundVolume = volume;
    for (auto* list : {&unusedSoundAudioSourceList, &usedSoundAudioSourceList})
        for (auto& s : *list)
            if (s) s->SetVolume(volume);
}

}  // namespace game
