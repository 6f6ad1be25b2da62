/*
 * Passes the game's analytics calls to the platform's progression service through one wrapper,
 * Guarded, which drops them while collection is not allowed and turns a thrown std::exception into
 * a log line. The gate and the set of operations already logged are static state shared by the
 * whole process. A start asked for while the gate is closed is remembered and run by
 * SetCollectionAllowed; events from that time are not replayed.
 */
#include "game/analytics/ProgressionAnalytics.h"

#include <exception>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "platform/Services.h"

namespace game {

namespace {
// Never deleted, so it stays usable while other statics are destroyed at exit.
std::set<std::string>& FailedSaid() {
    static auto* s = new std::set<std::string>();
    return *s;
}

// The gate starts open: for the start to wait, SetCollectionAllowed(false) has to come before
// Initialize.
struct Gate {
    bool allowed = true;
    bool startWaits = false;
};
Gate& G() {
    static Gate g;
    return g;
}

template <class F> void Guarded(const char* operation, F&& call) {
    if (!G().allowed) return;
    try {
        call(platform::Services::Progression());
    } catch (const std::exception& e) {
        // The operation name is the key, so both DesignEvent overloads share one warning.
        if (FailedSaid().insert(operation).second)
            engine::Log::Warning(
                engine::Format("progression analytics {0} failed: {1} (said once)", operation, e.what()));
    }
}
}  // namespace

void ProgressionAnalytics::Initialize() {
    if (!G().allowed) {
        G().startWaits = true;
        return;
    }
    Guarded("Initialize", [](auto& s) { s.Initialize(); });
}

void ProgressionAnalytics::SetCollectionAllowed(bool allowed) {
    G().allowed = allowed;
    if (allowed && G().startWaits) {
        // Cleared first, so allowing again later does not repeat the start. `allowed` is already
        // set above; otherwise Initialize would only mark itself as waiting again.
        G().startWaits = false;
        Initialize();
    }
}

bool ProgressionAnalytics::CollectionAllowed() { return G().allowed; }

void ProgressionAnalytics::DesignEvent(const std::string& eventId) {
    Guarded("DesignEvent", [&](auto& s) { s.DesignEvent(eventId, std::nullopt); });
}

void ProgressionAnalytics::DesignEvent(const std::string& eventId, double value) {
    Guarded("DesignEvent", [&](auto& s) { s.DesignEvent(eventId, value); });
}

void ProgressionAnalytics::ProgressionEvent(platform::ProgressionStatus status, const std::string& part1,
                                            const std::string& part2, const std::string& part3,
                                            std::optional<int> score) {
    Guarded("ProgressionEvent", [&](auto& s) { s.ProgressionEvent(status, part1, part2, part3, score); });
}

void ProgressionAnalytics::ResourceEvent(platform::ResourceFlow flow, const std::string& currency, float amount,
                                         const std::string& itemType, const std::string& itemId) {
    Guarded("ResourceEvent", [&](auto& s) { s.ResourceEvent(flow, currency, amount, itemType, itemId); });
}

void ProgressionAnalytics::AdEvent(platform::AdAction action, platform::AdType type, const std::string& sdkName,
                                   const std::string& placement) {
    Guarded("AdEvent", [&](auto& s) { s.AdEvent(action, type, sdkName, placement); });
}

void ProgressionAnalytics::ResetForTests() {
    FailedSaid().clear();
    G() = Gate();
}

}  // namespace game
