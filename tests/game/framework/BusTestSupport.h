#pragma once
// Test helpers for code that talks through the event buses and the log.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/EventArgs.h"
#include "game/framework/GameEventBus.h"

namespace game::testing {

// Passes when the list holds exactly these types, in order.
template <typename... T>::testing::AssertionResult ArgsAre(const EventArgs& args) {
    std::vector<std::string> want{EventArgs::TypeName(typeid(T))...};
    bool ok = args.size() == sizeof...(T);
    size_t i = 0;
    ((ok = ok && args.Is<T>(i++)), ...);
    if (ok) return ::testing::AssertionSuccess();
    std::string w = "(";
    for (size_t k = 0; k < want.size(); ++k) w += (k ? ", " : "") + want[k];
    return ::testing::AssertionFailure() << "event arguments are " << args.Describe() << ", expected " << w << ")";
}

// Fails the test when a GameEventBus listener threw while this was alive.
class ExpectNoDispatchErrors {
public:
    ExpectNoDispatchErrors() : m_start(GameEventBus::Instance().dispatchErrorCount()) {}
    ~ExpectNoDispatchErrors() {
        auto& bus = GameEventBus::Instance();
        EXPECT_EQ(bus.dispatchErrorCount(), m_start) << bus.lastDispatchError();
    }

private:
    int m_start;
};

// Every engine log line with its type, while alive.
class LogRecorder {
public:
    struct Line {
        engine::LogType type;
        std::string text;
    };
    LogRecorder() {
        m_id = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType t) {
            std::lock_guard lk(m_mu);
            m_lines.push_back({t, m});
        });
    }
    ~LogRecorder() { engine::Log::RemoveListener(m_id); }
    std::vector<Line> lines() {
        std::lock_guard lk(m_mu);
        return m_lines;
    }
    void clear() {
        std::lock_guard lk(m_mu);
        m_lines.clear();
    }

private:
    int m_id = 0;
    std::mutex m_mu;
    std::vector<Line> m_lines;
};

}  // namespace game::testing
