#pragma once
// The player's common flags (saved under "CommonData").

namespace game {

struct UserCommonData {
    bool bRemovedAd = false;       // advertisements have been removed (never cleared)
    bool bDirectEnterGame = true;  // the next start goes straight into level 1

    template <class V> void Fields(V& v) {
        v("bRemovedAd", bRemovedAd);
        v("bDirectEnterGame", bDirectEnterGame);
    }
};

}  // namespace game
