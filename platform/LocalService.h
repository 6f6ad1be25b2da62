#pragma once
// What every local outside-service stand-in shares: a journal of the calls it
// took, and a script for tests and headless runs: "not ready" (the service
// drops what it is given, as one that has not started) or "failing" (every
// call throws ServiceError, as a broken SDK would).

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ServiceJournal.h"

namespace platform {

class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LocalService {
public:
    explicit LocalService(std::string serviceName) : m_serviceName(std::move(serviceName)) {}
    virtual ~LocalService() = default;

    void SetReady(bool ready) { m_ready = ready; }
    bool Ready() const { return m_ready; }
    void SetFailing(bool failing) { m_failing = failing; }
    bool Failing() const { return m_failing; }

    ServiceJournal& journal() { return m_journal; }
    const ServiceJournal& journal() const { return m_journal; }
    // Calls dropped while not ready.
    size_t DroppedCalls() const { return m_droppedCalls; }

protected:
    // Throws while failing; false (the call dropped and counted) while not ready.
    bool Accept(std::string_view operation) {
        if (m_failing) throw ServiceError(m_serviceName + ": " + std::string(operation) + " failed (scripted)");
        if (!m_ready) {
            ++m_droppedCalls;
            return false;
        }
        return true;
    }
    void Record(ServiceCall call) { m_journal.Add(std::move(call)); }

private:
    std::string m_serviceName;
    bool m_ready = true;
    bool m_failing = false;
    size_t m_droppedCalls = 0;
    ServiceJournal m_journal;
};

}  // namespace platform
