/*
 * Builds the map from the saved run and plays out a win: the avatar first stands on the level last
 * shown, an ungranted box is handed over, and then the avatar jumps on. Awake binds the asset's
 * parts, and OnPanelStart runs InitDeclineMap, whose steps rely on their order. mLastLevel is the
 * level on display and mCurLevel the one to play; after a win they differ until ShowPlayLevel
 * makes them equal. Parts may be absent, so binding logs them and later steps test each reference.
 */
#include "game/events/decline/DeclineMainPanel.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/balls/effects/texts/PopTxtTip.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/decline/DeclineItem.h"
#include "game/fight/EnterLevelPreviewPanel.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"

namespace game {

namespace {

constexpr const char* kName = "DeclineMainPanel";

// Gives an empty reference and a warning when root is null, the path is missing or the object
// lacks the component, so a null root may be passed and callers test the result.
template <class T> engine::Ref<T> Part(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return engine::Ref<T>(c);
}

engine::Ref<engine::Transform> Place(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t) engine::Log::Warning(engine::Format("{0}: no place \"{1}\"", kName, path));
    return engine::Ref<engine::Transform>(t);
}

// A saved level the map can show: 1 .. 16 (16 after the last win).
int32_t ClampSaved(int32_t level, const char* field) {
    // std::clamp returns a reference and the upper bound is a temporary, so the result is copied
    // into a value. A saved 0 becomes 1 and a saved 20 becomes 16.
    const int32_t clamped = std::clamp(level, 1, PlayerDataHub::DeclineMaxLevel + 1);
    if (clamped != level)
        engine::Log::Warning(engine::Format("{0}: saved {1} {2} lies outside 1 to {3}; shown as {4}", kName, field,
                                            level, PlayerDataHub::DeclineMaxLevel + 1, clamped));
    return clamped;
}

}  // namespace

DeclineMainPanel* DeclineMainPanel::Open() {
    if (!PanelMgr::bCheckExist()) {
        engine::Log::Error("DeclineMainPanel: no panel manager; the map is not shown");
        return nullptr;
    }
    return PanelMgr::Instance().ShowPop<DeclineMainPanel>({std::string(kOpenArg)});
}

void DeclineMainPanel::Awake() {
    engine::Transform* root = transform();
    m_Frame = Place(root, "Frame");
    engine::Transform* frame = m_Frame.get();
    m_MapPart = Place(frame, "MapPart");
    m_PosParent = Place(frame, "PosParent");
    m_ImageAvatar = Place(frame, "ImageAvatar");
    m_ImageRole = Part<engine::Image>(m_ImageAvatar.get(), "ImageRole");
    m_BtnClose = Part<ButtonEx>(frame, "ExButClose");
    m_BtnPlay = Part<ButtonEx>(frame, "ExButPlay");
    m_TxtPlay = Part<engine::Text>(m_BtnPlay ? m_BtnPlay->transform() : nullptr, "TxtPlay");
    engine::Ref<DeclineMainPanel> self(this);
    if (m_BtnClose)
        m_BtnClose->onClick().AddListener([self] {
            if (self) self->CloseWithAnimation();
        });
    if (m_BtnPlay)
        m_BtnPlay->onClick().AddListener([self] {
            if (self) self->OnPlayClick();
        });
    m_PosList.clear();
    for (int32_t i = 1; i <= PlayerDataHub::DeclineMaxLevel; ++i) {
        const std::string name = engine::Format("Pos{0}", i);
        engine::Transform* pos = m_PosParent ? m_PosParent->Find(name) : nullptr;
        // Skipped: the later nodes then show lower numbers, so the asset is wrong.
        if (!pos) engine::Log::Error(engine::Format("{0}: the map has no \"{1}\"", kName, name));
        else m_PosList.emplace_back(pos);
    }
    m_ItemList.clear();
    BasePanel::Awake();
}

void DeclineMainPanel::OnPanelInit() { SetPropItemClaimListener(true); }

void DeclineMainPanel::OnPanelDestroy() { SetPropItemClaimListener(false); }

void DeclineMainPanel::SetPropItemClaimListener(bool add) {
    auto& bus = GameEventBus::Instance();
    const auto handler = GameEventHandler::Bind(this, &DeclineMainPanel::OnPropItemClaim);
    if (add) bus.AddListener(DataEventNames::PropItemClaim, handler);
    else bus.RemoveListener(DataEventNames::PropItemClaim, handler);
}

void DeclineMainPanel::OnPanelStart(engine::Transform*) { InitDeclineMap(); }

