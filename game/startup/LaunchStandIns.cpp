#include "game/startup/LaunchStandIns.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "engine/assets/Prefab.h"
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

void TaskDataManagerInit() { Note("task data loaded"); }
void EnergyManagerInitEnergy(bool applyForcedQuit) {
    Note(engine::Format("energy initialised (forced-quit penalty {0})", applyForcedQuit));
}
void EnergyManagerSetForceQuit(bool on) { Note("energy forced-quit mark set"); }
void PlayerDataHubSetWinInRowForceQuit(bool on) { Note("win-streak forced-quit mark set"); }
void PlayerDataHubOnEnergyRocketLevelStart() { Note("energy rocket level start"); }
void PiggyBankRecheckOpen() { Note("piggy bank level hook"); }
void DeclineSetCurLevel(int32_t level) { Note("decline challenge progress recorded"); }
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

const engine::GameObject* LoadModulePanelTemplate(const std::string& packageName, const std::string& assetPath) {
    Note("module panels load from the built-in assets");
    auto prefab = engine::Resources::Load<engine::Prefab>(assetPath);
    if (!prefab) {
        engine::Log::Error(engine::Format("Package {0}: no asset {1}", packageName, assetPath));
        return nullptr;
    }
    return prefab->templateRoot();
}

bool AdMediationManagerIsCanShow() { return false; }
bool AdMediationManagerIsCanShowBanner() {
    Note("no banner is loaded (no ad front end yet)");
    return false;
}
void AdMediationManagerShowBanner() {}
float AdMediationManagerGetBannerHeight() { return 0; }
bool AdMediationManagerIsRealShowBanner() { return false; }
void AdMediationManagerHideBanner(const std::string&) {}

void GameStatsReporterReportEnterLevel(int32_t level, bool retry, bool businessReport) {
    engine::Log::Info(engine::Format("statics:  reportEnterLevel :{0}", level));
    Note("level reports are logged only (no analytics yet)");
}
void AnalyticsProgressionStart(const std::string& part1, const std::string& part2, const std::string& part3) {
    Note("analytics progression events are dropped (no analytics yet)");
}
void AnalyticsHubLogEvent(const std::string& eventName, const std::string& value) {
    Note("analytics events are dropped (no analytics yet)");
}
void AnalyticsDesignEvent(const std::string& eventName) { Note("analytics design events are dropped (no analytics yet)"); }

void InitAssetPackages() { Note("asset-package system initialised"); }
std::string ActivityResourceBaseUrl() { return {}; }
void HotUpdateInitServer(const std::string& baseUrl) { Note("hot-update server started"); }
void HotUpdateAddUpdateQueue(const std::string& packageName, const std::string& version) {
    Note(engine::Format("package {0} version {1} queued for update", packageName, version));
}
void HotUpdateAddPackageUpdatedHandler(std::function<void(const std::string&)> handler) {
    Note("package-updated handler registered");
}

bool PearlRushOpenAndSignedUp() { return false; }
void PearlRushEnterLevel() {}
bool VenomRaceIsRunning() { return false; }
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
}

}  // namespace game::standin
