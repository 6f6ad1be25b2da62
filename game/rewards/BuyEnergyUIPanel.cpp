/*
 * Paints the energy popup from two EnergyManager messages, one for recovery and one for unlimited
 * time, and each of them also resets both refill buttons. The video and the coin refill share one
 * path: the amount is booked in ItemManager's pending list, a copy of the button's icon flies to
 * the heart, and the landing credits the booked amount. During the flight m_bIsPlaying blocks
 * closing and further refills, while m_flyingAmount holds what is still owed, so landing and
 * destruction between them credit it once. Button, video, shop and tween callbacks hold an
 * engine::Ref and test it, because they can run after the popup is gone.
 */
#include "game/rewards/BuyEnergyUIPanel.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/UIUtility.h"
#include "game/data/ConfigRegistry.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ShopPopup.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
// Gives an empty Ref and logs the path when the root, the child or the component is missing, so
// the code that uses a part tests its Ref first.
template <class T> engine::Ref<T> Part(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c) engine::Log::Warning(engine::Format("BuyEnergyUIPanel: no part \"{0}\"", path));
    return engine::Ref<T>(c);
}
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetText(engine::Transform* root, const char* path, const std::string& text) {
    if (auto t = Part<engine::Text>(root, path)) t->SetText(text);
}
EnergyConfig Config() { return EnergyManager::Instance().m_EnergyModel(); }
// A cost or amount the table cannot mean keeps its button off; said once per value.
bool Usable(const char* what, int32_t value) {
    if (value > 0) return true;
    engine::WarnOnce(engine::Format("BuyEnergyUIPanel {0} {1}", what, value),
                     engine::Format("BuyEnergyUIPanel: EnergyConfig {0} is {1}; its button stays off", what, value));
    return false;
}
bool CoinOfferUsable() {
    const EnergyConfig c = Config();
    // Checked into a local before the && below, which would otherwise skip it: with both values at
    // 0, both warnings are logged and not just the first.
    const bool cost = Usable("CoinToEnergyCost", c.CoinToEnergyCost);
    return Usable("CoinAddEnergy", c.CoinAddEnergy) && cost;
}
bool AdOfferUsable() { return Usable("AdAddEnergy", Config().AdAddEnergy); }
// The number of rewarded refills per UTC day; 10 applies when there is no A/B-test record.
int32_t DailyAdCap() {
    const auto ab = ConfigRegistry::GetABTestConfig();
    return ab ? ab->AdAddEnergyModel : 10;
}
}  // namespace

// The order of the arguments is a contract with OnPanelStart, which reads them back by index.
// Without a panel manager the result is null and onClose is not run.
BuyEnergyUIPanel* BuyEnergyUIPanel::Open(int32_t fromType, std::function<void()> onClose) {
    if (!PanelMgr::bCheckExist()) {
        engine::Log::Warning("BuyEnergyUIPanel: no panel manager to open it");
        return nullptr;
    }
    return PanelMgr::Instance().ShowPop<BuyEnergyUIPanel>({fromType, std::move(onClose)});
}

