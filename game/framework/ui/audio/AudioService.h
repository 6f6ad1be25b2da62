#pragma once
// The in-house framework's own audio service: background music and pooled
// sound-effect players that play clips by their own name (not their path), with
// percent volumes per channel kept in the engine's stored settings. The game's
// start-up creates it and calls its empty start hook; nothing of the game plays
// through it, and without a sound-effect holder in the scene it indexes nothing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIUtility.h"
#include "game/framework/MonoSingleton.h"
#include "game/framework/ObjectPool.h"

namespace game::korve {

enum class AudioChannel { BGM = 0, SoundFx = 1 };

// A settings asset: a list of clips.
struct SoundCollection {
    std::vector<std::shared_ptr<engine::AudioClip>> Sounds;
};

// On each pooled sound-effect object.
class SoundFx : public engine::Component {
    ENGINE_COMPONENT(SoundFx)
public:
    SoundFx() = default;
    SoundFx(const SoundFx& o) : Component(o) {}

    // Plays at the sound-effect volume; the object goes back to its pool 0.1 s after the clip's length.
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void Stop();
    bool IsPlaying() const;

    engine::Ref<engine::AudioSource> audioSource;
    void Awake() override;
};

class AudioService : public MonoSingleton<AudioService> {
    ENGINE_COMPONENT(AudioService)
public:
    static constexpr const char* audioKey = "_VolumeKey";
    // The resource listing is one folder deep: "Audios" and the game's two folders under it.
    static constexpr const char* szClipFolders[] = {"Audios", "Audios/Music", "Audios/Sound"};

    AudioService() = default;
    AudioService(const AudioService& o)
        : MonoSingleton(o), BackgroundAudioSource(o.BackgroundAudioSource), SoundFxHolder(o.SoundFxHolder) {}

    void PlayBGM(const std::string& clipName);
    void PlayBGM(const std::shared_ptr<engine::AudioClip>& clip);
    void PlaySoundFx(const std::string& clipName);
    bool IsBGMOpen();
    bool IsSoundFxOpen();
    void OpenAll();
    void CloseAll();
    // Percent 0..100: the cached value, else the stored setting (0 when absent).
    int GetVolumeValue(AudioChannel channel);
    void SetVolumeValue(AudioChannel channel, int volume);
    // "0_VolumeKey" for music, "1_VolumeKey" for sound effects.
    static std::string VolumeKey(AudioChannel channel);

    // Set in the scene (paths in data, as the widgets' references).
    engine::ChildRef<engine::AudioSource> BackgroundAudioSource;
    engine::ChildRef<engine::GameObject> SoundFxHolder;
    engine::Ref<ObjectPool> soundFxPool;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> nameToSound;
    std::map<std::string, int> volumeDict;

    void Start() override;
    void Serialize(engine::PropertyVisitor& v) override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game::korve
