/*
 * Simulates ads and banner bids from a script: JSON is parsed into per-format answer lists, and
 * each request takes the next entry. A call such as LoadAd, CreateBanner or Send starts a
 * scheduler timer, whose callback updates the stored state and then runs the registered handlers.
 * A full-screen ad must be loaded before it can be shown; its overlay card counts down and reports
 * back through EndShow, which frees the single showing slot. The banner has one state and one
 * timer, and its strip is redrawn from that state. AdServices creates the local service on demand
 * and hands out the same object for ads and bids.
 */
#include "platform/ads/LocalAdService.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace platform {

namespace {

constexpr int kCardOrder = 32000;   // above every panel
constexpr int kStripOrder = 31000;  // above the level, below a showing ad

// Runs on unscaled time, so ad answers still arrive when the game's time scale is zero. Negative
// delays, possible in a script set from code, count as zero.
engine::TimerHandle Later(double seconds, std::function<void()> fn) {
    engine::Scheduler::Options opt;
    opt.unscaled = true;
    return engine::Engine::Get().scheduler().Delay(nullptr, static_cast<float>(seconds < 0 ? 0 : seconds),
                                                   std::move(fn), opt);
}
// Clears the handle as well as the timer, because the banner code reads an empty handle as
// "nothing pending".
void Cancel(engine::TimerHandle& h) {
    if (h) engine::Engine::Get().scheduler().Cancel(h);
    h = {};
}

// An index past the end stays on the last entry: with steps "fail", "fill", index 0 gives "fail"
// and indexes 1, 2 and 5 all give "fill". The result refers into the list or to the fallback; it
// is not a copy.
const std::string& Step(const std::vector<std::string>& steps, size_t index, const std::string& fallback) {
    if (steps.empty()) return fallback;
    return steps[index < steps.size() ? index : steps.size() - 1];
}

// A missing key keeps what out already holds, while an empty list clears it, and for loads that
// means no answer at all. On a bad entry out may be half filled; FromText then discards the whole
// script.
bool ReadSteps(const nlohmann::json& j, const char* key, std::initializer_list<const char*> allowed,
               std::vector<std::string>& out, std::string& error) {
    if (!j.contains(key)) return true;
    const auto& a = j.at(key);
    if (!a.is_array()) {
        error = std::string(key) + " is not a list";
        return false;
    }
    out.clear();
    for (const auto& s : a) {
        bool ok = s.is_string();
        // The type is tested first because get<std::string>() throws on a JSON value that is not a
        // string.
        if (ok) {
            ok = false;
            for (const char* w : allowed) ok = ok || s.get<std::string>() == w;
        }
        if (!ok) {
            error = std::string(key) + ": unknown step " + s.dump();
            return false;
        }
        out.push_back(s.get<std::string>());
    }
    return true;
}
// A missing key leaves the default in place. The value is checked as a double before it is
// converted to the field's own type, so a text or a negative number never reaches the script.
template <class T> bool ReadNumber(const nlohmann::json& j, const char* key, T& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j.at(key).is_number() || j.at(key).get<double>() < 0) {
        error = std::string(key) + " is not a number of zero or more";
        return false;
    }
    out = j.at(key).get<T>();
    return true;
}
bool ReadText(const nlohmann::json& j, const char* key, std::string& out, std::string& error) {
    if (!j.contains(key)) return true;
    if (!j.at(key).is_string()) {
        error = std::string(key) + " is not a text";
        return false;
    }
    out = j.at(key).get<std::string>();
    return true;
}

// Reads over the defaults already in f, so a script names only what it changes. The checks are
// chained with &&: the first bad member stops the reading and its reason is the one reported.
bool ReadFullScreen(const nlohmann::json& j, LocalAdScript::FullScreen& f, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    // The short form goes first, so explicit "loads" or "loadSeconds" override it. For example,
    // fillAfter 3 with loads ["fail"] gives a load that fails after 3 seconds.
    if (j.contains("fillAfter")) {
        if (j.at("fillAfter").is_null()) {
            f.loads.clear();
        } else if (j.at("fillAfter").is_number() && j.at("fillAfter").get<double>() >= 0) {
            f.loads = {"fill"};
            f.loadSeconds = j.at("fillAfter").get<double>();
        } else {
            error = "fillAfter is not a number of zero or more";
            return false;
        }
    }
    return ReadSteps(j, "loads", {"fill", "fail"}, f.loads, error) &&
           ReadNumber(j, "loadSeconds", f.loadSeconds, error) &&
           ReadSteps(j, "shows", {"end", "close", "fail"}, f.shows, error) &&
           ReadNumber(j, "duration", f.duration, error) && ReadNumber(j, "closeAfter", f.closeAfter, error) &&
           ReadText(j, "networkName", f.networkName, error) &&
           ReadText(j, "networkPlacement", f.networkPlacement, error) && ReadNumber(j, "revenue", f.revenue, error);
}

