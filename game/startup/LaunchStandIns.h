#pragma once
// Start-up stand-ins: the least form of each service that the launch, the panel
// manager and the loading screen call but that a later subsystem builds. Each
// is called in its place in the start order; the issue that builds the real
// service replaces the call and deletes the stand-in here. Every stand-in logs
// one line the first time it runs, so the start order stays visible.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/board/LevelDataPair.h"
#include "game/board/LevelInfo.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/SkillType.h"

namespace game::standin {

// Tests only.
void ResetForTests();

}  // namespace game::standin
