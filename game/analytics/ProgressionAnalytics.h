#pragma once
// The game's calls on the progression analytics service: its start (the first
// analytics service of the launch), design, progression, resource and ad
// events. A failing service is logged once per operation and the game goes on.

#include <optional>
#include <string>

#include "platform/analytics/ProgressionAnalyticsService.h"

namespace game {

class ProgressionAnalytics {
public:
    // Waits while collection is not allowed (no consent yet), and then runs when it is.
    static void Initialize();
    // Off until the player's consent answer allows it: the start waits and events are dropped.
    static void SetCollectionAllowed(bool allowed);
    static bool CollectionAllowed();
    static void DesignEvent(const std::string& eventId);
    static void DesignEvent(const std::string& eventId, double value);
    static void ProgressionEvent(platform::ProgressionStatus status, const std::string& part1,
                                 const std::string& part2 = {}, const std::string& part3 = {},
                                 std::optional<int> score = std::nullopt);
    static void ResourceEvent(platform::ResourceFlow flow, const std::string& currency, float amount,
                              const std::string& itemType, const std::string& itemId);
    static void AdEvent(platform::AdAction action, platform::AdType type, const std::string& sdkName,
                        const std::string& placement);

    static void ResetForTests();
};

}  // namespace game
