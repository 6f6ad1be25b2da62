/*
 * Stores service calls in a bounded queue under a mutex and hands out copies, so a result does not
 * change when further calls arrive.
 */
#include "platform/ServiceJournal.h"

#include "engine/core/Format.h"

namespace platform {

// Empty pieces are left out: operation "Buy", name "gem", params a=1 and b=2 and value 3 give "Buy
// gem {a: 1, b: 2} = 3". The value is tested for presence, so a zero is still printed.
std::string ServiceCall::Text() const {
    std::string out = operation;
    if (!name.empty()) out += " " + name;
    if (!params.empty()) {
        out += " {";
        for (size_t i = 0; i < params.size(); ++i) {
            if (i) out += ", ";
            out += params[i].first + ": " + params[i].second;
        }
        out += "}";
    }
    if (value) out += " = " + engine::ToText(*value);
    return out;
}

void ServiceJournal::Add(ServiceCall call) {
    std::lock_guard lk(m_mu);
    m_entries.push_back(std::move(call));
    // At 4096 entries the next one removes the oldest and adds one to the dropped count.
    while (m_entries.size() > kMaxEntries) {
        m_entries.pop_front();
        ++m_dropped;
    }
}

std::vector<ServiceCall> ServiceJournal::Entries() const {
    std::lock_guard lk(m_mu);
    return {m_entries.begin(), m_entries.end()};
}

// An empty name matches every name, so entries without a name cannot be asked for alone.
std::vector<ServiceCall> ServiceJournal::Of(std::string_view operation, std::string_view name) const {
    std::lock_guard lk(m_mu);
    std::vector<ServiceCall> out;
    for (const auto& e : m_entries)
        if (e.operation == operation && (name.empty() || e.name == name)) out.push_back(e);
    return out;
}

std::vector<std::string> ServiceJournal::Names(std::string_view operation) const {
    std::lock_guard lk(m_mu);
    std::vector<std::string> out;
    for (const auto& e : m_entries)
        if (e.operation == operation) out.push_back(e.name);
    return out;
}

size_t ServiceJournal::Size() const {
    std::lock_guard lk(m_mu);
    return m_entries.size();
}

size_t ServiceJournal::Dropped() const {
    std::lock_guard lk(m_mu);
    return m_dropped;
}

void ServiceJournal::Clear() {
    std::lock_guard lk(m_mu);
    m_entries.clear();
    m_dropped = 0;
}

}  // namespace platform
