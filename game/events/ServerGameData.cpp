/*
 * Reads and writes the user record through the stored setting, with _user as the fallback while
 * the setting is empty.
 */
#include "game/events/ServerGameData.h"

#include "engine/core/Log.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/UserPrefsData.h"

namespace game {

std::optional<ServerUserInfo> ServerGameData::user() {
    const std::string text = UserPrefsData::Instance().GetUserData();
    if (text.empty()) return _user;
    try {
        if (auto read = SaveDataSerializer::FromJson<ServerUserInfo>(text)) return read;
        return ServerUserInfo{};  // "null"
    } catch (const JsonReadError& e) {
        engine::Log::Warning(std::string("ServerGameData: \"userData\" cannot be read (") + e.what() +
                             "); kept aside, a fresh record is used");
        // The text is saved under the other key before the setting is cleared, so a copy exists at
        // each moment. Once cleared, later calls return _user and do not parse the bad text again.
        PrefsStore::Instance().Set(kCorruptKey, text);
        UserPrefsData::Instance().SetUserData("");
        return ServerUserInfo{};
    }
}

void ServerGameData::SetUser(const ServerUserInfo& value) {
    UserPrefsData::Instance().SetUserData(SaveDataSerializer::ToJson(value));
    _user = value;
}

}  // namespace game
