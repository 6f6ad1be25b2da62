#pragma once
// Where the live events are set up: a home start outside the home page (the
// event demo) and the first run's loading screen. Main thread only.

namespace game::LiveEvents {

// Each home start: the event managers' set-up, then the activity refresh.
void OnHomeStart();
// The first run, before its first level: the event managers' set-up.
void OnFirstRunLoading();
// A main-line level starts: the pearl rush records its multiplier, a running race parks its stage.
void OnMainLineLevelStart();
// Fills the start-up's hooks (the level start, the race state) with the above.
void InstallHooks();

}  // namespace game::LiveEvents
