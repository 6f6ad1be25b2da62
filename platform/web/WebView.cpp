/*
 * Chooses which web view the game gets, and reports the desktop one's outcome before LoadURL
 * returns.
 */
#include "platform/web/WebView.h"

#include "platform/web/UrlOpener.h"

namespace platform {

namespace {
WebView::Factory& TheFactory() {
    static WebView::Factory f;
    return f;
}
// Callers may leave call-backs unset; invoking an empty std::function would throw.
void Call(const WebView::Message& m, const std::string& text) {
    if (m) m(text);
}
}  // namespace

std::unique_ptr<WebView> WebView::Create() {
    if (TheFactory()) return TheFactory()();
    return std::make_unique<DesktopWebView>();
}

void WebView::SetFactory(Factory factory) { TheFactory() = std::move(factory); }

void DesktopWebView::LoadURL(const std::string& url) {
    Call(m_cb.started, url);
    const OpenResult r = UrlOpener::Open(url);
    if (r.opened) Call(m_cb.loaded, "opened in the browser: " + url);
    else Call(m_cb.error, "not opened: " + r.reason);
}

}  // namespace platform
