#pragma once
// Calls of the pearl-rush screens into home-page parts that are not built yet.
// Each logs one line the first time it runs; the issue that builds the part
// replaces the call.

#include <functional>

namespace game::standin {

// The home page's Play action (opens the next level): logged only.
void HomePlayClick();
int HomePlayClicks();

}  // namespace game::standin
