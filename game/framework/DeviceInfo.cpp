#include "game/framework/DeviceInfo.h"

#include "engine/core/Format.h"
#include "engine/run/MainThread.h"
#include "game/framework/DesktopDeviceInfo.h"

namespace game {

namespace {
struct DeviceState {
    std::unique_ptr<IDeviceCommonInfo> info;
    DeviceInfo::AdvertisingIdCallback handler;
    uint64_t lookup = 0;  // counts lookups, so an answer to a replaced one is ignored
};
DeviceState& S() {
    static DeviceState* s = new DeviceState();
    return *s;
}
}  // namespace

IDeviceCommonInfo& DeviceInfo::commonInfo() {
    if (!S().info) S().info = std::make_unique<DesktopDeviceInfo>();
    return *S().info;
}

void DeviceInfo::SetImplementation(std::unique_ptr<IDeviceCommonInfo> info) { S().info = std::move(info); }

void DeviceInfo::ResetForTests() {
    S().info.reset();
    S().handler = nullptr;
    ++S().lookup;
}

std::string DeviceInfo::GetDeviceId() { return commonInfo().GetDeviceId(); }
std::string DeviceInfo::GetAdvertisingId() { return commonInfo().GetAdvertisingId(); }
std::string DeviceInfo::GetCountryCode() { return engine::ToUpper(commonInfo().GetCountryCode()); }
int DeviceInfo::GetTimeZone() { return commonInfo().GetTimeZone(); }
std::string DeviceInfo::GetDeviceModel() { return commonInfo().GetDeviceModel(); }
std::string DeviceInfo::GetOsVersion() { return commonInfo().GetOSVersion(); }
int64_t DeviceInfo::GetVersionCode() { return commonInfo().GetVersionCode(); }
void DeviceInfo::InitBridge(bool flag) { commonInfo().Init(flag); }

void DeviceInfo::StartAdvertisingIdLookup(AdvertisingIdCallback callback) {
    S().handler = std::move(callback);
    uint64_t lookup = ++S().lookup;
    // The device reports the end of its lookup later, from its own thread;
    // hand it to the main thread as the bridge's message would arrive.
    commonInfo().InitAdvertisingId([lookup](bool ok) {
        engine::MainThread::Post([lookup, ok] {
            if (lookup == S().lookup) OnAdvertisingIdResult(ok);
        });
    });
}

void DeviceInfo::OnAdvertisingIdResult(bool succeeded) {
    if (S().handler) S().handler(succeeded);
}

bool DeviceInfo::OpenStorePage() { return commonInfo().OpenStorePage(); }

void DeviceInfo::ReportAdRevenue(double revenue) { commonInfo().ReportAdRevenue(revenue); }

}  // namespace game
