#pragma once
// Ids of the outside services and the ad-unit ids, from the built-in data
// asset "Configs/SDKConfig", loaded on the first getter and kept. The two keys
// are secrets: never write them to a log. Only the getters the ad front needs
// are here so far.

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct AppConfigModel {
    std::string AttributionDevKey;  // secret
    std::string StatsId_Android, StatsId_iOS;
    std::string AppId;
    std::string SocialAppId_Android, SocialAppId_IOS;
    std::string CrashReporterId_Android, CrashReporterId_IOS;
    std::string MediationSdkKey;  // secret
    std::string RewardId_Android;
    std::string InterstitalId_Android;
    std::string RewardId_IOS, InterstitalId_IOS;
    std::string Banner_Android, Banner_IOS;
    int32_t Banner_Position = 0;
    std::string BidAppKey_Android, BidAppKey_Ios;
    std::string BidBannerId_Android, BidBannerId_Ios;
    std::string SocialSecret_Android, SocialSecret_IOS;
};

class SdkConfigAccess {
public:
    static constexpr const char* kAssetPath = "Configs/SDKConfig";

    // Loads the asset when not loaded yet; a missing or unreadable asset is logged
    // and leaves every field empty.
    static void Load();
    static std::string GetMediationSdkKey();
    static std::string GetBidAppKey();
    static std::string GetRewardedAdUnitId();
    static std::string GetInterstitialAdUnitId();
    static std::string GetBannerAdUnitId();
    static int32_t GetBannerPosition();
    static std::string GetBidBannerId();

    // Tests: use this model instead of the asset; nullopt forgets it (the next getter loads again).
    static void SetForTests(std::optional<AppConfigModel> model);

private:
    static std::optional<AppConfigModel>& Model();
};

}  // namespace game
