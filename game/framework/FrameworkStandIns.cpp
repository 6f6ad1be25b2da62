#include "game/framework/FrameworkStandIns.h"

#include <set>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game::standin {

namespace {
std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}
engine::Ref<engine::AudioSource>& MusicSource() {
    static auto* r = new engine::Ref<engine::AudioSource>();
    return *r;
}
std::vector<std::string>& Played() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
}  // namespace

void NoteOnce(const std::string& what) {
    if (Said().insert(what).second) engine::Log::Info("[stand-in] " + what);
}

void AudioServiceOnInit() { NoteOnce("audio service initialised"); }

const std::vector<std::string>& PlayedAudio() { return Played(); }

void AudioMgrPlaySound(const std::string& path) {
    Played().push_back(path);
    NoteOnce("sounds play as engine one-shots");
    if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) engine::AudioSystem::Get().PlayOneShot(clip);
}

void AudioMgrPlayMusic(const std::string& path, bool loop) {
    Played().push_back(path);
    NoteOnce("music plays on one engine audio source");
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) return;
    engine::AudioSource* source = MusicSource().get();
    if (!source) {
        engine::GameObject* go = engine::GameObject::Create("Music");
        engine::DontDestroyOnLoad(go);
        source = go->AddComponent<engine::AudioSource>();
        MusicSource() = source;
    }
    source->Stop();
    source->clip = clip;
    source->loop = loop;
    source->Play();
}

void ResetFrameworkStandInsForTests() {
    Said().clear();
    MusicSource().reset();
    Played().clear();
}

}  // namespace game::standin
