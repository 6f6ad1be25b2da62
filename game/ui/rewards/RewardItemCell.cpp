/*
 * Turns a reward string, a list or a single item into what one cell draws. The string overload
 * parses and passes its list on, and a list of one goes on to the item overload; each path stores
 * the mode and data, binds the parts, then redraws. A redraw first hides every bound part and then
 * turns on those the current mode needs, so nothing from an earlier use stays visible.
 * SetItemBanner and SetItemBoxPath only mark the cell, and Update redraws once however many of
 * them ran before it.
 */
#include "game/ui/rewards/RewardItemCell.h"

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIUtility.h"
#include "game/data/ConfigValueParser.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/shooter/SkillItemIds.h"
#include "game/ui/UIHelper.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
// A part already set is kept, so repeated binding is cheap and a part assigned beforehand wins
// over the name lookup. A missing child or component leaves the ref null, which the drawing
// helpers skip.
template <class T> void BindPart(engine::Component* self, const char* name, engine::Ref<T>& out) {
    if (out) return;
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
// An empty text also hides its object, so that an empty label draws nothing.
void Write(engine::Text* t, const std::string& text) {
    if (!t) return;
    t->SetText(text);
    t->gameObject()->SetActive(!text.empty());
}
void ShowSprite(engine::Image* img, const std::string& path) {
    if (!img) return;
    img->gameObject()->SetActive(true);
    img->SetSprite(path);
}
}  // namespace

void RewardItemCell::BindCellChildren() {
    BindPart(this, "ImgItem", m_ImgItem);
    BindPart(this, "ImgBox", m_ImgBox);
    BindPart(this, "ImgBanner", m_ImgBanner);
    BindPart(this, "ImgInf", m_ImgInf);
    BindPart(this, "TxtNum", m_TxtNum);
    BindPart(this, "TxtTime", m_TxtTime);
    BindPart(this, "TxtNum2", m_TxtNum2);
    // Captured once, at the first successful bind, so that a position set later is not mistaken
    // for the asset's own. ResetForNewUser puts this one back.
    if (!m_num2PosKnown && m_TxtNum2) {
        m_num2AssetPos = m_TxtNum2->transform()->localPosition();
        m_num2PosKnown = true;
    }
}

RewardItemCell* RewardItemCell::InitRewardItemCell(std::string_view rewards, std::string_view source, float scale) {
    const std::vector<RewardItem> list = ConfigValueParser::ParseRewardList(rewards, source);
    if (list.empty()) engine::Log::Warning("RewardItemCell: no reward in \"" + std::string(rewards) + "\"");
    return InitRewardItemCell(&list, scale);
}

RewardItemCell* RewardItemCell::InitRewardItemCell(const std::vector<RewardItem>* rewards, float scale) {
    if (!rewards || rewards->empty()) {
        // Only null is reported here, since the string overload has already logged an empty parse.
        // Either way m_item keeps its old value, so reward() means nothing while isEmpty() is
        // true.
        if (!rewards) engine::Log::Warning("RewardItemCell: no reward list; the cell stays empty");
        m_scale = scale;
        m_hasBox = false;
        m_empty = true;
        m_bundle.clear();
        BindCellChildren();
        RefreshCellView();
        return this;
    }
    // "7,10" parses to one entry and takes item mode; "7,10;8,5" gives two and falls through to
    // the box.
    if (rewards->size() == 1) return InitRewardItemCell(rewards->front(), scale);
    m_hasBox = true;
    m_empty = false;
    m_bundle = *rewards;
    m_scale = scale;
    BindCellChildren();
    RefreshCellView();
    return this;
}

RewardItemCell* RewardItemCell::InitRewardItemCell(const RewardItem& reward, float scale) {
    m_hasBox = false;
    m_empty = false;
    m_item = reward;
    m_bundle.clear();
    m_scale = scale;
    BindCellChildren();
    RefreshCellView();
    return this;
}

RewardItemCell* RewardItemCell::SetItemBanner(bool hasBanner) {
    m_hasBanner = hasBanner;
    m_isNeedUpdate = true;
    return this;
}

