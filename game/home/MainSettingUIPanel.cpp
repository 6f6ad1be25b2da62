/*
 * Wires the settings page to the services behind it. Awake looks up the parts by path and binds
 * the two hidden buttons; OnPanelInit binds the visible ones, listens for avatar changes and fills
 * the texts, and OnPanelDestroy undoes the listener and aborts a running request. The compensation
 * path is the one with state: OnAboutUsClick posts, OnRepairReply filters the reply through
 * RepairAwards and hands the items to the reward popup, and FreeRepairButton ends the round. That
 * round lives in three members that change together: aboutusreturn, m_repairRequest and
 * m_resetRoutine.
 */
#include "game/home/MainSettingUIPanel.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/JsonNode.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UserPrefsData.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/home/FeedBackPanel.h"
#include "game/home/RepairAwards.h"
#include "game/home/SettingLanguPanel.h"
#include "game/home/SettingPageConfig.h"
#include "game/home/SettingPlayerUIPanel.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/shop/OfferPanelParts.h"
#include "game/startup/GameService.h"
#include "game/startup/HttpService.h"
#include "platform/web/UrlOpener.h"
#include "platform/web/UrlText.h"

namespace game {

namespace {
constexpr const char* kName = "MainSettingUIPanel";

// The address split at the end of its authority: "https://h:1/p" -> "https://h:1", "/p".
void SplitAuthority(const std::string& address, std::string& origin, std::string& path) {
    // The search for the end of the authority starts behind "://", because the scheme's own
    // slashes would match first; an address without a scheme is searched from 0. When none of the
    // three characters is found, slash is npos, substr(0, npos) makes the whole address the
    // origin, and the path stays empty.
    const size_t scheme = address.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t slash = address.find_first_of("/?#", start);
    origin = address.substr(0, slash);
    path = slash == std::string::npos ? std::string() : address.substr(slash);
    // A query or fragment on the server address has no place before our path.
    path = path.substr(0, path.find_first_of("?#"));
    while (!path.empty() && path.back() == '/') path.pop_back();
}

// The authority's port set to the one given (an IPv6 literal keeps its brackets).
std::string WithPort(const std::string& origin, const char* port) {
    const size_t scheme = origin.find("://");
    const size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t bracket = origin.find(']', hostStart);
    const size_t colon = origin.find(':', bracket == std::string::npos ? hostStart : bracket);
    return origin.substr(0, colon) + ":" + port;
}
}  // namespace

// ---------------------------------------------------------------- addresses

std::string MainSettingUIPanel::BuildComplaintUrl(const ComplaintParts& p) {
    if (p.requestAddress.empty()) return {};
    std::string origin, path;
    SplitAuthority(p.requestAddress, origin, path);
    const bool testing = p.environment == ServerEnvironment::testEnvironment ||
                         p.environment == ServerEnvironment::developmentEnvironment;
    if (testing) origin = WithPort(origin, "8081");
    using platform::UrlText;
    // Each value is encoded before it is joined, so an "&" or "#" inside a name or id cannot start
    // another parameter or cut the query short. The origin and path go in unencoded, since their
    // slashes and colons must survive.
    return origin + path + "/complaint.html?hl=en" + "&app=" + UrlText::PercentEncode(p.app) +
           "&uid=" + UrlText::PercentEncode(p.uid) + "&userId=" + UrlText::PercentEncode(p.userId) +
           "&version=" + UrlText::PercentEncode(p.version);
}

// Collects the current values on every call and leaves the assembly to BuildComplaintUrl, which
// works from its argument alone and can therefore be tried with made-up parts.
std::string MainSettingUIPanel::GetComplaintUrl() {
    ComplaintParts p;
    p.requestAddress = HttpService::Instance().GetRequestAddress();
    p.environment = GameServiceConfig::GetRunEnvironment();
    p.app = GameServiceConfig::GetGameName();
    p.uid = DeviceInfo::GetDeviceId();
    p.userId = UserPrefsData::Instance().GetUserId();
    p.version = engine::Application::version();
    return BuildComplaintUrl(p);
}

// The email goes in as given and must already be fit for a mailto address. A blank or "&" in the
// subject would break the link, hence the encoding.
std::string MainSettingUIPanel::ContactAddress(const std::string& email, const std::string& subject) {
    return "mailto:" + email + "?subject=" + platform::UrlText::PercentEncode(subject);
}

// ---------------------------------------------------------------- life cycle

void MainSettingUIPanel::Awake() {
    // The parts are looked up before the base class runs, because OnPanelInit binds clicks to the
    // references filled here.
    InitUIComponents();
    BasePanel::Awake();
}

void MainSettingUIPanel::InitUIComponents() {
    engine::Transform* root = transform();
    using offer_parts::Need;
    ExBtn_language = Need(root, kName, "Panel/ExBtnGroup/ExBtn_language");
    ExBtn_feedback = Need(root, kName, "Panel/ExBtnGroup/ExBtn_feedback");
    ExBtn_contact = Need(root, kName, "Panel/ExBtnGroup/ExBtn_contact");
    ExBtn_EditData = Need(root, kName, "Panel/ExBtnGroup/ExBtn_EditData");
    ExBtn_aboutus = Need(root, kName, "Panel/ExBtnGroup/ExBtn_aboutus");
    // Searched below the edit button and not below the root, so ExBtn_EditData must be assigned
    // first.
    m_ImgHeadRole = offer_parts::Get<engine::Image>(ExBtn_EditData.get(), "Image");
    Exbtn_OpenDebug_1 = Need(root, kName, "Panel/DebugButtons/ExBtn_Open_1");
    Exbtn_OpenDebug_2 = Need(root, kName, "Panel/DebugButtons/ExBtn_Open_2");
    m_TxtUserId = offer_parts::Get<engine::Text>(root, "Panel/TxtUserID");
    m_TxtVersion = offer_parts::Get<engine::Text>(root, "Panel/TxtVersipon");  // spelled so in the asset

    // The click callbacks hold a Ref and test it on each call instead of capturing a bare this, so
    // a click that outlives the page does nothing.
    engine::Ref<MainSettingUIPanel> self(this);
    for (bool left : {true, false}) {
        engine::Transform* t = (left ? Exbtn_OpenDebug_1 : Exbtn_OpenDebug_2).get();
        if (auto* b = t ? t->gameObject()->GetComponent<ButtonEx>() : nullptr) {
            b->pressSound.clear();
            b->onClickIntervalTime = 0;  // testers tap fast
        }
        offer_parts::OnClick(t, [self, left] {
            if (auto* p = self.get()) p->OnDebugTap(left);
        });
    }
}

void MainSettingUIPanel::OnPanelInit() {
    engine::Ref<MainSettingUIPanel> self(this);
    // Takes a member function pointer, so the five visible buttons share one guarded callback. A
    // new button handler needs the same shape: no arguments, no result.
    auto bind = [self](engine::Transform* t, void (MainSettingUIPanel::*fn)()) {
        offer_parts::OnClick(t, [self, fn] {
            if (auto* p = self.get()) (p->*fn)();
        });
    };
    bind(ExBtn_language.get(), &MainSettingUIPanel::OnLanguageClick);
    bind(ExBtn_feedback.get(), &MainSettingUIPanel::OnFeedBackClick);
    bind(ExBtn_EditData.get(), &MainSettingUIPanel::OnEditDataClick);
    bind(ExBtn_contact.get(), &MainSettingUIPanel::OnContactClick);
    bind(ExBtn_aboutus.get(), &MainSettingUIPanel::OnAboutUsClick);
    GameEventBus::Instance().AddListener(GameEvents::PlayerImgChanged,
                                         GameEventHandler::Bind(this, &MainSettingUIPanel::InitRoleImage));
    // The event reports changes only, so the first fill is done by hand with empty arguments,
    // which InitRoleImage ignores.
    EventArgs none;
    InitRoleImage(none);
}

void MainSettingUIPanel::OnPanelDestroy() {
    // The handler is built again from the same object and method as in OnPanelInit. The two calls
    // must stay in step, or the listener would remain registered for a destroyed page.
    GameEventBus::Instance().RemoveListener(GameEvents::PlayerImgChanged,
                                            GameEventHandler::Bind(this, &MainSettingUIPanel::InitRoleImage));
    // A reply after the page is gone credits nothing and frees nothing.
    if (m_repairRequest && HttpService::bCheckExist()) HttpService::Instance().Abort(m_repairRequest);
    // Zero stands for "no request", so the id check in OnAboutUsClick no longer matches a callback
    // that still carries the old id.
    m_repairRequest = 0;
}

// Serves both as the event handler and as the first fill, so the version and user id are written
// again with each avatar change. A missing part is skipped without affecting the others.
void MainSettingUIPanel::InitRoleImage(EventArgs&) {
    if (auto* img = m_ImgHeadRole.get()) img->SetSprite(PlayerDataHub::GetHeadIconPath(PlayerDataHub::GetHeadId()));
    if (auto* t = m_TxtVersion.get()) t->SetText("Ver:" + engine::Application::version());
    if (auto* t = m_TxtUserId.get()) t->SetText("ID:" + UserPrefsData::Instance().GetUserId());
}

// ---------------------------------------------------------------- buttons

void MainSettingUIPanel::OnLanguageClick() {
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPop<SettingLanguPanel>();
}

void MainSettingUIPanel::OnEditDataClick() {
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPop<SettingPlayerUIPanel>();
}

void MainSettingUIPanel::OnFeedBackClick() {
    // The page needs no camera or storage: no permission is asked.
    engine::Transform* t = transform()->Find(kFeedBackPath);
    FeedBackPanel* feedback = t ? t->gameObject()->GetComponent<FeedBackPanel>() : nullptr;
    if (!feedback) {
        engine::Log::Warning(engine::Format("{0}: no \"{1}\"; the feedback page is not shown", kName, kFeedBackPath));
        return;
    }
    // The address is rebuilt on each click, so it follows the current user id and environment. The
    // first click only activates the page and sets Url; later clicks also call init(), which must
    // come after Url so that it can see the new address.
    t->gameObject()->SetActive(true);
    feedback->Url = GetComplaintUrl();
    if (FeedBackOpen) feedback->init();
    FeedBackOpen = true;
}

void MainSettingUIPanel::OnContactClick() {
    const std::string address = ContactAddress(SettingPageConfig::Get().supportEmail, GameServiceConfig::GetGameName());
    const platform::OpenResult r = platform::UrlOpener::Open(address);
    // A failed open is only logged; the player sees no message.
    if (!r.opened) engine::Log::Warning(engine::Format("{0}: the mail to support did not open: {1}", kName, r.reason));
}

// The flag set here closes the button until FreeRepairButton runs, which happens on a reply, on a
// failure, on the timeout or when nothing could be sent. A new exit from this flow must call it
// too, or the button stays dead until the timer fires.
void MainSettingUIPanel::OnAboutUsClick() {
    if (aboutusreturn) return;
    aboutusreturn = true;
    HttpService& http = HttpService::Instance();
    engine::Ref<MainSettingUIPanel> self(this);
    auto& scheduler = engine::Engine::Get().scheduler();
    scheduler.Cancel(m_resetRoutine);
    // The timer starts before the request is posted, because the branch for an unsent request
    // calls FreeRepairButton, which has to find this handle to cancel it.
    m_resetRoutine = scheduler.Delay(this, kRepairResetSeconds, [self] {
        if (auto* p = self.get()) {
            // A reply after this point is not handled: the request ends here.
            engine::Log::Warning("MainSettingUIPanel: no compensation reply within 10 s; the button is free again");
            // The abort comes before FreeRepairButton, which sets the id to 0 and would leave
            // nothing to abort.
            if (p->m_repairRequest && HttpService::bCheckExist()) HttpService::Instance().Abort(p->m_repairRequest);
            p->FreeRepairButton();
        }
    });
    // The callbacks are created before Post returns the id, so they share this box, which is
    // filled once the call comes back.
    const auto id = std::make_shared<engine::WebRequestId>(0);
    // Only the reply of the request under way counts.
    auto current = [self, id]() -> MainSettingUIPanel* {
        MainSettingUIPanel* p = self.get();
        // Suppose request 7 times out and the next click sends request 8. A late reply to 7 finds
        // aboutusreturn true again, but 8 is not 7, so it is dropped and cannot end the newer
        // round.
        return p && p->aboutusreturn && p->m_repairRequest == *id ? p : nullptr;
    };
    *id = http.Post(
        http.GetRequestAddress() + kRepairPath, std::nullopt,
        [current](const JsonNode* data) {
            if (auto* p = current()) p->OnRepairReply(data);
        },
        [current](const JsonNode*) {
            if (auto* p = current()) {
                engine::Log::Warning("MainSettingUIPanel: the compensation request failed");
                p->FreeRepairButton();
            }
        });
    m_repairRequest = *id;
    // An id of 0 means nothing was sent and no callback is to be expected, so the button is freed
    // at once instead of after the timeout.
    if (!m_repairRequest) {
        engine::Log::Warning("MainSettingUIPanel: the compensation request could not be sent");
        FreeRepairButton();
    }
}

// Resets the three members of a round together. Were the timer left running, it would log a
// missing reply although one had arrived.
void MainSettingUIPanel::FreeRepairButton() {
    aboutusreturn = false;
    m_repairRequest = 0;
    engine::Engine::Get().scheduler().Cancel(m_resetRoutine);
}

// The button is freed first, so none of the early returns below can leave it blocked. An empty
// awards text is still a text and passes the check for nullopt.
void MainSettingUIPanel::OnRepairReply(const JsonNode* data) {
    FreeRepairButton();
    const std::optional<std::string> awards = RepairAwards::AwardText(data);
    if (!awards) return;
    if (RepairAwards::WasCredited(*awards)) {
        engine::Log::Warning(
            engine::Format("{0}: the awards \"{1}\" were credited before; nothing more", kName, *awards));
        return;
    }
    // May come back empty when every pair is dropped; then nothing is marked and the popup gets an
    // empty list. If at least one pair survives, the whole text is marked, so its dropped pairs
    // are not paid by a later reply with the same text.
    const std::vector<RewardItem> items =
        RepairAwards::Creditable(*awards, SettingPageConfig::Get().repairAwardCeiling);
    RewardClaimPanel* popup = RewardClaimPanel::Instance();
    // Not remembered: the next reply pays them.
    if (!popup) return;
    // Remembered before the popup credits them: a crash in between never pays twice.
    if (!items.empty()) RepairAwards::MarkCredited(*awards);
    popup->ShowRewardTipUIPanel(items, "", "", RepairAwards::kSource, nullptr);
}

// ---------------------------------------------------------------- hidden switch

void MainSettingUIPanel::OnDebugTap(bool left) {
    // Only builds whose configuration enables the debug tools count the taps.
    if (!GameService::IsDebugConfigured()) return;
    // With goals of 3 left and 2 right, three left and two right taps in whatever order switch
    // debug mode on. Four left and two right taps reach both goals but overshoot one, so exact is
    // false and nothing opens.
    ++(left ? leftOnClickCount : rightOnClickCount);
    const SettingPageConfig& config = SettingPageConfig::Get();
    if (leftOnClickCount < config.debugTapsLeft || rightOnClickCount < config.debugTapsRight) return;
    const bool exact = leftOnClickCount == config.debugTapsLeft && rightOnClickCount == config.debugTapsRight;
    // Cleared after a miss as well as after a hit, so the next attempt counts from zero.
    leftOnClickCount = rightOnClickCount = 0;
    if (!exact) return;
    PlayerDataHub::SetDebugFlag(true);
    // Calling an empty std::function throws, so the hook is tested first. The flag and the display
    // are in place before the event goes out, and its listeners can rely on both.
    if (addFpsDisplay) addFpsDisplay();
    GameEventBus::Instance().Send(GameEvents::OpenDebugMode, true);
}

}  // namespace game
