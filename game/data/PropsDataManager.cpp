/*
 * Keeps prop definitions by id and the player's counts, which registration reloads from the save
 * store, and turns the counts into JSON text.
 */
#include "game/data/PropsDataManager.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/SaveDataSerializer.h"

namespace game {

void PropsDataManager::RegisterProps(const std::vector<PropsModel>& models) {
    for (const PropsModel& m : models)
        if (!propsDataDict.emplace(m.propsId, m).second)
            engine::Log::Warning(
                engine::Format("PropsDataManager: prop {0} is registered twice; the first kept", m.propsId));
    LoadPlayerProps();
}

// Load returns a map even without a record, so from here on the counts are set.
void PropsDataManager::LoadPlayerProps() {
    playerPropsDict = SaveDataSerializer::Instance().Load<std::map<int64_t, int64_t>>(kSaveKey);
}

std::string PropsDataManager::PlayerPropsJson() const {
    return playerPropsDict ? SaveDataSerializer::ToJson(*playerPropsDict) : std::string("{}");
}

}  // namespace game
