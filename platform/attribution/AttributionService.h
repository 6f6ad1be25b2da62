#pragma once
// The attribution service: in-app events with a parameter map.

#include <string>

#include "platform/LocalService.h"

namespace platform {

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
};

// Journals each event ("LogEvent", name, params).
class LocalAttributionService : public AttributionService, public LocalService {
public:
    LocalAttributionService() : LocalService("attribution") {}
    void LogEvent(const std::string& name, const EventParams& params) override {
        if (Accept("LogEvent")) Record({"LogEvent", name, params, {}});
    }
};

}  // namespace platform
