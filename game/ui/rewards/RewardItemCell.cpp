#include "game/ui/rewards/RewardItemCell.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIUtility.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/shooter/SkillItemIds.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
template <class T> void FindPart(engine::Component* self, const char* name, engine::Ref<T>& out) {
    engine::Transform* t = self->transform()->Find(name);
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c)
        engine::WarnOnce(
            engine::ObjectPath(self->gameObject()) + "/" + name,
            "RewardItemCell: no part " + std::string(name) + " under " + engine::ObjectPath(self->gameObject()));
    out = c;
}
void Show(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
}  // namespace

void RewardItemCell::FindParts() {
    if (m_found) return;
    m_found = true;
    FindPart(this, "ImgItem", ImgItem);
    FindPart(this, "ImgBox", ImgBox);
    FindPart(this, "ImgBanner", ImgBanner);
    FindPart(this, "ImgInf", ImgInf);
    FindPart(this, "TxtNum", TxtNum);
    FindPart(this, "TxtTime", TxtTime);
    FindPart(this, "TxtNum2", TxtNum2);
}

RewardItemCell* RewardItemCell::InitRewardItemCell(const RewardItem& reward, float scale) {
    m_boxMode = false;
    m_reward = reward;
    m_scale = scale;
    FindParts();
    Redraw();
    return this;
}

RewardItemCell* RewardItemCell::SetItemBanner(bool on) {
    m_banner = on;
    m_dirty = true;
    return this;
}

void RewardItemCell::Update() {
    if (!m_dirty) return;
    FindParts();
    Redraw();
}

void RewardItemCell::Redraw() {
    m_dirty = false;
    TransformUIHelper::SetUniformScale(transform(), m_scale);
    Show(ImgBox.get(), m_boxMode);
    if (ImgItem) {
        Show(ImgItem.get(), true);
        ImgItem->SetSprite(ItemIconAtlas::GetItemIconPath(m_reward.ItemID));
    }
    const bool timed = SkillItemIds::MapToTimedItem(m_reward.ItemID).first;
    Show(ImgInf.get(), timed);
    Show(TxtTime.get(), timed);
    if (timed) {
        Show(ImgBanner.get(), true);
        if (ImgBanner) ImgBanner->SetSprite(szBannerGreen);
        if (TxtTime) TxtTime->SetText(FormatUtils::FormatMinutesShort(m_reward.ItemValue));
        Show(TxtNum.get(), false);
        Show(TxtNum2.get(), false);
        return;
    }
    const std::string amount = engine::Format("x{0}", m_reward.ItemValue);
    Show(ImgBanner.get(), m_banner);
    Show(TxtNum.get(), m_banner);
    Show(TxtNum2.get(), !m_banner);
    if (m_banner) {
        if (ImgBanner) ImgBanner->SetSprite(szBannerRed);
        if (TxtNum) TxtNum->SetText(amount);
    } else if (TxtNum2) {
        TxtNum2->SetText(amount);
    }
}

}  // namespace game
