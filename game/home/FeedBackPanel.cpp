/*
 * Shows the page named by Url in a web view. An empty, http or https Url is tested as a web
 * address; anything else is taken as the name of a page among the game's own files, which is
 * copied to a cache folder and loaded from there. Start and init both lead to StartRoutine, which
 * creates the view, sets its callbacks and then loads the page or shows why it is not opened.
 * Close and OnDestroy drop the view, so callbacks that arrive later must test for it.
 */
#include "game/home/FeedBackPanel.h"

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Text.h"
#include "game/shop/OfferPanelParts.h"
#include "platform/web/UrlText.h"

namespace game {

namespace {
namespace fs = std::filesystem;
constexpr const char* kName = "FeedBackPanel";

std::string SpacesEncoded(std::string url) {
    // The search goes on three characters further, behind the "%20" just written: "a b c" becomes
    // "a%20b%20c".
    for (size_t at = url.find(' '); at != std::string::npos; at = url.find(' ', at + 3)) url.replace(at, 1, "%20");
    return url;
}

std::string HostOf(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return {};
    // When no path, query or fragment follows, npos less the offset is still larger than the text,
    // and substr stops at its end.
    std::string authority = url.substr(start + 3, url.find_first_of("/?#", start + 3) - (start + 3));
    // The last '@' counts, so the whole user part is dropped even when it holds an '@' itself.
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    // A bracketed address keeps its brackets and is handled before the port is cut, because it has
    // colons of its own: "[::1]:80" gives "[::1]".
    if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

// The source is opened first, so a missing one leaves the target untouched. A folder that can't be
// created shows up as a failed output stream. An empty source also gives false, since writing no
// characters sets the stream's fail bit.
bool CopyFile(const fs::path& from, const fs::path& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return static_cast<bool>(out);
}
}  // namespace

std::string FeedBackPanel::WebAddressRefusal(const std::string& url) {
    if (url.empty()) return "no server address is set";
    // Tests the address with its blanks encoded, the same form that is loaded later.
    if (!platform::UrlText::IsPlainAddress(SpacesEncoded(url))) return "the address holds control characters";
    const std::string scheme = platform::UrlText::Scheme(url);
    if (scheme == "https") return {};
    if (scheme == "http") {
        const std::string host = HostOf(url);
        if (host == "127.0.0.1" || host == "localhost" || host == "[::1]") return {};
        return "only https pages are opened";
    }
    return "not a web address";
}

std::string FeedBackPanel::LocalPageRefusal(const std::string& name) {
    static constexpr std::string_view kExt = ".html";
    // The name must be longer than the extension, so ".html" alone is refused. LoadLocalPage
    // relies on this when it cuts off the last five characters.
    if (name.size() <= kExt.size() || name.compare(name.size() - kExt.size(), kExt.size(), kExt) != 0)
        return "a local page is a \".html\" name";
    // Needs its own test because the loop below accepts single dots.
    if (name.find("..") != std::string::npos) return "a local page name may not hold \"..\"";
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (!plain) return "a local page is a plain name (no folder, query or blank)";
    }
    return {};
}

void FeedBackPanel::Awake() {
    engine::Transform* root = transform();
    // A reference that is already set is kept; only empty ones are looked up by name.
    if (!status) status = offer_parts::Get<engine::Text>(root, "TxtStatus");
    if (!m_TxtAddress) m_TxtAddress = offer_parts::Get<engine::Text>(root, "TxtAddress");
    engine::Ref<FeedBackPanel> self(this);
    offer_parts::OnClick(offer_parts::Need(root, kName, "TitleBar/BtnClose"), [self] {
        if (auto* p = self.get()) p->Close();
    });
}

void FeedBackPanel::Start() { StartRoutine(); }

void FeedBackPanel::Update() {
    if (webViewObject) webViewObject->SetInteractionEnabled(true);
}

void FeedBackPanel::OnDestroy() { webViewObject.reset(); }

void FeedBackPanel::init() {
    // A leftover web view is replaced at once, so a tap never shows a blank page.
    webViewObject.reset();
    StartRoutine();
}

void FeedBackPanel::Close() {
    webViewObject.reset();
    gameObject()->SetActive(false);
}

void FeedBackPanel::ShowStatus(const std::string& text) {
    m_status = text;
    if (engine::Text* t = status.get()) {
        t->SetText(text);
        engine::DOPunchScale(t->transform(), {0.1f, 0.1f, 0}, 0.3f);
    }
}

void FeedBackPanel::StartRoutine() {
    webViewObject = platform::WebView::Create();
    engine::Ref<FeedBackPanel> self(this);
    // Builds a callback that logs its text in any case but touches the panel only while it still
    // exists.
    auto shown = [self](const char* format) {
        return [self, format](const std::string& text) {
            engine::Log::Info(engine::Format(format, text));
            if (auto* p = self.get()) p->ShowStatus(text);
        };
    };
    auto logged = [](const char* format) {
        return [format](const std::string& text) { engine::Log::Info(engine::Format(format, text)); };
    };
    platform::WebView::Callbacks cb;
    cb.fromJs = shown("CallFromJS[{0}]");
    cb.error = shown("CallOnError[{0}]");
    cb.httpError = shown("CallOnHttpError[{0}]");
    cb.loaded = [self](const std::string& text) {
        engine::Log::Info(engine::Format("CallOnLoaded[{0}]", text));
        FeedBackPanel* p = self.get();
        // Close may have dropped the view before this report arrives, so both the panel and the
        // view are tested.
        if (!p || !p->webViewObject) return;
        p->ShowStatus(text);
        p->webViewObject->EvaluateJS("Unity.call('ua=' + navigator.userAgent)");
    };
    cb.started = logged("CallOnStarted[{0}]");
    cb.hooked = logged("CallOnHooked[{0}]");
    cb.cookies = logged("CallOnCookies[{0}]");
    webViewObject->Init(std::move(cb), false, true, "");
    webViewObject->SetMargins({0, kTitleBarHeight, 0, 0});
    webViewObject->SetTextZoom(100);
    webViewObject->SetVisibility(true);

    if (engine::Text* t = m_TxtAddress.get()) t->SetText(Url);
    const std::string scheme = platform::UrlText::Scheme(Url);
    // An empty Url is sent down this branch to get the message about the missing server address
    // instead of the one about page names.
    if (Url.empty() || scheme == "http" || scheme == "https") {
        if (std::string why = WebAddressRefusal(Url); !why.empty()) {
            engine::Log::Warning(engine::Format("{0}: the page is not opened: {1}", kName, why));
            ShowStatus("Not opened: " + why);
            return;
        }
        webViewObject->LoadURL(SpacesEncoded(Url));
        return;
    }
    LoadLocalPage();
}

void FeedBackPanel::LoadLocalPage() {
    if (std::string why = LocalPageRefusal(Url); !why.empty()) {
        engine::Log::Warning(engine::Format("{0}: the page \"{1}\" is not opened: {2}", kName, Url, why));
        ShowStatus("Not opened: " + why);
        return;
    }
    const fs::path from = fs::path(engine::Application::dataPath()) / kStreamingFolder;
    const fs::path to = fs::path(engine::Application::persistentDataPath()) / kCacheFolder;
    const std::string stem = Url.substr(0, Url.size() - 5);
    // The page may come with a picture and a script of the same stem: "help.html" looks for
    // "help.jpg" and "help.js" too. Only the page itself is required; a failed copy of the other
    // two is ignored.
    for (const char* ext : {".jpg", ".js", ".html"}) {
        const std::string file = stem + ext;
        if (!CopyFile(from / file, to / file) && std::string(ext) == ".html") {
            engine::Log::Warning(engine::Format("{0}: the page \"{1}\" is not among the game's pages", kName, Url));
            ShowStatus("Not opened: the page is missing");
            return;
        }
    }
    // The page name can't hold blanks at this point, but the folder path in front of it can.
    webViewObject->LoadURL(SpacesEncoded("file://" + (to / Url).string()));
}

}  // namespace game
