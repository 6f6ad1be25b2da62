#pragma once
// The home popup queue's two event kinds, as plain calls over the records:
// the golden-league announcement (Em_GoldenLeague) and the decline
// challenge's opening (Em_Decline). Each test says whether its popup is due
// and takes the records' steps that go with the answer; each open shows the
// popup, and onClose (may be empty) runs once the popup has closed.

#include <functional>

namespace game {

// Due when the highest passed level has reached the maximum level and
// "GoldenLeagueNeedPop" is set; the flag is then cleared. Below the maximum
// a cleared flag is set again, so new main levels re-arm the announcement.
bool TestGoldenLeaguePop();
void OpenGoldenLeaguePop(std::function<void()> onClose);

// Due when the challenge is open and its first popup has not been shown.
bool TestDeclinePop();
// Starts the run (first opening only), clears the first-popup flag, sends
// "UpdateDeclineItem", then shows the announcement.
void OpenDeclinePop(std::function<void()> onClose);

}  // namespace game