RewardItemCell* RewardItemCell::SetItemBoxPath(const std::string& path) {
    m_boxPath = path;
    m_isNeedUpdate = true;
    return this;
}

void RewardItemCell::SetTxtNum2Pos(engine::Vector3 localPos) {
    // Binding comes first so that the asset's position is remembered before it is overwritten.
    BindCellChildren();
    if (m_TxtNum2) m_TxtNum2->transform()->SetLocalPosition(localPos);
}

void RewardItemCell::ResetForNewUser() {
    BindCellChildren();
    m_hasBanner = false;
    m_boxPath = szDefaultBoxPath;
    // Drops a redraw still pending from the last user. The visible parts are not redrawn here; the
    // next Init call does that.
    m_isNeedUpdate = false;
    if (m_TxtNum2 && m_num2PosKnown) m_TxtNum2->transform()->SetLocalPosition(m_num2AssetPos);
}

void RewardItemCell::Update() {
    if (!m_isNeedUpdate) return;
    m_isNeedUpdate = false;
    RefreshCellView();
}

void RewardItemCell::ShowEmpty() {
    Show(m_ImgItem.get(), false);
    Show(m_ImgBox.get(), false);
    Show(m_ImgBanner.get(), false);
    Show(m_ImgInf.get(), false);
    Write(m_TxtNum.get(), "");
    Write(m_TxtTime.get(), "");
    Write(m_TxtNum2.get(), "");
}

void RewardItemCell::ShowBundlePreview() {
    // The listener stays on the button when the cell later shows a single item, but m_bundle is
    // cleared then, so there is nothing to preview.
    if (!m_ImgBox || m_bundle.empty()) return;
    UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), m_ImgBox->gameObject(),
                                ConfigValueParser::FormatRewardList(m_bundle), 1);
}

void RewardItemCell::RefreshCellView() {
    // Cleared here as well as in Update, so that an Init call after a setter does not cause a
    // second redraw in the next frame.
    m_isNeedUpdate = false;
    TransformUIHelper::SetUniformScale(transform(), m_scale);
    ShowEmpty();
    if (m_empty) return;
    if (m_hasBox) {
        ShowSprite(m_ImgBox.get(), m_boxPath);
        if (auto* button = m_ImgBox ? m_ImgBox->gameObject()->GetComponent<engine::Button>() : nullptr) {
            // Each box redraw adds a listener; without this removal, a cell drawn three times
            // would open three previews on one tap.
            button->onClick().RemoveAllListeners();
            button->onClick().AddListener([ref = engine::Ref<RewardItemCell>(this)] {
                if (ref) ref->ShowBundlePreview();
            });
        }
        return;
    }
    const int32_t id = m_item.ItemID;
    std::string icon = ItemIconAtlas::GetItemIconPath(id);
    if (!engine::Resources::Exists<engine::Sprite>(icon)) {
        engine::WarnOnce("RewardItemCell icon " + icon,
                         engine::Format("RewardItemCell: item {0} has no icon {1}; a fallback is shown", id, icon));
        icon = szFallbackIcon;
    }
    ShowSprite(m_ImgItem.get(), icon);
    const std::string amount = engine::Format("x{0}", m_item.ItemValue);
    // A timed item's ItemValue is read as minutes and goes to TxtTime, and the red banner is not
    // used even if asked for. For other items a value of 30 becomes "x30", in TxtNum with the
    // banner and in TxtNum2 without it.
    if (SkillItemIds::MapToTimedItem(id).first) {
        ShowSprite(m_ImgBanner.get(), szBannerGreen);
        Show(m_ImgInf.get(), true);
        Write(m_TxtTime.get(), FormatUtils::FormatMinutesShort(m_item.ItemValue));
    } else if (m_hasBanner) {
        ShowSprite(m_ImgBanner.get(), szBannerRed);
        Write(m_TxtNum.get(), amount);
    } else {
        Write(m_TxtNum2.get(), amount);
    }
}

}  // namespace game
