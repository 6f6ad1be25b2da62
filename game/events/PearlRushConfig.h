#pragma once
// The pearl rush's activity description: the common activity fields plus its
// name, the server's grouping rule and the reward text of each final rank
// (entry 0 for rank 1; "itemId,amount;itemId,amount").

#include <string>
#include <vector>

#include "game/events/ActivityBase.h"

namespace game {

struct PearlRushConfig : ActivityBase {
    std::string activityName;
    std::string groupingConfig;  // sent back unchanged as the sign-up's "mapping"
    std::vector<std::string> awards;

    template <class V> void Fields(V& v) {
        ActivityBase::Fields(v);
        v("activityName", activityName);
        v("groupingConfig", groupingConfig);
        v("awards", awards);
    }
};

}  // namespace game
