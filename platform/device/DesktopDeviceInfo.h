#pragma once
// The device implementation of this build: a desktop machine. Answers are
// deterministic: the country comes from SetCountry, else the BUBBLE_COUNTRY
// environment setting, else the locale (LC_ALL, LC_MESSAGES, LANG); the version
// code is derived from the application version ("1.2.3" -> 10203).

#include <optional>
#include <string>
#include <string_view>

#include "platform/device/IDeviceCommonInfo.h"

namespace platform {

class DesktopDeviceInfo : public IDeviceCommonInfo {
public:
    // Overrides (the app's command line, tests). An empty country clears it.
    void SetCountry(std::string country) { m_country = std::move(country); }
    void SetVersionCode(std::optional<int64_t> code) { m_versionCode = code; }
    void SetDeviceId(std::string id) { m_deviceId = std::move(id); }

    int64_t GetVersionCode() override;
    std::string GetCountryCode() override;
    void Reserved() override {}
    std::string GetSavedUserName() override { return {}; }
    std::string GetDeviceModel() override { return "Desktop"; }
    void InitAdvertisingId(AdvertisingIdCallback callback) override {
        if (callback) callback(true);  // nothing to look up
    }
    std::string GetOSVersion() override;
    void CancelVibrate() override {}
    void Init(bool) override {}
    void Vibrate(int64_t, int) override {}
    int GetReservedNumber() override { return 0; }
    void ReportSearch() override {}
    void ReportPaymentInfo() override {}
    void Quit() override;
    std::string GetOSType() override;
    bool CanRequestAds() override { return true; }
    void Share(const ShareContent& content) override;
    std::string GetDeviceKind() override { return {}; }
    int GetTimeZone() override;
    std::string GetCarrier() override { return {}; }
    void ReportCompleteRegister() override {}
    std::string GetDeviceId() override;
    std::string GetAdvertisingId() override;
    void ReportAdRevenue(double) override {}
    std::string GetNetHelperName() override { return {}; }
    std::string GetLocalGroup() override { return "0"; }
    bool OpenStorePage() override;
    void ShowToast(const std::string& text) override;

    // "1.2.3" -> 10203 (major * 10000 + minor * 100 + patch); 0 for text that is not a version.
    static int64_t VersionCodeFromText(std::string_view version);
    // The territory of a locale name: "en_US.UTF-8" -> "US"; empty when there is none.
    static std::string CountryFromLocale(std::string_view locale);

private:
    std::string m_country;
    std::optional<int64_t> m_versionCode;
    std::string m_deviceId;
};

}  // namespace platform
