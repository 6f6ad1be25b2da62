#pragma once
// Facts and commands of the device the game runs on. DeviceInfo forwards to one
// implementation; the operations are listed in the order of the device bridge.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// What Share hands to the system share sheet; every field empty by default.
struct ShareContent {
    std::string imageUrl;
    std::string linkUrl;
    std::string title;
    std::string content;
    std::string quote;
    std::string referenceTxt;
};

class IDeviceCommonInfo {
public:
    using AdvertisingIdCallback = std::function<void(bool succeeded)>;

    virtual ~IDeviceCommonInfo() = default;

    virtual int64_t GetVersionCode() = 0;
    virtual std::string GetCountryCode() = 0;
    virtual void Reserved() = 0;  // no effect anywhere
    virtual std::string GetSavedUserName() = 0;
    virtual std::string GetDeviceModel() = 0;
    virtual void InitAdvertisingId(AdvertisingIdCallback callback) = 0;
    virtual std::string GetOSVersion() = 0;
    virtual void CancelVibrate() = 0;
    virtual void Init(bool flag) = 0;
    virtual void Vibrate(int64_t milliseconds, int amplitude) = 0;
    virtual int GetReservedNumber() = 0;  // 0 everywhere
    virtual void ReportSearch() = 0;
    virtual void ReportPaymentInfo() = 0;
    virtual void Quit() = 0;
    virtual std::string GetOSType() = 0;
    virtual bool CanRequestAds() = 0;
    virtual void Share(const ShareContent& content) = 0;
    virtual std::string GetDeviceKind() = 0;  // unused by the game
    virtual int GetTimeZone() = 0;            // offset from UTC in hours
    virtual std::string GetCarrier() = 0;
    virtual void ReportCompleteRegister() = 0;
    virtual std::string GetDeviceId() = 0;
    virtual std::string GetAdvertisingId() = 0;
    virtual void ReportAdRevenue(double revenue) = 0;
    virtual std::string GetNetHelperName() = 0;  // unused by the game
    virtual std::string GetLocalGroup() = 0;
    virtual bool OpenStorePage() = 0;
    virtual void ShowToast(const std::string& text) = 0;
};

}  // namespace platform
