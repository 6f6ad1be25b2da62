#pragma once
// Sprite atlases by name, in two forms:
//   - a sheet, "<path>.spriteatlas.json":
//       { "image": "Sheet.png",                 // beside the file; optional
//         "pixelsPerUnit": 100,
//         "sprites": { "rewardbg_green": { "rect": [x, y, w, h], "pivot": [..], "border": [..] },
//                      "badge": { "shape": "star", ... } } }   // procedural entries
//     or a list of folders whose sprites it holds: { "folders": ["Sprites/Atlas/UI"] };
//   - a folder of sprite files, loaded by the folder's path.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteAtlas : public Asset {
public:
    // Nothing for a missing name (the folder form logs it once per path).
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    bool HasSprite(const std::string& name) const;
    // Names of the sheet's sprites (the folder form lists its folders' sprite files).
    std::vector<std::string> SpriteNames() const;
    int spriteCount() const { return static_cast<int>(SpriteNames().size()); }

    static std::shared_ptr<SpriteAtlas> FromJson(const nlohmann::json& j, const std::string& file,
                                                 const std::string& assetPath, std::string& error);
    static std::shared_ptr<SpriteAtlas> FromFolders(std::vector<std::string> folders);

private:
    std::map<std::string, std::shared_ptr<Sprite>> m_sheet;
    std::vector<std::string> m_folders;
};

}  // namespace engine
