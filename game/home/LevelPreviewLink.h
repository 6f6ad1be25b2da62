#pragma once
// Opens the level preview (by its panel name, as its class may be built
// elsewhere) with [level, enter action]. Without a preview asset the enter
// action runs at once, logged once, so a tap still starts the level.

#include <cstdint>
#include <functional>

namespace game::LevelPreviewLink {

inline constexpr const char* kPanelName = "EnterLevelPreviewPanel";

void Open(int32_t level, std::function<void()> enter);
// The main-line entry: the home menu goes, the level starts.
void EnterMainLine();

}  // namespace game::LevelPreviewLink
