/*
 * Counts and logs calls to features that have no implementation here, so the debug tools can call
 * them without checking. The sign-in popup is the exception: it opens for real when its prefab and
 * the panel manager both exist, and that path is not counted.
 */
#include "game/debug/DebugStandIns.h"

#include <set>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/framework/PanelMgr.h"

namespace game::standin {

namespace {
int s_calls = 0;
std::set<std::string>& Logged() {
    static std::set<std::string> s;
    return s;
}
void Once(const std::string& what) {
    // Counted on every call, while the set of names limits the log to one line per name.
    ++s_calls;
    if (Logged().insert(what).second) engine::Log::Info("Debug stand-in: " + what + " is not built yet");
}
}  // namespace

void OpenSignUIPanel() {
    if (engine::Resources::Exists<engine::Prefab>("Prefabs/Panel/SignUIPanel") && PanelMgr::bCheckExist()) {
        PanelMgr::Instance().ShowPopByName("SignUIPanel");
        return;
    }
    Once("SignUIPanel");
}

void HomeInitEnergyRocket() { Once("MainHomeUIPanel.InitEnergyRrocket"); }

int DebugStandInCalls() { return s_calls; }
void ResetDebugStandInsForTests() {
    s_calls = 0;
    Logged().clear();
}

}  // namespace game::standin
