#include "game/framework/TransformUIHelper.h"

namespace game {

void TransformUIHelper::LogParseListConfigError(const std::string& message) {
    engine::Log::Error("Init List Config From String Error：" + message);
}

}  // namespace game
