/*
 * Lets the player pick an avatar and a nickname and stores both in PlayerDataHub. InitUIComponents
 * resolves the children, OnPanelInit hooks up the buttons and the field, and OnPanelStart shows
 * the frame and fills the list, whose cells report back through SetSelectedImg. Both ways out
 * share m_bClosing, so the first one taken wins.
 */
#include "game/home/SettingPlayerUIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/data/NickName.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/shop/OfferPanelParts.h"

namespace game {

namespace {
constexpr const char* kName = "SettingPlayerUIPanel";

void PlayButtonSound() {
    if (AudioMgr::bCheckExist()) AudioMgr::Instance().PlaySound(SettingPlayerUIPanel::kButtonSound);
}
}  // namespace

// ---------------------------------------------------------------- cell

void PlayerImgItem::InitPlayerEditItem(SettingPlayerUIPanel* panel, int32_t index) {
    m_ParentUIPanel = panel;
    m_nIndex = index;
    // List rows are recycled, so a cell can be set up again for another index; its components are
    // looked up only while still unset.
    if (!m_ImgPlayerImg) m_ImgPlayerImg = gameObject()->GetComponent<engine::Image>();
    if (!m_ButClick) m_ButClick = gameObject()->GetComponent<engine::Button>();
    if (auto* img = m_ImgPlayerImg.get()) img->SetSprite(PlayerDataHub::GetHeadIconPath(index));
    if (auto* b = m_ButClick.get()) {
        // A reused cell still has the listener of its last setup; without this, one tap would play
        // the sound and select twice.
        b->onClick().RemoveAllListeners();
        engine::Ref<PlayerImgItem> self(this);
        b->onClick().AddListener([self] {
            // The index is not captured: SetSelectedImg reads m_nIndex at tap time, so it matches
            // the avatar the cell shows by then.
            PlayerImgItem* item = self.get();
            if (!item) return;
            PlayButtonSound();
            if (auto* p = item->m_ParentUIPanel.get()) p->SetSelectedImg(item);
        });
    }
    // This is how the marker first appears: the cell of the stored avatar claims it while being
    // set up. The same id is stored once more on the way.
    if (index == PlayerDataHub::GetHeadId() && panel) panel->SetSelectedImg(this);
}

// ---------------------------------------------------------------- panel

void SettingPlayerUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void SettingPlayerUIPanel::InitUIComponents() {
    using offer_parts::Need;
    m_Tran = transform();
    m_Frame = Need(transform(), kName, "EmptyFrame/Frame");
    engine::Transform* f = m_Frame.get();
    m_TxtTitle = offer_parts::Get<engine::Text>(f, "TxtTitle");
    m_BtnClose = Need(f, kName, "BtnClose");
    engine::Transform* input = Need(f, kName, "InputArea/InputField");
    m_InputField = input ? input->gameObject()->GetComponent<engine::InputField>() : nullptr;
    m_InputText = offer_parts::Get<engine::Text>(input, "Placeholder");
    m_ButContinue = Need(f, kName, "BtnContinue");
    engine::Transform* list = Need(f, kName, "ImgScrowViewArea/ScrollViewRoot");
    m_LoopListView2 = list ? list->gameObject()->GetComponent<RecyclingListView>() : nullptr;
    m_Selected = Need(list, kName, "SelecetRoot");  // spelled so in the asset
}

void SettingPlayerUIPanel::OnPanelInit() {
    engine::Ref<SettingPlayerUIPanel> self(this);
    offer_parts::OnClick(m_BtnClose.get(), [self] {
        if (auto* p = self.get()) p->OnCloseClick();
    });
    offer_parts::OnClick(m_ButContinue.get(), [self] {
        if (auto* p = self.get()) p->OnContinueClick();
    });
    if (engine::InputField* field = m_InputField.get()) {
        // Tapping an empty field fills in the current nickname for editing; text already typed is
        // left as it is.
        modules::UIEventListener::Get(field->gameObject())->onClick = [self](engine::GameObject*) {
            SettingPlayerUIPanel* p = self.get();
            engine::InputField* f = p ? p->m_InputField.get() : nullptr;
            if (f && f->text().empty()) f->SetText(PlayerDataHub::GetPlayerNickName());
        };
        field->SetCharacterLimit(static_cast<int>(NickName::kMaxLength));
    }
}

void SettingPlayerUIPanel::OnPanelStart(engine::Transform*) {
    DoShow(m_Frame.get(), nullptr);
    // Stays hidden until a cell claims it during the list setup below, so a stored id outside 0 to
    // 15 shows no marker.
    offer_parts::SetShown(m_Selected.get(), false);
    if (auto* t = m_InputText.get()) t->SetText(PlayerDataHub::GetPlayerNickName());
    RecyclingListView* list = m_LoopListView2.get();
    if (!list) return;
    engine::Ref<SettingPlayerUIPanel> self(this);
    list->InitListView(kRows, [self](RecyclingListView* view, int row) -> RecyclingListViewItem* {
        SettingPlayerUIPanel* p = self.get();
        // A null item is the answer for a row outside 0 to 3 and for a panel that is gone.
        if (!p || row < 0 || row >= kRows) return nullptr;
        RecyclingListViewItem* item = view->NewListViewItem(kRowTemplate);
        if (!item) return nullptr;
        engine::Transform* t = item->transform();
        // Bounded by the row's real children too, so a template with fewer than four cells is
        // filled as far as it goes.
        for (int c = 0; c < kColumns && c < t->childCount(); ++c) {
            engine::GameObject* cell = t->GetChild(c)->gameObject();
            PlayerImgItem* img = cell->GetComponent<PlayerImgItem>();
            // Added the first time a row is used; a recycled row already has it.
            if (!img) img = cell->AddComponent<PlayerImgItem>();
            // Avatars are numbered row by row: row 2, column 1 gives 4 * 2 + 1 = 9, and the last
            // cell is 15.
            img->InitPlayerEditItem(p, kColumns * row + c);
        }
        return item;
    });
}

void SettingPlayerUIPanel::SetSelectedImg(PlayerImgItem* item) {
    if (!item) return;
    PlayerDataHub::SetHeadId(item->m_nIndex);
    if (engine::Transform* marker = m_Selected.get()) {
        // One marker serves the whole grid. As a child of the chosen cell it moves along with it,
        // and the zero position puts it at the cell's origin.
        marker->SetParent(item->transform(), false);
        marker->SetLocalPosition({0, 0, 0});
        marker->gameObject()->SetActive(true);
    }
}

void SettingPlayerUIPanel::OnContinueClick() {
    if (m_bClosing) return;
    PlayButtonSound();
    if (auto* f = m_InputField.get()) PlayerDataHub::SetNickName(f->text());
    m_bClosing = true;
    // Closes directly, whereas OnCloseClick waits for the callback of DoHide.
    ClosePanel();
}

void SettingPlayerUIPanel::OnCloseClick() {
    if (m_bClosing) return;
    // Set before the hide starts, so a tap on continue during it can no longer store the nickname.
    // An avatar picked earlier stays in effect.
    m_bClosing = true;
    PlayButtonSound();
    engine::Ref<SettingPlayerUIPanel> self(this);
    DoHide(m_Frame.get(), [self] {
        if (auto* p = self.get()) p->ClosePanel();
    });
}

}  // namespace game
