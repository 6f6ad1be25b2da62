/*
 * Resolves clip names through an index built in Start, so playing by name does nothing before
 * that. An effect takes an object from the pool, and its SoundFx component plays the clip and
 * schedules the object's return. Volumes are whole percents, written to a dictionary and the
 * stored settings together and turned into fractions when a source is set. Music has a single
 * background source, which also receives volume changes while it plays.
 */
#include "game/framework/ui/audio/AudioService.h"

#include "engine/assets/Resources.h"
#include "engine/run/Scheduler.h"
#include "engine/storage/Settings.h"

namespace game::korve {

namespace {
// Stored percent to a source volume.
float Fraction(int percent) { return static_cast<float>(percent) / 100.0f; }
}  // namespace

void SoundFx::Awake() {
    // A reference that is already set is kept.
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void SoundFx::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = audioSource.get();
    if (!clip || !source) return;
    source->clip = clip;
    // Read at each start. SetVolumeValue passes changes on to the music source only, so an effect
    // already playing keeps its volume.
    source->SetVolume(Fraction(AudioService::Instance().GetVolumeValue(AudioChannel::SoundFx)));
    source->Play();
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Ref<ObjectPool> pool = AudioService::Instance().soundFxPool;
    // The return is timed by clip length, not by the source's state: a 1.4 s clip sends the object
    // back after 1.5 s. Both references are checked then, because the pool or the object may be
    // gone.
    Invoke(
        [self, pool] {
            if (pool && self) pool->ReturnObject(self.get());
        },
        clip->length() + 0.1f);
}

void SoundFx::Stop() {
    // Does not cancel the return scheduled by Play.
    if (engine::AudioSource* source = audioSource.get()) source->Stop();
}

bool SoundFx::IsPlaying() const { return audioSource && audioSource->isPlaying(); }

void AudioService::Start() {
    engine::GameObject* holder = SoundFxHolder.Get(this, "sound-effect holder");
    if (!holder) return;
    soundFxPool = holder->GetComponent<ObjectPool>();
    // Folder order decides between equal names: a clip in "Audios" beats one in "Audios/Music",
    // which beats one in "Audios/Sound".
    for (const char* folder : szClipFolders)
        for (auto& clip : engine::Resources::LoadAll<engine::AudioClip>(folder))
            if (clip) nameToSound.emplace(clip->name(), clip);  // of two clips with one name the first wins
    // Comes last, so OnInit finds the pool and the index filled.
    OnInit();
}

void AudioService::Serialize(engine::PropertyVisitor& v) {
    std::string bgm = BackgroundAudioSource.path(), holder = SoundFxHolder.path();
    v.Field("BackgroundAudioSource", bgm);
    v.Field("SoundFxHolder", holder);
    // The locals serve both directions; the references take them back only on reading.
    if (v.IsReading()) {
        BackgroundAudioSource.SetPath(bgm);
        SoundFxHolder.SetPath(holder);
    }
}

void AudioService::OnCloned(const engine::CloneMap& map) {
    // The copy constructor carries both references over as they were, so they go through the clone
    // map here. A new ChildRef field needs a line in both places.
    BackgroundAudioSource.Remap(map);
    SoundFxHolder.Remap(map);
}

std::string AudioService::VolumeKey(AudioChannel channel) {
    // The channel's number is part of the stored key, so renumbering AudioChannel would cut
    // players off from their saved volumes.
    return std::to_string(static_cast<int>(channel)) + audioKey;
}

int AudioService::GetVolumeValue(AudioChannel channel) {
    const std::string key = VolumeKey(channel);
    if (auto it = volumeDict.find(key); it != volumeDict.end()) return it->second;
    // A value read from the settings is not cached; only SetVolumeValue fills volumeDict.
    return engine::Settings::GetInt(key, 0);
}

void AudioService::SetVolumeValue(AudioChannel channel, int volume) {
    const std::string key = VolumeKey(channel);
    volumeDict[key] = volume;
    engine::Settings::SetInt(key, volume);
    if (channel == AudioChannel::BGM)
        if (engine::AudioSource* bgm = BackgroundAudioSource.Get(this, "background source"))
            bgm->SetVolume(Fraction(volume));
}

bool AudioService::IsBGMOpen() { return GetVolumeValue(AudioChannel::BGM) > 0; }
bool AudioService::IsSoundFxOpen() { return GetVolumeValue(AudioChannel::SoundFx) > 0; }

void AudioService::OpenAll() {
    // Always full volume: a music level of 40 is overwritten with 0 by CloseAll and comes back
    // here as 100.
    SetVolumeValue(AudioChannel::BGM, 100);
    SetVolumeValue(AudioChannel::SoundFx, 100);
}

void AudioService::CloseAll() {
    SetVolumeValue(AudioChannel::BGM, 0);
    SetVolumeValue(AudioChannel::SoundFx, 0);
}

void AudioService::PlayBGM(const std::string& clipName) {
    if (auto it = nameToSound.find(clipName); it != nameToSound.end()) PlayBGM(it->second);
}

void AudioService::PlayBGM(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* bgm = BackgroundAudioSource.Get(this, "background source");
    if (!clip || !bgm) return;
    bgm->clip = clip;
    bgm->SetVolume(Fraction(GetVolumeValue(AudioChannel::BGM)));
    bgm->Play();
}

void AudioService::PlaySoundFx(const std::string& clipName) {
    auto it = nameToSound.find(clipName);
    // The name is checked before an object is taken, so an unknown one costs the pool nothing.
    if (it == nameToSound.end() || !soundFxPool) return;
    engine::GameObject* go = soundFxPool->GetObject();
    if (SoundFx* fx = go ? go->GetComponent<SoundFx>() : nullptr) fx->Play(it->second);
}

}  // namespace game::korve
