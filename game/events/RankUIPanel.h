#pragma once
// The world and country leaderboards: RankUIPanel, the popup of the home
// page's rank button, and MainRankUIPanel, the ranking page of the main menu.
// Both show one list at a time in a recycling list of rows, a pinned own row
// while the player's real row lies below the visible part, two jump buttons
// after a drag, and a loading mask that turns into a tip after 10 s.
//
// The panel shows its own copy of the hub's list: the hub's lists and own
// entry are never written here (the player's entry stands in for row 1000 of
// the copy only).

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/run/Scheduler.h"
#include "engine/tween/Tween.h"
#include "game/data/RankDataSet.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Image;
class ScrollRect;
}  // namespace engine

namespace game {

class ButtonEx;
class ItemNode;
class EnergyNode;
class RecyclingListView;
class RecyclingListViewItem;
class RankItem;
class MainRankItem;

using RankType = RankListKind;

class RankListPanel : public BasePanel {
public:
    static constexpr int32_t kMaxShownRank = 1000;
    static constexpr float kJumpHideDelay = 1.5f;
    static constexpr float kLoadingTimeout = 10.0f;
    static constexpr float kRowsPerSecond = 200.0f;
    static constexpr const char* szRowTemplate = "RankPrefab";
    static constexpr engine::Color kSelectedText{1, 1, 1, 1};
    static constexpr engine::Color kSelectedOutline{31 / 255.0f, 48 / 255.0f, 151 / 255.0f, 1};
    static constexpr engine::Color kOtherText{197 / 255.0f, 207 / 255.0f, 225 / 255.0f, 1};
    static constexpr engine::Color kOtherOutline{49 / 255.0f, 61 / 255.0f, 89 / 255.0f, 1};

    RankListPanel() = default;
    RankListPanel(const RankListPanel& o) : BasePanel(o) {}

    // ---- state ----
    engine::TimerHandle delayedRoutine;  // hides the jump buttons after a drag
    engine::Tween m_TwAutoMove;
    std::vector<RankEntry> m_listShowingRankPack;  // a copy of the hub's list
    bool m_bHasList = false;                       // false: the last list shown was null
    bool m_bChangedPate = false;
    RankEntry m_MyRankPackModel;
    RankType m_emRankType = RankType::World;

    // ---- widgets ----
    engine::Ref<ButtonEx> ExBtn_World, ExBtn_Country;
    engine::Ref<engine::ScrollRect> ScrollView;
    engine::Ref<RecyclingListView> m_ListView;
    engine::Ref<engine::Transform> m_Content;
    engine::Ref<ButtonEx> m_BtnTop, m_BtnDown;
    engine::Ref<engine::Transform> m_MyRankTrans;
    engine::Ref<engine::Transform> m_CopyTrans;
    engine::Ref<engine::Transform> m_LoadMaskTrans;
    engine::Ref<engine::Transform> m_ImgCircleTrans;

    // ---- the list ----
    void ShowRankList(RankType type, const std::vector<RankEntry>* list);
    void ChangeRankType(RankType type);
    RecyclingListViewItem* OnGetItemByIndex(RecyclingListView* listView, int index);
    // The shown rows' smallest and largest index; (INT32_MAX, INT32_MIN) when none.
    std::pair<int32_t, int32_t> GetShownIndexRange() const;
    void RefreshMyRankItem();
    void RefreshMyRankVisibility();

    // ---- jump buttons ----
    void AutoScroll(bool toTop);
    void SetJumpButtonsActive(bool on);
    void HideJumpButtonsLater();
    void OnTopButtonClick();
    void OnDownButtonClick();
    void OnListBeginDrag();
    void OnListEndDrag();
    void OnWorldTabClick();
    void OnCountryTabClick();

    // ---- loading ----
    void SetLoading(bool on);
    void StopLoadingSpin();
    void OnLoadingTimeout();
    bool IsLoadingPending() const;

    // ---- events ----
    void SetRankListeners(bool add);
    void OnWorldRankChanged(EventArgs& args);
    void OnLocalRankChanged(EventArgs& args);
    void OnRankLoading(EventArgs& args);

