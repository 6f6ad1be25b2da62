#pragma once
// The analytics service: collection switch, user properties, user id, session
// timeout and events with typed parameters.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/LocalService.h"

namespace platform {

using AnalyticsValue = std::variant<std::string, double, int64_t>;
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

class AnalyticsService {
public:
    // The service's standard event, parameter and property names.
    static constexpr const char* kEventAdImpression = "ad_impression";
    static constexpr const char* kParamAdPlatform = "ad_platform";
    static constexpr const char* kParamAdSource = "ad_source";
    static constexpr const char* kParamAdFormat = "ad_format";
    static constexpr const char* kParamAdUnitName = "ad_unit_name";
    static constexpr const char* kParamValue = "value";
    static constexpr const char* kParamCurrency = "currency";
    static constexpr const char* kParamLevel = "level";
    static constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

    virtual ~AnalyticsService() = default;
    virtual void SetCollectionEnabled(bool on) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetSessionTimeout(int seconds) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParams& params) = 0;

    // A value as the journal shows it: texts as they are, numbers in their shortest form.
    static std::string ValueText(const AnalyticsValue& value);
};

// Journals "SetCollectionEnabled", "SetUserProperty", "SetUserId",
// "SetSessionTimeout" and "LogEvent"; events while collection is off are dropped.
class LocalAnalyticsService : public AnalyticsService, public LocalService {
public:
    LocalAnalyticsService() : LocalService("analytics") {}

    bool CollectionEnabled() const { return m_collection; }

    void SetCollectionEnabled(bool on) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetUserId(const std::string& id) override;
    void SetSessionTimeout(int seconds) override;
    void LogEvent(const std::string& name, const AnalyticsParams& params) override;

private:
    bool m_collection = true;  // on until switched off, as the service starts
};

}  // namespace platform
