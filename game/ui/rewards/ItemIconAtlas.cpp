/*
 * Turns item ids and sprite names into loaded sprites by two routes. Icons and item sprites are
 * built into a path and loaded through ResMgr, while atlas sprites come from an atlas that is
 * loaded on first use and kept in one static map, keyed by atlas name, until ResetForTests.
 */
#include "game/ui/rewards/ItemIconAtlas.h"

#include "engine/assets/Resources.h"
#include "game/data/RewardItem.h"
#include "game/framework/ResMgr.h"
#include "game/shooter/SkillItemIds.h"

namespace game {

// EM_Item has no entry, so GetAtlasSprite answers null for it.
const std::map<SpriteAtlasKind, std::string> ItemIconAtlas::m_mapAtlasTypeDict = {
    {SpriteAtlasKind::EM_GameSpriteAtlas, "GameSpriteAtlas"},
    {SpriteAtlasKind::EM_UI, "UIAtlas"},
};

std::string ItemIconAtlas::GetItemIconPath(int32_t itemId) {
    if (itemId == SkillItemIds::Item_CoinID) return std::string(szBigIconFolder) + "88888_2";
    return szBigIconFolder + std::to_string(SkillItemIds::MapToTimedItem(itemId).second);
}

std::shared_ptr<engine::Sprite> ItemIconAtlas::GetItemIcon(int32_t itemId) {
    return ResMgr::Instance().Load<engine::Sprite>(GetItemIconPath(itemId));
}

std::shared_ptr<engine::Sprite> ItemIconAtlas::GetItemSprite(const std::string& name) {
    return ResMgr::Instance().Load<engine::Sprite>(GetItemSpritePath(name));
}

std::shared_ptr<engine::Sprite> ItemIconAtlas::GetAtlasSprite(const std::string& name, SpriteAtlasKind kind) {
    auto kindIt = m_mapAtlasTypeDict.find(kind);
    if (kindIt == m_mapAtlasTypeDict.end()) return nullptr;
    if (!m_mapAtlasDict)
        m_mapAtlasDict = std::make_unique<std::map<std::string, std::shared_ptr<engine::SpriteAtlas>>>();
    // The lookup itself creates an empty slot. The erase below removes it after a failed load, so
    // the map keeps loaded atlases only.
    auto& atlas = (*m_mapAtlasDict)[kindIt->second];
    if (!atlas) atlas = engine::Resources::Load<engine::SpriteAtlas>(AtlasPath + kindIt->second);
    if (!atlas) {
        m_mapAtlasDict->erase(kindIt->second);
        return nullptr;
    }
    return atlas->GetSprite(name);
}

// Uses ItemID as it is, without the coin name or the timed-item mapping of GetItemIconPath.
std::shared_ptr<engine::Sprite> RewardItem::LoadBigIconSprite() const {
    return engine::Resources::Load<engine::Sprite>(ItemIconAtlas::szBigIconFolder + std::to_string(ItemID));
}

}  // namespace game
