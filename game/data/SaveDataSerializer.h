#pragma once
// Turns saved records into their JSON text under a key of the local save store
// and back. See JsonValueTypeRegistry.h for how a record declares its members.

#include <optional>
#include <string>
#include <string_view>

#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/Singleton.h"

namespace game {

class SaveDataSerializer : public Singleton<SaveDataSerializer> {
public:
    static constexpr const char* PLAYER_PROPS = "player_props";
    static constexpr const char* TASK_DATA = "task_data";
    // An unreadable record's text is copied here before the fresh record replaces it.
    static constexpr const char* CORRUPT_SUFFIX = "_corrupt";

    // Compact JSON of a value. Throws JsonWriteError when nesting is deeper than 100.
    template <class T> static std::string ToJson(const T& value) { return ToJsonText(value); }

    // Nothing for empty text or null; throws JsonReadError when the text does not fit T.
    template <class T> static std::optional<T> FromJson(std::string_view text) { return FromJsonText<T>(text); }

    // The record under the key; a fresh record when the key holds nothing or unreadable text.
    template <class T> T Load(const std::string& key) {
        std::string text = LoadText(key);
        try {
            if (auto r = FromJson<T>(text)) return std::move(*r);
        } catch (const JsonReadError& e) {
            OnUnreadable(key, text, e.what());
        }
        return T{};
    }

    // Writes the record under the key (the store throttles the disk flush).
    // False, logged and nothing stored when the record cannot be written.
    template <class T> bool Save(const std::string& key, const T& record) {
        std::string text;
        try {
            text = ToJson(record);
        } catch (const JsonWriteError& e) {
            OnUnwritable(key, e.what());
            return false;
        }
        StoreText(key, text);
        return true;
    }

    static std::optional<JsonNode> ParseTree(std::string_view text) { return ParseJsonText(text); }

    // Logs an unreadable record and keeps its text under key + CORRUPT_SUFFIX,
    // for loaders that read a record's text themselves.
    static void OnUnreadable(const std::string& key, const std::string& text, const std::string& message);

private:
    static std::string LoadText(const std::string& key);
    static void StoreText(const std::string& key, const std::string& text);
    static void OnUnwritable(const std::string& key, const std::string& message);
};

}  // namespace game
