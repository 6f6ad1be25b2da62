#pragma once
// Business reports over the game server client: one record to
// "/u3d/bricks/userAction", a batch to "/u3d/bricks/userActionBatch".

#include <string>

#include "game/analytics/BizReportChannel.h"

namespace game {

class GameServerReportChannel : public BizReportChannel {
public:
    std::string AppName() override;
    // Decided by the reply's code alone (the whole-reply callback runs for 1 and
    // 200 whatever "data" holds); a reply without a code is a failure.
    void Post(BizReportRoute route, std::string body, Done confirmed, Done failed) override;
};

}  // namespace game
