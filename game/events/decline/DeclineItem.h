#pragma once
// One level node of the decline map: the stone (open for the current and won
// levels), the number, and on box levels a reward box that stands open once
// won and otherwise shows its contents when tapped.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/modules/ItemBase.h"

namespace game {

class ButtonEx;

class DeclineItem : public modules::BaseItem {
    ENGINE_COMPONENT(DeclineItem)
public:
    static constexpr const char* kSpriteFormat = "Sprites/Atlas/Event/Decline/{0}";
    static constexpr const char* kPath = "Prefabs/Item/DeclineItem";

    DeclineItem() = default;
    DeclineItem(const DeclineItem& o) : BaseItem(o) {}

    void SetData(int32_t level);
    engine::Vector3 GetAvatarPos() const;
    // The box graphic's world position and its local scale on the horizontal axis.
    std::pair<engine::Vector3, float> GetRewardBox() const;
    void LoadDeclineSprite(const std::string& name);
    void ShowBoxPreview();
    // The box skin of a box level: "bx{b + 20}".
    static std::string BoxSkin(int32_t boxLevel);

    engine::Ref<engine::Image> mImageIcon;
    engine::Ref<engine::Text> mTextLv;
    engine::Ref<engine::SkeletonGraphic> mBoxAnim;
    engine::Ref<ButtonEx> mBtnBox;
    engine::Ref<engine::Transform> mPosAvatar1;
    engine::Ref<engine::Transform> mPosAvatar2;
    int32_t mLv = 1;

    void Awake() override;

private:
    void Bind();
    bool m_bBound = false;
};

}  // namespace game
