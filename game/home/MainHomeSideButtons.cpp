// The side-button area of the home page: both side lists with their timers and
// badges, the live-event entry buttons, the energy rocket button, the GM
// button, and the slide of the side lists and the top bar while the path is dragged.
#include <cstdint>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/UIUtility.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/PearlRushButton.h"
#include "game/events/PearlRushHomeEntry.h"
#include "game/events/RankUIPanel.h"
#include "game/events/venomrace/VenomRaceHome.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameMessageNames.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ScrollEventNames.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/home/EnergyRocketPanel.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/rewards/PassCheckUIPanel.h"
#include "game/rewards/TurntableUIPanel.h"
#include "game/shop/MegaSaleUIPanel.h"
#include "game/shop/PiggyBankPanel.h"
#include "game/shop/PurInRowUIPanel.h"
#include "game/shop/RemoveAdPanel.h"
#include "game/shop/ads/DailyAdPanel.h"

namespace game {

namespace {

using engine::Transform;

constexpr const char* kLeft = "Panel/Trans_BothNode/Trans_leftNode";
constexpr const char* kRight = "Panel/Trans_BothNode/Trans_rightNode";

// A null root gives null, so children of a missing list can be looked up without a check. Logs
// nothing, for parts whose absence was reported before.
Transform* FindQuiet(Transform* root, const std::string& path) { return root ? root->Find(path) : nullptr; }

// The path in the warning is relative to the given root, so for a list button it names only the
// part below the list's content.
Transform* FindSide(Transform* root, const std::string& path) {
    Transform* t = FindQuiet(root, path);
    if (!t) engine::Log::Warning("MainHomeUIPanel: no side child \"" + path + "\"");
    return t;
}

// A missing node and a node without the component both give an empty reference; later code needs
// one check for the two.
template <class T> engine::Ref<T> Part(Transform* t) {
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

// This and SetText accept null, so the message handlers below work on even when the page lacks a
// button or a label.
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetText(engine::Text* text, const std::string& s) {
    if (text) text->SetText(s);
}

// Reads a message number sent as 32 or 64 bits; any other type counts as 0. The wider one is
// narrowed, which is enough for countdowns: 32 bits hold about 68 years of seconds.
int32_t ArgInt(const EventArgs& args, size_t i) {
    if (args.Is<int32_t>(i)) return args.Get<int32_t>(i);
    if (args.Is<int64_t>(i)) return static_cast<int32_t>(args.Get<int64_t>(i));
    return 0;
}

// A state may come as its enum or as a plain number. Both are brought to the number, so a handler
// compares once.
template <class E> int32_t ArgState(const EventArgs& args, size_t i) {
    if (args.Is<E>(i)) return static_cast<int32_t>(args.Get<E>(i));
    return ArgInt(args, i);
}

// Serves the piggy-bank button as well as the rocket: both keep their fill picture in a child
// "Bg1".
engine::Image* RocketFill(Transform* button) {
    Transform* bg = button ? button->Find("Bg1") : nullptr;
    return bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr;
}

engine::Text* ChildText(Transform* root, const char* path) {
    Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Only hides the dot. That it was seen is remembered in the static flags, which the click
// listeners set.
void HideRedDot(ButtonEx* button) {
    if (!button) return;
    if (Transform* dot = button->transform()->Find("RedDot")) dot->gameObject()->SetActive(false);
}

template <class T> void OpenPop() {
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPop<T>();
}

// The GM panel belongs to the debug tools, which sit above the home page: it opens by its asset name.
void OpenGmPanel() {
    // Asked again at the tap, since the mode can change while the button is still on screen.
    if (!PlayerDataHub::IsDebugMode()) return;
    if (!PanelMgr::bCheckExist() || !PanelMgr::Instance().ShowPopByName("GmPanel"))
        engine::Log::Warning("MainHomeUIPanel: the GM panel did not open");
}

}  // namespace

// Share of a whole for a fill picture: 30 of 120 gives 0.25. The negated test also catches a NaN
// divisor, which "<= 0" would let through. The result is not held to 1, so 150 of 120 gives 1.25.
float MainHomeUIPanel::SafeFill(double numerator, double denominator, const char* what) {
    if (!(denominator > 0)) {
        const std::string msg = std::string("MainHomeUIPanel: ") + what + " has no positive divisor; the fill is 0";
        // The text is its own key, so each kind of divisor warns once and not on every refresh.
        engine::WarnOnce(msg, msg);
        return 0;
    }
    return static_cast<float>(numerator / denominator);
}

// Each step uses references filled by the one before: lists, their contents, buttons, labels, then
// listeners. Run it once per page, as the listeners are added and never replaced, and before
// BindSideButtons, which needs the buttons.
void MainHomeUIPanel::FindSideButtons() {
    Transform* root = transform();
    Trans_BothNode = FindSide(root, "Panel/Trans_BothNode");
    Trans_leftNode = FindSide(root, kLeft);
    Trans_rightNode = FindSide(root, kRight);
    Trans_leftNode_End = FindSide(root, "Panel/Trans_BothNode/Trans_leftNode_End");
    Trans_rightNode_End = FindSide(root, "Panel/Trans_BothNode/Trans_rightNode_End");
    Trans_task_End = FindSide(root, "Panel/Trans_task_End");
    Trans_task_Start = FindSide(root, "Panel/Trans_task_Start");
    Trans_Top_End = FindSide(root, "Panel/Trans_Top_End");
    Trans_Top_Start = FindSide(root, "Panel/Trans_Top_Start");
    ExBtn_Gm = Part<ButtonEx>(FindSide(root, "Panel/ExBtn_Gm"));
    // If a list is missing these are null, and each lookup below it then logs its own warning and
    // leaves its button empty.
    Transform* left = Trans_leftNode.get();
    Transform* right = Trans_rightNode.get();
    Tran_LeftContent = FindSide(left, "LeftBtnList/Viewport/Content");
    Tran_RightContent = FindSide(right, "RightBtnList/Viewport/Content");
    Transform* lc = Tran_LeftContent.get();
    Transform* rc = Tran_RightContent.get();
    ExBtn_Coin = Part<ButtonEx>(FindSide(lc, "ExBtn_Coin"));
    ExBtn_dial = Part<ButtonEx>(FindSide(lc, "ExBtn_dial"));
    ExBtn_DailyAd = Part<ButtonEx>(FindSide(lc, "ExBtn_DailyAd"));
    ExBtn_PurInRow = Part<ButtonEx>(FindSide(lc, "ExBtn_PurInRow"));
    ExBtn_PassCheck = Part<ButtonEx>(FindSide(rc, "ExBtn_PassCheck"));
    ExBtn_Piggybank = Part<ButtonEx>(FindSide(rc, "ExBtn_Piggybank"));
    ExBtn_EnergyRocket = Part<ButtonEx>(FindSide(rc, "ExBtn_EnergyRocket"));
    ExBtn_NoAd = Part<ButtonEx>(FindSide(rc, "ExBtn_NoAd"));
    ExBtn_Rank = Part<ButtonEx>(FindSide(rc, "ExBtn_Rank"));
    // The countdown label sits at the same path in each of these buttons; a missing button gives
    // an empty label.
    auto timer = [](const engine::Ref<ButtonEx>& b) {
        return engine::Ref<engine::Text>(ChildText(b ? b->transform() : nullptr, "ImgBot/TxtTime"));
    };
    m_TxtMegaSaleTime = timer(ExBtn_Coin);
    m_TxtDialTxtTime = timer(ExBtn_dial);
    m_TxtDailyAdTxtTime = timer(ExBtn_DailyAd);
    m_TxtPurInRowTime = timer(ExBtn_PurInRow);
    m_TxtPassCheckTime = timer(ExBtn_PassCheck);
    Txt_PiggyBankTime = timer(ExBtn_Piggybank);
    Transform* piggy = ExBtn_Piggybank ? ExBtn_Piggybank->transform() : nullptr;
    // Looked up quietly, because the area is optional and a missing button was already reported.
    Transform* area = FindQuiet(piggy, "ImgBot");
    Obj_PiggyBankTimeArea = engine::Ref<engine::GameObject>(area ? area->gameObject() : nullptr);
    Txt_PiggyBankCoin = engine::Ref<engine::Text>(ChildText(piggy, "ImgTip/TxtCoin"));
    // Read before any slide, as OnScrollOver brings the lists back to these values; read later, a
    // shifted place would become the home place. Only x is kept, since the height belongs to
    // LayoutSideLists.
    if (left) Trans_leftNodeStartPos = left->localPosition().x;
    if (right) Trans_rightNodeStartPos = right->localPosition().x;

    // The eight bindings made on creation.
    auto bind = [this](const engine::Ref<ButtonEx>& button, std::function<void()> action) {
        if (ButtonEx* b = button.get()) b->onClick().AddListener(std::move(action));
    };
    bind(ExBtn_Rank, [] {
        if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPanel<RankUIPanel>(UILayers::s_popPanel.get());
    });
    bind(ExBtn_dial, [] { OpenPop<TurntableUIPanel>(); });
    // The listeners capture the buttons and not the page. The red-dot flags they set are static,
    // so they need no page and outlast it.
    engine::Ref<ButtonEx> dailyAd = ExBtn_DailyAd, coin = ExBtn_Coin;
    bind(ExBtn_DailyAd, [dailyAd] {
        HideRedDot(dailyAd.get());
        ExBtn_DailyAd_RedDot = true;
        DailyAdPanel::Open();
    });
    bind(ExBtn_EnergyRocket, [] { OpenPop<EnergyRocketPanel>(); });
    bind(ExBtn_NoAd, [] { OpenPop<RemoveAdPanel>(); });
    bind(ExBtn_Coin, [coin] {
        HideRedDot(coin.get());
        ExBtn_Coin_RedDot = true;
        OpenPop<MegaSaleUIPanel>();
    });
    bind(ExBtn_PurInRow, [] { OpenPop<PurInRowUIPanel>(); });
    bind(ExBtn_PassCheck, [] { OpenPop<PassCheckUIPanel>(); });
    // A newly built page starts with the dots its layout gives it; the flags hide again those the
    // player has already tapped.
    if (ExBtn_DailyAd_RedDot) HideRedDot(ExBtn_DailyAd.get());
    if (ExBtn_Coin_RedDot) HideRedDot(ExBtn_Coin.get());
}

// The two bindings of OnPanelInit.
void MainHomeUIPanel::BindSideButtons() {
    // These listeners are added too, so a second call would make one tap open the panel twice.
    if (ButtonEx* b = ExBtn_Piggybank.get()) b->onClick().AddListener([] { OpenPop<PiggyBankPanel>(); });
    if (ButtonEx* b = ExBtn_Gm.get()) b->onClick().AddListener([] { OpenGmPanel(); });
    RefreshGmButton();
}

// One table serves both adding and removing, so a new event put here is also taken off again. The
// handlers are bound to this page, so call it with false before the page goes.
void MainHomeUIPanel::SetSideListeners(bool add) {
    auto& bus = GameEventBus::Instance();
    // The handler type is fixed, which is why handlers that ignore the message still take its
    // arguments.
    auto set = [&](const char* name, void (MainHomeUIPanel::*fn)(EventArgs&)) {
        bus.SetListener(name, GameEventHandler::Bind(this, fn), add);
    };
    set(ScrollEventNames::ScrollViewOnBeginDrag, &MainHomeUIPanel::OnScrollBegin);
    set(ScrollEventNames::ScrollViewOnEndDrag, &MainHomeUIPanel::OnScrollOver);
    set(DataEventNames::TodayLeftCountingDown, &MainHomeUIPanel::OnTodayLeft);
    set(DataEventNames::ShopListChanged, &MainHomeUIPanel::OnShopListChanged);
    set(DataEventNames::PiggyBankUpdated, &MainHomeUIPanel::OnPiggyBankUpdated);
    set(DataEventNames::MegaSaleMsg, &MainHomeUIPanel::OnMegaSaleMsg);
    set(DataEventNames::OpenDebugMode, &MainHomeUIPanel::OnOpenDebugMode);
    set(DataEventNames::DailyAdButChanged, &MainHomeUIPanel::ShowOrHideDailyAdBut);
    set(DataEventNames::PurInRowMsg, &MainHomeUIPanel::OnPurInRowMsg);
    set(DataEventNames::PassCheckMsg, &MainHomeUIPanel::OnPassCheckMsg);
    set(GameMessageNames::RefreshAfterTaskUI, &MainHomeUIPanel::OnRefreshAfterTaskUI);
}

// One countdown feeds two labels, the dial and the daily ad; the first value is the seconds left.
void MainHomeUIPanel::OnTodayLeft(EventArgs& args) {
    const std::string left = FormatUtils::FormatSecondsText(ArgInt(args, 0));
    SetText(m_TxtDialTxtTime.get(), left);
    SetText(m_TxtDailyAdTxtTime.get(), left);
}

void MainHomeUIPanel::OnShopListChanged(EventArgs&) { RefreshNoAdButton(); }

// The message holds the state, then the seconds left. Outside the running state the button is
// hidden, so its label may stay old: the message that shows it again also writes the new time.
void MainHomeUIPanel::OnMegaSaleMsg(EventArgs& args) {
    const bool going = ArgState<MegaSaleState>(args, 0) == static_cast<int32_t>(MegaSaleState::Em_Going);
    SetShown(ExBtn_Coin.get(), going);
    if (going) SetText(m_TxtMegaSaleTime.get(), FormatUtils::FormatSecondsText(ArgInt(args, 1)));
}

// Only builds that carry the GM tools show the button; there it follows the flag.
void MainHomeUIPanel::OnOpenDebugMode(EventArgs& args) {
    SetShown(ExBtn_Gm.get(), args.GetOr<bool>(0, false) && PlayerDataHub::IsDebugMode());
}

// Same message layout as the mega sale, and the pass check below follows it too.
void MainHomeUIPanel::OnPurInRowMsg(EventArgs& args) {
    const bool going = ArgState<PurInRowState>(args, 0) == static_cast<int32_t>(PurInRowState::Em_Going);
    SetShown(ExBtn_PurInRow.get(), going);
    if (going) SetText(m_TxtPurInRowTime.get(), FormatUtils::FormatSecondsText(ArgInt(args, 1)));
}

void MainHomeUIPanel::OnPassCheckMsg(EventArgs& args) {
    const bool going = ArgState<PassCheckStatus>(args, 0) == static_cast<int32_t>(PassCheckStatus::Em_Going);
    SetShown(ExBtn_PassCheck.get(), going);
    if (going) SetText(m_TxtPassCheckTime.get(), FormatUtils::FormatSecondsText(ArgInt(args, 1)));
}

void MainHomeUIPanel::OnRefreshAfterTaskUI(EventArgs& args) {
    // Stored, so that a later LayoutSideLists call gives the same height. A message without a bool
    // counts as false and puts the lists at the lower setting, kSideDownY.
    isBothSideUp = args.GetOr<bool>(0, false);
    LayoutSideLists();
}

void MainHomeUIPanel::ShowOrHideDailyAdBut(EventArgs& args) {
    // Without a bool in the message the button is hidden.
    SetShown(ExBtn_DailyAd.get(), args.GetOr<bool>(0, false));
}

void MainHomeUIPanel::RefreshNoAdButton() { SetShown(ExBtn_NoAd.get(), !PlayerDataHub::IsAdsRemoved()); }

void MainHomeUIPanel::RefreshFeatureStates() {
    // Refreshed before the dispatch, so the message tells the new state. No button is touched
    // here: the mega-sale button follows through OnMegaSaleMsg, so the listeners must already be
    // set.
    PlayerDataHub::RefreshMegaSaleState();
    PlayerDataHub::DispatchMegaSaleMsg();
    PlayerDataHub::RefreshPurchaseInRowState();
    PlayerDataHub::RefreshPassCheckState();
}

void MainHomeUIPanel::RefreshGmButton() { SetShown(ExBtn_Gm.get(), PlayerDataHub::IsDebugMode()); }

// The end marks move with the lists. OnScrollBegin slides a list to the full position of its mark,
// so a mark left at the old height would pull the list back up or down during a drag.
void MainHomeUIPanel::LayoutSideLists() {
    const float y = isBothSideUp ? kSideUpY : kSideDownY;
    for (Transform* t :
         {Trans_leftNode.get(), Trans_leftNode_End.get(), Trans_rightNode.get(), Trans_rightNode_End.get()}) {
        if (engine::RectTransform* rt = t ? t->AsRect() : nullptr)
            rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
    }
}

// The message holds the state, the seconds left and a number that decides whether the coin tip
// shows. The coin count itself comes from the player data, not from the message.
void MainHomeUIPanel::OnPiggyBankUpdated(EventArgs& args) {
    ButtonEx* button = ExBtn_Piggybank.get();
    if (!button) return;
    if (ArgState<PiggyBankState>(args, 0) != static_cast<int32_t>(PiggyBankState::Em_Collecting)) {
        button->gameObject()->SetActive(false);
        return;
    }
    button->gameObject()->SetActive(true);
    if (Obj_PiggyBankTimeArea) Obj_PiggyBankTimeArea->SetActive(true);
    const int32_t left = ArgInt(args, 1);
    // From 1 second on the countdown is shown; at 0 or below a translated text takes its place.
    SetText(Txt_PiggyBankTime.get(),
            left < 1 ? engine::Localization::GetTranslation("PiggyBankPanel1") : FormatUtils::FormatSecondsText(left));
    engine::Text* coinText = Txt_PiggyBankCoin.get();
    // The label was found at "ImgTip/TxtCoin", so its parent is the whole tip, which is shown or
    // hidden as one.
    Transform* tip = coinText ? coinText->transform()->parent() : nullptr;
    if (ArgInt(args, 2) <= 0) {
        if (tip) tip->gameObject()->SetActive(false);
        // Leaves the coin text and the fill as they were.
        return;
    }
    if (tip) tip->gameObject()->SetActive(true);
    const int32_t coins = PlayerDataHub::m_PiggyBankData ? PlayerDataHub::m_PiggyBankData->m_nCoin : 0;
    SetText(coinText, engine::ToText(coins));
    const PiggyBankTierConfig* tier = PlayerDataHub::GetPiggyBankTier();
    // The third entry is the full amount: with a list of 100, 200, 400 and 100 coins the fill is
    // 0.25. No tier or a shorter list gives 0, which SafeFill turns into an empty bar and a
    // warning.
    const double capacity = tier && tier->CoinList.size() > 2 ? tier->CoinList[2] : 0;
    if (engine::Image* fill = RocketFill(button->transform()))
        fill->SetFillAmount(SafeFill(coins, capacity, "the piggy-bank tier's CoinList[2]"));
}

// Shows the last rank, not the newest, so that AnimationEnergyRrocket can start from it. With last
// 3 and max 10 the bar is at 0.3 and the label reads "3/10"; SafeFill takes doubles, so the
// division keeps its fraction.
void MainHomeUIPanel::InitEnergyRrocket() {
    ButtonEx* button = ExBtn_EnergyRocket.get();
    if (!button) return;
    button->gameObject()->SetActive(PlayerDataHub::IsEnergyRocketOpen());
    const int32_t last = PlayerDataHub::LastRocketRank;
    const int32_t max = PlayerDataHub::MaxRocketRank;
    Transform* t = button->transform();
    if (engine::Image* fill = RocketFill(t)) fill->SetFillAmount(SafeFill(last, max, "MaxRocketRank"));
    SetText(ChildText(t, "Icon/Text"), engine::ToText(last));
    SetText(ChildText(t, "ImgBot/Text"), engine::Format("{0}/{1}", last, max));
}

// Moves the button from the rank it shows to the current one. The done action runs at once when
// the button or its fill picture is missing, otherwise when the tween completes, so a caller
// waiting on it is not left hanging by a missing part.
void MainHomeUIPanel::AnimationEnergyRrocket(std::function<void()> done) {
    ButtonEx* button = ExBtn_EnergyRocket.get();
    if (!button) {
        if (done) done();
        return;
    }
    Transform* t = button->transform();
    engine::Text* icon = ChildText(t, "Icon/Text");
    // The old rank is read back from the label, so this must come before the label gets the new
    // one. Text that is no number counts as 0.
    const int32_t old = icon ? FormatUtils::ParseIntOr(icon->text(), 0) : 0;
    const int32_t rank = PlayerDataHub::m_EnergyRocketData ? PlayerDataHub::m_EnergyRocketData->RocketRank : 0;
    const int32_t max = PlayerDataHub::MaxRocketRank;
    SetText(icon, engine::ToText(rank));
    SetText(ChildText(t, "ImgBot/Text"), engine::Format("{0}/{1}", rank, max));
    engine::Image* fill = RocketFill(t);
    if (!fill) {
        if (done) done();
        return;
    }
    // Puts the bar at the old share first, so the tween starts there: from rank 3 to 5 of 10 it
    // runs from 0.3 to 0.5.
    fill->SetFillAmount(SafeFill(old, max, "MaxRocketRank"));
    // The action is captured by value, because the tween ends long after this method has returned.
    engine::DOFillAmount(fill, SafeFill(rank, max, "MaxRocketRank"), 0.5f).OnComplete([done] {
        if (done) done();
    });
}

Transform* MainHomeUIPanel::getEnergyRocketBtn() const {
    return ExBtn_EnergyRocket ? ExBtn_EnergyRocket->transform() : nullptr;
}

// Null until RefreshModuleButtons has found the button, so callers have to check.
Transform* MainHomeUIPanel::getPearlRushButton() const {
    return pearlRushButton ? pearlRushButton->transform() : nullptr;
}

void MainHomeUIPanel::OnScrollBegin(EventArgs&) {
    // Each part is paired with the mark of its place off the path; a part that is missing is
    // skipped.
    const std::pair<Transform*, Transform*> moves[] = {{Trans_leftNode.get(), Trans_leftNode_End.get()},
                                                       {Trans_rightNode.get(), Trans_rightNode_End.get()},
                                                       {TransTopNode.get(), Trans_Top_End.get()},
                                                       {headTask.get(), Trans_task_End.get()}};
    for (const auto& [node, mark] : moves) {
        if (!node) continue;
        // Stops a slide back that is still running, or two tweens would pull at the same node. A
        // node without a mark just stops where it is.
        engine::Tweens::Kill(node);
        if (mark) engine::DOLocalMove(node, mark->localPosition(), kSlideTime);
    }
}

void MainHomeUIPanel::OnScrollOver(EventArgs&) {
    // All four are stopped first, even those whose start mark is missing and which get no new
    // move.
    for (Transform* t : {Trans_leftNode.get(), Trans_rightNode.get(), TransTopNode.get(), headTask.get()})
        if (t) engine::Tweens::Kill(t);
    // The lists return in x only, to the values read in FindSideButtons, so a height set meanwhile
    // by LayoutSideLists stays. The top bar and the task go to the full position of their start
    // marks.
    if (Transform* l = Trans_leftNode.get()) engine::DOLocalMoveX(l, Trans_leftNodeStartPos, kSlideTime);
    if (Transform* r = Trans_rightNode.get()) engine::DOLocalMoveX(r, Trans_rightNodeStartPos, kSlideTime);
    if (TransTopNode && Trans_Top_Start)
        engine::DOLocalMove(TransTopNode.get(), Trans_Top_Start->localPosition(), kSlideTime);
    if (headTask && Trans_task_Start)
        engine::DOLocalMove(headTask.get(), Trans_task_Start->localPosition(), kSlideTime);
}

void MainHomeUIPanel::RefreshModuleButtons() {
    Transform* column = Tran_LeftContent.get();
    // Both event buttons live in the left list, so without it there is nowhere to put them.
    if (!column) return;
    // The pearl-rush button: loaded once, shown or hidden after; the first showing reported once.
    if (auto* pearl = PearlRushHomeEntry::RefreshModuleButton(column))
        pearlRushButton = engine::Ref<engine::GameObject>(pearl->gameObject());
    else if (Transform* old = column->Find("PearlRushButton")) old->gameObject()->SetActive(false);

    VenomRaceManager& race = VenomRaceManager::Instance();
    if (!race.IsEntranceVisible(true)) {
        PlayerDataHub::mVenomRaceButtonIsShow = false;
        // Hidden and not destroyed, so the next showing can use the same object.
        if (VenomRaceButton) VenomRaceButton->SetActive(false);
        return;
    }
    // Loaded on the first refresh that finds the entrance visible. After a failed load the
    // reference stays empty, so the next refresh tries again, while the warning is logged once.
    if (!VenomRaceButton) {
        engine::GameObject* go = VenomRaceHome::ShowEntryButton(column);
        if (!go) {
            const char* msg = "MainHomeUIPanel: the race's entry button is missing from its package; not shown";
            engine::WarnOnce(msg, msg);
            return;
        }
        VenomRaceButton = engine::Ref<engine::GameObject>(go);
    }
    // An earlier refresh may have hidden a button that is used again.
    VenomRaceButton->SetActive(true);
    PlayerDataHub::mVenomRaceButtonIsShow = true;
    // The first showing is reported once: the flag is set after both events, and later refreshes
    // skip the block.
    if (!PlayerDataHub::IsVenomRaceEnterButtonShown()) {
        AnalyticsHub::LogEvent("VenomRaceEnterButtonIsShow", "ready");
        ProgressionAnalytics::DesignEvent("VenomRaceEnterButtonIsShow");
        PlayerDataHub::SetVenomRaceEnterButtonShown(true);
    }
}

}  // namespace game
