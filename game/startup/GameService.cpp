#include "game/startup/GameService.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/startup/LaunchStandIns.h"

namespace game {

namespace {
GameService::ServerTimeRequest& TimeRequest() {
    static auto* r = new GameService::ServerTimeRequest();
    return *r;
}
}  // namespace

bool GameService::isDebug() { return !s_configLoaded || s_configIsDebug; }
bool GameService::IsDebugConfigured() { return s_configLoaded && s_configIsDebug; }
bool GameService::isConfigLoaded() { return s_configLoaded; }

void GameService::SetDebugConfig(bool configLoaded, bool configIsDebug) {
    s_configLoaded = configLoaded;
    s_configIsDebug = configLoaded && configIsDebug;
}

std::optional<GameService::Config> GameService::ParseConfig(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Config c;
    auto flag = [&](const nlohmann::json& obj, const char* key, bool& out) {
        if (auto it = obj.find(key); it != obj.end() && it->is_boolean()) out = it->get<bool>();
    };
    flag(j, "isDebug", c.isDebug);
    if (auto it = j.find("environment"); it != j.end() && it->is_number_integer()) {
        int e = it->get<int>();
        if (e >= 0 && e <= 2) c.environment = static_cast<ServerEnvironment>(e);
    }
    if (auto it = j.find("clientNameAndroid"); it != j.end() && it->is_string()) c.clientNameAndroid = it->get<std::string>();
    if (auto it = j.find("hotUpdateAssetsConfig"); it != j.end() && it->is_object())
        flag(*it, "useHotUpdateHostServer", c.useHotUpdateHostServer);
    return c;
}

void GameService::OnInit() {
    if (!m_gameServiceConfig) {
        // A missing file is reported by the resource loader; a broken one here.
        if (auto text = engine::Resources::LoadText(kConfigPath)) {
            m_gameServiceConfig = ParseConfig(*text);
            if (!m_gameServiceConfig) engine::Log::Error(std::string("GameService: ") + kConfigPath + " is not a JSON object");
        }
        if (!m_gameServiceConfig) engine::Log::Warning(szConfigMissing);
        SetDebugConfig(m_gameServiceConfig.has_value(), m_gameServiceConfig && m_gameServiceConfig->isDebug);
    }
    if (m_isInit) return;
    standin::HttpServiceOnInit();
    m_isInit = true;
    RequestServerTime();
    standin::InitAssetPackages();
}

GameService::ServerEnvironment GameService::GetRunEnvironment() const {
    return m_gameServiceConfig ? m_gameServiceConfig->environment : ServerEnvironment::testEnvironment;
}

std::string GameService::GetGameName() const {
    return m_gameServiceConfig ? m_gameServiceConfig->clientNameAndroid : std::string("testModel");
}

int64_t GameService::serverTimestamp() { return standin::TimeFormatUtil::serverTimestamp; }

void GameService::SetServerTimeRequest(ServerTimeRequest request) { TimeRequest() = std::move(request); }

void GameService::RequestServerTime() {
    m_requestServicedeltaTime = 0;
    m_isUpdateserverTime = true;
    engine::Ref<GameService> self(this);
    auto ok = [self](const std::string& text) {
        if (GameService* s = self.get()) s->OnServerTimeReply(text);
    };
    auto fail = [self] {
        if (GameService* s = self.get()) s->m_isUpdateserverTime = false;
    };
    if (TimeRequest())
        TimeRequest()(ok, fail);
    else
        standin::RequestServerTimestamp(ok, fail);
}

void GameService::OnServerTimeReply(const std::string& text) {
    m_isUpdateserverTime = false;
    auto ms = engine::ParseInt64(text);
    if (!ms || *ms < 0) {
        engine::Log::Warning("GameService: the server time reply is not a time: " + text.substr(0, 64));
        return;
    }
    standin::TimeFormatUtil::serverTimestamp = *ms / 1000;
}

void GameService::Update() {
    float dt = engine::Time::deltaTime();
    if (standin::TimeFormatUtil::serverTimestamp > 0) {
        // The remainder carries over, so the clock keeps pace between resyncs.
        m_updateServicedeltaTime += dt;
        while (m_updateServicedeltaTime >= 1.0f) {
            m_updateServicedeltaTime -= 1.0f;
            ++standin::TimeFormatUtil::serverTimestamp;
        }
    }
    m_requestServicedeltaTime += dt;
    if (m_requestServicedeltaTime >= kServerTimeRequestInterval) RequestServerTime();
}

void GameService::OnApplicationFocus(bool focused) {
    if (standin::TimeFormatUtil::serverTimestamp <= 0 || m_isUpdateserverTime) return;
    float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    if (!focused) {
        m_lastPauseTimes = now;
        return;
    }
    if (m_lastPauseTimes == 0) return;
    m_currentTimes = now;
    auto elapsed = static_cast<int64_t>(m_currentTimes - m_lastPauseTimes);
    if (elapsed >= 1) {
        standin::TimeFormatUtil::serverTimestamp += elapsed;
        m_lastPauseTimes = 0;
        m_currentTimes = 0;
    }
}

void GameService::ResetForTests() {
    s_configLoaded = false;
    s_configIsDebug = false;
    TimeRequest() = nullptr;
    standin::TimeFormatUtil::serverTimestamp = 0;
    MonoSingleton<GameService>::ResetForTests();
}

}  // namespace game
