#pragma once
// The outside services of this build, one of each, reached from the game's
// main thread. Each starts as its local stand-in; a test installs a fresh one
// (and keeps a pointer to script it), and ResetForTests goes back to new stand-ins.

#include <memory>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/ProgressionAnalyticsService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/social/SocialNetworkService.h"

namespace platform {

class Services {
public:
    static AttributionService& Attribution();
    static SocialNetworkService& Social();
    static AnalyticsService& Analytics();
    static ProgressionAnalyticsService& Progression();

    // nullptr installs a new local stand-in.
    static void SetAttribution(std::unique_ptr<AttributionService> service);
    static void SetSocial(std::unique_ptr<SocialNetworkService> service);
    static void SetAnalytics(std::unique_ptr<AnalyticsService> service);
    static void SetProgression(std::unique_ptr<ProgressionAnalyticsService> service);

    // The local stand-in in use, or nullptr when another implementation is installed.
    static LocalAttributionService* LocalAttribution();
    static LocalSocialNetworkService* LocalSocial();
    static LocalAnalyticsService* LocalAnalytics();
    static LocalProgressionAnalyticsService* LocalProgression();

    static void ResetForTests();
};

}  // namespace platform
