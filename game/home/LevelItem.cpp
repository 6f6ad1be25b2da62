/*
 * Fills one path node from the player's progress and keeps it current. SetData writes all that the
 * node shows: it finds the children on first use, reads the max and current level, and sets text,
 * sprites, button and marker from them. A cloud update that names the shown level runs SetData
 * again, and a tap acts on the level stored by the last fill. The wrapper class only passes its
 * level on to an inner node.
 */
#include "game/home/LevelItem.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/LevelManager.h"
#include "game/data/CloudLevelInfo.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/home/LevelPath.h"
#include "game/home/LevelPreviewLink.h"

namespace game {

namespace {
template <class T> engine::Ref<T> PartOf(engine::Transform* root, const char* name) {
    engine::Transform* t = root->Find(name);
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}
}  // namespace

void LevelItem::Awake() { FindParts(); }

void LevelItem::FindParts() {
    // Awake and SetData both come here, in either order; the flag keeps the click listener from
    // being added twice.
    if (m_found) return;
    m_found = true;
    engine::Transform* root = transform();
    Txt_Level = PartOf<engine::Text>(root, "Txt_Level");
    Img_level = PartOf<engine::Image>(root, "Img_Level");
    Img_Star = PartOf<engine::Image>(root, "Img_Star");
    TipPos = engine::Ref<engine::Transform>(root->Find("TipPos"));
    if (engine::Button* button = NodeButton()) {
        // The listener checks its reference on each tap, so it never calls a node that is gone.
        engine::Ref<LevelItem> self(this);
        button->onClick().AddListener([self] {
            if (LevelItem* item = self.get()) item->OnClick();
        });
    }
}

engine::Button* LevelItem::NodeButton() const {
    return Img_level ? Img_level->gameObject()->GetComponent<engine::Button>() : nullptr;
}

void LevelItem::OnEnable() {
    // Cloud updates reach a node from its first activation until it is destroyed, pooled or not.
    if (m_subscribed) return;
    m_subscribed = true;
    GameEventBus::Instance().SetListener(DataEventNames::CloudLevelUpdated,
                                         GameEventHandler::Bind(this, &LevelItem::OnCloudLevelUpdated), true);
}

void LevelItem::OnDestroy() {
    if (!m_subscribed) return;
    m_subscribed = false;
    GameEventBus::Instance().SetListener(DataEventNames::CloudLevelUpdated,
                                         GameEventHandler::Bind(this, &LevelItem::OnCloudLevelUpdated), false);
}

void LevelItem::SetData(int32_t level) {
    FindParts();
    const int32_t max = PlayerDataHub::GetMaxLevel();
    const int32_t cur = PlayerDataHub::GetCurrentLevel();
    if (level > max) {
        _level = max;
        gameObject()->SetActive(false);
        return;
    }
    // Sent on each fill of the last node, with that node's current height.
    if (level == max) GameEventBus::Instance().Send(DataEventNames::UnlockLevelUpdated, transform()->position().y);
    _level = level;
    gameObject()->SetActive(true);
    m_bDiffModel = ConfigRegistry::GetLevelDifficultyOrZero(level);
    if (engine::Text* text = Txt_Level.get()) {
        text->SetText(engine::Format("{0}", level));
        text->gameObject()->SetActive(m_bDiffModel == 0);
    }
    // With current level 5, nodes 1 to 5 are open and 6 is the first locked one.
    const bool locked = level > cur;
    if (engine::Image* image = Img_level.get()) {
        image->SetSprite(std::string(LevelPath::kSpriteFolder) + LevelPath::NodeSpriteName(m_bDiffModel, locked));
        // Must follow SetSprite, as the size is taken from the sprite just set.
        image->SetNativeSize();
    }
    if (engine::Button* button = NodeButton()) button->SetInteractable(!locked);
    if (engine::Image* stars = Img_Star.get())
        stars->SetSprite(std::string(LevelPath::kSpriteFolder) +
                         LevelPath::StarSpriteName(PlayerDataHub::GetLevelStars(level)));
    if (engine::Transform* tip = TipPos.get()) tip->gameObject()->SetActive(level == LevelPath::MarkerLevel(cur, max));
}

void LevelItem::OnClick() {
    // A locked node's button does not react; a stale one (the level moved on) still checks.
    if (_level < 1 || _level > PlayerDataHub::GetCurrentLevel()) return;
    AudioMgr::Instance().PlaySound(kTapSound);
    // EnterMainLine takes no level, so the choice has to be stored before the preview or its
    // fallback can start the fight.
    LevelManager::Instance().currentLevel = _level;
    LevelPreviewLink::Open(_level, [] { LevelPreviewLink::EnterMainLine(); });
}

void LevelItem::OnCloudLevelUpdated(EventArgs& args) {
    // The type is checked before Get reads the value; other payloads are ignored.
    if (args.isNone() || !args.Is<CloudLevelInfo>(0)) return;
    if (args.Get<CloudLevelInfo>(0).Id == _level) SetData(_level);
}

void LevelItem1::Awake() {
    if (engine::Transform* t = transform()->Find("Image/LevelItem"))
        levelItem = engine::Ref<LevelItem>(t->gameObject()->GetComponent<LevelItem>());
}

// The inner node is found in Awake; a fill that comes earlier is dropped without a message.
void LevelItem1::SetData(int32_t level) {
    if (LevelItem* item = levelItem.get()) item->SetData(level);
}

}  // namespace game
