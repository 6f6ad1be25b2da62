#include "game/framework/LocalSaveStore.h"

namespace game {

bool LocalSaveStore::HasKey(const std::string& key) const { return engine::Settings::HasKey(MakeKey(key)); }

}  // namespace game
