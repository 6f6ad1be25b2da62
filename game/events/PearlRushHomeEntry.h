#pragma once
// The pearl-rush steps of the home page, kept here until the home page is
// built (its side buttons and popup queue then call these): the entry button
// in the left-side column on each RefreshMainActivity, and the popup-queue step
// that opens the ranking once the run has ended with a reward to collect.

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class PearlRushButton;

class PearlRushHomeEntry {
public:
    static constexpr const char* szFirstShowEvent = "PearlRushEnterButtonIsShow";

    // Shows the column's button (loading it from the package once) while the
    // entry is visible and the package ready; hides it otherwise. The first
    // showing is reported once. The button, or nothing.
    static PearlRushButton* RefreshModuleButton(engine::Transform* leftColumn);
    // The popup queue's step: opens the ranking with `next` as its close
    // callback when a reward waits; otherwise runs `next` at once.
    static bool PopupStep(std::function<void()> next);
};

// The pearl-rush screens' components, for the game's registration list.
void RegisterPearlRushComponents();

}  // namespace game
