/*
 * Logs and counts each revive offer, then tries to open the panel through the panel manager.
 */
#include "game/startup/RevivePanelOpener.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/PanelMgr.h"

namespace game::RevivePanelOpener {

namespace {
int& Count() {
    static int n = 0;
    return n;
}
}  // namespace

void Open(int reviveCount) {
    engine::Log::Info(engine::Format("revive offered (reviveCount {0})", reviveCount));
    // Counted before the panel is tried, so an offer counts even when nothing opens.
    ++Count();
    // The existence check comes first and short-circuits, so Instance() is not reached without a
    // manager.
    if (!PanelMgr::bCheckExist() ||
        !PanelMgr::Instance().ShowPopByName("RevivePanel", {static_cast<int32_t>(reviveCount)}))
        engine::Log::Warning("RevivePanelOpener: no RevivePanel to open; the offer is only recorded");
}

int Offers() { return Count(); }

void ResetForTests() { Count() = 0; }

}  // namespace game::RevivePanelOpener
