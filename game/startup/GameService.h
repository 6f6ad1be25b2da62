#pragma once
// The game service: for now only what the framework logger's gate reads.
// The launch fills these in once it has (or has not) loaded "App/GameServiceConfig".

namespace game {

class GameService {
public:
    // True when no configuration asset is loaded or its debug flag is set.
    static bool isDebug();
    // True only when the asset is loaded and its debug flag is set.
    static bool IsDebugConfigured();

    // Called by the launch: whether the asset was loaded and its debug flag.
    static void SetDebugConfig(bool configLoaded, bool configIsDebug);
    static bool isConfigLoaded();

    // Tests only: back to "no asset loaded".
    static void ResetForTests();

private:
    static inline bool s_configLoaded = false;
    static inline bool s_configIsDebug = false;
};

}  // namespace game
