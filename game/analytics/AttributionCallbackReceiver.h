#pragma once
// The component the attribution service calls back: conversion data
// received or failed, app-open attribution received or failed. Received
// conversion data goes to AttributionDataHandler and then to ReceiveConversion
// (the start-up's gate); a failure goes to ReceiveConversionFailure. The texts
// may name the player's campaign: debug builds log their keys, nothing else.

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace game {

class AttributionCallbackReceiver : public engine::Component {
    ENGINE_COMPONENT(AttributionCallbackReceiver)
public:
    std::function<void(const std::string&)> ReceiveConversion;
    std::function<void(const std::string&)> ReceiveConversionFailure;

    void onConversionDataSuccess(const std::string& text);
    void onConversionDataFail(const std::string& error);
    void onAppOpenAttribution(const std::string& text);
    void onAppOpenAttributionFailure(const std::string& error);
};

// Makes the receiver's object and starts the attribution service with it.
class AttributionInit {
public:
    static constexpr const char* kObjectName = "AttributionService";

    // `failed` is this game's addition: a conversion failure is an answer too.
    void Start(const std::string& devKey, const std::string& appId, std::function<void(const std::string&)> callback,
               std::function<void(const std::string&)> failed = nullptr);
};

}  // namespace game