bool ReadBanner(const nlohmann::json& j, LocalAdScript::Banner& b, std::string& error) {
    if (!j.is_object()) {
        error = "not an object";
        return false;
    }
    if (!ReadText(j, "bid", b.bid, error)) return false;
    // Checked even when the key is absent; the default "silent" passes. Send compares these words
    // directly, so a new word needs a branch there too.
    if (b.bid != "answer" && b.bid != "fail" && b.bid != "silent") {
        error = "bid is not answer, fail or silent";
        return false;
    }
    return ReadNumber(j, "bidSeconds", b.bidSeconds, error) &&
           ReadSteps(j, "refreshes", {"load", "fail"}, b.refreshes, error) &&
           ReadNumber(j, "loadSeconds", b.loadSeconds, error) &&
           ReadNumber(j, "refreshSeconds", b.refreshSeconds, error) && ReadNumber(j, "height", b.height, error) &&
           ReadText(j, "networkName", b.networkName, error) &&
           ReadText(j, "networkPlacement", b.networkPlacement, error) && ReadNumber(j, "revenue", b.revenue, error);
}

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Banner: return "Banner";
    }
    return "?";
}

// --- script ---------------------------------------------------------------------

bool LocalAdScript::FromText(const std::string& text, LocalAdScript& out, std::string& error) {
    // The result is reset first and replaced only after every section has been read. An error in
    // "banner" therefore also drops a valid "rewarded" section, and the caller gets a complete
    // default script, not a mixture.
    out = LocalAdScript{};
    auto j = engine::ParseJsonBounded(text, &error);
    if (!j) return false;
    LocalAdScript s;
    bool ok = j->is_object();
    if (!ok) error = "the script is not an object";
    if (ok && j->contains("rewarded")) ok = ReadFullScreen(j->at("rewarded"), s.rewarded, error);
    if (ok && j->contains("interstitial")) ok = ReadFullScreen(j->at("interstitial"), s.interstitial, error);
    if (ok && j->contains("banner")) ok = ReadBanner(j->at("banner"), s.banner, error);
    if (ok) out = std::move(s);
    return ok;
}

// Both a missing and an unusable file give the default script, whose load lists are empty, so ads
// stay unready. Only the unusable one is logged.
LocalAdScript LocalAdScript::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    LocalAdScript s;
    std::string error;
    if (!FromText(ss.str(), s, error)) {
        engine::Log::Warning(
            engine::Format("Local ad script {0} is not usable ({1}): no ad will be ready", path, error));
        return {};
    }
    engine::Log::Info("Local ad script read from " + path);
    return s;
}

std::string LocalAdScript::SettingsFilePath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BUBBLE_AD_SCRIPT"); env && *env) return env;
    const std::string& dir = engine::Application::persistentDataPath();
    return dir.empty() ? std::string("local_ad_script.json") : dir + "/local_ad_script.json";
}

// --- the process's services ------------------------------------------------------------

namespace {
struct Installed {
    std::shared_ptr<IAdService> ads;
    std::shared_ptr<IBannerBidService> bids;
};
Installed& Slot() {
    static auto* s = new Installed();  // never destroyed: components may call late
    return *s;
}
// Testing ads alone is enough, since both pointers are filled together here and in Set. The
// settings file is read only when the local service is made, so later edits to it take effect
// after a Reset.
void EnsureLocal() {
    if (Slot().ads) return;
    auto local = std::make_shared<LocalAdService>(LocalAdScript::FromFile(LocalAdScript::SettingsFilePath()));
    Slot().ads = local;
    Slot().bids = local;
}
}  // namespace

