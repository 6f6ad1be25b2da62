#pragma once
// The game-service configuration asset "App/GameServiceConfig": debug flag,
// server environment, client names and the hot-update settings (the server
// addresses are the asset "App/HttpConfig").
// Current() reads it once and keeps it; main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "game/startup/HotUpdateAssetsConfig.h"
#include "game/startup/HttpConfig.h"

namespace game {

struct GameServiceConfig {
    static constexpr const char* kAssetPath = "App/GameServiceConfig";
    static constexpr const char* kNoConfigGameName = "testModel";

    bool isDebug = false;
    ServerEnvironment environment = ServerEnvironment::productionEnvironment;
    bool useLocalTime = false;
    bool outputDebugLog = false;
    std::string clientNameAndroid = "AndroidGameName";
    std::string clientNameIos = "IOSGameName";
    std::string clientNameOther = "OtherGameName";
    std::optional<HotUpdateAssetsConfig> hotUpdateAssetsConfig;

    template <class V> void Fields(V& v) {
        v("isDebug", isDebug);
        v("environment", environment);
        v("useLocalTime", useLocalTime);
        v("outputDebugLog", outputDebugLog);
        v("clientNameAndroid", clientNameAndroid);
        v("clientNameIos", clientNameIos);
        v("clientNameOther", clientNameOther);
        v("hotUpdateAssetsConfig", hotUpdateAssetsConfig);
    }

    // The asset, read on first use; nothing when it is missing or unreadable (logged).
    static const GameServiceConfig* Current();
    // Reads the asset again (after a package switch).
    static const GameServiceConfig* Reload();
    // Parses asset text; nothing (logged) when it cannot be read.
    static std::optional<GameServiceConfig> FromText(const std::string& text);

    // The client name sent to the server: the Android name, "testModel" without an asset.
    static std::string GetGameName();
    // The configured environment, the test environment without an asset.
    static ServerEnvironment GetRunEnvironment();
    // Debug mode: no asset, or its debug flag set (the framework logger's rule).
    static bool IsDebug();
    // Whether the asset asks for the package update from the content host.
    static bool UseHotUpdateHostServer();

    // Tests and tools: use this configuration (nothing: behave as without an asset).
    static void SetCurrent(std::optional<GameServiceConfig> config);
    // Tests only: forget the loaded asset.
    static void ResetForTests();
};

}  // namespace game
