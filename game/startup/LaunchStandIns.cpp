#include "game/startup/LaunchStandIns.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"

namespace game::standin {

namespace {
std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}
void Note(const std::string& what) {
    if (Said().insert(what).second) engine::Log::Info("[stand-in] " + what);
}
engine::Ref<engine::AudioSource>& MusicSource() {
    static auto* r = new engine::Ref<engine::AudioSource>();
    return *r;
}
}  // namespace

void InitFirstAnalytics() { Note("first analytics service initialised"); }
void ThridManagerOnInit() { Note("outside services started"); }
void ReportGameStart() { Note("game start reported"); }
std::vector<std::string>& Analytics() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
const std::vector<std::string>& LoggedAnalytics() { return Analytics(); }
void AnalyticsHubLogEvent(const std::string& eventName, const std::string& value) {
    Note("analytics events are only logged (no analytics hub yet)");
    Analytics().push_back(eventName + "=" + value);
    engine::Log::Info(engine::Format("[analytics] {0} {1}", eventName, value));
}
void EventLogSenderLogEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    Note("tracker events are only logged (no event-log sender yet)");
    Analytics().push_back(eventName + ":" + key + "=" + value);
    engine::Log::Info(engine::Format("[analytics] {0} {1}={2}", eventName, key, value));
}
void AnalyticsDesignEvent(const std::string& eventText) {
    Note("design events are only logged (no analytics service yet)");
    Analytics().push_back(eventText);
    engine::Log::Info("[analytics] design " + eventText);
}

void EnergyManagerInitEnergy(bool applyForcedQuit) {
    Note(engine::Format("energy initialised (forced-quit penalty {0})", applyForcedQuit));
}
void EnergyManagerSetForceQuit(bool on) { Note("energy forced-quit mark set"); }
bool EnergyManagerAddEnergy(int32_t amount) {
    Note(engine::Format("energy changed by {0} (no energy manager yet)", amount));
    return true;
}
void ItemManagerInitItem() { Note("items initialised"); }
bool ItemManagerIsTimedItemRunning(int32_t itemId) {
    Note("timed items are never held (no item manager yet)");
    return false;
}
void TodayCountingDownInit() { Note("day clock started"); }

void AudioServiceOnInit() { Note("audio service initialised"); }
std::vector<std::string>& Played() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
const std::vector<std::string>& PlayedAudio() { return Played(); }
void AudioMgrPlaySound(const std::string& path) {
    Played().push_back(path);
    Note("sounds play as engine one-shots");
    if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) engine::AudioSystem::Get().PlayOneShot(clip);
}
void AudioMgrPlayMusic(const std::string& path, bool loop) {
    Played().push_back(path);
    Note("music plays on one engine audio source");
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

bool AdMediationManagerIsCanShow() { return false; }

bool PearlRushOpenAndSignedUp() { return false; }
void PearlRushEnterLevel() {}
bool VenomRaceIsRunning() { return false; }
bool VenomRaceIsJoin() { return false; }
void VenomRaceStashCurrentLevel() {}
void LiveEventManagersOnSingletonInit() { Note("live-event managers set up"); }

void ShowMainMenuUIPanel() {
    engine::Log::Info("MainMenuUIPanel is not built yet: the run stays on the empty home scene");
}
void ShowGameUIPanel() { engine::Log::Info("GameUIPanel is not built yet: the run stays on the empty home scene"); }
void ShowVoteUIPanel(std::function<void()> callback) {
    Note("VoteUIPanel is not built yet: the rate popup is skipped");
    if (callback) callback();
}

void ResetForTests() {
    Said().clear();
    MusicSource().reset();
    Played().clear();
    Analytics().clear();
}

}  // namespace game::standin
