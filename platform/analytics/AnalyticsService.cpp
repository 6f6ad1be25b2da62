/*
 * Turns analytics calls into journal records, each put to Accept first and dropped when it answers
 * false. The collection switch gates LogEvent alone: user properties, the user id and the session
 * timeout are recorded even while it is off.
 */
#include "platform/analytics/AnalyticsService.h"

#include "engine/core/Format.h"

namespace platform {

std::string AnalyticsService::ValueText(const AnalyticsValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* d = std::get_if<double>(&value)) return engine::ToText(*d);
    // Only int64_t is left here, so std::get cannot throw; a further alternative in AnalyticsValue
    // needs its own test above.
    return engine::ToText(std::get<int64_t>(value));
}

void LocalAnalyticsService::SetCollectionEnabled(bool on) {
    if (!Accept("SetCollectionEnabled")) return;
    m_collection = on;
    Record({"SetCollectionEnabled", on ? "true" : "false", {}, {}});
}

void LocalAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    if (Accept("SetUserProperty")) Record({"SetUserProperty", name, {{name, value}}, {}});
}

void LocalAnalyticsService::SetUserId(const std::string& id) {
    if (Accept("SetUserId")) Record({"SetUserId", id, {}, {}});
}

void LocalAnalyticsService::SetSessionTimeout(int seconds) {
    if (Accept("SetSessionTimeout")) Record({"SetSessionTimeout", {}, {}, static_cast<double>(seconds)});
}

void LocalAnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
    // Accept comes first, so it is asked even about events the switch then drops.
    if (!Accept("LogEvent") || !m_collection) return;
    EventParams text;
    text.reserve(params.size());
    // Order and repeated keys survive, as both sides are lists of pairs.
    for (const auto& [k, v] : params) text.emplace_back(k, ValueText(v));
    Record({"LogEvent", name, std::move(text), {}});
}

}  // namespace platform
