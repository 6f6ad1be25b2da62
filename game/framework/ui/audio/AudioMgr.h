#pragma once
// All music and sound of the game: clips loaded once per asset path and kept,
// the one music track on its own source, every sound effect on a pooled source
// (made on demand, at most poolCount kept idle), and the two volumes. The
// player's switches reach it as volumes 0 or 1; muted sounds still play, at 0.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/run/Coroutine.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class AudioMgr : public MonoSingleton<AudioMgr> {
    ENGINE_COMPONENT(AudioMgr)
public:
    static constexpr const char* szMissingClip = "音频在Resource中不存在,请检查音频资源--path";

    AudioMgr() = default;
    // A copy starts with its own sources and an empty cache.
    AudioMgr(const AudioMgr& o) : MonoSingleton(o) {}

    // Replaces the running track; a path without a clip leaves it as it was.
    void PlayMusic(const std::string& path, bool loop);
    // Once, on a pooled source at the sound volume.
    void PlaySound(const std::string& path);
    // Once, at a point of the scene, without a pooled source.
    void Play3dSound(const std::string& path, engine::Vector3 position);
    void SetMusicVolume(float volume);
    // Applied at once to every source, idle or playing.
    void SetSoundVolume(float volume);

    engine::Ref<engine::AudioSource> musicAudioSource;
    std::vector<engine::Ref<engine::AudioSource>> unusedSoundAudioSourceList;
    std::vector<engine::Ref<engine::AudioSource>> usedSoundAudioSourceList;
    std::unordered_map<std::string, std::shared_ptr<engine::AudioClip>> audioClipDict;
    float musicVolume = 1;
    float soundVolume = 1;
    int poolCount = 5;

    // The music source and the volumes of the player's switches.
    void Awake() override;

    // Where the player's switches live (the settings record, above the
    // framework); unset: neither is muted.
    using Switch = bool (*)();
    static void SetMuteSwitches(Switch soundMuted, Switch musicMuted) {
        s_soundMuted = soundMuted;
        s_musicMuted = musicMuted;
    }

private:
    static inline Switch s_soundMuted = nullptr;
    static inline Switch s_musicMuted = nullptr;
    // The cached clip of a path, loaded on first use; nothing (logged) without one.
    std::shared_ptr<engine::AudioClip> GetClip(const std::string& path);
    engine::AudioSource* NewSource();
    engine::Coroutine ReturnWhenDone(engine::Ref<engine::AudioSource> source);
    void Recycle(engine::AudioSource* source);
};

}  // namespace game
