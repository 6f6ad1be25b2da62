/*
 * Shows how full the piggy bank is and sells its content once the second mark is reached.
 * RefreshView sets markers, bar, price, text and button from the current tier, while broadcasts
 * through OnPiggyBankUpdated keep the time and the coin count current and close the panel when
 * collecting ends. A purchase brackets the panel with BeginGrant and EndGrant: in between it
 * ignores those broadcasts, so breaking the bank does not close it under the reward popup. The
 * ways to close meet in Close, which acts once.
 */
#include "game/shop/PiggyBankPanel.h"

#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/JsonListWrapper.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/shop/OfferPanelParts.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/PurchaseService.h"

namespace game {

namespace {
constexpr const char* kName = "PiggyBankPanel";
constexpr int32_t kCoins = 88888;
constexpr const char* kCoinSource = "BuyPiggyBank";

using offer_parts::Get;

// Goes on searching behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty, or the search would not move on.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

void SetMarkerNumber(engine::Transform* marker, int32_t n) {
    if (!marker) return;
    offer_parts::SetText(marker, "TxtNum", std::to_string(n));
}
}  // namespace

// With marks t1 = 100 and t2 = 300: 0 coins give the empty text, 40 the text naming 100 and 300,
// 150 the text naming the 150 coins held, and 300 or more the text naming 300. The tests run
// upwards, so each may rely on the ones before it having failed.
std::string PiggyBankPanel::FillText(int32_t coins, const PiggyBankTierConfig& tier) {
    const int32_t t1 = tier.CoinList[1];
    const int32_t t2 = tier.CoinList[2];
    auto tr = [](const char* key) { return engine::Localization::GetTranslation(key); };
    if (coins <= 0) return tr("PiggyBankPanel2");
    if (coins < t1) return Replace(Replace(tr("PiggyBankPanel3"), "%a", std::to_string(t1)), "%b", std::to_string(t2));
    if (coins < t2) return Replace(tr("PiggyBankPanel4"), "%a", std::to_string(coins));
    return Replace(tr("PiggyBankPanel5"), "%a", std::to_string(t2));
}

// Places marker 2 in proportion to its coins. With marks 0, 50 and 200 and the outer markers at
// -100 and 100, it lands at -100 + 200 * 50 / 200 = -50.
float PiggyBankPanel::MarkerTwoX(float x1, float x3, const PiggyBankTierConfig& tier) {
    const double t0 = tier.CoinList[0];
    const double span = static_cast<double>(tier.CoinList[2]) - t0;
    if (span == 0) return x1;  // no defined place: on marker 1
    return static_cast<float>(x1 + (static_cast<double>(x3) - x1) * (tier.CoinList[1] - t0) / span);
}

// Static because the win tip uses it for its own markers. Only marker 2 moves; markers 1 and 3
// give the ends of the scale. The numbers are still written to the markers that exist when one is
// missing.
void PiggyBankPanel::PlaceMarkers(engine::Transform* m1, engine::Transform* m2, engine::Transform* m3,
                                  const PiggyBankTierConfig& tier) {
    if (!m1 || !m2 || !m3) {
        engine::Log::Warning("PiggyBank: a threshold marker is missing; the markers stay as they are");
    } else {
        // Read, change and write back the whole vector, so that y and z stay as laid out.
        engine::Vector3 p = m2->localPosition();
        p.x = MarkerTwoX(m1->localPosition().x, m3->localPosition().x, tier);
        m2->SetLocalPosition(p);
    }
    SetMarkerNumber(m1, tier.CoinList[0]);
    SetMarkerNumber(m2, tier.CoinList[1]);
    SetMarkerNumber(m3, tier.CoinList[2]);
}

void PiggyBankPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void PiggyBankPanel::InitUIComponents() {
    engine::Transform* root = transform();
    Obj_Panel = offer_parts::Need(root, kName, "Obj_Panel");
    Img_bg = offer_parts::Need(root, kName, "Obj_Panel/Img_bg");
    // The remaining paths are relative to Img_bg. If it is missing, the lookups below all give
    // null and the later code skips those parts.
    engine::Transform* bg = Img_bg.get();
    ExBtn_close = offer_parts::Need(bg, kName, "ExBtn_close");
    Txt_title = Get<engine::Text>(bg, "Txt_title");
    Txt_des = Get<engine::Text>(bg, "Txt_des");
    Txt_AddCoin = Get<engine::Text>(bg, "ImgDesc/TxtCoin");
    m_ImgProGoldFg = Get<engine::Image>(bg, "ImgProgress/ImgBar");
    m_Image_1 = offer_parts::Need(bg, kName, "ImgProgress/Image_1");
    m_Image_2 = offer_parts::Need(bg, kName, "ImgProgress/Image_2");
    m_Image_3 = offer_parts::Need(bg, kName, "ImgProgress/Image_3");
    ExBtn_buy = offer_parts::Need(bg, kName, "ExBtn_buy");
    Txt_price = Get<engine::Text>(bg, "ExBtn_buy/Txt_price");
    Txt_Time = Get<engine::Text>(bg, "ImgTime/TxtTime");
}

void PiggyBankPanel::OnPanelInit() {
    // The click closures keep a reference that turns null with the panel, not a bare this.
    engine::Ref<PiggyBankPanel> self = this;
    offer_parts::OnClick(ExBtn_close.get(), [self] {
        if (auto* p = self.get()) p->OnCloseClick();
    });
    offer_parts::OnClick(ExBtn_buy.get(), [self] {
        if (auto* p = self.get()) p->OnBuyClick();
    });
    GameEventBus& bus = GameEventBus::Instance();
    bus.AddListener(GameEvents::PurchaseCompleted, GameEventHandler::Bind(this, &PiggyBankPanel::OnPurchaseCompleted));
    bus.AddListener(GameEvents::PiggyBankUpdated, GameEventHandler::Bind(this, &PiggyBankPanel::OnPiggyBankUpdated));
    DoShow(Obj_Panel.get(), nullptr);
}

void PiggyBankPanel::OnPanelDestroy() {
    // Takes off the same two listeners that OnPanelInit added; a listener left behind would be
    // called on a destroyed panel. Change both places together.
    GameEventBus& bus = GameEventBus::Instance();
    bus.RemoveListener(GameEvents::PurchaseCompleted,
                       GameEventHandler::Bind(this, &PiggyBankPanel::OnPurchaseCompleted));
    bus.RemoveListener(GameEvents::PiggyBankUpdated, GameEventHandler::Bind(this, &PiggyBankPanel::OnPiggyBankUpdated));
}

void PiggyBankPanel::OnPanelStart(engine::Transform*) {
    m_onCloseCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    RefreshView();
}

// Runs at the start and again from EndGrant after a purchase. The tier is fetched anew each time,
// because the bank may have closed since; without a tier the panel closes.
void PiggyBankPanel::RefreshView() {
    m_PiggyBankReward = PlayerDataHub::GetPiggyBankTier();
    if (!m_PiggyBankReward) {
        engine::Log::Warning("PiggyBankPanel: the piggy bank is closed; the panel closes");
        Close();
        return;
    }
    const PiggyBankTierConfig& tier = *m_PiggyBankReward;
    PlaceMarkers(m_Image_1.get(), m_Image_2.get(), m_Image_3.get(), tier);
    if (auto* bar = m_ImgProGoldFg.get()) bar->SetFillAmount(PlayerDataHub::GetPiggyBankFillRatio());
    RefreshPriceAndDesc();
    // Asks for a state broadcast so that time and coin count are filled in now and not at the next
    // change. The handler may close the panel during this call, hence the test that follows.
    PlayerDataHub::NotifyPiggyBankState();
    if (m_bClosed) return;
    const int32_t coins = std::get<2>(PlayerDataHub::GetPiggyBankStatus());
    // The same limit as in OnBuyClick and FillText: the button works from the second mark on, not
    // only with a full bank.
    const bool active = coins >= tier.CoinList[1];
    if (engine::Transform* buy = ExBtn_buy.get()) {
        TransformUIHelper::SetImageGray(buy->gameObject()->GetComponent<engine::Image>(), !active);
        if (auto* b = buy->gameObject()->GetComponent<engine::Button>()) b->SetInteractable(active);
    }
}

void PiggyBankPanel::RefreshPriceAndDesc() {
    // Prefers the tier that RefreshView stored, and asks the hub only when there is none yet.
    const PiggyBankTierConfig* tier = m_PiggyBankReward ? m_PiggyBankReward : PlayerDataHub::GetPiggyBankTier();
    if (!tier) return;
    if (auto* t = Txt_price.get()) t->SetText(PurchaseService::GetShopLocalPrice(tier->GoogleItemId));
    if (auto* t = Txt_des.get()) t->SetText(FillText(std::get<2>(PlayerDataHub::GetPiggyBankStatus()), *tier));
}

// Sets the price and the description again; bar, markers and button wait for EndGrant.
void PiggyBankPanel::OnPurchaseCompleted(EventArgs&) { RefreshPriceAndDesc(); }

void PiggyBankPanel::OnPiggyBankUpdated(EventArgs& args) {
    // During a grant the state has left collecting although the panel is still needed, so nothing
    // is handled until EndGrant.
    if (m_bGranting || m_bClosed) return;
    // A broadcast without a state counts as not collecting and closes the panel. Without a time,
    // seconds is -1, which hides the countdown together with its frame.
    const auto state = args.GetOr<PiggyBankState>(0, PiggyBankState::Em_None);
    const int32_t seconds = args.GetOr<int32_t>(1, -1);
    const int32_t coins = args.GetOr<int32_t>(2, 0);
    if (state != PiggyBankState::Em_Collecting) {
        Close();
        return;
    }
    if (auto* t = Txt_Time.get()) {
        offer_parts::SetShown(t->transform()->parent(), seconds >= 0);
        if (seconds >= 0) t->SetText(FormatUtils::FormatSecondsText(seconds));
    }
    if (auto* t = Txt_AddCoin.get()) t->SetText(std::to_string(coins));
}

void PiggyBankPanel::OnBuyClick() {
    const PiggyBankTierConfig* tier = PlayerDataHub::GetPiggyBankTier();
    // The tier is asked for again at the tap, since the bank can close while the panel is open. A
    // running grant blocks a second purchase of the same coins.
    if (!tier || m_bClosed || m_bGranting) return;
    const int32_t coins = std::get<2>(PlayerDataHub::GetPiggyBankStatus());
    if (coins < tier->CoinList[1]) return;
    ShopItemRow row;
    row.Id = tier->Id;
    row.Sku = tier->GoogleItemId;
    row.Price = PurchaseService::GetShopLocalPrice(tier->GoogleItemId);
    // The row lists the tier's marks as its reward; what is paid out travels separately as
    // content, which PiggyBankGrant compares with the bank.
    row.Reward = JsonListWrapper::ToJsonArray(tier->CoinList);
    row.ShopName = "PiggyBank";
    // The payout is fixed now: the coins the bank holds at the tap.
    const std::string content = JsonListWrapper::ToJsonArray(std::vector<RewardItem>{{kCoins, coins, kCoinSource}});
    PurchaseMgr::Instance().BuyProductID(tier->GoogleItemId, nullptr, row, kOffer, content);
}

void PiggyBankPanel::EndGrant() {
    // Cleared before the refresh, because the broadcast that RefreshView asks for would otherwise
    // be ignored.
    m_bGranting = false;
    if (!m_bClosed) RefreshView();
}

void PiggyBankPanel::OnCloseClick() {
    if (m_bIsPlaying || m_bClosed) return;
    engine::Ref<PiggyBankPanel> self = this;
    // The close waits for the hide animation. If a broadcast closes the panel meanwhile, the later
    // Close returns at once.
    DoHide(Obj_Panel.get(), [self] {
        if (auto* p = self.get()) p->Close();
    });
}

void PiggyBankPanel::Close() {
    if (m_bClosed) return;
    // No hide animation here: the state left collecting, or the hide already ran.
    m_bClosed = true;
    // Moved to a local first, so the callback can run after ClosePanel without touching the panel.
    std::function<void()> callback = std::move(m_onCloseCallBack);
    ClosePanel();
    if (callback) callback();
}

}  // namespace game
