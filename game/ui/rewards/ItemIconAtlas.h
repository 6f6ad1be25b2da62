#pragma once
// Item ids to sprites. Our images name their sprite by asset path, so the icon
// lookups answer paths; the atlas lookup answers the sprite of a loaded atlas.

#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

enum class SpriteAtlasKind { EM_Item = 0, EM_GameSpriteAtlas = 1, EM_UI = 2 };

class ItemIconAtlas {
public:
    static constexpr const char* AtlasPath = "SpriteAtlas/";
    static constexpr const char* szBigIconFolder = "Sprites/ResAtlas/ItemIconBig/";
    static constexpr const char* szItemFolder = "Sprites/ResAtlas/ItemAtlas/";

    // The big icon: coins "88888_2", a timed item its base item's, else the id's.
    static std::string GetItemIconPath(int32_t itemId);
    static std::shared_ptr<engine::Sprite> GetItemIcon(int32_t itemId);
    static std::string GetItemSpritePath(const std::string& name) { return szItemFolder + name; }
    static std::string GetItemSpritePath(int32_t itemId) { return GetItemSpritePath(std::to_string(itemId)); }
    static std::shared_ptr<engine::Sprite> GetItemSprite(const std::string& name);
    static std::shared_ptr<engine::Sprite> GetItemSprite(int32_t itemId) {
        return GetItemSprite(std::to_string(itemId));
    }
    static std::shared_ptr<engine::Sprite> GetUISprite(const std::string& name) {
        return GetAtlasSprite(name, SpriteAtlasKind::EM_UI);
    }
    // Nothing when the kind has no atlas or the atlas is missing (tried again next time).
    static std::shared_ptr<engine::Sprite> GetAtlasSprite(const std::string& name, SpriteAtlasKind kind);

    static void ResetForTests() { m_mapAtlasDict.reset(); }

private:
    static const std::map<SpriteAtlasKind, std::string> m_mapAtlasTypeDict;
    static inline std::unique_ptr<std::map<std::string, std::shared_ptr<engine::SpriteAtlas>>> m_mapAtlasDict;
};

}  // namespace game
