/*
 * Brings up the game-server services in a fixed order and keeps the server clock running between
 * replies. OnInit settles the configuration and the debug gate first, because the HTTP client, the
 * report channel and the asset packages start after it. The clock itself is
 * TimeFormatUtil::serverTimestamp: replies set it, Update advances it by counted seconds, and
 * OnApplicationFocus adds the time spent without focus. m_isUpdateserverTime keeps two time
 * requests from overlapping.
 */
#include "game/startup/GameService.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/framework/DebugLog.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/startup/GameServerReportChannel.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/LaunchStandIns.h"

namespace game {

namespace {
GameService::ServerTimeRequest& TimeRequest() {
    static auto* r = new GameService::ServerTimeRequest();
    return *r;
}
}  // namespace

bool GameService::isDebug() { return DebugLog::IsDebug(); }
bool GameService::IsDebugConfigured() { return DebugLog::IsDebugConfigured(); }
bool GameService::isConfigLoaded() { return DebugLog::IsConfigLoaded(); }
void GameService::SetDebugConfig(bool configLoaded, bool configIsDebug) {
    DebugLog::SetDebugGate(configLoaded, configIsDebug);
}

void GameService::OnInit() {
    // GameServiceConfig remembers a miss as well as a hit, so a retry has to go through Reload;
    // Current would hand back the remembered miss.
    if (!m_gameServiceConfig) {
        // The first look may find the asset the HTTP client already read; later ones read again.
        const GameServiceConfig* loaded = m_configAsked ? GameServiceConfig::Reload() : GameServiceConfig::Current();
        m_configAsked = true;
        // Copied, because the pointer leads into GameServiceConfig's cache, which a later Reload
        // clears.
        if (loaded) m_gameServiceConfig = *loaded;
        else engine::Log::Warning(szConfigMissing);
        // Runs on a miss too: the gate then gets (false, false), which isDebug reports as debug
        // mode.
        SetDebugConfig(m_gameServiceConfig.has_value(), m_gameServiceConfig && m_gameServiceConfig->isDebug);
    }
    if (m_isInit) return;
    HttpService::Instance().OnInit();
    TallomereEventTrack::SetChannel(std::make_shared<GameServerReportChannel>());
    m_isInit = true;
    RequestServerTime();
    HotUpdateAssetsManager::InitAssetPackages(m_gameServiceConfig && m_gameServiceConfig->hotUpdateAssetsConfig
                                                  ? &*m_gameServiceConfig->hotUpdateAssetsConfig
                                                  : nullptr);
}

ServerEnvironment GameService::GetRunEnvironment() const {
    return m_gameServiceConfig ? m_gameServiceConfig->environment : ServerEnvironment::testEnvironment;
}

std::string GameService::GetGameName() const {
    return m_gameServiceConfig ? m_gameServiceConfig->clientNameAndroid
                               : std::string(GameServiceConfig::kNoConfigGameName);
}

bool GameService::UseHotUpdateHostServer() const {
    return m_gameServiceConfig && m_gameServiceConfig->hotUpdateAssetsConfig &&
           m_gameServiceConfig->hotUpdateAssetsConfig->useHotUpdateHostServer;
}

int64_t GameService::serverTimestamp() { return TimeFormatUtil::serverTimestamp; }

void GameService::SetServerTimeRequest(ServerTimeRequest request) { TimeRequest() = std::move(request); }

void GameService::RequestServerTime() {
    m_requestServicedeltaTime = 0;
    // One at a time: the next try comes a full interval later.
    if (m_isUpdateserverTime) return;
    // Raised before the request goes out: a replaced request may answer inside the call, and the
    // flag that OnServerTimeReply clears must not be raised again afterwards.
    m_isUpdateserverTime = true;
    // The reply may come after this object is gone; the reference then yields null and the reply
    // is dropped.
    engine::Ref<GameService> self(this);
    auto done = [self](bool ok, int64_t unixSeconds) {
        if (GameService* s = self.get()) s->OnServerTimeReply(ok, unixSeconds);
    };
    if (TimeRequest()) TimeRequest()(done);
    else HttpService::Instance().RequestServerTimestamp(done);
}

void GameService::OnServerTimeReply(bool ok, int64_t unixSeconds) {
    // A failure clears the flag too, otherwise one lost reply would block later requests.
    m_isUpdateserverTime = false;
    if (ok) ReceiveServerTime(unixSeconds);
}

void GameService::ReceiveServerTime(int64_t unixSeconds) {
    if (unixSeconds <= 0) {
        engine::Log::Warning(
            engine::Format("GameService: the server time {0} is not after 1970; kept the clock", unixSeconds));
        return;
    }
    TimeFormatUtil::serverTimestamp = unixSeconds;
}

void GameService::Update() {
    // Real time: the debug game speed must not run the server clock fast.
    float dt = engine::Time::unscaledDeltaTime();
    if (TimeFormatUtil::serverTimestamp > 0) {
        // The remainder carries over, so the clock keeps pace between resyncs.
        m_updateServicedeltaTime += dt;
        // A loop, since one long frame can hold several seconds: a remainder of 0.6 plus a frame
        // of 2.5 gives 3.1, so the clock gains 3 and 0.1 carries on.
        while (m_updateServicedeltaTime >= 1.0f) {
            m_updateServicedeltaTime -= 1.0f;
            ++TimeFormatUtil::serverTimestamp;
        }
    }
    m_requestServicedeltaTime += dt;
    if (m_requestServicedeltaTime >= kServerTimeRequestInterval) RequestServerTime();
}

void GameService::OnApplicationFocus(bool focused) {
    if (TimeFormatUtil::serverTimestamp <= 0 || m_isUpdateserverTime) return;
    float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (!focused) {
        m_lastPauseTimes = now;
        return;
    }
    if (m_lastPauseTimes == 0) return;
    m_currentTimes = now;
    // The cast drops the fraction: focus lost at 100.2 and regained at 107.9 gives 7.7, so the
    // clock gains 7.
    auto elapsed = static_cast<int64_t>(m_currentTimes - m_lastPauseTimes);
    if (elapsed >= 1) {
        TimeFormatUtil::serverTimestamp += elapsed;
        m_lastPauseTimes = 0;
        m_currentTimes = 0;
    }
}

void GameService::ResetForTests() {
    DebugLog::SetDebugGate(false, false);
    // The replaced request and the clock live outside the instance, so they need their own reset.
    TimeRequest() = nullptr;
    TimeFormatUtil::serverTimestamp = 0;
    MonoSingleton<GameService>::ResetForTests();
}

}  // namespace game
