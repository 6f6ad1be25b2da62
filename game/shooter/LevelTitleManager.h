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
    static constexpr const char* kPath = "Prefabs/Game/LevelTitle";

    void Init(int32_t level);

    // The title text of a level, "LevelTitle1" or "GoldenLeaguePanel5" and the number shown.
    static std::string TitleOf(int32_t level);
};

}  // namespace game
