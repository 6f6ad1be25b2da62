#include "platform/start/OutsideServices.h"

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "platform/start/LocalConsentPrompt.h"

namespace platform {

namespace {
OutsideServices*& Slot() {
    static OutsideServices* s = nullptr;
    return s;
}
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}
}  // namespace

OutsideServices& OutsideServices::Get() {
    if (!Slot()) Slot() = new OutsideServices();
    return *Slot();
}

void OutsideServices::ResetForTests() {
    if (Slot()) *Slot()->m_alive = false;  // answers still on their way find nobody
    Slot() = nullptr;                      // kept alive: a delayed answer may still hold it
}

OutsideServices::OutsideServices() {
    // A headless run's script: conversion data, or a failure, optionally late.
    if (const std::string fail = Env(kConversionFailEnv); !fail.empty()) ScriptConversionFailure(fail);
    else if (const std::string data = Env(kConversionEnv); !data.empty()) ScriptConversionData(data);
    if (const std::string delay = Env(kConversionDelayEnv); !delay.empty())
        m_conversionDelayMs = std::atoi(delay.c_str());
}

void OutsideServices::Note(const std::string& operation, const std::string& detail) {
    ServiceCall call;
    call.operation = operation;
    call.name = detail;
    m_journal.Add(std::move(call));
}

std::vector<std::string> OutsideServices::Calls() const {
    std::vector<std::string> out;
    for (const auto& c : m_journal.Entries()) out.push_back(c.name.empty() ? c.operation : c.operation + " " + c.name);
    return out;
}

void OutsideServices::Deliver(std::function<void()> action, int delayMs) {
    std::shared_ptr<bool> alive = m_alive;
    auto guarded = [alive, action = std::move(action)] {
        if (*alive) action();
    };
    if (delayMs <= 0) {
        engine::MainThread::Post(std::move(guarded));
        return;
    }
    std::thread([guarded = std::move(guarded), delayMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        engine::MainThread::Post(guarded);
    }).detach();
}

void OutsideServices::InitAttribution(const std::string& devKey, const std::string& appId,
                                      AttributionCallbacks callbacks) {
    m_attribution = std::move(callbacks);
    Note("attribution.Init", "app " + appId + (devKey.empty() ? ", no key" : ", key given"));
}

void OutsideServices::ScriptConversionData(std::string text, int delayMs) {
    m_conversionScripted = true;
    m_conversionIsFailure = false;
    m_conversionText = std::move(text);
    m_conversionDelayMs = delayMs;
}

void OutsideServices::ScriptConversionFailure(std::string text, int delayMs) {
    m_conversionScripted = true;
    m_conversionIsFailure = true;
    m_conversionText = std::move(text);
    m_conversionDelayMs = delayMs;
}

void OutsideServices::StartAttribution() {
    Note("attribution.Start");
    m_attributionStarted = true;
    // Unscripted, the local service reports an organic install.
    const std::string text =
        m_conversionScripted ? m_conversionText : R"({"af_status":"Organic","is_first_launch":"true"})";
    const bool failure = m_conversionScripted && m_conversionIsFailure;
    auto answer = [this, text, failure] {
        const auto& cb = failure ? m_attribution.conversionDataFailed : m_attribution.conversionDataReceived;
        if (cb) cb(text);
    };
    if (m_holdConversion) {
        m_heldConversion = std::move(answer);
        return;
    }
    Deliver(std::move(answer), m_conversionDelayMs);
}

bool OutsideServices::DeliverConversion() {
    if (!m_heldConversion) return false;
    auto answer = std::move(m_heldConversion);
    m_heldConversion = nullptr;
    answer();
    return true;
}

void OutsideServices::CheckAnalyticsDependencies(std::function<void(const std::string&)> done) {
    Note("analytics.CheckDependencies");
    Deliver([done = std::move(done), status = m_dependencyStatus] { done(status); }, 0);
}

void OutsideServices::InitCrashReporter(const std::string& appId) { Note("crash.Init", "app " + appId); }
void OutsideServices::EnableCrashHandler() {
    m_crashHandler = true;
    Note("crash.EnableExceptionHandler");
}

void OutsideServices::SetMediationSdkKey(const std::string& key) {
    Note("mediation.SetSdkKey", key.empty() ? "no key" : "key given");
}
void OutsideServices::SetMediationUserId(const std::string& id) {
    Note("mediation.SetUserId", id.empty() ? "empty" : "given");
}
void OutsideServices::SetMediationHasUserConsent(bool consent) {
    m_mediationConsent = consent;
    Note("mediation.SetHasUserConsent", consent ? "true" : "false");
}
void OutsideServices::InitializeMediation(std::function<void()> initialized) {
    Note("mediation.Initialize");
    if (m_holdMediation) {
        m_heldMediation = std::move(initialized);
        return;
    }
    Deliver(std::move(initialized), 0);
}
bool OutsideServices::FinishMediationInit() {
    if (!m_heldMediation) return false;
    auto done = std::move(m_heldMediation);
    m_heldMediation = nullptr;
    done();
    return true;
}

void OutsideServices::InitBidder(const std::string& appKey) {
    Note("bidder.Init", appKey.empty() ? "no key" : "key given");
}
void OutsideServices::SetBidderLogging(bool on) { Note("bidder.SetLogging", on ? "true" : "false"); }
void OutsideServices::SetBidderGeolocation(bool on) {
    m_geolocation = on;
    Note("bidder.SetUseGeolocation", on ? "true" : "false");
}
void OutsideServices::SetBidderCustomMraidPolicy() { Note("bidder.SetMraidPolicy", "custom"); }
void OutsideServices::SetBidderMediationName(const std::string& name) { Note("bidder.SetMediator", name); }
void OutsideServices::SetBidderMraidVersions(const std::vector<std::string>& versions) {
    std::string text;
    for (const auto& v : versions) text += (text.empty() ? "" : ",") + v;
    Note("bidder.SetMraidVersions", text);
}

void OutsideServices::SetScreenSleepDisabled(bool disabled) {
    Note("device.SetScreenSleep", disabled ? "never" : "system");
}

void OutsideServices::AskConsent(std::function<void(bool)> answered) {
    Note("consent.Ask");
    m_consentAnswer = std::move(answered);
    const std::string setting = Env(kConsentEnv);
    if (setting == "yes" || setting == "no") {
        const bool granted = setting == "yes";
        Deliver([this, granted] { AnswerConsent(granted); }, 0);
        return;
    }
    if (!setting.empty())
        engine::Log::Warning(std::string(kConsentEnv) + " is neither \"yes\" nor \"no\": the prompt asks");
    if (m_showPrompt) LocalConsentPrompt::Show();
}

void OutsideServices::AnswerConsent(bool granted) {
    if (!m_consentAnswer) return;
    auto answered = std::move(m_consentAnswer);
    m_consentAnswer = nullptr;
    Note("consent.Answer", granted ? "yes" : "no");
    LocalConsentPrompt::Close();
    answered(granted);
}

}  // namespace platform
