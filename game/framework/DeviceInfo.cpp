/*
 * Answers questions about the device by forwarding them to one replaceable IDeviceCommonInfo,
 * created on first use. Most calls pass through Guarded, which turns an exception into a fallback
 * value and a single warning, so callers need no error handling of their own. The advertising id
 * lookup is asynchronous: its answer is posted to the main thread and reaches the stored handler
 * only if no newer lookup has begun. Ad revenue goes both to the device bridge and to the
 * attribution service.
 */
#include "game/framework/DeviceInfo.h"

#include <atomic>
#include <exception>
#include <set>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/SdkConfigAccess.h"
#include "platform/Services.h"
#include "platform/device/DesktopDeviceInfo.h"

namespace game {

namespace {
std::atomic<bool>& AdvertisingIdAllowed() {
    static std::atomic<bool> allowed{true};
    return allowed;
}
}  // namespace

namespace {
struct DeviceState {
    std::unique_ptr<IDeviceCommonInfo> info;
    DeviceInfo::AdvertisingIdCallback handler;
    uint64_t lookup = 0;  // counts lookups, so an answer to a replaced one is ignored
};
// Allocated once and never deleted, so it stays usable while other statics are destroyed at exit.
DeviceState& S() {
    static DeviceState* s = new DeviceState();
    return *s;
}
std::set<std::string>& FailedSaid() {
    static auto* s = new std::set<std::string>();
    return *s;
}

// A bridge call that fails is logged once per operation and answers the fallback.
template <class R, class F> R Guarded(const char* operation, F&& call, R fallback) {
    try {
        return call();
    } catch (const std::exception& e) {
        // insert reports true only for a name not yet in the set, which limits the warning to the
        // first failure of each operation.
        if (FailedSaid().insert(operation).second)
            engine::Log::Warning(engine::Format("DeviceInfo.{0} failed: {1} (said once)", operation, e.what()));
    } catch (...) {
        if (FailedSaid().insert(operation).second)
            engine::Log::Warning(engine::Format("DeviceInfo.{0} failed (said once)", operation));
    }
    return fallback;
}
}  // namespace

// The reference is valid until SetImplementation or ResetForTests replaces the object, so fetch it
// anew for each call. After a null implementation is set, the next call creates the desktop one.
IDeviceCommonInfo& DeviceInfo::commonInfo() {
    if (!S().info) S().info = std::make_unique<platform::DesktopDeviceInfo>();
    return *S().info;
}

void DeviceInfo::SetImplementation(std::unique_ptr<IDeviceCommonInfo> info) { S().info = std::move(info); }

void DeviceInfo::ResetForTests() {
    S().info.reset();
    S().handler = nullptr;
    AdvertisingIdAllowed() = true;
    // Raising the counter, not zeroing it, makes answers still on their way from earlier lookups
    // stale.
    ++S().lookup;
    FailedSaid().clear();
}

std::string DeviceInfo::GetDeviceId() {
    return Guarded(
        "GetDeviceId", [] { return commonInfo().GetDeviceId(); }, std::string());
}
void DeviceInfo::SetAdvertisingIdAllowed(bool allowed) { AdvertisingIdAllowed() = allowed; }

std::string DeviceInfo::GetAdvertisingId() {
    // When not allowed, the bridge is not asked at all.
    if (!AdvertisingIdAllowed()) return {};
    return Guarded(
        "GetAdvertisingId", [] { return commonInfo().GetAdvertisingId(); }, std::string());
}
std::string DeviceInfo::GetCountryCode() {
    return Guarded(
        "GetCountryCode", [] { return engine::ToUpper(commonInfo().GetCountryCode()); }, std::string());
}
int DeviceInfo::GetTimeZone() {
    return Guarded(
        "GetTimeZone", [] { return commonInfo().GetTimeZone(); }, 0);
}
std::string DeviceInfo::GetDeviceModel() {
    return Guarded(
        "GetDeviceModel", [] { return commonInfo().GetDeviceModel(); }, std::string());
}
std::string DeviceInfo::GetOsVersion() {
    return Guarded(
        "GetOsVersion", [] { return commonInfo().GetOSVersion(); }, std::string());
}
// Its callers catch the failure themselves and must not take a 0 for a version.
int64_t DeviceInfo::GetVersionCode() { return commonInfo().GetVersionCode(); }
void DeviceInfo::InitBridge(bool flag) {
    Guarded(
        "InitBridge",
        [flag] {
            // Guarded needs a return value, so calls without one return a dummy 0.
            commonInfo().Init(flag);
            return 0;
        },
        0);
}

void DeviceInfo::StartAdvertisingIdLookup(AdvertisingIdCallback callback) {
    S().handler = std::move(callback);
    // Each start gets its own number. If lookup 1 is replaced by lookup 2, the late answer to 1
    // finds 2 in the state and is dropped.
    uint64_t lookup = ++S().lookup;
    // The device reports the end of its lookup later, from its own thread;
    // hand it to the main thread as the bridge's message would arrive.
    const bool started = Guarded(
        "StartAdvertisingIdLookup",
        [lookup] {
            commonInfo().InitAdvertisingId([lookup](bool ok) {
                engine::MainThread::Post([lookup, ok] {
                    // Compared inside the posted task, not when the device answers, so a lookup
                    // started in between is noticed too.
                    if (lookup == S().lookup) OnAdvertisingIdResult(ok);
                });
            });
            return true;
        },
        false);
    // A lookup that could not start ends at once, unsuccessful.
    if (!started)
        engine::MainThread::Post([lookup] {
            if (lookup == S().lookup) OnAdvertisingIdResult(false);
        });
}

void DeviceInfo::OnAdvertisingIdResult(bool succeeded) {
    // The handler stays stored after the call; an empty callback means the result is ignored.
    if (S().handler) S().handler(succeeded);
}

bool DeviceInfo::OpenStorePage() {
    // Its own error line at every failure: the player asked for the store.
    try {
        return commonInfo().OpenStorePage();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("没有找到谷歌应用商店或者无法打开   ") + e.what() + " ");
    } catch (...) {
        engine::Log::Error(std::string("没有找到谷歌应用商店或者无法打开   ") + "unknown failure" + " ");
    }
    return false;
}

std::string DeviceInfo::RevenueText(double revenue) { return FormatUtils::GeneralNumber(revenue); }

// Each report has its own guard, so a failing bridge does not keep the attribution events from
// being sent, nor does the first event stop the second.
void DeviceInfo::ReportAdRevenue(double revenue) {
    Guarded(
        "ReportAdRevenue",
        [revenue] {
            commonInfo().ReportAdRevenue(revenue);
            return 0;
        },
        0);
    const std::string contentId = SdkConfigAccess::GetMediationShortName();
    // Two events per report: a revenue of 0.05 is sent as 0.05 under the first name and multiplied
    // to 5 under the second. Both share one operation name in Guarded, so if both fail a single
    // warning appears.
    for (double scale : {1.0, 100.0}) {
        const std::string name = scale == 1.0 ? "platform_ad_revenue_1" : "platform_ad_revenue_100";
        Guarded(
            "ReportAdRevenue.attribution",
            [&] {
                platform::Services::Attribution().LogEvent(name, {{"af_revenue", RevenueText(revenue * scale)},
                                                                  {"af_content_id", contentId},
                                                                  {"af_content_type", "adRe"},
                                                                  {"af_currency", "USD"}});
                return 0;
            },
            0);
    }
}

}  // namespace game
