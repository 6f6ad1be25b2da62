/*
 * Shows a reward list as one small icon with a banner. Awake finds the child parts, OnEnable
 * remembers the banner's sprite, and Refresh draws from the award text. A single item shows its
 * own icon and amount; any other count shows the box, which opens a preview while box clicking is
 * on.
 */
#include "game/rewards/TaskAward.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/ConfigValueParser.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/widgets/ButtonEffect.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/ui/UIHelper.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
template <class T> engine::Ref<T> ChildPart(engine::Transform* root, const char* path) {
    // A missing child or component gives an empty Ref, which the callers test before use.
    engine::Transform* t = root->Find(path);
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}
}  // namespace

void TaskAward::Awake() {
    AwardImage = ChildPart<engine::Image>(transform(), "Icon");
    Banner = ChildPart<engine::Image>(transform(), "banner");
    AwardAmount = ChildPart<engine::Text>(transform(), "banner/amount");
}

void TaskAward::OnEnable() {
    // Captured once, while still empty, so that later enables keep the first sprite for Refresh to
    // put back.
    if (Banner && RedBannerSprite.empty()) RedBannerSprite = Banner->sprite();
}

void TaskAward::Refresh(const std::string& award) {
    transform()->SetLocalPosition({14, 0, 0});
    auto* button = GetComponent<ButtonEx>();
    // Without this, a reused icon would gather listeners and open old previews along with the new
    // one.
    if (button) button->onClick().RemoveAllListeners();
    auto* effect = GetComponent<ButtonEffect>();
    if (Banner) {
        Banner->gameObject()->SetActive(true);
        Banner->SetEnabled(true);
        if (!RedBannerSprite.empty()) Banner->SetSprite(RedBannerSprite);
    }
    const auto items = ConfigValueParser::ParseRewardList(award);
    if (items.size() == 1) {
        const RewardItem& item = items.front();
        engine::Vector3 at{0, -28, 0};
        std::string text;
        if (item.IsItem88888()) {
            if (AwardImage) AwardImage->SetSprite(CoinSprite);
            text = std::to_string(item.ItemValue);
        } else if (item.IsItemInRange30001To30006()) {
            if (AwardImage) AwardImage->SetSprite(ItemIconAtlas::GetItemIconPath(item.ItemID));
            text = TimeFormatUtil::FormatMinutesOrHours(item.ItemValue);
            // Disables just the image, not its object: the amount text is a child of the banner
            // and must stay visible.
            if (Banner) Banner->SetEnabled(false);
            at = {10, -28, 0};
        } else {
            if (AwardImage) AwardImage->SetSprite(ItemIconAtlas::GetItemIconPath(item.ItemID));
            text = "x" + std::to_string(item.ItemValue);
        }
        if (AwardAmount) {
            AwardAmount->SetText(text);
            AwardAmount->transform()->SetLocalPosition(at);
        }
        if (effect) effect->disable = true;
        return;
    }
    if (AwardImage) {
        AwardImage->SetSprite(BoxSprite);
        AwardImage->SetNativeSize();
        AwardImage->transform()->SetLocalScale({0.5f, 0.5f, 0});
    }
    if (Banner) Banner->gameObject()->SetActive(false);
    // The press effect is on only when a press does something.
    if (effect) effect->disable = !_isClickBox;
    if (!_isClickBox || !button) return;
    // The award is captured by value, because the parameter is a reference that may not outlive
    // this call.
    button->onClick().AddListener([ref = engine::Ref<TaskAward>(this), award] {
        TaskAward* self = ref.get();
        if (!self || !self->AwardImage) return;
        UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), self->AwardImage->gameObject(), award, 0);
    });
}

}  // namespace game
