#pragma once
// A popup in the middle of a chain (the steps after a won level, the home
// popups): opened by name with its arguments, it runs the then-action when it
// ends. When it cannot open, its own part is done without it (`instead`) and
// the then-action runs at once, so the chain goes on.

#include <functional>
#include <string>

#include "game/framework/BasePanel.h"

namespace game {

class ChainedPopup {
public:
    using Action = std::function<void()>;

    // True when the popup opened (it owns the then-action from here).
    static bool Show(const std::string& panelName, BasePanel::Args args, const Action& thenAction,
                     const Action& instead = nullptr);
};

}  // namespace game
