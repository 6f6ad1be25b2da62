#include "game/framework/LocalSaveStore.h"

namespace game {

bool LocalSaveStore::HasKey(const std::string& key) const { return engine::Settings::HasKey(MakeKey(key)); }

void LocalSaveStore::DeleteKey(const std::string& key) {
    engine::Settings::DeleteKey(MakeKey(key));
    m_core.AfterWrite();
}

}  // namespace game
