#pragma once
// The base of a banner provider bound to one ad network. The game's banner goes
// through the mediation service and defines no provider.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class BannerBase {
public:
    static constexpr const char* kPrimaryNetwork = "primary_network";
    static constexpr const char* kSecondaryNetwork = "secondary_network";

    virtual ~BannerBase() = default;

    // Throws std::invalid_argument("PlacementList is Null!! ") when placements is missing.
    void Init(const std::vector<std::string>* placements, std::function<void(bool)> loadCallback,
              engine::GameObject* obj);
    void GetNextPlacement() { _index = _index == INT32_MAX ? 0 : _index + 1; }
    // The current placement, round the list; empty (logged) for an empty list.
    std::string getPlacement() const;

    virtual void Hide() = 0;
    virtual bool CanShow() const = 0;
    virtual std::string getName() const = 0;
    virtual void Load() = 0;
    virtual bool IsVaild() const = 0;
    virtual void Show() = 0;
    virtual void Reload() = 0;

protected:
    std::vector<std::string> placements;
    int _index = 0;
    std::function<void(bool)> loadAction;
    engine::Ref<engine::GameObject> gameobj;
};

}  // namespace game
