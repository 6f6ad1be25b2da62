#pragma once
// The shared fan-out of named events: every event goes to each registered
// tracker in turn (the social network tracker, then the attribution tracker).
// A tracker that fails is logged and skipped; the others, the debug line and
// the caller go on. Until Init has run no tracker is registered and an event
// only writes its debug line.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/analytics/TrackerBase.h"
#include "game/framework/Singleton.h"

namespace game {

class EventLogSender : public Singleton<EventLogSender> {
public:
    std::vector<std::unique_ptr<TrackerBase>> EventLoggers;
    std::string groups;

    // Replaces the trackers with a new social network and attribution tracker and starts each with the group.
    void Init(const std::string& group);
    // The third text is ignored (callers pass it empty).
    void LogEvent(const std::string& eventName, const std::string& value, const std::string& unused = {});
    // The race's finish report: passed on as LogEvent passes an event.
    void LogNamedValue(const std::string& eventName, const std::string& value);

    // Tests and tools: a tracker of their own at the end of the list.
    void AddTracker(std::unique_ptr<TrackerBase> tracker) { EventLoggers.push_back(std::move(tracker)); }
    size_t TrackerFailures() const { return m_failures; }

private:
    friend class Singleton<EventLogSender>;
    EventLogSender() { EventLoggers.reserve(3); }
    std::vector<const TrackerBase*> m_failingSaid;
    size_t m_failures = 0;
};

}  // namespace game
