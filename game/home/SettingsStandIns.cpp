/*
 * Reports through NoteOnce that the frame rate display is absent.
 */
#include "game/home/SettingsStandIns.h"

#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

void AddFpsDisplay() { NoteOnce("FPS is not built yet: debug mode shows no frame rate"); }

}  // namespace game::standin
