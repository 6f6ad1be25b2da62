#pragma once
// The common base of the trackers that EventLogSender fans events out to.
// The slots keep the order of the outside services' tracker interface.

#include <string>

namespace game {

class TrackerBase {
public:
    virtual ~TrackerBase() = default;
    virtual void LogEvent(const std::string& name, const std::string& value) = 0;
    virtual void LogValueEvent(const std::string& name, double amount, int count) = 0;
    virtual std::string GetTrackerText() = 0;
    virtual void LogLevelStart(const std::string& text) = 0;
    virtual void LogLevelEnd(const std::string& text) = 0;
    virtual void LogEventWithValue(const std::string& name, const std::string& key, const std::string& value,
                                   int count) = 0;
    virtual void LogLevelExit(const std::string& text) = 0;
    virtual void Init(const std::string& group) = 0;
};

}  // namespace game