// The reference does not keep the service alive: Reset or Install can destroy the object behind
// it, so ask again instead of storing it.
IAdService& AdServices::Ads() {
    EnsureLocal();
    return *Slot().ads;
}
IBannerBidService& AdServices::Bids() {
    EnsureLocal();
    return *Slot().bids;
}
// Dropping the last pointer to a local service runs its destructor, which removes any card or
// strip still on screen.
void AdServices::Reset() { Slot() = {}; }
void AdServices::Set(std::shared_ptr<IAdService> ads, std::shared_ptr<IBannerBidService> bids) {
    Slot().ads = std::move(ads);
    Slot().bids = std::move(bids);
}

// --- the local service ---------------------------------------------------------------------

LocalAdService::LocalAdService(LocalAdScript script) : m_script(std::move(script)) {}

LocalAdService::~LocalAdService() {
    for (auto& [key, unit] : m_units) Cancel(unit.timer);
    for (auto& [id, bid] : m_bids) Cancel(bid.timer);
    Cancel(m_banner.timer);
    if (auto* card = m_card.get()) {
        // The card goes at the end of the frame: it must not call back before then.
        if (auto* overlay = card->GetComponent<LocalAdOverlay>()) overlay->Detach();
        engine::Destroy(card);
    }
    if (auto* strip = m_banner.strip.get()) engine::Destroy(strip);
}

// Anything but Interstitial gets the rewarded script. Callers deal with Banner before they come
// here.
const LocalAdScript::FullScreen& LocalAdService::ScriptOf(AdFormat format) const {
    return format == AdFormat::Interstitial ? m_script.interstitial : m_script.rewarded;
}

// Creates the unit on first mention, which is how ids unknown to the game can still be raised by
// tests.
LocalAdService::Unit& LocalAdService::UnitOf(AdFormat format, const std::string& adUnitId) {
    return m_units[{format, adUnitId}];
}

AdInfo LocalAdService::InfoOf(AdFormat format, const std::string& adUnitId) const {
    if (format == AdFormat::Banner)
        return {adUnitId, m_script.banner.networkName, m_script.banner.networkPlacement, m_script.banner.revenue};
    const auto& s = ScriptOf(format);
    return {adUnitId, s.networkName, s.networkPlacement, s.revenue};
}

// Calls the sets in the order they were added, as ids only grow. Since the list is copied first, a
// set removed by an earlier handler still gets the current event, and one added during it waits
// for the next.
template <class F> void LocalAdService::Each(AdFormat format, F&& f) {
    // A copy: a handler may add or remove handlers.
    std::vector<AdEventHandlers> list;
    for (auto& [id, entry] : m_handlers)
        if (entry.first == format) list.push_back(entry.second);
    for (auto& h : list) f(h);
}

int LocalAdService::AddEventHandlers(AdFormat format, AdEventHandlers handlers) {
    const int id = m_nextHandlerId++;
    m_handlers.emplace(id, std::make_pair(format, std::move(handlers)));
    return id;
}
void LocalAdService::RemoveEventHandlers(int id) { m_handlers.erase(id); }

// Each request is counted, but one made while the unit is ready or loading starts nothing and uses
// up no script step. With loads "fail", "fill", the first request fails, and the next one after
// that answer fills, as do later ones.
void LocalAdService::LoadAd(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner) return;
    Unit& u = UnitOf(format, adUnitId);
    ++u.loadRequests;
    if (u.ready || u.loading) return;
    // Step may return a reference to this string, so it has to outlive the call.
    static const std::string none;
    const auto& s = ScriptOf(format);
    const std::string& step = Step(s.loads, u.loadIndex, none);
    if (step.empty()) return;  // never answers
    ++u.loadIndex;
    u.loading = true;
    // The outcome is captured by value, so a SetScript during the wait does not change a load
    // already under way.
    u.timer = Later(s.loadSeconds, [this, format, adUnitId, fill = step == "fill"] {
        Unit& unit = UnitOf(format, adUnitId);
        // Cleared before the event goes out, so a loadFailed handler can call LoadAd at once and
        // have the retry accepted.
        unit.loading = false;
        unit.timer = {};
        if (fill) {
            RaiseLoaded(format, adUnitId);
        } else {
            RaiseLoadFailed(format, adUnitId, 204);
        }
    });
}

