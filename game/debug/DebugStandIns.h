#pragma once
// Stand-ins for what the debug tools call but other work builds: the sign-in
// popup and the home page's energy rocket refresh. Each logs one line the
// first time it runs; the work that builds the real one replaces the call.

namespace game::standin {

// Opens "SignUIPanel" as a popup when its asset is there; otherwise logs once.
void OpenSignUIPanel();
// The home page's energy rocket refresh: nothing happens.
void HomeInitEnergyRocket();

// Tests only: stand-in calls since the last reset.
int DebugStandInCalls();
void ResetDebugStandInsForTests();

}  // namespace game::standin
