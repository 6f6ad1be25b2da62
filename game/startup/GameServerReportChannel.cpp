#include "game/startup/GameServerReportChannel.h"

#include <memory>
#include <utility>

#include "game/startup/GameService.h"
#include "game/startup/HttpService.h"

namespace game {

std::string GameServerReportChannel::AppName() { return GameService::Instance().GetGameName(); }

void GameServerReportChannel::Post(BizReportRoute route, std::string body, Done confirmed, Done failed) {
    auto& http = HttpService::Instance();
    const auto kind =
        route == BizReportRoute::Single ? HttpRequestType::DataReporting_Single : HttpRequestType::DataReporting_List;
    // The client may end one request in both callbacks (a success handler that
    // throws): the first decides.
    auto decided = std::make_shared<bool>(false);
    auto once = [decided](const Done& f) {
        if (*decided) return;
        *decided = true;
        if (f) f();
    };
    // The success callback must be there for the client to read the reply at all.
    http.Post(
        http.GetRequestUrl(kind), std::move(body), [](const JsonNode*) {},
        [once, failed](const JsonNode*) { once(failed); }, [once, confirmed](const JsonNode*) { once(confirmed); });
}

}  // namespace game
