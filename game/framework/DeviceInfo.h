#pragma once
// The game's one source of device and app facts (device id, advertising id,
// country, time zone, model, system version, version code) over an
// IDeviceCommonInfo, created on first use: the desktop implementation.
// A failing bridge call is logged once per operation and answers empty (0,
// false); GetVersionCode alone passes its failure on. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/device/IDeviceCommonInfo.h"

namespace game {

using IDeviceCommonInfo = platform::IDeviceCommonInfo;
using ShareContent = platform::ShareContent;

class DeviceInfo {
public:
    using AdvertisingIdCallback = IDeviceCommonInfo::AdvertisingIdCallback;

    static std::string GetDeviceId();
    // Empty while the advertising id is not allowed (the player declined tracking).
    static std::string GetAdvertisingId();
    static void SetAdvertisingIdAllowed(bool allowed);
    // Upper-cased; empty when the device has none.
    static std::string GetCountryCode();
    static int GetTimeZone();
    static std::string GetDeviceModel();
    static std::string GetOsVersion();
    static int64_t GetVersionCode();
    static void InitBridge(bool flag);
    // Stores the callback (replacing an earlier one) and starts the lookup; its
    // end arrives through OnAdvertisingIdResult on the main thread.
    static void StartAdvertisingIdLookup(AdvertisingIdCallback callback);
    static void OnAdvertisingIdResult(bool succeeded);
    static bool OpenStorePage();
    // The bridge's revenue report, then "platform_ad_revenue_1" and
    // "platform_ad_revenue_100" (revenue x 100) to the attribution service.
    static void ReportAdRevenue(double revenue);
    // The revenue as the attribution events carry it: 15 significant digits.
    static std::string RevenueText(double revenue);

    // The implementation behind the facade (for the operations the game rarely uses).
    static IDeviceCommonInfo& commonInfo();
    // The app and tests may swap the implementation; nullptr restores the default.
    static void SetImplementation(std::unique_ptr<IDeviceCommonInfo> info);
    static void ResetForTests();
};

}  // namespace game
