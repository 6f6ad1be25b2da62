#pragma once
// A list as the text of a bare JSON array ("[10,20]") and back, written by the
// saved-record writer so the elements follow the same text rules.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/JsonValueTypeRegistry.h"

namespace game {

class JsonListWrapper {
public:
    template <class T> struct Wrapper {
        std::optional<std::vector<T>> list;
        template <class V> void Fields(V& v) { v("list", list); }
    };

    template <class T> static std::string ToJsonArray(const std::vector<T>& list) {
        return ToJsonArray(std::optional<std::vector<T>>(list));
    }

    // "null" for no list.
    template <class T> static std::string ToJsonArray(const std::optional<std::vector<T>>& list) {
        std::string text;
        try {
            text = ToJsonText(Wrapper<T>{list});
        } catch (const JsonWriteError& e) {
            engine::Log::Error(std::string("JsonListWrapper.ToJsonArray: ") + e.what());
            return "null";
        }
        // Cut the wrapper: everything up to the first ':' and from the last '}'.
        const size_t colon = text.find(':');
        const size_t brace = text.rfind('}');
        return text.substr(colon + 1, brace - colon - 1);
    }

    // Nothing for "null"; unreadable text is logged and gives nothing.
    template <class T> static std::optional<std::vector<T>> FromJsonArray(std::string_view text) {
        std::string wrapped = "{ \"list\": ";
        wrapped.append(text);
        wrapped.push_back('}');
        try {
            auto w = FromJsonText<Wrapper<T>>(wrapped);
            if (!w) return std::nullopt;
            return std::move(w->list);
        } catch (const JsonReadError& e) {
            engine::Log::Error(std::string("JsonListWrapper.FromJsonArray: ") + e.what());
            return std::nullopt;
        }
    }
};

}  // namespace game
