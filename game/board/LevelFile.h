#pragma once
// Reading and writing level files: the JSON of a LevelInfo, and the level text
// (Base64 of gzip of that JSON) that the game ships and the server delivers.
//
// Reading is tolerant: an absent key keeps its default, an unknown key is
// ignored, a value of the wrong type is logged and keeps its default. A text
// that is no JSON object, or cannot be decoded, yields nothing.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/LevelInfo.h"
#include "game/board/LevelIssue.h"

namespace game {

class LevelFile {
public:
    // Wider boards cannot be shown; the limit also bounds what a bad file can make us allocate.
    static constexpr int MaxColumns = 64;

    // Reads the JSON as it is (no repair). Nothing when it is not a JSON object.
    // Values of the wrong type are logged and, when `issues` is given, added there.
    static std::optional<LevelInfo> ParseJson(std::string_view json, std::string_view source,
                                              std::vector<LevelIssue>* issues = nullptr);

    // Brings a read level into the shape the board relies on: Rows equals the
    // number of rows and every row holds Columns tiles (missing tiles empty,
    // extra tiles dropped), each change logged. False, logged, when the level
    // cannot be made playable (no usable column count).
    static bool MakeConsistent(LevelInfo& level, std::string_view source);

    // The game's reader: decodes a level text, reads it and makes it consistent.
    // Nothing, with a log line, when the text cannot be read.
    static std::optional<LevelInfo> Load(std::string_view levelText, std::string_view source);

    // JSON of the level. Tiles leave out the keys that hold their default. The
    // pretty form puts one tile on a line, for level sources kept in the repository.
    static std::string ToJson(const LevelInfo& level, bool pretty);
    // The level text: Base64 of gzip of the compact JSON.
    static std::string ToLevelText(const LevelInfo& level);
};

}  // namespace game
