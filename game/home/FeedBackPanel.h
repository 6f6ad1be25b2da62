#pragma once
// The feedback page: the support site's complaint page in a web view below a
// title bar ("FeedBack", the close button "X" and a rule). On the desktop the
// page opens in the user's browser and the panel shows the address and the
// outcome (opened, or why not). Lives on "Panel/FeedBackPanel" of the settings
// page, hidden until first use; one web view exists at a time.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "platform/web/WebView.h"

namespace engine {
class Text;
}

namespace game {

class FeedBackPanel : public engine::Component {
    ENGINE_COMPONENT(FeedBackPanel)
public:
    static constexpr int kTitleBarHeight = 125;
    static constexpr const char* kStreamingFolder = "StreamingAssets";
    static constexpr const char* kCacheFolder = "cache";

    FeedBackPanel() = default;
    FeedBackPanel(const FeedBackPanel& o) : Component(o), Url(o.Url) {}

    // Opens the page again after a close: always with a fresh web view.
    void init();
    void Close();

    // Empty when the address may be loaded, else why not: https only, http
    // only to this machine, no blanks or control characters.
    static std::string WebAddressRefusal(const std::string& url);
    // Empty when a page among the game's streaming assets may be copied and
    // shown: a plain ".html" name, no folder, "..", query or fragment.
    static std::string LocalPageRefusal(const std::string& name);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Field names as the page's data names them.
    std::string Url;
    engine::Ref<engine::Text> status;
    std::unique_ptr<platform::WebView> webViewObject;
    engine::Ref<engine::Text> m_TxtAddress;

    // The latest status line (tests, screenshots).
    const std::string& StatusText() const { return m_status; }

private:
    void StartRoutine();
    void ShowStatus(const std::string& text);
    void LoadLocalPage();
    std::string m_status;
};

}  // namespace game
