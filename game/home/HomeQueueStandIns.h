#pragma once
// Stand-ins for what the home popup queue, the side buttons and the fly-to-icon
// overlays call of work built elsewhere. Each logs one line the first time it
// finds its side missing; the maintainer points each at the real call.
//
//   ShowGmPanel             PanelMgr::Instance().ShowPop<GmPanel>()
//
// The panels are opened by name while their classes are elsewhere: once their
// asset and component exist they open for real; until then nothing opens.

#include <functional>

namespace game::standin {

// True when the popup opened.
bool ShowGmPanel();

void ResetHomeQueueStandInsForTests();

}  // namespace game::standin
