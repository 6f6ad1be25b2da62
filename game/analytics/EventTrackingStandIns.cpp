/*
 * Keeps event-tracking calls in memory instead of sending them. Each tracking function turns its
 * arguments into one text and ends in Record, which logs a name the first time and appends every
 * call to a list. The list, the names already logged and the last configuration are shared by the
 * whole process until the reset.
 */
#include "game/analytics/EventTrackingStandIns.h"

#include <set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game::standin {

namespace {
std::vector<std::string>& Calls() {
    // Built at first use and never deleted, so it stays valid even for calls made while the
    // program shuts down.
    static auto* v = new std::vector<std::string>();
    return *v;
}
std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}
VarnosilHoseConfigModel& Model() {
    static auto* m = new VarnosilHoseConfigModel();
    return *m;
}
void Record(const std::string& name, const std::string& args = {}) {
    // insert reports true only for a name not yet in the set, which limits the log line to the
    // first call.
    if (Said().insert(name).second) engine::Log::Info("[stand-in] " + name + " is only logged (no event tracker yet)");
    Calls().push_back(args.empty() ? name : name + ":" + args);
}
}  // namespace

void VarnosilHoseTrackConfig(const VarnosilHoseConfigModel& model) {
    // The recorded call carries no arguments, so this copy is the one place where the configured
    // values can be read back.
    Model() = model;
    Record("VarnosilHoseTrack.Config");
}
void VarnosilHoseTrackFirstLaunchEvent() { Record("VarnosilHoseTrack.TrackFirstLaunchEvent"); }
void VarnosilHoseTrackLaunchEvent() { Record("VarnosilHoseTrack.TrackLaunchEvent"); }
void VarnosilHoseTrackChannelConfirmEvent() { Record("VarnosilHoseTrack.TrackChannelConfirmEvent"); }
void VarnosilHoseTrackAdEvent(VarnosilAdEventNameEnum kind, const std::string& adNetwork, double revenue) {
    Record("VarnosilHoseTrack.TrackAdEvent", engine::Format("{0}|{1}|{2}", EventName(kind), adNetwork, revenue));
}
void VarnosilHoseTrackIAPEvent(double price, const std::string& currency, const std::string& title,
                               const std::string& productId, const std::string& order, const std::string& flag) {
    Record("VarnosilHoseTrack.TrackIAPEvent",
           engine::Format("{0}|{1}|{2}|{3}|{4}|{5}", price, currency, title, productId, order, flag));
}
void VarnosilHoseTrackAdNetworkManagerEvent(const std::string& value, const std::string& previous,
                                            const std::string& number, int watchCount) {
    // Fields are joined in parameter order: "0.5", "1", "2" and 3 are recorded as the name, a
    // colon and "0.5|1|2|3".
    Record("VarnosilHoseTrack.TrackAdNetworkManagerEvent",
           engine::Format("{0}|{1}|{2}|{3}", value, previous, number, watchCount));
}

// Returns the live list, not a snapshot: later calls add to it and the reset empties it.
const std::vector<std::string>& EventTrackingCalls() { return Calls(); }
const VarnosilHoseConfigModel& LastEventTrackingConfig() { return Model(); }
void ResetEventTrackingStandInsForTests() {
    Calls().clear();
    // Forgetting the names as well makes each one write its log line again after a reset.
    Said().clear();
    Model() = VarnosilHoseConfigModel();
}

}  // namespace game::standin