void DeclineMainPanel::InitDeclineMap() {
    const DeclineData& data = PlayerDataHub::GetDeclineData();
    // After the last win the saved level is 16, which has no node, so both levels are capped at 15
    // here. CheckBoxReward reads the saved value again because it needs the uncapped one.
    mCurLevel = std::min(ClampSaved(data.m_nCurLevel, "current level"), PlayerDataHub::DeclineMaxLevel);
    mLastLevel = std::min(ClampSaved(data.m_nLastLevel, "last level"), PlayerDataHub::DeclineMaxLevel);
    AddWaterEffect();
    // The nodes must exist before PlaceAvatar and CheckBoxReward, which look them up through Node.
    CreateLevelItems();
    PlaceAvatar();
    RefreshPlayButton();
    CheckBoxReward();
}

void DeclineMainPanel::AddWaterEffect() {
    if (!m_MapPart) return;
    if (engine::Transform* fx = UIEffectSpawner::Spawn(kWaterEffect, m_MapPart.get(), {}, 1.0f))
        fx->SetAsFirstSibling();
}

// The level rises only when a node was made, which keeps entry level - 1 of m_ItemList equal to
// that level's node. If "Pos3" is missing, the node on "Pos4" gets level 3 and Node(3) returns it.
void DeclineMainPanel::CreateLevelItems() {
    int32_t level = 1;
    for (const auto& pos : m_PosList) {
        if (!pos) continue;
        engine::GameObject* go = engine::Resources::Instantiate(DeclineItem::kPath, pos.get());
        if (!go) continue;  // the loader logs the missing asset
        go->transform()->SetLocalScale({1, 1, 1});
        go->transform()->SetLocalPosition({});
        DeclineItem* item = go->GetComponent<DeclineItem>();
        if (!item) item = go->AddComponent<DeclineItem>();
        item->SetData(level++);
        m_ItemList.emplace_back(item);
    }
}

// Levels count from 1 and the list from 0, so level 1 is entry 0. Level 0 or a level past the
// created nodes gives null.
DeclineItem* DeclineMainPanel::Node(int32_t level) const {
    const int32_t i = level - 1;
    if (i < 0 || i >= static_cast<int32_t>(m_ItemList.size())) return nullptr;
    return m_ItemList[static_cast<size_t>(i)].get();
}

void DeclineMainPanel::PlaceAvatar() {
    if (m_ImageRole) m_ImageRole->SetSprite(PlayerDataHub::GetHeadIconPath(PlayerDataHub::GetHeadId()));
    if (DeclineItem* node = Node(mLastLevel); node && m_ImageAvatar) m_ImageAvatar->SetPosition(node->GetAvatarPos());
}

// Shows the number of the node the avatar stands on; the end of the jump updates it. For a
// finished or expired run the tip replaces the play action that Awake added, so this has to run
// after Awake.
void DeclineMainPanel::RefreshPlayButton() {
    if (m_TxtPlay) m_TxtPlay->SetText(std::to_string(mLastLevel));
    if (!m_BtnPlay || !(PlayerDataHub::IsDeclineFinished() || PlayerDataHub::IsDeclineExpired())) return;
    m_BtnPlay->onClick().RemoveAllListeners();
    engine::Ref<DeclineMainPanel> self(this);
    m_BtnPlay->onClick().AddListener([self] {
        if (self) self->ShowStateTip();
    });
}

