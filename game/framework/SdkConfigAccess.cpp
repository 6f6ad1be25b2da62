#include "game/framework/SdkConfigAccess.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace game {

namespace {
void Read(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

std::optional<AppConfigModel>& SdkConfigAccess::Model() {
    static auto* m = new std::optional<AppConfigModel>();
    return *m;
}

void SdkConfigAccess::Load() {
    auto& model = Model();
    if (model) return;
    model.emplace();
    auto text = engine::Resources::LoadText(kAssetPath);
    if (!text) {
        engine::Log::Error(std::string("SdkConfigAccess: ") + kAssetPath + " is missing; every id is empty");
        return;
    }
    std::string error;
    auto j = engine::ParseJsonBounded(*text, &error);
    if (!j || !j->is_object()) {
        engine::Log::Error(std::string("SdkConfigAccess: ") + kAssetPath + " is unreadable (" + error +
                           "); every id is empty");
        return;
    }
    AppConfigModel& m = *model;
    Read(*j, "AttributionDevKey", m.AttributionDevKey);
    Read(*j, "StatsId_Android", m.StatsId_Android);
    Read(*j, "StatsId_iOS", m.StatsId_iOS);
    Read(*j, "AppId", m.AppId);
    Read(*j, "SocialAppId_Android", m.SocialAppId_Android);
    Read(*j, "SocialAppId_IOS", m.SocialAppId_IOS);
    Read(*j, "CrashReporterId_Android", m.CrashReporterId_Android);
    Read(*j, "CrashReporterId_IOS", m.CrashReporterId_IOS);
    Read(*j, "MediationSdkKey", m.MediationSdkKey);
    Read(*j, "RewardId_Android", m.RewardId_Android);
    Read(*j, "InterstitalId_Android", m.InterstitalId_Android);
    Read(*j, "RewardId_IOS", m.RewardId_IOS);
    Read(*j, "InterstitalId_IOS", m.InterstitalId_IOS);
    Read(*j, "Banner_Android", m.Banner_Android);
    Read(*j, "Banner_IOS", m.Banner_IOS);
    if (auto it = j->find("Banner_Position"); it != j->end()) {
        if (it->is_number_integer()) {
            m.Banner_Position = it->get<int32_t>();
        } else {
            engine::Log::Warning("SdkConfigAccess: Banner_Position is not a whole number; 0 is used");
        }
    }
    Read(*j, "BidAppKey_Android", m.BidAppKey_Android);
    Read(*j, "BidAppKey_Ios", m.BidAppKey_Ios);
    Read(*j, "BidBannerId_Android", m.BidBannerId_Android);
    Read(*j, "BidBannerId_Ios", m.BidBannerId_Ios);
    Read(*j, "SocialSecret_Android", m.SocialSecret_Android);
    Read(*j, "SocialSecret_IOS", m.SocialSecret_IOS);
}

std::string SdkConfigAccess::GetMediationSdkKey() {
    Load();
    return Model()->MediationSdkKey;
}
std::string SdkConfigAccess::GetBidAppKey() {
    Load();
    return Model()->BidAppKey_Android;
}
std::string SdkConfigAccess::GetRewardedAdUnitId() {
    Load();
    return Model()->RewardId_Android;
}
std::string SdkConfigAccess::GetInterstitialAdUnitId() {
    Load();
    return Model()->InterstitalId_Android;
}
std::string SdkConfigAccess::GetBannerAdUnitId() {
    Load();
    return Model()->Banner_Android;
}
int32_t SdkConfigAccess::GetBannerPosition() {
    Load();
    return Model()->Banner_Position;
}
std::string SdkConfigAccess::GetBidBannerId() {
    Load();
    return Model()->BidBannerId_Android;
}

void SdkConfigAccess::SetForTests(std::optional<AppConfigModel> model) { Model() = std::move(model); }

}  // namespace game
