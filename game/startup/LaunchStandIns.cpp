#include "game/startup/LaunchStandIns.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/startup/RevivePanelOpener.h"

namespace game::standin {

void ResetForTests() {
    ResetFrameworkStandInsForTests();
    RevivePanelOpener::ResetForTests();
}

}  // namespace game::standin