// Looks up without creating, so asking about an id does not add it to the debugger's list. While
// an ad is showing no unit is ready, whatever its own flag says, because there is only one showing
// slot.
bool LocalAdService::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    auto it = m_units.find({format, adUnitId});
    return it != m_units.end() && it->second.ready && !m_showing.active;
}

void LocalAdService::ShowAd(AdFormat format, const std::string& adUnitId) {
    if (format == AdFormat::Banner || m_showing.active) return;
    Unit& u = UnitOf(format, adUnitId);
    if (!u.ready) return;
    // A show uses up the loaded ad even when the script makes the display fail; the game must load
    // again before the next one.
    u.ready = false;
    static const std::string played = "end";
    const auto& s = ScriptOf(format);
    const std::string& how = Step(s.shows, u.showIndex++, played);
    if (how == "fail") {
        // The failure is delivered through the scheduler and the showing slot is left free, so no
        // card is drawn and EndShow has nothing to do.
        Later(0, [this, format, adUnitId] { RaiseDisplayFailed(format, adUnitId); });
        return;
    }
    // Taken before the displayed event is raised, so a handler that asks isShowing sees true and a
    // nested ShowAd is ignored.
    m_showing = {true, format, adUnitId, false};
    auto* go = engine::GameObject::CreateUI("LocalAdCard");
    // The card's countdown is what ends the show. If a scene change destroyed it, the slot would
    // stay taken and later shows would be ignored.
    engine::DontDestroyOnLoad(go);
    m_card = go;
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(kCardOrder);
    go->AddComponent<engine::Image>()->SetColor({0.08f, 0.08f, 0.12f, 0.96f});
    go->AddComponent<LocalAdOverlay>()->Begin(this, format, s.duration, s.closeAfter, how == "close");
    RaiseDisplayed(format, adUnitId);
}

// Does nothing when no show is active, so a second call cannot raise hidden twice. The reward
// comes before hidden, and only for a rewarded ad that played out and was not already rewarded
// through RaiseReward.
void LocalAdService::EndShow(bool playedOut) {
    if (!m_showing.active) return;
    // A copy, because m_showing is cleared before the last event still needs its format and unit.
    const Showing was = m_showing;
    if (playedOut && was.format == AdFormat::Rewarded && !was.rewarded) RaiseReward(was.unit);
    // The slot and the card are released before hidden is raised, so a hidden handler may show
    // another ready ad. Clearing them afterwards would wipe out that new show.
    m_showing = {};
    if (auto* card = m_card.get()) engine::Destroy(card);
    m_card = {};
    RaiseHidden(was.format, was.unit);
}

// --- banner -----------------------------------------------------------------------------------

void LocalAdService::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                             const std::string& value) {
    m_banner.extras[key] = value;
}
void LocalAdService::SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key, std::any value) {
    m_banner.localExtras[key] = std::move(value);
}
void LocalAdService::StartBannerAutoRefresh(const std::string& adUnitId) {
    m_banner.autoRefresh = true;
    // With an answer already pending, setting the flag is enough, as BannerAnswer reads it and
    // goes on from there. A new timer is needed only when the first answer came before
    // auto-refresh was turned on.
    if (m_banner.created && !m_banner.timer) ScheduleBanner(m_script.banner.refreshSeconds);
}
void LocalAdService::CreateBanner(const std::string& adUnitId, int32_t position) {
    // The first creation fixes the unit and position; later calls are ignored, even with another
    // id.
    if (m_banner.created) return;
    m_banner.unit = adUnitId;
    m_banner.position = position;
    m_banner.created = true;
    ScheduleBanner(m_script.banner.loadSeconds);
}
void LocalAdService::SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) {
    m_banner.color = color;
}

// Replaces any pending timer, so there is at most one banner answer on the way.
void LocalAdService::ScheduleBanner(double seconds) {
    if (m_script.banner.refreshes.empty()) return;  // never answers
    Cancel(m_banner.timer);
    m_banner.timer = Later(seconds, [this] {
        // Emptied before the handlers run: a StartBannerAutoRefresh made inside one must see that
        // this timer is spent.
        m_banner.timer = {};
        BannerAnswer();
    });
}

