#pragma once
// The event tracker's queue as short texts for tests: the event name, then
// the members the event set ("video_imp|NetA|0.25"), and a reset of the
// tracker and its client.

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/VarnosilHoseAPIBaseHelper.h"
#include "game/analytics/VarnosilHoseNetworkManager.h"
#include "game/analytics/VarnosilHoseTrack.h"

inline std::string DescribeRecord(const game::VarnosilHoseIncomeRecordModel& r) {
    std::string out = r.event_name;
    auto add = [&](const std::string& v) {
        if (!v.empty()) out += "|" + v;
    };
    if (r.event_name == "ad_network") {
        add(r.ad_platform);
        add(r.product_id);
        add(r.placement_key);
        add(engine::Format("{0}", r.ecpm));
    } else if (r.event_name == "iap" || r.event_name == "IAP/subscription") {
        add(engine::Format("{0}", r.price));
        add(r.currency_code);
        add(r.product_name);
        add(r.product_id);
        add(r.order_id);
        add(r.placement_key);
    } else if (!r.placement_key.empty()) {
        add(r.placement_key);
        add(engine::Format("{0}", r.ecpm));
    }
    return out;
}

inline std::vector<std::string> TrackedRecords() {
    std::vector<std::string> out;
    if (!game::VarnosilHoseTrack::bCheckExist()) return out;
    for (const auto& r : game::VarnosilHoseTrack::Instance().QueuedRecords()) out.push_back(DescribeRecord(r));
    return out;
}

// Call before engine::Engine::Reset (which destroys the tracker's object).
inline void ForgetEventTracker() {
    game::AnalyticsHub::ResetForTests();
    game::VarnosilHoseNetworkManager::ResetForTests();
    game::VarnosilHoseTrack::ResetForTests();
    game::VarnosilHoseAPIBaseHelper::ResetForTests();
}
