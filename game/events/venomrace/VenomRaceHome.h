#pragma once
// The race's steps on the home page: its entry button among the side buttons
// and its launcher in the popup queue. The home page, its side buttons and its
// popup queue are not built yet: each calls these when it is, and until then
// the home start reaches them only through a stand-in that logs once.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game::VenomRaceHome {

// The side-button step: the entry button from the race package under the
// parent when the race is offered and its package is ready; null otherwise.
engine::GameObject* ShowEntryButton(engine::Transform* parent);
// The popup-queue step: once per run, coming home from a win while the race
// is offered and not joined, the launcher opens; onDone runs when it closes,
// or at once when it does not open. True when it opened.
bool TryShowLauncherPopup(engine::Transform* parent, std::function<void()> onDone);

// Tests only.
void ResetForTests();

}  // namespace game::VenomRaceHome
