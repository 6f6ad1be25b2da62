/*
 * Books what a paid offer changes in the player's data and hands back the step that follows its
 * reward popup. PurchaseMgr holds one function per offer key; the function makes its data change,
 * if it has one, and returns the reward source with a closure for later. None of this needs an
 * open panel, and the closures look one up afresh because it may have closed before they run.
 */
#include "game/shop/OfferGrants.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/shop/MegaSaleUIPanel.h"
#include "game/shop/OfferPanelParts.h"
#include "game/shop/PiggyBankPanel.h"
#include "game/shop/PurInRowUIPanel.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/RemoveAdPanel.h"

namespace game {

namespace {

// The step number comes from row.Id, which OnGetClick filled in. The closure keeps only that
// number, so it holds no pointer to a panel or a row.
OfferGrant PurInRowGrant(const PendingPurchase& request, const std::vector<RewardItem>&) {
    const int32_t stepId = request.row.Id;
    PurInRowUIPanel::OnStepClaimed(stepId);
    return {PurInRowUIPanel::kSource, [stepId] { PurInRowUIPanel::AfterGrant(stepId); }};
}

OfferGrant PiggyBankGrant(const PendingPurchase&, const std::vector<RewardItem>& content) {
    // Must come before the claim: once the bank is broken, a state broadcast would make the open
    // panel close itself.
    if (PiggyBankPanel* live = offer_parts::LivePanel<PiggyBankPanel>()) live->BeginGrant();
    const std::vector<RewardItem> held = PlayerDataHub::ClaimPiggyBank();
    const int32_t paid = content.empty() ? 0 : content.front().ItemValue;
    const int32_t now = held.empty() ? 0 : held.front().ItemValue;
    // With 500 coins at the tap and 520 now, both numbers are logged and the 500 stands.
    if (paid != now)
        engine::Log::Warning(engine::Format(
            "PiggyBank: {0} coins were held at the tap and {1} now; the tap's amount is paid", paid, now));
    return {PiggyBankPanel::kSource, [] {
                if (PiggyBankPanel* p = offer_parts::LivePanel<PiggyBankPanel>()) p->EndGrant();
            }};
}

OfferGrant MegaSaleGrant(const PendingPurchase&, const std::vector<RewardItem>&) {
    if (MegaSaleUIPanel* live = offer_parts::LivePanel<MegaSaleUIPanel>()) live->BeginGrant();
    PlayerDataHub::OnMegaSaleBought();
    return {MegaSaleUIPanel::kSource, [] {
                if (MegaSaleUIPanel* p = offer_parts::LivePanel<MegaSaleUIPanel>()) p->HideAndClose();
            }};
}

OfferGrant RemoveAdGrant(const PendingPurchase&, const std::vector<RewardItem>&) {
    // The 77777 entry removes the ads as the popup credits it (or at the next start, from the booked rewards).
    return {RemoveAdPanel::kSource, [] {
                // Looked up again here, since the panel may have closed while the popup was up.
                if (RemoveAdPanel* p = offer_parts::LivePanel<RemoveAdPanel>()) p->CloseUI();
                PlayerDataHub::RefreshShopList();
            }};
}

}  // namespace

void OfferGrants::Register() {
    PurchaseMgr::RegisterOffer(PurInRowUIPanel::kOffer, PurInRowGrant);
    PurchaseMgr::RegisterOffer(PiggyBankPanel::kOffer, PiggyBankGrant);
    PurchaseMgr::RegisterOffer(MegaSaleUIPanel::kOffer, MegaSaleGrant);
    PurchaseMgr::RegisterOffer(RemoveAdPanel::kOffer, RemoveAdGrant);
}

}  // namespace game
