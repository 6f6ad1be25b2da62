#pragma once
// Where the live events are set up: the home page's start and the first
// run's loading screen. Main thread only.

namespace game::LiveEvents {

// Each home start: the event managers' set-up, then the activity refresh.
void OnHomeStart();
// The first run, before its first level: the event managers' set-up.
void OnFirstRunLoading();
// A main-line level starts: the pearl rush records its multiplier, a running race parks its stage.
void OnMainLineLevelStart();
// Fills the start-up's hooks (the home start, the level start) with the above.
void InstallHooks();

}  // namespace game::LiveEvents
