#pragma once
// The board and the shooter open the revive panel by name (the panels' folder
// includes theirs). Each offer is counted: the level bot and the tests read it.

namespace game::RevivePanelOpener {

void Open(int reviveCount);
// Offers made since the last reset.
int Offers();
// Tests only.
void ResetForTests();

}  // namespace game::RevivePanelOpener
