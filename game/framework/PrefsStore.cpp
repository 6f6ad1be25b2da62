/*
 * Looks a key up under the same name Get and Set build.
 */
#include "game/framework/PrefsStore.h"

namespace game {

bool PrefsStore::HasKey(const std::string& key, std::string_view prefix) const {
    return engine::Settings::HasKey(MakeKey(key, prefix));
}

}  // namespace game
