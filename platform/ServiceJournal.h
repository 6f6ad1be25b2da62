#pragma once
// What a local outside-service stand-in received: one entry per call, in
// order, bounded (the oldest entries go first). Nothing leaves the machine;
// tests and tools read the journal instead.

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Event parameters in the order the caller gave them, values as text.
using EventParams = std::vector<std::pair<std::string, std::string>>;

struct ServiceCall {
    std::string operation;  // "LogEvent", "DesignEvent", "Init" ...
    std::string name;       // the event, property or method name
    EventParams params;
    std::optional<double> value;  // a value to sum, an amount or a score

    // "LogEvent game_open {1: 1}" / "DesignEvent mart:3 = 2"
    std::string Text() const;
};

class ServiceJournal {
public:
    static constexpr size_t kMaxEntries = 4096;

    void Add(ServiceCall call);
    std::vector<ServiceCall> Entries() const;
    // Entries of one operation (and, when given, one name), oldest first.
    std::vector<ServiceCall> Of(std::string_view operation, std::string_view name = {}) const;
    // The names of one operation's entries, oldest first.
    std::vector<std::string> Names(std::string_view operation) const;
    size_t Size() const;
    size_t Dropped() const;  // entries pushed out by the bound
    void Clear();

private:
    mutable std::mutex m_mu;
    std::deque<ServiceCall> m_entries;
    size_t m_dropped = 0;
};

}  // namespace platform
