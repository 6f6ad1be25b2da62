#pragma once
// A web view: loads an address, calls back into the game with text messages
// and runs page script. The desktop form has no embedded browser: it opens
// the address in the user's browser (UrlOpener) and reports the outcome
// through the same call-backs, so the game shows where the page went or why
// it did not open. Tests install a factory of their own.

#include <functional>
#include <memory>
#include <string>

namespace platform {

class WebView {
public:
    using Message = std::function<void(const std::string&)>;
    struct Callbacks {
        Message fromJs, error, httpError, loaded, started, hooked, cookies;
    };
    struct Margins {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    virtual ~WebView() = default;
    virtual void Init(Callbacks callbacks, bool transparent, bool zoom, const std::string& userAgent) = 0;
    virtual void SetMargins(Margins margins) = 0;
    virtual void SetTextZoom(int percent) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual void SetInteractionEnabled(bool enabled) = 0;
    virtual void LoadURL(const std::string& url) = 0;
    virtual void EvaluateJS(const std::string& script) = 0;

    using Factory = std::function<std::unique_ptr<WebView>()>;
    // A new web view of this build; a null factory goes back to the desktop form.
    static std::unique_ptr<WebView> Create();
    static void SetFactory(Factory factory);
};

class DesktopWebView : public WebView {
public:
    void Init(Callbacks callbacks, bool, bool, const std::string&) override { m_cb = std::move(callbacks); }
    void SetMargins(Margins margins) override { m_margins = margins; }
    void SetTextZoom(int) override {}
    void SetVisibility(bool visible) override { m_visible = visible; }
    void SetInteractionEnabled(bool) override {}
    // Started, then loaded ("opened in the browser: ...") or an error with the reason.
    void LoadURL(const std::string& url) override;
    // No page runs inside the game: script is dropped.
    void EvaluateJS(const std::string&) override {}

    const Margins& margins() const { return m_margins; }
    bool visible() const { return m_visible; }

private:
    Callbacks m_cb;
    Margins m_margins;
    bool m_visible = false;
};

}  // namespace platform