void LocalAdService::BannerAnswer() {
    const std::string& how = Step(m_script.banner.refreshes, m_banner.refreshIndex++, "load");
    const AdInfo info = InfoOf(AdFormat::Banner, m_banner.unit);
    // The handlers get a local copy of the id, as they may call back into this service.
    const std::string unit = m_banner.unit;
    if (how == "load") {
        m_banner.loaded = true;
        Each(AdFormat::Banner, [&](AdEventHandlers& h) {
            if (h.loaded) h.loaded(unit, info);
        });
    } else {
        // A failed refresh takes the strip down but leaves visible set, so the next successful one
        // brings it back without another ShowBanner.
        m_banner.loaded = false;
        const AdError error{204, "no fill"};
        Each(AdFormat::Banner, [&](AdEventHandlers& h) {
            if (h.loadFailed) h.loadFailed(unit, error);
        });
    }
    DrawStrip();
    // With loadSeconds 1 and refreshSeconds 30, answers come at about 1, 31 and 61 seconds. If a
    // handler has already scheduled one, this call replaces it.
    if (m_banner.autoRefresh) ScheduleBanner(m_script.banner.refreshSeconds);
}

void LocalAdService::ShowBanner(const std::string& adUnitId) {
    // A show before creation is dropped, not remembered. A show after creation but before the
    // first load is remembered in visible, and the strip appears when the load succeeds.
    if (adUnitId != m_banner.unit || !m_banner.created) return;
    m_banner.visible = true;
    DrawStrip();
}
void LocalAdService::HideBanner(const std::string& adUnitId) {
    ++m_banner.hideCalls;
    m_banner.visible = false;
    DrawStrip();
}

// The scripted height holds for every width.
float LocalAdService::GetAdaptiveBannerHeight(float width) const { return m_script.banner.height; }

