#pragma once
// The ad demo scene's script: buttons that show a rewarded video and an
// interstitial through the ad mediation front and open the ad service's
// debugging screen, with a status label for each format. Its buttons and
// labels are the children of its object named after its fields.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/shop/ads/AdResult.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class Demo : public engine::Component {
    ENGINE_COMPONENT(Demo)
public:
    static constexpr const char* kShowing = "Showing...";
    static constexpr const char* kNoAds = "No Ads...";

    Demo() = default;
    Demo(const Demo&) : engine::Component() {}

    engine::Ref<engine::Button> showInterstitialButton, showRewardedButton, showMediation;
    engine::Ref<engine::Text> interstitialStatusText, rewardedStatusText;
    engine::Ref<engine::GameObject> debuggerScreen;  // the debugging screen, hidden until opened
    engine::Ref<engine::Text> debuggerText;

    void ShowRewarded();
    void ShowInterstitial();
    void OpenMediationDebugger();
    static void AdMediationResult(AdResult result, const std::string& networkName, const std::string& networkPlacement,
                                  const std::string& tag);

    void Awake() override;
    void Start() override;
};

// The second demo: one button that logs the game user's id; "show" is left unbound.
class ThirdPartDemo : public engine::Component {
    ENGINE_COMPONENT(ThirdPartDemo)
public:
    ThirdPartDemo() = default;
    ThirdPartDemo(const ThirdPartDemo&) : engine::Component() {}

    engine::Ref<engine::Button> purshase;  // spelled so in its scene
    engine::Ref<engine::Button> show;

    static void AdMediationResult(AdResult result, const std::string& networkName, const std::string& networkPlacement,
                                  const std::string& tag);

    void Awake() override;
    void Start() override;
};

// A demo scene may open: its name is known and debug mode is on; false with a log line otherwise.
bool DemoSceneAllowed(const std::string& sceneName);
// The developer start option: the demo scene when it is allowed.
bool OpenDemoScene(const std::string& sceneName);
// The same at program start: the build's game-service configuration is read first (it holds the gate).
bool StartDeveloperScene(const std::string& sceneName);

}  // namespace game
