#include "game/framework/SdkConfigAccess.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/JsonNode.h"

namespace game {

namespace {
struct State {
    std::optional<AppConfigModel> model;
    std::set<std::string> missingSaid;
};
State& S() {
    static auto* s = new State();
    return *s;
}

void ReadText(const JsonNode& root, const char* name, std::string& out) {
    if (const JsonNode* v = root.Find(name); v && v->is_string()) out = v->AsString();
}

// A secret from the environment; its name (never its value) logged once when missing.
std::string Secret(const char* field) {
    const std::string var = std::string(SdkConfigAccess::kSecretPrefix) + field;
    if (const char* v = std::getenv(var.c_str()); v && *v) return v;
    if (S().missingSaid.insert(var).second)
        engine::Log::Warning(
            engine::Format("SdkConfigAccess: the setting {0} is not set; {1} stays empty", var, field));
    return {};
}

AppConfigModel Read() {
    AppConfigModel m;
    auto text = engine::Resources::LoadText(SdkConfigAccess::kAssetPath);
    if (!text) {
        engine::Log::Warning(
            engine::Format("SdkConfigAccess: {0} is missing; the service ids are empty", SdkConfigAccess::kAssetPath));
    } else {
        try {
            JsonNode root = JsonNode::Parse(*text);
            if (!root.is_object()) throw std::runtime_error("not a JSON object");
            ReadText(root, "StatsId_Android", m.StatsId_Android);
            ReadText(root, "StatsId_iOS", m.StatsId_iOS);
            ReadText(root, "AppId", m.AppId);
            ReadText(root, "SocialAppId_Android", m.SocialAppId_Android);
            ReadText(root, "SocialAppId_IOS", m.SocialAppId_IOS);
            ReadText(root, "CrashReporterId_Android", m.CrashReporterId_Android);
            ReadText(root, "CrashReporterId_IOS", m.CrashReporterId_IOS);
            ReadText(root, "RewardId_Android", m.RewardId_Android);
            ReadText(root, "InterstitalId_Android", m.InterstitalId_Android);
            ReadText(root, "RewardId_IOS", m.RewardId_IOS);
            ReadText(root, "InterstitalId_IOS", m.InterstitalId_IOS);
            ReadText(root, "Banner_Android", m.Banner_Android);
            ReadText(root, "Banner_IOS", m.Banner_IOS);
            if (const JsonNode* v = root.Find("Banner_Position")) {
                const int64_t n = !v->is_integer() ? INT64_MIN
                                  : v->kind() == JsonNode::Kind::UInt
                                      ? static_cast<int64_t>(std::min<uint64_t>(v->AsUInt(), uint64_t{1} << 40))
                                      : v->AsInt();
                if (n >= INT32_MIN && n <= INT32_MAX) m.Banner_Position = static_cast<int>(n);
                else engine::Log::Warning("SdkConfigAccess: Banner_Position is not a whole number; 0 is used");
            }
            ReadText(root, "BidAppKey_Android", m.BidAppKey_Android);
            ReadText(root, "BidAppKey_Ios", m.BidAppKey_Ios);
            ReadText(root, "BidBannerId_Android", m.BidBannerId_Android);
            ReadText(root, "BidBannerId_Ios", m.BidBannerId_Ios);
        } catch (const std::exception& e) {
            engine::Log::Warning(engine::Format("SdkConfigAccess: {0} cannot be read ({1}); the service ids are empty",
                                                SdkConfigAccess::kAssetPath, e.what()));
            m = AppConfigModel();
        }
    }
    m.AttributionDevKey = Secret("AttributionDevKey");
    m.MediationSdkKey = Secret("MediationSdkKey");
    m.SocialSecret_Android = Secret("SocialSecret_Android");
    m.SocialSecret_IOS = Secret("SocialSecret_IOS");
    return m;
}
}  // namespace

void SdkConfigAccess::Load() {
    if (!S().model) S().model = Read();
}

const AppConfigModel& SdkConfigAccess::Model() {
    Load();
    return *S().model;
}

std::string SdkConfigAccess::GetAttributionDevKey() { return Model().AttributionDevKey; }
std::string SdkConfigAccess::GetAppId() { return Model().AppId; }
std::string SdkConfigAccess::GetSocialAppId() { return Model().SocialAppId_Android; }
std::string SdkConfigAccess::GetCrashReporterAppId() { return Model().CrashReporterId_Android; }
std::string SdkConfigAccess::GetMediationSdkKey() { return Model().MediationSdkKey; }
std::string SdkConfigAccess::GetBidAppKey() { return Model().BidAppKey_Android; }
std::string SdkConfigAccess::GetRewardedAdUnitId() { return Model().RewardId_Android; }
std::string SdkConfigAccess::GetInterstitialAdUnitId() { return Model().InterstitalId_Android; }
std::string SdkConfigAccess::GetBannerAdUnitId() { return Model().Banner_Android; }
int SdkConfigAccess::GetBannerPosition() { return Model().Banner_Position; }
std::string SdkConfigAccess::GetBidBannerId() { return Model().BidBannerId_Android; }
std::string SdkConfigAccess::GetMediationShortName() { return "mediation"; }
std::string SdkConfigAccess::GetMediationPlatformName() { return "local_mediation"; }

void SdkConfigAccess::ResetForTests() {
    S().model.reset();
    S().missingSaid.clear();
}

void SdkConfigAccess::SetForTests(std::optional<AppConfigModel> model) {
    S().model = std::move(model);
    S().missingSaid.clear();
}

}  // namespace game