// Brings the strip in line with the banner state and can be called at any time. It needs both a
// wish to show and a loaded ad; otherwise the strip is only deactivated, so its objects are built
// once and reused.
void LocalAdService::DrawStrip() {
    const bool want = m_banner.visible && m_banner.loaded;
    engine::GameObject* go = m_banner.strip.get();
    if (!want) {
        if (go) go->SetActive(false);
        return;
    }
    if (!go) {
        go = engine::GameObject::CreateUI("LocalBannerStrip");
        engine::DontDestroyOnLoad(go);
        m_banner.strip = go;
        go->AddComponent<engine::Canvas>()->SetSortingOrder(kStripOrder);
        auto* bar = engine::GameObject::CreateUI("Bar");
        bar->transform()->SetParent(go->transform(), false);
        // Untinted white: the software renderer copies it without a per-pixel multiply.
        bar->AddComponent<engine::Image>()->SetColor(engine::Color::white());
        auto* label = engine::GameObject::CreateUI("Label");
        label->transform()->SetParent(bar->transform(), false);
        label->rectTransform()->StretchToParent();
        auto* text = label->AddComponent<engine::Text>();
        text->SetFontSize(22);
        text->SetColor({0.1f, 0.1f, 0.1f, 1});
        text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    go->SetActive(true);
    auto* bar = go->transform()->Find("Bar");
    if (!bar) return;
    auto* rt = bar->gameObject()->rectTransform();
    // Converts density-independent height to pixels with 160 dpi as the base: height 50 on a 320
    // dpi screen gives 100.
    const float px = m_script.banner.height * engine::Screen::dpi() / 160.0f;
    // Any code other than BottomCenter lands at the top, including unknown ones, since positions
    // arrive unchecked from the configuration.
    const bool top = m_banner.position != BottomCenter;
    rt->SetAnchors({0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f});
    // The pivot lies on the same edge as the anchors, so the bar grows inward from the screen
    // edge. The width delta of 0 keeps it as wide as its parent.
    rt->SetPivot({0.5f, top ? 1.0f : 0.0f});
    rt->SetAnchoredPosition({0, 0});
    rt->SetSizeDelta({0, px});
    if (auto* label = bar->Find("Label"))
        if (auto* text = label->gameObject()->GetComponent<engine::Text>())
            text->SetText("Ad · " + m_script.banner.networkName + " banner");
}

// --- bids ------------------------------------------------------------------------------------

uint64_t LocalAdService::CreateBannerRequest(int width, int height, const std::string& slotId, FailHandler onFail,
                                             SuccessHandler onSuccess) {
    // Ids start at 1 and are not reused, which keeps 0 free to mean "no request". Nothing is timed
    // until Send.
    const uint64_t id = m_nextBid++;
    Bid& bid = m_bids[id];
    bid.slot = slotId;
    bid.onFail = std::move(onFail);
    bid.onSuccess = std::move(onSuccess);
    return id;
}

void LocalAdService::Send(uint64_t request) {
    auto it = m_bids.find(request);
    // A request can be sent once; repeats and unknown ids are ignored and not counted.
    if (it == m_bids.end() || it->second.sent) return;
    it->second.sent = true;
    ++m_bidsSent;
    const std::string how = m_script.banner.bid;
    // A silent bid still counts as sent and stays open until it is disposed of.
    if (how == "silent") return;
    it->second.timer = Later(m_script.banner.bidSeconds, [this, request, how] {
        auto found = m_bids.find(request);
        if (found == m_bids.end()) return;
        found->second.timer = {};
        // Copies: the handler may dispose of the request.
        auto onFail = found->second.onFail;
        auto onSuccess = found->second.onSuccess;
        const std::string slot = found->second.slot;
        if (how == "answer") {
            if (onSuccess) onSuccess(BidResponse{slot, 0.05});
        } else if (onFail) {
            onFail(AdError{-1, "no bid"});
        }
    });
}

// Cancelling the timer means that a request disposed of before its answer calls neither handler.
// Unknown or already disposed ids are harmless.
void LocalAdService::Dispose(uint64_t request) {
    auto it = m_bids.find(request);
    if (it == m_bids.end()) return;
    Cancel(it->second.timer);
    m_bids.erase(it);
}

// --- events ------------------------------------------------------------------------------------

void LocalAdService::RaiseLoaded(AdFormat format, const std::string& adUnitId) {
    NoteResult(format, adUnitId, "loaded");
    // Set before the handlers run, so a loaded handler can check IsAdReady or show the ad straight
    // away.
    UnitOf(format, adUnitId).ready = true;
    const AdInfo info = InfoOf(format, adUnitId);
    Each(format, [&](AdEventHandlers& h) {
        if (h.loaded) h.loaded(adUnitId, info);
    });
}
void LocalAdService::RaiseLoadFailed(AdFormat format, const std::string& adUnitId, int code) {
    NoteResult(format, adUnitId, "load failed");
    // Raised directly by a test, this also takes away an ad that was ready.
    UnitOf(format, adUnitId).ready = false;
    const AdError error{code, "no fill"};
    Each(format, [&](AdEventHandlers& h) {
        if (h.loadFailed) h.loadFailed(adUnitId, error);
    });
}
void LocalAdService::RaiseDisplayed(AdFormat format, const std::string& adUnitId) {
    NoteResult(format, adUnitId, "displayed");
    const AdInfo info = InfoOf(format, adUnitId);
    Each(format, [&](AdEventHandlers& h) {
        if (h.displayed) h.displayed(adUnitId, info);
    });
    // A second pass, so every listener has seen displayed before the first revenuePaid goes out.
    Each(format, [&](AdEventHandlers& h) {
        if (h.revenuePaid) h.revenuePaid(adUnitId, info);
    });
}
void LocalAdService::RaiseReward(const std::string& adUnitId) {
    NoteResult(AdFormat::Rewarded, adUnitId, "reward");
    // Marks the current show as rewarded, so that EndShow does not pay a second time when the
    // reward was raised by hand during the show.
    if (m_showing.active && m_showing.unit == adUnitId) m_showing.rewarded = true;
    const AdInfo info = InfoOf(AdFormat::Rewarded, adUnitId);
    Each(AdFormat::Rewarded, [&](AdEventHandlers& h) {
        if (h.receivedReward) h.receivedReward(adUnitId, info);
    });
}
void LocalAdService::RaiseHidden(AdFormat format, const std::string& adUnitId) {
    NoteResult(format, adUnitId, "hidden");
    const AdInfo info = InfoOf(format, adUnitId);
    Each(format, [&](AdEventHandlers& h) {
        if (h.hidden) h.hidden(adUnitId, info);
    });
}
void LocalAdService::RaiseDisplayFailed(AdFormat format, const std::string& adUnitId) {
    NoteResult(format, adUnitId, "display failed");
    const AdInfo info = InfoOf(format, adUnitId);
    const AdError error{-23, "display failed"};
    Each(format, [&](AdEventHandlers& h) {
        if (h.displayFailed) h.displayFailed(adUnitId, error, info);
    });
}
void LocalAdService::RaiseClicked(AdFormat format, const std::string& adUnitId) {
    const AdInfo info = InfoOf(format, adUnitId);
    Each(format, [&](AdEventHandlers& h) {
        if (h.clicked) h.clicked(adUnitId, info);
    });
}

namespace {
const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Rewarded: return "Rewarded";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Banner: return "Banner";
    }
    return "?";
}
}  // namespace

