/*
 * Counts the popup-queue starts in a file-local counter that tests read and reset, while the
 * operations themselves only leave a note.
 */
#include "game/home/HomeStandIns.h"

#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

namespace {
int s_popupStarts = 0;
}  // namespace

void HomePopupSequencerStart(const std::function<void()>& done) {
    ++s_popupStarts;
    NoteOnce("HomePopupSequencer.Start: the home popup queue is not built yet, it opens nothing");
    // Runs before this function returns, so callers must have their state ready.
    if (done) done();
}

void HomeSideButtons(const std::string& operation) {
    NoteOnce("MainHomeUIPanel." + operation + ": the home side buttons are not built yet");
}

int HomePopupStarts() { return s_popupStarts; }
void ResetHomeStandInsForTests() { s_popupStarts = 0; }

}  // namespace game::standin
