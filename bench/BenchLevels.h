#pragma once
// A built-in level read straight from its file, without the player data hub's
// cloud copies and A/B move changes: what the board benchmarks play.

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "game/board/BoardState.h"
#include "game/board/LevelDataPair.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"

namespace bench {

inline std::shared_ptr<game::LevelDataPair> BuiltInLevel(int32_t n) {
    const std::string path = engine::Format("Levels/{0}", n);
    auto text = engine::Resources::LoadText(path);
    std::optional<game::LevelInfo> info = text ? game::LevelFile::Load(*text, path) : std::nullopt;
    if (!info) return nullptr;
    game::LevelDataUtils::NormaliseRows(*info);
    info->LevelNumber = n;
    auto pair = std::make_shared<game::LevelDataPair>();
    pair->levelInfo = std::make_shared<game::LevelInfo>(std::move(*info));
    pair->levelData = std::make_shared<game::BoardState>(pair->levelInfo);
    return pair;
}

}  // namespace bench
