/*
 * Holds the placement list, the load callback and a round-robin position for a provider; Init
 * stores them and ends in the derived class's Load.
 */
#include "game/shop/ads/BannerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

void BannerBase::Init(const std::vector<std::string>* list, std::function<void(bool)> loadCallback,
                      engine::GameObject* obj) {
    if (!list) throw std::invalid_argument("PlacementList is Null!! ");
    placements = *list;
    loadAction = std::move(loadCallback);
    gameobj = obj;
    // Load is virtual and may read the fields above, so it comes last.
    Load();
}

std::string BannerBase::getPlacement() const {
    if (placements.empty()) {
        engine::Log::Warning("BannerBase.getPlacement: no placements; empty placement");
        return {};
    }
    return placements[static_cast<size_t>(_index) % placements.size()];
}

}  // namespace game
