#pragma once
// A tracker for EventLogSender that writes down what it is given ("name=value")
// and, when asked, fails every event as a broken service would.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/analytics/EventLogSender.h"
#include "game/analytics/TrackerBase.h"

class RecordingTracker : public game::TrackerBase {
public:
    explicit RecordingTracker(std::shared_ptr<std::vector<std::string>> log, bool failing = false)
        : m_log(std::move(log)), m_failing(failing) {}

    // Registers one on the sender and returns what it writes down.
    static std::shared_ptr<std::vector<std::string>> Attach(bool failing = false) {
        auto log = std::make_shared<std::vector<std::string>>();
        game::EventLogSender::Instance().AddTracker(std::make_unique<RecordingTracker>(log, failing));
        return log;
    }

    void LogEvent(const std::string& name, const std::string& value) override {
        if (m_failing) throw std::runtime_error("tracker down");
        m_log->push_back(name + "=" + value);
    }
    void LogValueEvent(const std::string&, double, int) override {}
    std::string GetTrackerText() override { return "recording"; }
    void LogLevelStart(const std::string&) override {}
    void LogLevelEnd(const std::string&) override {}
    void LogEventWithValue(const std::string&, const std::string&, const std::string&, int) override {}
    void LogLevelExit(const std::string&) override {}
    void Init(const std::string&) override {}

private:
    std::shared_ptr<std::vector<std::string>> m_log;
    bool m_failing;
};
