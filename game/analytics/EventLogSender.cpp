/*
 * Hands each event to the trackers in list order and keeps the failure of one from stopping the
 * rest. Init builds the list, LogEvent walks it, and failures are counted across all trackers.
 */
#include "game/analytics/EventLogSender.h"

#include <algorithm>
#include <exception>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/AttributionTracker.h"
#include "game/analytics/SocialTracker.h"
#include "game/framework/DebugLog.h"

namespace game {

void EventLogSender::Init(const std::string& group) {
    // Trackers added through AddTracker are dropped here as well; the failure count carries on.
    EventLoggers.clear();
    // This list holds plain pointers to the trackers just destroyed. If it were kept, a new
    // tracker at a reused address would pass for one already warned about.
    m_failingSaid.clear();
    EventLoggers.push_back(std::make_unique<SocialTracker>());
    EventLoggers.push_back(std::make_unique<AttributionTracker>());
    for (auto& tracker : EventLoggers) {
        try {
            tracker->Init(group);
        } catch (const std::exception& e) {
            // A tracker that fails to start stays in the list and is still offered every event.
            engine::Log::Warning(engine::Format("EventLogSender: a tracker failed to start: {0}", e.what()));
        }
    }
}

void EventLogSender::LogEvent(const std::string& eventName, const std::string& value, const std::string&) {
    for (size_t i = 0; i < EventLoggers.size(); ++i) {
        TrackerBase* tracker = EventLoggers[i].get();
        std::string failure;
        try {
            tracker->LogEvent(eventName, value);
            continue;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = "unknown failure";
        }
        // Counts every failure, warned about or not: one tracker failing on three events adds 3
        // but writes a single warning.
        ++m_failures;
        // Said once per tracker: a broken service would otherwise fill the log.
        if (std::find(m_failingSaid.begin(), m_failingSaid.end(), tracker) == m_failingSaid.end()) {
            m_failingSaid.push_back(tracker);
            engine::Log::Warning(
                engine::Format("EventLogSender: tracker {0} failed on {1}: {2} (later failures "
                               "of it are only counted)",
                               i, eventName, failure));
        }
    }
    DebugLog::LogAtLevel("eventName :" + eventName + "----key : " + value, DebugLogLevel::EM_DEBUGGER_LOG);
}

void EventLogSender::LogNamedValue(const std::string& eventName, const std::string& value) {
    LogEvent(eventName, value, {});
}

}  // namespace game
