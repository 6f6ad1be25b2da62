/*
 * Drives two ad demo scenes and decides whether they may open. Awake finds the buttons and labels
 * by child name, and Start initialises the third-party services and connects the clicks, so the
 * references must be filled before Start runs. A click asks the ad mediation manager whether an ad
 * can be shown, updates the status label and hands over a static result callback that only logs.
 * The functions at the end check the scene name and debug mode before a scene is loaded.
 */
#include "game/debug/Demo.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DebugLog.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/ThridManager.h"
#include "platform/ads/AdService.h"

namespace game {

namespace {

// Searches all depths below root for the name and returns the T on that object. A missing child
// and a child without a T both log the same warning and give an empty reference, which the later
// code tests before use.
template <class T> engine::Ref<T> Child(engine::Transform* root, const char* name) {
    engine::Transform* t = TransformUIHelper::FindChildDeep(root, name);
    T* part = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!part) engine::Log::Warning(std::string("Demo: no child \"") + name + "\"");
    return engine::Ref<T>(part);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

void Demo::Awake() {
    engine::Transform* root = transform();
    showInterstitialButton = Child<engine::Button>(root, "showInterstitialButton");
    showRewardedButton = Child<engine::Button>(root, "showRewardedButton");
    showMediation = Child<engine::Button>(root, "showMediation");
    interstitialStatusText = Child<engine::Text>(root, "interstitialStatusText");
    rewardedStatusText = Child<engine::Text>(root, "rewardedStatusText");
    // The screen object and the text inside it are found separately: "debuggerText" names the
    // container, and its direct child "Text" holds the words. The container is hidden here so it
    // starts closed.
    if (engine::Transform* screen = TransformUIHelper::FindChildDeep(root, "debuggerText")) {
        debuggerScreen = engine::Ref<engine::GameObject>(screen->gameObject());
        engine::Transform* text = screen->Find("Text");
        debuggerText = engine::Ref<engine::Text>(text ? text->gameObject()->GetComponent<engine::Text>() : nullptr);
        screen->gameObject()->SetActive(false);
    }
}

void Demo::Start() {
    ThridManager::Instance().OnInit();
    // The listeners hold this reference instead of a raw pointer and test it on each click, so a
    // click that comes after the component is gone does nothing.
    engine::Ref<Demo> self(this);
    if (showInterstitialButton)
        showInterstitialButton->onClick().AddListener([self] {
            if (self) self->ShowInterstitial();
        });
    if (showRewardedButton)
        showRewardedButton->onClick().AddListener([self] {
            if (self) self->ShowRewarded();
        });
    if (showMediation)
        showMediation->onClick().AddListener([self] {
            if (self) self->OpenMediationDebugger();
        });
}

void Demo::ShowRewarded() {
    AdMediationManager& ads = AdMediationManager::Instance();
    // Availability is asked first, so the label says either that an ad is showing or that there is
    // none, and ShowVideo runs only in the first case.
    if (ads.IsCanShow()) {
        SetText(rewardedStatusText, kShowing);
        // The callback is a static function, so the result can arrive after this component has
        // been destroyed.
        ads.ShowVideo(&Demo::AdMediationResult, "default");
    } else {
        SetText(rewardedStatusText, kNoAds);
    }
    // Logged on both paths, whether or not an ad was available.
    DebugLog::Log(engine::Format("adsconfig : {0}    ", ThridManager::Instance().getGameData()));
}

void Demo::ShowInterstitial() {
    AdMediationManager& ads = AdMediationManager::Instance();
    if (ads.CanShowInterstital()) {
        SetText(interstitialStatusText, kShowing);
        ads.ShowInterstitial(&Demo::AdMediationResult, "default");
    } else {
        SetText(interstitialStatusText, kNoAds);
    }
}

void Demo::OpenMediationDebugger() {
    const std::string text = platform::AdServices::Ads().DebuggerText();
    // Without the screen or its text the report goes to the log, so the button still gives its
    // information.
    if (!debuggerScreen || !debuggerText) {
        engine::Log::Info(text);
        return;
    }
    // The text is filled in on every press, including the one that closes the screen, so it is
    // current each time the screen opens.
    debuggerText->SetText(text);
    debuggerScreen->SetActive(!debuggerScreen->activeSelf());
}

void Demo::AdMediationResult(AdResult result, const std::string& networkName, const std::string& networkPlacement,
                             const std::string& tag) {
    DebugLog::Log(engine::Format("AdMediationResult network:{0} placement:{1} result:{2} tag:{3}", networkName,
                                 networkPlacement, AdResultName(result), tag));
}

void ThirdPartDemo::Awake() {
    purshase = Child<engine::Button>(transform(), "purshase");
    // Looked up directly and not through Child, so a scene without this button logs no warning.
    if (engine::Transform* t = TransformUIHelper::FindChildDeep(transform(), "show"))
        show = engine::Ref<engine::Button>(t->gameObject()->GetComponent<engine::Button>());
}

void ThirdPartDemo::Start() {
    ThridManager::Instance().OnInit();
    if (purshase)
        purshase->onClick().AddListener([] { DebugLog::Log(" userid : " + ThridManager::Instance().GameUserId()); });
}

void ThirdPartDemo::AdMediationResult(AdResult result, const std::string&, const std::string&, const std::string&) {
    if (result == AdResult::AD_SUCCESS || result == AdResult::AD_Interstitial_SUCCESS)
        DebugLog::Log("rewardManager success");
}

// The name is checked before debug mode, so a misspelt name is reported as unknown even when debug
// mode is off.
bool DemoSceneAllowed(const std::string& sceneName) {
    if (sceneName != "Demo" && sceneName != "ThirdPartDemo") {
        engine::Log::Error("Unknown demo scene \"" + sceneName + "\" (Demo or ThirdPartDemo)");
        return false;
    }
    if (!PlayerDataHub::IsDebugMode()) {
        engine::Log::Error("The demo scenes need debug mode (a debug build with the debug switch on); refused");
        return false;
    }
    return true;
}

bool OpenDemoScene(const std::string& sceneName) {
    // The scene is loaded only after the check passes; a refusal returns false without touching
    // the current scene.
    return DemoSceneAllowed(sceneName) && engine::SceneManager::LoadScene(sceneName);
}

bool StartDeveloperScene(const std::string& sceneName) {
    const GameServiceConfig* config = GameServiceConfig::Current();
    // The gate has to be set before OpenDemoScene, whose check asks for debug mode. With no
    // configuration both arguments are false, and the null test comes first so isDebug is not read
    // through a null pointer.
    DebugLog::SetDebugGate(config != nullptr, config && config->isDebug);
    return OpenDemoScene(sceneName);
}

}  // namespace game
