/*
 * Connects the attribution service's four answers to a component on a game object that outlives
 * scene changes. Start finds or makes that object, installs the caller's two functions and only
 * then initialises and starts the service, so an early answer already finds its receiver complete.
 * Conversion answers go on to the caller; app-open answers end in the log.
 */
#include "game/analytics/AttributionCallbackReceiver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/analytics/AttributionDataHandler.h"
#include "game/framework/DebugLog.h"
#include "platform/start/OutsideServices.h"

namespace game {

void AttributionCallbackReceiver::onConversionDataSuccess(const std::string& text) {
    AttributionDataHandler::LogKeys("onConversionDataSuccess", text);
    // The record is stored and parsed before the caller's function runs, so that function can
    // already read the new fields from AttributionDataHandler.
    AttributionDataHandler::Instance().OnConversionDataReceived(text);
    if (ReceiveConversion) ReceiveConversion(text);
}

void AttributionCallbackReceiver::onConversionDataFail(const std::string& error) {
    DebugLog::Log("attribution: onConversionDataFail " + error);
    if (ReceiveConversionFailure) ReceiveConversionFailure(error);
}

void AttributionCallbackReceiver::onAppOpenAttribution(const std::string& text) {
    AttributionDataHandler::LogKeys("onAppOpenAttribution", text);
}

void AttributionCallbackReceiver::onAppOpenAttributionFailure(const std::string& error) {
    DebugLog::Log("attribution: onAppOpenAttributionFailure " + error);
}

void AttributionInit::Start(const std::string& devKey, const std::string& appId,
                            std::function<void(const std::string&)> callback,
                            std::function<void(const std::string&)> failed) {
    engine::GameObject* go = engine::GameObject::Find(kObjectName);
    // Object and component are reused when they exist, so a second Start replaces the two
    // functions instead of adding another receiver.
    if (!go) go = engine::GameObject::Create(kObjectName);
    auto* receiver = go->GetComponent<AttributionCallbackReceiver>();
    if (!receiver) receiver = go->AddComponent<AttributionCallbackReceiver>();
    engine::DontDestroyOnLoad(go);
    receiver->ReceiveConversion = std::move(callback);
    receiver->ReceiveConversionFailure = std::move(failed);
    // The developer key stays out of the log.
    DebugLog::Log("attribution: start, app id " + appId);
    engine::Ref<AttributionCallbackReceiver> self(receiver);
    auto to = [self](void (AttributionCallbackReceiver::*method)(const std::string&)) {
        return [self, method](const std::string& text) {
            // The reference is tested when the answer arrives, not when the callback is built; an
            // answer that finds it empty is dropped.
            if (self) (self.get()->*method)(text);
        };
    };
    platform::AttributionCallbacks callbacks;
    callbacks.conversionDataReceived = to(&AttributionCallbackReceiver::onConversionDataSuccess);
    callbacks.conversionDataFailed = to(&AttributionCallbackReceiver::onConversionDataFail);
    callbacks.appOpenAttributionReceived = to(&AttributionCallbackReceiver::onAppOpenAttribution);
    callbacks.appOpenAttributionFailed = to(&AttributionCallbackReceiver::onAppOpenAttributionFailure);
    auto& services = platform::OutsideServices::Get();
    services.InitAttribution(devKey, appId, std::move(callbacks));
    services.StartAttribution();
}

}  // namespace game
