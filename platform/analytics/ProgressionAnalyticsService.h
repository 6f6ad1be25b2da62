#pragma once
// The progression analytics service: design events (a name, optionally a
// value), progression events (status and up to three parts, optionally a
// score), resource events (source or sink of a currency) and ad events.

#include <optional>
#include <string>

#include "platform/LocalService.h"

namespace platform {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

const char* ToText(ProgressionStatus s);
const char* ToText(ResourceFlow f);
const char* ToText(AdAction a);
const char* ToText(AdType t);

class ProgressionAnalyticsService {
public:
    virtual ~ProgressionAnalyticsService() = default;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void DesignEvent(const std::string& eventId, std::optional<double> value) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                                  const std::string& part3, std::optional<int> score) = 0;
    virtual void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                               const std::string& itemType, const std::string& itemId) = 0;
    virtual void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) = 0;
};

// Journals "Initialize", "DesignEvent", "ProgressionEvent" (name: status and
// parts joined by ":"), "ResourceEvent" (name: flow:currency:itemType:itemId)
// and "AdEvent" (name: action:type:sdk:placement). Events before Initialize are
// dropped, as the real service drops them.
class LocalProgressionAnalyticsService : public ProgressionAnalyticsService, public LocalService {
public:
    LocalProgressionAnalyticsService() : LocalService("progression analytics") {}

    void Initialize() override;
    bool IsInitialized() const override { return m_initialized; }
    void DesignEvent(const std::string& eventId, std::optional<double> value) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                          const std::string& part3, std::optional<int> score) override;
    void ResourceEvent(ResourceFlow flow, const std::string& currency, float amount, const std::string& itemType,
                       const std::string& itemId) override;
    void AdEvent(AdAction action, AdType type, const std::string& sdkName, const std::string& placement) override;

private:
    bool Live(const char* operation);
    bool m_initialized = false;
};

}  // namespace platform
