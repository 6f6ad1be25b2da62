#pragma once
// One node of the level path: the level number (normal levels only), the
// picture of its difficulty, locked or not, the stars earned and the anchor
// of the current-level marker. A tap on an unlocked node opens the level's
// preview. LevelItem1 wraps a node found under "Image/LevelItem".

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/EventArgs.h"
#include "game/framework/ui/modules/ItemBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelItem : public modules::BaseItem {
    ENGINE_COMPONENT(LevelItem)
public:
    static constexpr const char* kTapSound = "Audios/Sound/btn";

    LevelItem() = default;
    LevelItem(const LevelItem& o) : BaseItem(o) {}

    void SetData(int32_t level);
    void OnClick();

    engine::Ref<engine::Text> Txt_Level;
    engine::Ref<engine::Image> Img_level;
    engine::Ref<engine::Image> Img_Star;
    engine::Ref<engine::Transform> TipPos;
    int32_t m_bDiffModel = 0;
    int32_t _level = 0;

    bool IsSubscribed() const { return m_subscribed; }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void FindParts();
    engine::Button* NodeButton() const;
    void OnCloudLevelUpdated(EventArgs& args);

    bool m_found = false;
    bool m_subscribed = false;
};

class LevelItem1 : public modules::BaseItem {
    ENGINE_COMPONENT(LevelItem1)
public:
    LevelItem1() = default;
    LevelItem1(const LevelItem1& o) : BaseItem(o) {}

    void SetData(int32_t level);

    engine::Ref<LevelItem> levelItem;

    void Awake() override;
};

}  // namespace game
