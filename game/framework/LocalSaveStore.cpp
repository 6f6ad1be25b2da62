/*
 * Key lookup, deletion and listing over the engine's settings, converting between callers' bare
 * keys and prefixed stored ones.
 */
#include "game/framework/LocalSaveStore.h"

namespace game {

bool LocalSaveStore::HasKey(const std::string& key) const { return engine::Settings::HasKey(MakeKey(key)); }

void LocalSaveStore::DeleteKey(const std::string& key) {
    engine::Settings::DeleteKey(MakeKey(key));
    m_core.AfterWrite();
}

std::vector<std::string> LocalSaveStore::KeysWithPrefix(std::string_view prefix) const {
    std::vector<std::string> keys = engine::Settings::KeysWithPrefix(MakeKey(prefix));
    // MakeKey prefixed the search text, so each match carries these leading characters.
    for (std::string& k : keys) k.erase(0, std::string_view(KEY_PREFIX).size());
    return keys;
}

}  // namespace game
