#pragma once
// The game service: the configuration asset "App/GameServiceConfig" (debug
// gate, environment, client name, hot-update switch), the start of the
// game-server client and the asset packages, and the server clock. A scene
// singleton that lives for the whole run. Main thread only, except the static
// debug gate, which any thread may read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/framework/MonoSingleton.h"

namespace game {

class GameService : public MonoSingleton<GameService> {
    ENGINE_COMPONENT(GameService)
public:
    static constexpr const char* kConfigPath = "App/GameServiceConfig";
    static constexpr const char* szConfigMissing = " --GameServiceConfig-- 游戏配置初始化失败";
    static constexpr float kServerTimeRequestInterval = 1800.0f;

    enum class ServerEnvironment { productionEnvironment = 0, testEnvironment = 1, developmentEnvironment = 2 };

    // The fields of the configuration asset the start-up reads.
    struct Config {
        bool isDebug = false;
        ServerEnvironment environment = ServerEnvironment::productionEnvironment;
        std::string clientNameAndroid = "AndroidGameName";
        bool useHotUpdateHostServer = false;  // hotUpdateAssetsConfig.useHotUpdateHostServer
    };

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
    const std::optional<Config>& gameServiceConfig() const { return m_gameServiceConfig; }
    // Reads the fields from the asset's JSON text; nothing when it is not an object.
    static std::optional<Config> ParseConfig(const std::string& text);

    // The server clock (Unix seconds of the game server, 0 until known).
    static int64_t serverTimestamp();
    void RequestServerTime();
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    // The GET of the server-time request: ok with the reply text, fail otherwise.
    using ServerTimeRequest = std::function<void(std::function<void(const std::string&)> ok, std::function<void()> fail)>;
    static void SetServerTimeRequest(ServerTimeRequest request);

    bool isInit() const { return m_isInit; }
    bool isUpdateserverTime() const { return m_isUpdateserverTime; }
    float requestServicedeltaTime() const { return m_requestServicedeltaTime; }
    float updateServicedeltaTime() const { return m_updateServicedeltaTime; }
    float lastPauseTimes() const { return m_lastPauseTimes; }

    // Tests only: back to "no asset loaded", clock 0, default request.
    static void ResetForTests();

private:
    void OnServerTimeReply(const std::string& text);

    std::optional<Config> m_gameServiceConfig;
    bool m_isInit = false;
    float m_requestServicedeltaTime = 0;
    float m_updateServicedeltaTime = 0;
    bool m_isUpdateserverTime = false;
    float m_lastPauseTimes = 0;
    float m_currentTimes = 0;

    static inline bool s_configLoaded = false;
    static inline bool s_configIsDebug = false;
};

}  // namespace game