void BuyEnergyUIPanel::OnPanelInit() {
    // A second pass would add the click and bus listeners again, and one tap would then act twice.
    if (m_inited) return;
    m_inited = true;
    m_Frame = transform()->Find("Frame");
    m_Bg = transform()->Find("Frame/ImgBg");
    if (!m_Bg) engine::Log::Warning("BuyEnergyUIPanel: no \"Frame/ImgBg\"");
    engine::Transform* bg = m_Bg.get();
    m_TxtTitle = Part<engine::Text>(bg, "TxtTitle");
    m_ImgHeart = Part<engine::Image>(bg, "ImgHeart");
    m_TxtCDTip = Part<engine::Text>(bg, "TxtCDTip");
    m_TxtCD = Part<engine::Text>(bg, "TxtCDTip/TxtTime");
    m_TxtHeardNum = Part<engine::Text>(bg, "ImgHeart/TxtNum");
    m_TransFullTip = bg ? bg->Find("TxtFull") : nullptr;
    m_BtnClose = Part<engine::Button>(bg, "ExButClose");
    m_BtnCoinBuy = Part<engine::Button>(bg, "ExButCoin");
    if (engine::Transform* ad = bg ? bg->Find("ExButAD") : nullptr) {
        // The click component is added when the prefab's button lacks it. If the button itself is
        // missing, m_BtnAd stays empty and the later code skips it.
        m_BtnAd = ad->gameObject()->GetOrAddComponent<AdButClick>();
        m_BtnAd->InitAdButEvent([ref = engine::Ref<BuyEnergyUIPanel>(this)] {
            if (ref) ref->Watch();
        });
    }
    if (m_BtnClose)
        m_BtnClose->onClick().AddListener([ref = engine::Ref<BuyEnergyUIPanel>(this)] {
            if (ref) ref->Close();
        });
    if (m_BtnCoinBuy)
        m_BtnCoinBuy->onClick().AddListener([ref = engine::Ref<BuyEnergyUIPanel>(this)] {
            if (ref) ref->Buy();
        });
    auto& bus = GameEventBus::Instance();
    bus.AddListener(DataEventNames::EnergyRecovery, GameEventHandler::Bind(this, &BuyEnergyUIPanel::OnEnergyRecovery));
    bus.AddListener(DataEventNames::EnergyVip, GameEventHandler::Bind(this, &BuyEnergyUIPanel::OnEnergyVip));
    // Comes after the listeners, which receive the answer. At full energy the manager's timer is
    // stopped, so without this request no message would come to fill the labels.
    EnergyManager::Instance().BroadcastMsg();
}

void BuyEnergyUIPanel::OnPanelStart(engine::Transform*) {
    m_nFromType = TransformUIHelper::GetArg<int32_t>(args(), 0, 0);
    m_onClickCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 1, nullptr);
    DoShow(m_Bg.get(), nullptr);
    const EnergyConfig c = Config();
    if (m_BtnCoinBuy) {
        engine::Transform* coin = m_BtnCoinBuy->transform();
        SetText(coin, "TxtPrice", std::to_string(c.CoinToEnergyCost));
        SetText(coin, "Image/text", "x" + std::to_string(c.CoinAddEnergy));
    }
    if (m_BtnAd) SetText(m_BtnAd->transform(), "Image/text", "x" + std::to_string(c.AdAddEnergy));
    EnergyManager::Instance().BroadcastMsg();
}

void BuyEnergyUIPanel::OnPanelDestroy() {
    auto& bus = GameEventBus::Instance();
    // Unbound with the same object and method as in OnPanelInit, so that the bus does not go on
    // calling a destroyed popup.
    bus.RemoveListener(DataEventNames::EnergyRecovery,
                       GameEventHandler::Bind(this, &BuyEnergyUIPanel::OnEnergyRecovery));
    bus.RemoveListener(DataEventNames::EnergyVip, GameEventHandler::Bind(this, &BuyEnergyUIPanel::OnEnergyVip));
    // A refill still in the air is the player's: it lands now.
    if (m_flyingAmount > 0 && ItemManager::bCheckExist())
        ItemManager::Instance().GiveCacheItem(99999, m_flyingAmount, m_flyingSource);
    // Cleared after the credit, so a landing that still runs finds nothing left to give.
    m_flyingAmount = 0;
}