    // ---- sprites of the panel's atlas (empty path when missing, logged once) ----
    const std::string& GetUISprite(const std::string& name);
    const std::string& MedalSprite(int32_t rank);
    const std::string& HeadSprite(int32_t headId);
    virtual const std::string& RowBackgroundSprite(bool own) = 0;

    virtual float RowHeight() const = 0;
    virtual engine::Transform* TipTrans() const = 0;

    void Update() override;

protected:
    virtual const char* AtlasFormat() const = 0;
    virtual void SetTabLook(RankType type) = 0;
    // Fills a row (or the pinned row) of this panel with an entry.
    virtual void FillRow(engine::Transform* row, const RankEntry* entry) = 0;
    virtual bool HasRowCache() const = 0;
    void SetTab(ButtonEx* tab, const std::string& sprite, bool selected);
    // Binds the widgets shared by both panels below `area` (the list's parent).
    void BindList(engine::Transform* root, engine::Transform* area, const char* templatePath);
    void BindButtons();

private:
    std::unordered_map<std::string, std::string> m_sprites;
    std::array<std::string, 16> m_headPaths;
    std::array<bool, 16> m_headResolved{};
    engine::TimerHandle m_spinStopCall, m_timeoutCall;
    bool m_bDownloadAsked = false;  // "RankLoading" true seen, its end not yet
};

class RankUIPanel : public RankListPanel {
    ENGINE_COMPONENT(RankUIPanel)
public:
    static constexpr float kRowHeight = 127;

    RankUIPanel() { m_emRankType = RankType::General; }
    RankUIPanel(const RankUIPanel& o) : RankListPanel(o) { m_emRankType = RankType::General; }

    std::unordered_map<engine::Transform*, engine::Ref<RankItem>> m_mapRankItemDict;
    bool m_bRowCacheMade = false;
    engine::Ref<engine::Image> ImgBg;
    engine::Ref<ButtonEx> ExBtn_Close;
    engine::Ref<engine::Transform> Img_Tip;
    engine::Ref<ItemNode> m_CoinNode;
    engine::Ref<EnergyNode> m_EnergyNode;
    engine::Ref<engine::Transform> m_Frame;

    RankItem* GetRankItem(engine::Transform* row);
    void OnCloseClick();

    const std::string& RowBackgroundSprite(bool own) override;
    float RowHeight() const override { return kRowHeight; }
    engine::Transform* TipTrans() const override { return Img_Tip.get(); }

    void Awake() override;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;
    const char* AtlasFormat() const override { return "Sprites/Atlas/RankUI/{0}"; }
    void SetTabLook(RankType type) override;
    void FillRow(engine::Transform* row, const RankEntry* entry) override;
    bool HasRowCache() const override { return m_bRowCacheMade; }
};

class MainRankUIPanel : public RankListPanel {
    ENGINE_COMPONENT(MainRankUIPanel)
public:
    static constexpr float kRowHeight = 133;
    static constexpr int32_t kRankPage = 3;

    MainRankUIPanel() = default;
    MainRankUIPanel(const MainRankUIPanel& o) : RankListPanel(o) {}

    std::unordered_map<engine::Transform*, engine::Ref<MainRankItem>> m_mapMainRankItemDict;
    bool m_bRowCacheMade = false;
    engine::Ref<engine::Transform> m_TipMaskTrans;

    MainRankItem* GetRankItem(engine::Transform* row);
    void OnChangeMainTab(EventArgs& args);
    void OnBeginDragSignal(EventArgs& args);
    void OnEndDragSignal(EventArgs& args);

    const std::string& RowBackgroundSprite(bool own) override;
    float RowHeight() const override { return kRowHeight; }
    engine::Transform* TipTrans() const override { return m_TipMaskTrans.get(); }

    void Awake() override;
    // A page of the menu: it starts with the menu, which plays the open sound once for both.
    void Start() override { OnPanelStart(transform()); }

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelDestroy() override;
    const char* AtlasFormat() const override { return "Sprites/Atlas/RankFullUI/{0}"; }
    void SetTabLook(RankType type) override;
    void FillRow(engine::Transform* row, const RankEntry* entry) override;
    bool HasRowCache() const override { return m_bRowCacheMade; }
};

// Registers the leaderboard components.
void RegisterRankComponents();

}  // namespace game
