#pragma once
// Prop definitions and the player's prop counts, kept for reporting: the
// level-start report sends the counts' JSON text. Nothing in the game
// registers props yet, so the counts stay unset until RegisterProps runs.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/framework/Singleton.h"

namespace game {

// One prop definition (Korve.Props.PropsModel in the stored data).
struct PropsModel {
    int64_t propsId = 0;
    std::string propsName;
    bool isTimeLimit = false;
};

class PropsDataManager : public Singleton<PropsDataManager> {
public:
    static constexpr const char* kSaveKey = "player_props";

    // Adds each model under its id (a repeated id is logged, the first kept), then LoadPlayerProps.
    void RegisterProps(const std::vector<PropsModel>& models);
    // The counts stored under "player_props"; an empty map when missing or unreadable.
    void LoadPlayerProps();
    // The counts as JSON text ("{}" while unset).
    std::string PlayerPropsJson() const;

    std::map<int64_t, PropsModel> propsDataDict;
    std::optional<std::map<int64_t, int64_t>> playerPropsDict;

private:
    friend class Singleton<PropsDataManager>;
    PropsDataManager() = default;
};

}  // namespace game
