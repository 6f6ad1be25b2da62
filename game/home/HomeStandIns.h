#pragma once
// Stand-ins for what the home page calls but later work builds: the home
// popup queue's start and the side-button area's operations. Each logs one
// line the first time it runs; the work that builds the real one replaces the
// call and deletes the stand-in here.

#include <functional>
#include <string>

namespace game::standin {

// The popup queue has nothing to open: the done action runs at once.
void HomePopupSequencerStart(const std::function<void()>& done);
// A side-button operation of the home page ("RefreshNoAdButton", ...): nothing happens.
void HomeSideButtons(const std::string& operation);

// Tests only: the queue starts since the last reset.
int HomePopupStarts();
void ResetHomeStandInsForTests();

}  // namespace game::standin
