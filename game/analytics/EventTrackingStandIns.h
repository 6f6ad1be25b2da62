#pragma once
// Stand-ins for the maker's event tracker until it is built: each logs once
// and records its call for tests; nothing is sent.

#include <string>
#include <vector>

#include "game/analytics/VarnosilHoseConfigModel.h"

namespace game::standin {

void VarnosilHoseTrackConfig(const VarnosilHoseConfigModel& model);
void VarnosilHoseTrackFirstLaunchEvent();
void VarnosilHoseTrackLaunchEvent();
void VarnosilHoseTrackChannelConfirmEvent();
void VarnosilHoseTrackAdEvent(VarnosilAdEventNameEnum kind, const std::string& adNetwork, double revenue);
void VarnosilHoseTrackIAPEvent(double price, const std::string& currency, const std::string& title,
                               const std::string& productId, const std::string& order, const std::string& flag);
// The first-day conversion report: accumulated value, previous and new number, watch count.
void VarnosilHoseTrackAdNetworkManagerEvent(const std::string& value, const std::string& previous,
                                            const std::string& number, int watchCount);

// Tests: every call above as "Name:arguments|…" ("Name" without arguments), oldest first;
// the last configured identity; forget them.
const std::vector<std::string>& EventTrackingCalls();
const VarnosilHoseConfigModel& LastEventTrackingConfig();
void ResetEventTrackingStandInsForTests();

}  // namespace game::standin
