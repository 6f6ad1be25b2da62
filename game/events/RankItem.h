#pragma once
// One leaderboard row: rank (medal for 1 to 3), nickname, avatar, stars or
// badges, level, and the own-row look. RankItem is a row of the popup,
// MainRankItem one of the ranking page; both also fill the pinned own row.
// The widgets are found below the row's root the first time it is filled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/RankDataSet.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RankListPanel;
class RankUIPanel;
class MainRankUIPanel;

class RankRowView : public engine::Component {
public:
    static constexpr int32_t kLastHeadId = 15;  // heads 0 to 15
    static constexpr const char* szNoName = "player";
    static constexpr engine::Color kOwnNameColor{49 / 255.0f, 84 / 255.0f, 19 / 255.0f, 1};
    static constexpr engine::Color kOtherNameColor{179 / 255.0f, 115 / 255.0f, 75 / 255.0f, 1};

    RankRowView() = default;
    // A copy binds its own widgets.
    RankRowView(const RankRowView& o) : Component(o) {}

    const RankEntry* m_RankData = nullptr;  // the panel's; the row does not own it
    engine::Ref<engine::Transform> m_Trans;
    engine::Ref<engine::Image> RankPrefab, Img_Rank, Img_Icon;
    engine::Ref<engine::Text> Txt_Rank, Txt_Name, Txt_Star, Txt_Badge, Txt_Level;
    engine::Ref<engine::Transform> StarRoot, BadgeRoot;

    // The head shown for an id: 0 for ids outside 0 to 15.
    static int32_t ShownHeadId(int32_t headId) { return headId >= 0 && headId <= kLastHeadId ? headId : 0; }

protected:
    void BindWidgets();
    // Popup rows show the rank text first and use "RankUI_Bar1/2"; page rows "itembg1/2".
    void Fill(const RankEntry& entry, RankListPanel* panel, bool popup);

private:
    engine::Ref<engine::Text> m_LevelLabel;  // the text on "LevelRoot"
    bool m_bBound = false;
};

class RankItem : public RankRowView {
    ENGINE_COMPONENT(RankItem)
public:
    RankItem() = default;
    RankItem(const RankItem& o) : RankRowView(o) {}

    RankUIPanel* m_RankUIPanel = nullptr;

    void BindRowWidgets(const RankEntry* entry, RankUIPanel* panel);
    // Nothing for a null entry.
    void InitRankItem(const RankEntry* entry, RankUIPanel* panel);
};

class MainRankItem : public RankRowView {
    ENGINE_COMPONENT(MainRankItem)
public:
    MainRankItem() = default;
    MainRankItem(const MainRankItem& o) : RankRowView(o) {}

    MainRankUIPanel* m_MainRankUIPanel = nullptr;

    void BindRowWidgets(const RankEntry* entry, MainRankUIPanel* panel);
    void InitMainRankItem(const RankEntry* entry, MainRankUIPanel* panel);
};

}  // namespace game
