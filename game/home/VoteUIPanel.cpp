/*
 * Asks for a rating and then lets the level flow go on. InitUIComponents wires the buttons,
 * OnPanelStart reads the arguments and counts the opening, and both answers end in CloseThen,
 * which hides the frame before it runs the continuation.
 */
#include "game/home/VoteUIPanel.h"

#include "game/data/PlayerDataHub.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/shop/OfferPanelParts.h"

namespace game {

namespace {
constexpr const char* kName = "VoteUIPanel";
}  // namespace

void VoteUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void VoteUIPanel::InitUIComponents() {
    m_Frame = offer_parts::Need(transform(), kName, "EmptyFrame/ImgFrame");
    m_ExButClose = offer_parts::Need(m_Frame.get(), kName, "ExButClose");
    m_ExButNo = offer_parts::Need(m_Frame.get(), kName, "ExButNo");
    m_ExButYes = offer_parts::Need(m_Frame.get(), kName, "ExButYes");
    engine::Ref<VoteUIPanel> self(this);
    auto no = [self] {
        if (auto* p = self.get()) p->OnNoClick();
    };
    offer_parts::OnClick(m_ExButClose.get(), no);
    offer_parts::OnClick(m_ExButNo.get(), no);
    offer_parts::OnClick(m_ExButYes.get(), [self] {
        if (auto* p = self.get()) p->OnYesClick();
    });
}

void VoteUIPanel::OnPanelStart(engine::Transform*) {
    // A missing argument gives an empty continuation here and level 0 below.
    m_onCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    DoShow(m_Frame.get(), nullptr);
    PlayerDataHub::CountVoteOpen(TransformUIHelper::GetArg<int32_t>(args(), 1, 0));
}

void VoteUIPanel::OnNoClick() {
    if (m_bIsPlaying) return;
    CloseThen(false);
}

void VoteUIPanel::OnYesClick() {
    if (m_bIsPlaying) return;
    // CloseThen has the same guard, but it comes too late for this call: a second tap during the
    // hide would record the rating again.
    if (!m_bClosing) PlayerDataHub::MarkVoted();
    CloseThen(true);
}

void VoteUIPanel::CloseThen(bool voted) {
    if (m_bClosing) return;
    m_bClosing = true;
    engine::Ref<VoteUIPanel> self(this);
    DoHide(m_Frame.get(), [self, voted] {
        VoteUIPanel* p = self.get();
        if (!p) return;
        // Moved out, so the panel no longer holds the continuation while it runs.
        std::function<void()> done = std::move(p->m_onCallBack);
        if (done) done();
        if (voted) PlayerDataHub::OpenStorePage(kPackageId, kStorePackage);
        p->ClosePanel();
    });
}

}  // namespace game