void LocalAdService::NoteResult(AdFormat format, const std::string& unit, const char* what) {
    // Drops the oldest line before adding: with six kept, the seventh result pushes out the first.
    if (m_results.size() >= kKeptResults) m_results.erase(m_results.begin());
    m_results.push_back(std::string(FormatName(format)) + " " + unit + ": " + what);
}

std::string LocalAdService::DebuggerText() const {
    std::string text = "Ad units\n";
    if (m_units.empty()) text += "  (none requested)\n";
    for (const auto& [key, unit] : m_units)
        text += "  " + std::string(FormatName(key.first)) + " " + key.second + ": " +
                (unit.ready     ? "ready"
                 : unit.loading ? "loading"
                                : "not ready") +
                ", loads " + std::to_string(unit.loadRequests) + "\n";
    // "shown" means that the game asked for the banner, whether or not an ad has loaded into it.
    text += std::string("Banner: ") + (m_banner.created ? (m_banner.visible ? "shown" : "hidden") : "none") + "\n";
    text += "Last results\n";
    if (m_results.empty()) text += "  (none)\n";
    for (const std::string& r : m_results) text += "  " + r + "\n";
    return text;
}

// Sums over all units of the format and includes requests that LoadAd counted but did not act on.
int LocalAdService::loadRequests(AdFormat format) const {
    int n = 0;
    for (auto& [key, unit] : m_units)
        if (key.first == format) n += unit.loadRequests;
    return n;
}

// --- the card ------------------------------------------------------------------------------------

void LocalAdOverlay::Begin(LocalAdService* service, AdFormat format, double duration, double closeAfter,
                           bool closesEarly) {
    m_service = service;
    m_format = format;
    m_left = duration;
    // Kept as seconds left, to compare with the countdown: duration 5 and closeAfter 2 close the
    // ad when 3 seconds remain. If closeAfter is longer than duration the value is negative, and
    // the ad plays to its end.
    m_closeAt = closesEarly ? duration - closeAfter : -1;
    auto* go = engine::GameObject::CreateUI("Label");
    go->transform()->SetParent(transform(), false);
    go->rectTransform()->StretchToParent();
    auto* text = go->AddComponent<engine::Text>();
    text->SetFontSize(40);
    text->SetColor(engine::Color::white());
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Keeps the label from being the target of a tap, as the click handler sits on the card.
    text->SetRaycastTarget(false);
    m_label = text;
    Refresh();
}

void LocalAdOverlay::Refresh() {
    // Adding 0.999 before the cut rounds up: 4.2 seconds left reads as 5, and exactly 4 reads as
    // 4.
    if (auto* text = m_label.get())
        text->SetText(engine::Format("{0} ad\n{1} s left", AdFormatName(m_format), static_cast<int>(m_left + 0.999)));
}

void LocalAdOverlay::Update() {
    // The card is still alive until the end of the frame after EndShow, so m_done stops a second
    // report. A null service means that the owner was destroyed and has detached the card.
    if (m_done || !m_service) return;
    const int before = static_cast<int>(m_left + 0.999);
    m_left -= engine::Time::unscaledDeltaTime();
    // Tested before the normal end, so with closeAfter equal to duration the ad counts as closed
    // early and earns no reward.
    if (m_closeAt >= 0 && m_left <= m_closeAt) {
        m_done = true;
        m_service->EndShow(false);
        return;
    }
    if (m_left <= 0) {
        m_done = true;
        m_service->EndShow(true);
        return;
    }
    // The text is set again only when the whole number of seconds changes, not every frame.
    if (static_cast<int>(m_left + 0.999) != before) Refresh();
}

void LocalAdOverlay::Tap() {
    if (m_done || !m_service) return;
    m_done = true;
    // Normally an early close without reward, since Update ends the ad once the time is up. With
    // duration 0, a tap before the first Update counts as played out.
    m_service->EndShow(m_left <= 0);
}

}  // namespace platform
