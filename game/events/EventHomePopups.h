#pragma once
// The home popup queue's two event kinds, as plain calls over the records:
// the golden-league announcement (Em_GoldenLeague) and the decline
// challenge's opening (Em_Decline). Each test says whether its popup is due;
// each open shows the popup and, only once it is on screen, takes the records'
// steps that go with it (a popup that cannot open stays due). onClose (may be
// empty) runs once the popup has closed.

#include <functional>

namespace game {

// Due when the highest passed level has reached the maximum level and
// "GoldenLeagueNeedPop" is set. Below the maximum a cleared flag is set again,
// so new main levels re-arm the announcement.
bool TestGoldenLeaguePop();
// Clears the flag once the announcement shows; false when it could not open.
bool OpenGoldenLeaguePop(std::function<void()> onClose);

// Due when the challenge is open and its first popup has not been shown.
bool TestDeclinePop();
// Shows the announcement, then starts the run (first opening only), clears the
// first-popup flag and sends "UpdateDeclineItem"; false when it could not open.
bool OpenDeclinePop(std::function<void()> onClose);

}  // namespace game
