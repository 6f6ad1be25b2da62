/*
 * Counts Play presses in a file-local counter and logs a line on the first press only.
 */
#include "game/events/PearlRushStandIns.h"

#include "engine/core/Log.h"

namespace game::standin {

namespace {
int s_playClicks = 0;
}

void HomePlayClick() {
    if (s_playClicks++ == 0) engine::Log::Info("stand-in: the home page's Play action is not built yet");
}

int HomePlayClicks() { return s_playClicks; }

}  // namespace game::standin
