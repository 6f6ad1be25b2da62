#pragma once
// Writes a level's title ("Level 12") on the level-start preview, the win and
// the fail panel, on the hard-level badge of its difficulty when it has one.
// Children: "Txt_level", and the badges "ImgHard" (difficulty 1) and
// "ImgHard_1" (difficulty 2), each with its own "Txt_level".

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace game {

class LevelTitleManager : public engine::Component {
    ENGINE_COMPONENT(LevelTitleManager)
public:
    // The player data's level ranges: decline-event levels lie above the first,
    // golden-league levels count from the second.
    static constexpr int32_t DeclineStartLevel = 110000;
    static constexpr int32_t GoldenLeagueStartLevel = 100000;
    static constexpr const char* kPath = "Prefabs/Game/LevelTitle";

    void Init(int32_t level);

    // The title text of a level, "LevelTitle1" or "GoldenLeaguePanel5" and the number shown.
    static std::string TitleOf(int32_t level);
};

}  // namespace game
