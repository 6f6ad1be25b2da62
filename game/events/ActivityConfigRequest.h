#pragma once
// Body of the all-activity request: {"configType":null,"app":"<client>","kind":null}.

#include <optional>
#include <string>

namespace game {

struct ActivityConfigRequest {
    std::optional<std::string> configType;  // never set: sent as null
    std::string app;                        // the game's client name
    std::optional<std::string> kind;        // never set: sent as null

    template <class V> void Fields(V& v) {
        v("configType", configType);
        v("app", app);
        v("kind", kind);
    }
};

}  // namespace game
