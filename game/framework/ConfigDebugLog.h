#pragma once
// Info lines that appear only while the event-tracking settings are in debug mode.

#include <string_view>

#include "game/framework/Singleton.h"

namespace game {

class ConfigDebugLog : public Singleton<ConfigDebugLog> {
public:
    void Log(std::string_view text);

private:
    friend class Singleton<ConfigDebugLog>;
    ConfigDebugLog() = default;
};

}  // namespace game
