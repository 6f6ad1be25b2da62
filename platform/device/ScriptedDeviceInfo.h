#pragma once
// A device bridge for tests and headless runs: fixed answers that can be
// changed, bridge operations that can be made to fail (they throw
// ServiceError, as a missing bridge class or method would), an advertising-id
// lookup that ends only when told, and a journal of the bridge calls made.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/LocalService.h"
#include "platform/device/EditorDeviceInfo.h"

namespace platform {

class ScriptedDeviceInfo : public EditorDeviceInfo {
public:
    // Operation names as the device bridge has them: "DeviceId", "getGaid",
    // "CountryCode", "TimeZone", "DeviceModel", "OSTypeVersion", "versionCode",
    // "Init", "initGaidThread", "ReportAdRevenue", "openStore".
    void SetFailing(const std::string& operation, bool failing = true);
    void SetCountry(std::string country) { m_country = std::move(country); }
    void SetVersionCode(int64_t code) { m_versionCode = code; }
    // The lookup ends only through FinishAdvertisingIdLookup (else at once, successful).
    void SetLateAdvertisingId(bool late) { m_late = late; }
    // Ends the oldest lookup still open; false when none is.
    bool FinishAdvertisingIdLookup(bool succeeded);
    size_t OpenLookups() const { return m_lookups.size(); }

    ServiceJournal& journal() { return m_journal; }

    int64_t GetVersionCode() override;
    std::string GetCountryCode() override;
    std::string GetDeviceModel() override;
    void InitAdvertisingId(AdvertisingIdCallback callback) override;
    std::string GetOSVersion() override;
    void Init(bool flag) override;
    int GetTimeZone() override;
    std::string GetDeviceId() override;
    std::string GetAdvertisingId() override;
    void ReportAdRevenue(double revenue) override;
    bool OpenStorePage() override;

private:
    void Call(const char* operation);

    std::set<std::string> m_failing;
    std::string m_country = "us";
    int64_t m_versionCode = 10000;
    bool m_late = false;
    std::vector<AdvertisingIdCallback> m_lookups;
    ServiceJournal m_journal;
};

}  // namespace platform
