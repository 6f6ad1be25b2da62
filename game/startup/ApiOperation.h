#pragma once
// A request definition of the event-tracking client: route, method and, with
// use_custom, a base address of its own instead of the configured one.

#include <string>
#include <utility>

#include "game/startup/HttpSettings.h"

namespace game {

struct ApiOperation {
    std::string route;
    std::string method = HttpSettings::POST;
    bool use_custom = false;
    std::string url_path;  // the own base address when use_custom

    // The business report: "/u3d/v2/userAction" on its own endpoint. The endpoint's
    // base address is a setting; empty means none is configured.
    static ApiOperation UserActionRequest(std::string baseAddress = {}) {
        return ApiOperation{"/u3d/v2/userAction", HttpSettings::POST, true, std::move(baseAddress)};
    }
};

}  // namespace game
