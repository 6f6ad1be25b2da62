#pragma once
// The game service: the configuration asset "App/GameServiceConfig" (debug
// gate, environment, client name, hot-update switch), the start of the
// game-server client and the asset packages, and the server clock. A scene
// singleton that lives for the whole run. Main thread only, except the static
// debug gate (kept by DebugLog), which any thread may read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/framework/MonoSingleton.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"

namespace game {

class GameService : public MonoSingleton<GameService> {
    ENGINE_COMPONENT(GameService)
public:
    static constexpr const char* szConfigMissing = " --GameServiceConfig-- 游戏配置初始化失败";
    static constexpr float kServerTimeRequestInterval = 1800.0f;

    GameService() = default;
    GameService(const GameService&) = default;

    // Loads the configuration asset when none is loaded; the first call also
    // starts the game-server client, asks for the server time and starts the
    // asset packages. Later calls only retry a missing asset.
    void OnInit() override;

    // True when no configuration asset is loaded or its debug flag is set.
    static bool isDebug();
    // True only when the asset is loaded and its debug flag is set.
    static bool IsDebugConfigured();
    static bool isConfigLoaded();
    // The debug gate as the loaded asset sets it (also for tools and tests).
    static void SetDebugConfig(bool configLoaded, bool configIsDebug);

    ServerEnvironment GetRunEnvironment() const;
    std::string GetGameName() const;
    // The loaded asset, or nothing.
    const std::optional<GameServiceConfig>& gameServiceConfig() const { return m_gameServiceConfig; }
    bool UseHotUpdateHostServer() const;

    // The server clock (Unix seconds of the game server, 0 until known).
    static int64_t serverTimestamp();
    void RequestServerTime();
    // A server time from any reply (Unix seconds): the clock's one way in.
    // A value that is not positive leaves the clock as it is.
    void ReceiveServerTime(int64_t unixSeconds);
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // The GET of the server-time request (the HTTP client's unless replaced).
    using ServerTimeRequest = std::function<void(HttpService::ServerTimeCallback done)>;
    static void SetServerTimeRequest(ServerTimeRequest request);

    bool isInit() const { return m_isInit; }
    // The game's own field names, spelling and case kept on purpose.
    bool isUpdateserverTime() const { return m_isUpdateserverTime; }
    float requestServicedeltaTime() const { return m_requestServicedeltaTime; }
    float updateServicedeltaTime() const { return m_updateServicedeltaTime; }
    float lastPauseTimes() const { return m_lastPauseTimes; }

    // Tests only: back to "no asset loaded", clock 0, default request.
    static void ResetForTests();

private:
    void OnServerTimeReply(bool ok, int64_t unixSeconds);

    std::optional<GameServiceConfig> m_gameServiceConfig;
    bool m_configAsked = false;
    bool m_isInit = false;
    float m_requestServicedeltaTime = 0;
    float m_updateServicedeltaTime = 0;
    bool m_isUpdateserverTime = false;
    float m_lastPauseTimes = 0;
    float m_currentTimes = 0;
};

}  // namespace game
