#pragma once
// Asks the game server for its time and for every running live activity, and
// hands each activity's description to the manager of that event. A scene
// singleton that lives for the whole run; its reply routines are owned by its
// scene object. Main thread only.
//
// A refresh raises RefreshMainActivity (120) once its two requests are out,
// and again once an activity reply has been handed on. A member that cannot be
// read is logged and skipped; the next member is still handled.

#include "engine/run/Coroutine.h"
#include "game/framework/JsonNode.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class RequestActivityManager : public MonoSingleton<RequestActivityManager> {
    ENGINE_COMPONENT(RequestActivityManager)
public:
    static constexpr const char* kPearlRush = "PearlRush";
    static constexpr const char* kVenomRace = "VenomRace";
    static constexpr float waitForSeconds = 0.15f;

    RequestActivityManager() = default;
    RequestActivityManager(const RequestActivityManager&) = default;

    void OnInit() override { RefreshAllActivity(); }
    void RefreshAllActivity();

    // The server's Unix milliseconds, handed to the game service's clock.
    void OnTimestampReply(const JsonNode* data);
    void OnAllActivityReply(const JsonNode* data);
    engine::Coroutine HandleActivities(JsonNode data);
};

}  // namespace game
