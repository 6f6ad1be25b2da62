#pragma once
// Builds small levels from text pictures for the tests: one string per row,
// one character per tile: '.' empty, R Y G B P 6 colour balls, 'g' a red gem,
// 'Q' a question ball, 'A' an air bubble, '?' a RandomColor tile without a colour. Short rows get
// their padding tile added.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelInfo.h"

namespace testlevels {

inline game::TileInfo TileFor(char ch) {
    using game::BallType;
    switch (ch) {
        case 'R': return {BallType::BaseColor, 0, game::BallCoverType::None};
        case 'Y': return {BallType::BaseColor, 1, game::BallCoverType::None};
        case 'G': return {BallType::BaseColor, 2, game::BallCoverType::None};
        case 'B': return {BallType::BaseColor, 3, game::BallCoverType::None};
        case 'P': return {BallType::BaseColor, 4, game::BallCoverType::None};
        case '6': return {BallType::BaseColor, 5, game::BallCoverType::None};
        case 'g': return {BallType::Gem, 0, game::BallCoverType::None};
        case 'Q': return {BallType::Question, 0, game::BallCoverType::None};
        case 'A': return {BallType::AirBubble, 0, game::BallCoverType::None};
        case '?': return {BallType::RandomColor, 0, game::BallCoverType::None};
        default: return {};
    }
}

inline game::LevelInfo MakeLevel(const std::vector<std::string>& picture, int columns, bool longHead = true) {
    game::LevelInfo level;
    level.Columns = columns;
    level.isLongLineHead = longHead;
    level.ActionNumber = 20;
    for (const auto& line : picture) {
        game::LevelRow row;
        for (char ch : line) row.Tiles.push_back(TileFor(ch));
        row.Tiles.resize(static_cast<std::size_t>(columns));
        level.TileRows.push_back(row);
    }
    level.Rows = static_cast<int>(level.TileRows.size());
    return level;
}

// The picture of a level's colours, for comparing whole boards.
inline std::vector<std::string> Picture(const game::LevelInfo& level) {
    static const char kColours[] = "RYGBP6";
    std::vector<std::string> out;
    for (const auto& row : level.TileRows) {
        std::string line;
        for (const auto& t : row.Tiles) {
            if (t.ballType == game::BallType::BaseColor && t.specialParam >= 0 && t.specialParam < 6) {
                line += kColours[t.specialParam];
            } else if (t.ballType == game::BallType::None) {
                line += '.';
            } else if (t.ballType == game::BallType::RandomColor) {
                line += '?';
            } else {
                line += 'x';
            }
        }
        out.push_back(line);
    }
    return out;
}

inline bool LogHas(const std::string& part) {
    for (const auto& line : engine::Log::Captured()) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Captures the log for one test and leaves it off afterwards.
struct LogCapture {
    LogCapture() { engine::Log::SetCapture(true); }
    ~LogCapture() { engine::Log::SetCapture(false); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace testlevels