void BuyEnergyUIPanel::OnEnergyRecovery(EventArgs& args) {
    const int32_t energy = args.GetOr<int32_t>(0, 0);
    const int32_t seconds = args.GetOr<int32_t>(1, 0);
    m_vip = false;
    if (m_ImgHeart) {
        m_ImgHeart->SetSprite(engine::Format(PathFormat, szHeart));
        TransformUIHelper::SetImageGray(m_ImgHeart.get(), energy < 1);
    }
    if (m_TxtHeardNum) m_TxtHeardNum->SetText(std::to_string(energy));
    // Granted points can stand above the maximum, hence >=: with a maximum of 5, both 5 and 7
    // count as full, which hides the countdown and turns both refills off.
    m_bMaxEnergy = energy >= Config().MaxEnergy;
    SetShown(m_TxtCDTip.get(), !m_bMaxEnergy);
    if (m_TransFullTip) m_TransFullTip->gameObject()->SetActive(m_bMaxEnergy);
    if (!m_bMaxEnergy && m_TxtCD) m_TxtCD->SetText(FormatUtils::FormatDuration(seconds));
    SetButtons(m_bMaxEnergy);
}

// The unlimited state reuses the recovery countdown label for its own seconds and blanks the
// number in the heart, since spending is free for now.
void BuyEnergyUIPanel::OnEnergyVip(EventArgs& args) {
    const int32_t seconds = args.GetOr<int32_t>(0, 0);
    m_vip = true;
    if (m_ImgHeart) {
        m_ImgHeart->SetSprite(ItemIconAtlas::GetItemSpritePath("30001_1"));
        TransformUIHelper::SetImageGray(m_ImgHeart.get(), false);
    }
    if (m_TxtHeardNum) m_TxtHeardNum->SetText("");
    if (m_TransFullTip) m_TransFullTip->gameObject()->SetActive(false);
    SetShown(m_TxtCDTip.get(), true);
    if (m_TxtCD) m_TxtCD->SetText(FormatUtils::FormatDuration(seconds));
    // Unlimited time counts as full: with this flag set both button rules answer false, and
    // Watch() and Buy() return early.
    m_bMaxEnergy = true;
    SetButtons(true);
}

// Worked out afresh on each call, because the daily cap depends on the current time and the saved
// count. The button can therefore come back with the first message after midnight UTC.
bool BuyEnergyUIPanel::adButtonEnabled() const {
    return !m_bMaxEnergy && AdOfferUsable() &&
           EnergyManager::Instance().IsAdRefillAllowedToday(TimeFormatUtil::GetUnixSeconds(), DailyAdCap());
}

bool BuyEnergyUIPanel::coinButtonEnabled() const { return !m_bMaxEnergy && CoinOfferUsable(); }

void BuyEnergyUIPanel::SetButtons(bool full) {
    // Stored before anything else, as both button rules below read it.
    m_bMaxEnergy = full;
    if (m_BtnAd) {
        if (auto* b = m_BtnAd->GetComponent<engine::Button>()) b->SetInteractable(adButtonEnabled());
        m_BtnAd->ForceSetGray(!adButtonEnabled());
    }
    if (m_BtnCoinBuy) {
        m_BtnCoinBuy->SetInteractable(coinButtonEnabled());
        TransformUIHelper::SetImageGray(m_BtnCoinBuy->GetComponent<engine::Image>(), !coinButtonEnabled());
    }
}

void BuyEnergyUIPanel::Watch() {
    // The rule is asked again here and not left to the button's look, which dates from the last
    // message and may lag behind the clock.
    if (m_bIsPlaying || !adButtonEnabled()) return;
    LoadingAdUIPanel::Request(
        [ref = engine::Ref<BuyEnergyUIPanel>(this)] {
            BuyEnergyUIPanel* self = ref.get();
            if (!self || self->m_bIsPlaying) return;
            // Read once, so that the amount booked and the amount credited on landing are the
            // same; a difference would leave a rest in the pending list or cut the credit.
            const int32_t amount = Config().AdAddEnergy;
            // Count and book now: what the player watched survives a kill during the flight.
            EnergyManager::Instance().CountAdRefill(TimeFormatUtil::GetUnixSeconds());
            ItemManager::Instance().AddCacheItemToMap(std::vector<RewardItem>{{99999, amount, "AdGetEnergy"}});
            self->FlyIcon(self->m_BtnAd ? self->m_BtnAd->transform() : nullptr, amount, "AdGetEnergy");
            // The count has just gone up, so the cap is tested again: with a cap of 10, the tenth
            // video makes the count 10, 10 < 10 is false and the button goes off.
            self->SetButtons(self->m_bMaxEnergy);
        },
        nullptr, szWatchPlacement);
}