void DeclineMainPanel::CheckBoxReward() {
    const DeclineData& data = PlayerDataHub::GetDeclineData();
    // The saved level is the one to play next, so the won level lies one below: a saved 16 gives
    // 15, and a saved 1 gives 0, meaning no win yet.
    const int32_t won = ClampSaved(data.m_nCurLevel, "current level") - 1;
    const int32_t b = PlayerDataHub::GetDeclineBoxLevel(won);
    // The claim count holds the number of the last box granted. With b = 2 and a count of 1 the
    // box is granted and the count becomes 2, so the next opening ends here and at most moves the
    // avatar.
    if (!PlayerDataHub::IsDeclineRewardLevel(won) || data.m_nRewardBoxClaimCount >= b) {
        MoveAvatarToCurrent();
        return;
    }
    const std::vector<RewardItem> items = PlayerDataHub::GetDeclineRewardItems(won);
    engine::Ref<DeclineMainPanel> self(this);
    RewardClaimPanel* popup = RewardClaimPanel::Instance();
    if (popup) {
        // The popup books the items as pending with the item store at the show.
        popup->ShowRewardTipUIPanel(items, "", DeclineItem::BoxSkin(b), kRewardSource, [self] {
            if (self) self->MoveAvatarToCurrent();
        });
        if (DeclineItem* node = Node(won)) {
            const auto [at, scale] = node->GetRewardBox();
            popup->SetJumpAnm(at, scale);
        }
        if (popup->Tran_Item) popup->SetCoinPos(popup->Tran_Item->position(), true);
        if (popup->Tran_Energy) popup->SetEnergyPos(popup->Tran_Energy->position(), true);
        if (m_BtnPlay) popup->SetPropPos(m_BtnPlay->transform()->position());
    } else {
        engine::Log::Error(
            engine::Format("{0}: the reward popup cannot open; the box of level {1} is credited at once", kName, won));
        // With no popup to book the items, they are credited directly, before the count below
        // marks the box as granted.
        for (const RewardItem& item : items)
            ItemManager::Instance().bAddItem(item.ItemID, item.ItemValue, kRewardSource);
    }
    // The count and the booked items go to the store in one flush.
    PlayerDataHub::GetDeclineData().m_nRewardBoxClaimCount = b;
    PlayerDataHub::SaveDeclineData();
    LocalSaveStore::Instance().Save(true);
    // With a popup the avatar waits for its callback; without one no callback will come, so the
    // move starts here.
    if (!popup) MoveAvatarToCurrent();
}

void DeclineMainPanel::MoveAvatarToCurrent() {
    // Equal levels mean there is nothing new to show. This also holds after the last win: saved
    // levels of 15 and 16 both become 15 on the map, so no jump runs.
    if (mLastLevel >= mCurLevel) return;
    // The sync comes before the jump and does not wait for it to finish, while mLastLevel keeps
    // the old level until ShowPlayLevel.
    PlayerDataHub::SyncDeclineLastLevel();
    DeclineItem* node = Node(mCurLevel);
    if (!node || !m_ImageAvatar) {
        ShowPlayLevel();
        return;
    }
    m_bJumping = true;
    engine::Ref<DeclineMainPanel> self(this);
    // One hop of 0.3 seconds after a delay of 0.2, so the button's number changes about half a
    // second after this call. The link ties the tween to the panel's lifetime.
    engine::DOJump(m_ImageAvatar.get(), node->GetAvatarPos(), 0.8f, 1, 0.3f)
        .SetEase(engine::Ease::OutQuad)
        .SetDelay(0.2f)
        .SetLink(this)
        .OnComplete([self] {
            if (!self) return;
            self->m_bJumping = false;
            self->ShowPlayLevel();
        });
}

void DeclineMainPanel::ShowPlayLevel() {
    mLastLevel = mCurLevel;
    if (m_TxtPlay) m_TxtPlay->SetText(std::to_string(mCurLevel));
}

void DeclineMainPanel::OnPlayClick() {
    // Uses mCurLevel and not the number on the button, so a tap during the jump already plays the
    // new level. Map level 3 becomes 110003.
    const int32_t n = mCurLevel + PlayerDataHub::DeclineStartLevel;
    LevelManager::Instance().currentLevel = n;
    EnterLevelPreviewPanel::Open(n, [] {
        if (!PanelMgr::bCheckExist()) return;
        PanelMgr::Instance().ShowFightScene(GameMode::Event, [] { DeclineMainPanel::Open(); });
    });
}

// Reached only once RefreshPlayButton has swapped the play action. Finished is tested first, so a
// run that is both finished and expired shows "Decline3".
void DeclineMainPanel::ShowStateTip() {
    engine::GameObject* go = engine::Resources::Instantiate(PopTxtTip::kPath, transform());
    if (!go) return;
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({});
    if (auto* tip = go->GetComponent<PopTxtTip>())
        tip->SetTipTxt(
            engine::Localization::GetTranslation(PlayerDataHub::IsDeclineFinished() ? "Decline3" : "Decline4"));
}

void DeclineMainPanel::OnPropItemClaim(EventArgs&) {
    if (m_BtnPlay) UIHelper::PunchWithEffect(m_BtnPlay->transform(), kClaimEffect, m_BtnPlay->transform(), {});
}

void DeclineMainPanel::CloseWithAnimation() {
    // A second tap during the hide animation returns here, so the panel is closed once.
    if (m_bClosing) return;
    m_bClosing = true;
    engine::Ref<DeclineMainPanel> self(this);
    DoHide(m_Frame.get(), [self] {
        if (self) self->ClosePanel();
    });
}

}  // namespace game
