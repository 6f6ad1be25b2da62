// The revive prices: one row per revive of a level, the last row for later
// revives, a fixed default without rows.
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"

namespace game {

namespace {

constexpr const char* kReviveConfigError = "LoadReveiveModel Error??";  // spelled so
constexpr const char* kListKey = "ValueList";

bool HasRows(const std::vector<ReviveConfig>& rows) { return !rows.empty(); }

}  // namespace

void PlayerDataHub::LoadReviveConfig(bool) {
    FeatureConfig::LoadOrLog(m_listReveveModel, ReviveTable, ReviveAsset, kListKey, kReviveConfigError, HasRows);
    engine::Log::Info(engine::Format("Revive: {0} price rows", m_listReveveModel ? m_listReveveModel->size() : 0));
}

ReviveConfig PlayerDataHub::GetReviveConfig(int32_t reviveCount) {
    if (!m_listReveveModel || m_listReveveModel->empty()) return ReviveConfig::Default(reviveCount);
    for (const ReviveConfig& row : *m_listReveveModel)
        if (row.count == reviveCount) return row;
    return m_listReveveModel->back();
}

}  // namespace game
