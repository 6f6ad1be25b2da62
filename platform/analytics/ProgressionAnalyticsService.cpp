/*
 * Flattens each event's enums and texts into one colon-joined name and journals it, with a score
 * or amount as the record's number. Initialize has to be accepted before any event is: until then
 * Live answers false and the event is dropped. The ToText overloads supply the leading words, so
 * changing one of their texts changes the recorded names.
 */
#include "platform/analytics/ProgressionAnalyticsService.h"

namespace platform {

const char* ToText(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        // Stands for Fail, but a status added to the enum would also read "Fail" until it gets its
        // own case; the ad overloads end the same way in "Loaded" and "Banner".
        default: return "Fail";
    }
}

const char* ToText(ResourceFlow f) { return f == ResourceFlow::Source ? "Source" : "Sink"; }

const char* ToText(AdAction a) {
    switch (a) {
        case AdAction::Clicked: return "Clicked";
        case AdAction::Show: return "Show";
        case AdAction::FailedShow: return "FailedShow";
        case AdAction::RewardReceived: return "RewardReceived";
        case AdAction::Request: return "Request";
        default: return "Loaded";
    }
}

const char* ToText(AdType t) {
    switch (t) {
        case AdType::Video: return "Video";
        case AdType::RewardedVideo: return "RewardedVideo";
        case AdType::Playable: return "Playable";
        case AdType::Interstitial: return "Interstitial";
        case AdType::OfferWall: return "OfferWall";
        default: return "Banner";
    }
}

void LocalProgressionAnalyticsService::Initialize() {
    if (!Accept("Initialize")) return;
    // Set only after Accept agrees, so a refused Initialize leaves events dropped; nothing sets it
    // back to false.
    m_initialized = true;
    Record({"Initialize", {}, {}, {}});
}

// Accept is the left operand so that it is asked about every event, even before Initialize;
// swapped, the short circuit would skip it.
bool LocalProgressionAnalyticsService::Live(const char* operation) { return Accept(operation) && m_initialized; }

void LocalProgressionAnalyticsService::DesignEvent(const std::string& eventId, std::optional<double> value) {
    if (Live("DesignEvent")) Record({"DesignEvent", eventId, {}, value});
}

void LocalProgressionAnalyticsService::ProgressionEvent(ProgressionStatus status, const std::string& part1,
                                                        const std::string& part2, const std::string& part3,
                                                        std::optional<int> score) {
    if (!Live("ProgressionEvent")) return;
    // part1 is added even when empty, giving "Start:".
    std::string name = std::string(ToText(status)) + ":" + part1;
    // An empty part goes together with its colon: Complete with "w1", "" and "7" gives
    // "Complete:w1:7".
    for (const std::string* p : {&part2, &part3})
        if (!p->empty()) name += ":" + *p;
    // A score of 0 is still recorded; only an absent one leaves the number empty.
    std::optional<double> value;
    if (score) value = *score;
    Record({"ProgressionEvent", std::move(name), {}, value});
}

void LocalProgressionAnalyticsService::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                                     const std::string& itemType, const std::string& itemId) {
    // Empty texts keep their colons here, unlike in ProgressionEvent: Sink of "gold" with no item
    // type or id gives "Sink:gold::".
    if (Live("ResourceEvent"))
        Record({"ResourceEvent",
                std::string(ToText(flow)) + ":" + currency + ":" + itemType + ":" + itemId,
                {},
                static_cast<double>(amount)});
}

void LocalProgressionAnalyticsService::AdEvent(AdAction action, AdType type, const std::string& sdkName,
                                               const std::string& placement) {
    if (Live("AdEvent"))
        Record({"AdEvent", std::string(ToText(action)) + ":" + ToText(type) + ":" + sdkName + ":" + placement, {}, {}});
}

}  // namespace platform
