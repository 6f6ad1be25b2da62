#pragma once
// The ids and keys of the outside services. The ids come from the built-in
// asset "Configs/SDKConfig"; the two keys and the social secrets are settings
// outside the committed assets (see SdkConfigAccess) and are never logged.

#include <string>

namespace game {

struct AppConfigModel {
    std::string AttributionDevKey;  // secret
    std::string StatsId_Android;
    std::string StatsId_iOS;
    std::string AppId;
    std::string SocialAppId_Android;
    std::string SocialAppId_IOS;
    std::string CrashReporterId_Android;
    std::string CrashReporterId_IOS;
    std::string MediationSdkKey;  // secret
    std::string RewardId_Android;
    std::string InterstitalId_Android;
    std::string RewardId_IOS;
    std::string InterstitalId_IOS;
    std::string Banner_Android;
    std::string Banner_IOS;
    int Banner_Position = 0;
    std::string BidAppKey_Android;
    std::string BidAppKey_Ios;
    std::string BidBannerId_Android;
    std::string BidBannerId_Ios;
    std::string SocialSecret_Android;  // secret
    std::string SocialSecret_IOS;      // secret
};

}  // namespace game
