/*
 * Sends two independent requests, one for the server time and one for the activities, and routes
 * the replies. The time goes straight to the game service, while the activity reply is copied into
 * a coroutine that hands its members to their managers one after another.
 */
#include "game/events/RequestActivityManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/data/SaveDataSerializer.h"
#include "game/events/ActivityConfigRequest.h"
#include "game/events/PearlRushManager.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/startup/GameService.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"

namespace game {

namespace {

// One member to its manager; a failure is logged and the routine goes on.
template <typename F> void HandMember(const JsonNode& data, const char* name, F&& handle) {
    // A member absent from the reply is skipped without a log line, and its manager is not called.
    const JsonNode* member = data.Find(name);
    if (!member) return;
    try {
        handle(*member);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("RequestActivityManager: the \"") + name +
                             "\" activity cannot be read: " + e.what() + "; its saved description is kept");
    }
}

}  // namespace

void RequestActivityManager::RefreshAllActivity() {
    HttpService& http = HttpService::Instance();
    // Both replies arrive later, so the callbacks hold a ref and test it before they use the
    // manager.
    engine::Ref<RequestActivityManager> self(this);
    http.Get(http.GetRequestUrl(HttpRequestType::GetTimestamp), [self](const JsonNode* data) {
        if (RequestActivityManager* m = self.get()) m->OnTimestampReply(data);
    });
    ActivityConfigRequest request;
    request.app = GameServiceConfig::GetGameName();
    http.Post(http.GetRequestUrl(HttpRequestType::GetAllActivity), SaveDataSerializer::ToJson(request),
              [self](const JsonNode* data) {
                  if (RequestActivityManager* m = self.get()) m->OnAllActivityReply(data);
              });
    UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity);
}

void RequestActivityManager::OnTimestampReply(const JsonNode* data) {
    // A null reply and an unreadable time both end as an empty optional, so neither changes the
    // clock.
    const auto seconds = data ? HttpService::ReadServerTimestampSeconds(*data) : std::nullopt;
    if (!seconds) {
        engine::Log::Warning("RequestActivityManager: the server time is not a positive number; the clock is kept");
        return;
    }
    GameService::Instance().ReceiveServerTime(*seconds);
}

void RequestActivityManager::OnAllActivityReply(const JsonNode* data) {
    // Without a reply no routine starts, and the second RefreshMainActivity is not raised.
    if (!data) return;
    // The reply's value lives only during the call: the routine keeps a copy.
    StartCoroutine(HandleActivities(*data));
}

// The value parameter lives in the coroutine's frame, so the data outlasts the waits; a reference
// would dangle after the first one.
engine::Coroutine RequestActivityManager::HandleActivities(JsonNode data) {
    co_await engine::WaitForSeconds(waitForSeconds);
    HandMember(data, kPearlRush, [](const JsonNode& m) { PearlRushManager::Instance().LoadActivityConfig(m); });
    // The waits add up: the first member is handled about 0.15 s after the reply, the second and
    // the refresh event about 0.3 s after it, even when a member is absent.
    co_await engine::WaitForSeconds(waitForSeconds);
    HandMember(data, kVenomRace, [](const JsonNode& m) { VenomRaceManager::Instance().OnRaceActivity(m); });
    UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity);
}

}  // namespace game
