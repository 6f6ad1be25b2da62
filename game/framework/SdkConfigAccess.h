#pragma once
// The ids and keys of the outside services, loaded once per process on the
// first getter. Ids come from the built-in asset "Configs/SDKConfig" (one log
// line and empty ids when it is missing). The secrets (attribution developer
// key, mediation SDK key, social secrets) are read from the environment,
// "BUBBLE_SDK_" followed by the field name, and never from the asset; a
// missing one logs its name once. No value is ever written to a log.

#include <optional>
#include <string>

#include "game/framework/AppConfigModel.h"

namespace game {

class SdkConfigAccess {
public:
    static constexpr const char* kAssetPath = "Configs/SDKConfig";
    static constexpr const char* kSecretPrefix = "BUBBLE_SDK_";

    static void Load();
    static const AppConfigModel& Model();

    static std::string GetAttributionDevKey();
    static std::string GetAppId();
    static std::string GetSocialAppId();
    static std::string GetCrashReporterAppId();
    static std::string GetMediationSdkKey();
    static std::string GetBidAppKey();
    static std::string GetRewardedAdUnitId();
    static std::string GetInterstitialAdUnitId();
    static std::string GetBannerAdUnitId();
    static int GetBannerPosition();
    static std::string GetBidBannerId();
    // The mediation service's short name and platform name (build settings).
    static std::string GetMediationShortName();
    static std::string GetMediationPlatformName();

    // Tests only: forget the loaded model (the next getter loads again).
    static void ResetForTests();
    // Tests only: use this model instead of the asset and the settings; nullopt forgets it.
    static void SetForTests(std::optional<AppConfigModel> model);
};

}  // namespace game
