#pragma once
// The game-server user record, kept as JSON text in the stored setting
// "userData". A scene singleton that lives for the whole run. Main thread only.

#include <optional>

#include "game/framework/MonoSingleton.h"
#include "game/startup/ServerUserInfo.h"

namespace game {

class ServerGameData : public MonoSingleton<ServerGameData> {
    ENGINE_COMPONENT(ServerGameData)
public:
    static constexpr const char* kCorruptKey = "userData_corrupt";

    ServerGameData() = default;
    ServerGameData(const ServerGameData&) = default;

    // Read fresh from "userData" while it holds text; else the record last
    // written here (none at start). Unreadable text reads as a fresh record and
    // is moved aside to kCorruptKey (logged).
    std::optional<ServerUserInfo> user();
    void SetUser(const ServerUserInfo& value);

private:
    std::optional<ServerUserInfo> _user;
};

}  // namespace game
