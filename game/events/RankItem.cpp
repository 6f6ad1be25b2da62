/*
 * Turns a RankEntry into the look of one leaderboard row. The Init methods of both row classes
 * store the entry and panel, have the widgets bound, then pass on to the shared Fill, which takes
 * its sprites from the panel. Rows are reused for other entries, so Fill switches medal, stars,
 * badge and colours both ways instead of relying on the prefab's state.
 */
#include "game/events/RankItem.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/RankUIPanel.h"

namespace game {

namespace {

// Gives an empty Ref, without a warning, when the child or its component is missing; the callers
// therefore test each widget before using it.
template <class T> engine::Ref<T> Widget(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

void SetShown(engine::Component* c, bool on) {
    if (c && c->gameObject()->activeSelf() != on) c->gameObject()->SetActive(on);
}
void SetShown(engine::Transform* t, bool on) {
    if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}

// Decimal text of a number; short numbers stay in the string's own buffer.
void SetNumber(engine::Text* text, int32_t value) {
    if (text) text->SetText(engine::ToText(value));
}

}  // namespace

void RankRowView::BindWidgets() {
    // The child lookups run once per row, on its first fill; later fills reuse the references.
    if (m_bBound) return;
    m_bBound = true;
    engine::Transform* root = transform();
    m_Trans = engine::Ref<engine::Transform>(root);
    if (!RankPrefab) RankPrefab = gameObject()->GetComponent<engine::Image>();
    if (!Img_Rank) Img_Rank = Widget<engine::Image>(root, "Img_Rank");
    if (!Txt_Rank) Txt_Rank = Widget<engine::Text>(root, "Txt_Rank");
    if (!Txt_Name) Txt_Name = Widget<engine::Text>(root, "Txt_Name");
    if (!Img_Icon) Img_Icon = Widget<engine::Image>(root, "Img_Icon");
    if (!StarRoot) StarRoot = engine::Ref<engine::Transform>(root->Find("StarRoot"));
    if (!Txt_Star) Txt_Star = Widget<engine::Text>(root, "StarRoot/Txt_Star");
    if (!BadgeRoot) BadgeRoot = engine::Ref<engine::Transform>(root->Find("BadgeRoot"));
    if (!Txt_Badge) Txt_Badge = Widget<engine::Text>(root, "BadgeRoot/Txt_Badge");
    if (!Txt_Level) Txt_Level = Widget<engine::Text>(root, "LevelRoot/Txt_Level");
    m_LevelLabel = Widget<engine::Text>(root, "LevelRoot");
}

void RankRowView::Fill(const RankEntry& entry, RankListPanel* panel, bool popup) {
    const RankConfig& config = PlayerDataHub::mRankConfig;
    // Rank: a medal for the first three, "999+" past the last shown figure.
    if (popup) SetShown(Txt_Rank.get(), true);
    if (entry.RankNum >= 1 && entry.RankNum <= 3) {
        SetShown(Img_Rank.get(), true);
        if (Img_Rank) Img_Rank->SetSprite(panel->MedalSprite(entry.RankNum));
        // The number is written under the medal too, so the text is never left over from the row's
        // former entry.
        SetNumber(Txt_Rank.get(), entry.RankNum);
    } else {
        SetShown(Img_Rank.get(), false);
        if (entry.RankNum > config.maxShowRankFigure) {
            if (Txt_Rank) Txt_Rank->SetText(config.maxShowRankText);
        } else {
            SetNumber(Txt_Rank.get(), entry.RankNum);
        }
    }
    // Kept as a std::string so that both branches of the choice below are strings of the same kind
    // and no temporary is built per row.
    static const std::string kNoName = szNoName;
    if (Txt_Name) Txt_Name->SetText(entry.nikeName.empty() ? kNoName : entry.nikeName);
    // A badge count below 1 (negative ones too) shows the stars.
    const bool badge = entry.badge >= 1;
    // Exactly one of the two roots is on: a badge of 0 or -1 shows starAmount, a badge of 3 hides
    // the stars and shows 3.
    SetShown(StarRoot.get(), !badge);
    SetShown(BadgeRoot.get(), badge);
    if (badge) SetNumber(Txt_Badge.get(), entry.badge);
    else SetNumber(Txt_Star.get(), entry.starAmount);
    SetNumber(Txt_Level.get(), entry.maxLevel);
    // The own row is matched by the player id alone.
    const RankEntry* own = PlayerDataHub::GetOwnRankEntry();
    // Without an own entry no row gets the own look.
    const bool mine = own && entry.mid == own->mid;
    if (RankPrefab) RankPrefab->SetSprite(panel->RowBackgroundSprite(mine));
    const engine::Color color = mine ? kOwnNameColor : kOtherNameColor;
    if (Txt_Name) Txt_Name->SetColor(color);
    if (m_LevelLabel) m_LevelLabel->SetColor(color);
    if (Img_Icon) Img_Icon->SetSprite(panel->HeadSprite(ShownHeadId(entry.headId)));
}

void RankItem::BindRowWidgets(const RankEntry* entry, RankUIPanel* panel) {
    m_RankData = entry;
    m_RankUIPanel = panel;
    BindWidgets();
}

void RankItem::InitRankItem(const RankEntry* entry, RankUIPanel* panel) {
    BindRowWidgets(entry, panel);
    // Fill uses the panel unchecked, so a null panel must stop here as well as a null entry.
    if (entry && panel) Fill(*entry, panel, true);
}

void MainRankItem::BindRowWidgets(const RankEntry* entry, MainRankUIPanel* panel) {
    m_RankData = entry;
    m_MainRankUIPanel = panel;
    BindWidgets();
}

void MainRankItem::InitMainRankItem(const RankEntry* entry, MainRankUIPanel* panel) {
    BindRowWidgets(entry, panel);
    if (entry && panel) Fill(*entry, panel, false);
}

}  // namespace game