bool BuyEnergyUIPanel::TryBuy() {
    if (!coinButtonEnabled()) return false;
    const EnergyConfig c = Config();
    // The payment comes first: a negative amount is a spend, and when it is refused nothing has
    // been booked or flown yet.
    if (!ItemManager::Instance().bAddItem(88888, -c.CoinToEnergyCost, "CoinBuy")) return false;
    ItemManager::Instance().AddCacheItemToMap(std::vector<RewardItem>{{99999, c.CoinAddEnergy, "CoinBuyEnergy"}});
    FlyIcon(m_BtnCoinBuy ? m_BtnCoinBuy->transform() : nullptr, c.CoinAddEnergy, "CoinBuyEnergy");
    return true;
}

void BuyEnergyUIPanel::Buy() {
    if (m_bIsPlaying || !coinButtonEnabled()) return;
    // The button rule has just passed, so a false here means that the payment was refused, and the
    // shop is offered.
    if (TryBuy()) return;
    OpenShopPopup("BuyEnergyUIPanel", [ref = engine::Ref<BuyEnergyUIPanel>(this)] {
        // The shop closed: the rule of the coin button is asked again before paying.
        BuyEnergyUIPanel* self = ref.get();
        if (!self || self->m_bIsPlaying) return;
        self->TryBuy();
    });
}

// Takes over a refill that is already booked and credits it when the icon arrives. It overwrites
// the single in-flight amount, so callers test m_bIsPlaying first.
void BuyEnergyUIPanel::FlyIcon(engine::Transform* button, int32_t amount, const std::string& source) {
    m_flyingAmount = amount;
    m_flyingSource = source;
    m_bIsPlaying = true;
    engine::Transform* image = button ? button->Find("Image") : nullptr;
    engine::GameObject* copy = image ? engine::Instantiate(image->gameObject(), button, false) : nullptr;
    auto land = [ref = engine::Ref<BuyEnergyUIPanel>(this), copyRef = engine::Ref<engine::GameObject>(copy)] {
        // The copy goes even when the popup no longer exists; the credit is then left to
        // OnPanelDestroy.
        if (copyRef) engine::Destroy(copyRef.get());
        BuyEnergyUIPanel* self = ref.get();
        if (!self) return;
        // Flag and amount are reset before the credit, because GiveCacheItem leads to an energy
        // message that comes back into this popup, and a destruction from there must not credit
        // again.
        self->m_bIsPlaying = false;
        const int32_t landed = self->m_flyingAmount;
        self->m_flyingAmount = 0;
        if (landed > 0) ItemManager::Instance().GiveCacheItem(99999, landed, self->m_flyingSource);
    };
    // Without an icon or a heart there is nothing to animate, but the refill is still credited, at
    // once.
    if (!copy || !m_ImgHeart) {
        land();
        return;
    }
    // The copy has the same parent as the image, so the same local position puts it exactly on
    // top.
    copy->transform()->SetLocalPosition(image->localPosition());
    engine::DOMove(copy->transform(), m_ImgHeart->transform()->position(), 0.5f).OnComplete(land);
}

void BuyEnergyUIPanel::Close() {
    if (m_bIsPlaying) return;
    DoHide(m_Bg.get(), [ref = engine::Ref<BuyEnergyUIPanel>(this)] {
        BuyEnergyUIPanel* self = ref.get();
        if (!self) return;
        // Copied out first, since ClosePanel may end the popup and its members with it; the action
        // runs only once the popup has been closed.
        std::function<void()> done = self->m_onClickCallBack;
        self->ClosePanel();
        if (done) done();
    });
}

}  // namespace game
