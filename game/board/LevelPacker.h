#pragma once
// File-level work of the level tool: packing readable level JSON into level
// texts, unpacking them, checking either kind of file and building a folder of
// level sources into the game's level texts.

#include <string>
#include <vector>

namespace game {

class LevelPacker {
public:
    struct Result {
        bool ok = true;
        std::vector<std::string> messages;  // "error: ..." / "warning: ..." / plain notes
    };

    // Readable JSON -> level text. Fails, writing nothing, when the JSON cannot be read as it stands.
    static Result Pack(const std::string& jsonPath, const std::string& textPath);
    // Level text -> pretty JSON.
    static Result Unpack(const std::string& textPath, const std::string& jsonPath);
    // Validates a level JSON or level text; fails on any error.
    static Result Check(const std::string& path);
    // Checks every "<N>.json" in sourceDir and, when all pass, writes "<N>.txt"
    // into outputDir (removing level texts whose source is gone). Writes nothing on any error.
    static Result Build(const std::string& sourceDir, const std::string& outputDir);
};

}  // namespace game
