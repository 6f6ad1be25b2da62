/*
 * Ties the pearl rush to the home page's refresh and popup queue. Both entry points ask
 * PearlRushManager whether the entrance is visible with its package ready, because both go on to
 * load from that package.
 */
#include "game/events/PearlRushHomeEntry.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/BottomPearlRush.h"
#include "game/events/PearlRushButton.h"
#include "game/events/PearlRushLauncherPanel.h"
#include "game/events/PearlRushManager.h"
#include "game/events/PearlRushPanel.h"
#include "game/events/PearlRushRankingItem.h"
#include "game/framework/PanelMgr.h"

namespace game {

namespace {
constexpr const char* kButtonName = "PearlRushButton";
}

// The button is found again by its name in the column, so one instance is reused across refreshes
// and only hidden, not destroyed, when the entrance closes.
PearlRushButton* PearlRushHomeEntry::RefreshModuleButton(engine::Transform* leftColumn) {
    if (!leftColumn) return nullptr;
    engine::Transform* existing = leftColumn->Find(kButtonName);
    PearlRushManager& pearl = PearlRushManager::Instance();
    if (!pearl.IsEntranceVisible(true)) {
        if (existing) existing->gameObject()->SetActive(false);
        return nullptr;
    }
    if (!existing) {
        engine::GameObject* go = PanelMgr::Instance().ShowPanelPsdModules(PearlRushManager::kPackageName, leftColumn,
                                                                          PearlRushButton::szAssetPath);
        if (!go || !go->GetComponent<PearlRushButton>()) {
            engine::Log::Error(std::string(PearlRushPanel::szLoadFailed) + PearlRushButton::szAssetPath);
            // A loaded object without the component would stay in the column unnamed, and each
            // later refresh would add another.
            if (go) engine::Destroy(go);
            return nullptr;
        }
        go->SetName(kButtonName);
        existing = go->transform();
    }
    existing->gameObject()->SetActive(true);
    // The flag is in the player's data, and MergeActivityConfig clears it when a newer run turns
    // up, so the report goes out again for that run.
    if (!PlayerDataHub::IsPearlRushEnterButtonShown()) {
        AnalyticsHub::LogEvent(szFirstShowEvent, "ready");
        ProgressionAnalytics::DesignEvent(szFirstShowEvent);
        PlayerDataHub::SetPearlRushEnterButtonShown(true);
    }
    return existing->gameObject()->GetComponent<PearlRushButton>();
}

// True means the ranking took over `next` and will continue the queue. It gets a copy, so when the
// panel fails to open, `next` can still run here and the queue does not stall.
bool PearlRushHomeEntry::PopupStep(std::function<void()> next) {
    PearlRushManager& pearl = PearlRushManager::Instance();
    if (pearl.IsEntranceVisible(true) && pearl.IsEndedUnclaimed()) {
        if (PearlRushPanel::Open(next)) return true;
    }
    if (next) next();
    return false;
}

void RegisterPearlRushComponents() {
    engine::ComponentRegistry::Register<PearlRushPanel>();
    engine::ComponentRegistry::Register<PearlRushLauncherPanel>();
    engine::ComponentRegistry::Register<PearlRushRankingItem>();
    engine::ComponentRegistry::Register<PearlRushButton>();
    engine::ComponentRegistry::Register<BottomPearlRush>();
}

}  // namespace game
