#include "platform/social/SocialNetworkService.h"

#include <memory>

#include "engine/core/Format.h"
#include "engine/run/MainThread.h"

namespace platform {

void LocalSocialNetworkService::Init(const SocialInitOptions& options, std::function<void()> onInitComplete) {
    if (!Accept("Init")) return;  // a service that never starts never answers
    Record({"Init", options.appId, {{"locale", options.locale}}, {}});
    m_pending = std::move(onInitComplete);
    if (m_outcome == InitOutcome::Hold) return;
    // The answer comes later, on the main thread; a service gone by then says nothing.
    std::weak_ptr<bool> alive = m_alive;
    const bool ok = m_outcome == InitOutcome::Succeed;
    engine::MainThread::Post([this, alive, ok] {
        if (!alive.expired()) CompleteInit(ok);
    });
}

void LocalSocialNetworkService::CompleteInit(bool ok) {
    m_initialized = ok;
    auto done = std::move(m_pending);
    m_pending = nullptr;
    if (done) done();
}

bool LocalSocialNetworkService::Live(const char* operation) {
    if (!Accept(operation)) return false;
    if (m_initialized) return true;
    ++m_droppedBeforeInit;
    return false;
}

void LocalSocialNetworkService::ActivateApp() {
    if (Live("ActivateApp")) Record({"ActivateApp", {}, {}, {}});
}

void LocalSocialNetworkService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                            const EventParams& params) {
    if (!Live("LogAppEvent")) return;
    std::optional<double> value;
    if (valueToSum) value = *valueToSum;
    Record({"LogAppEvent", name, params, value});
}

void LocalSocialNetworkService::LogPurchase(float amount, const std::string& currency, const EventParams& params) {
    if (Live("LogPurchase")) Record({"LogPurchase", currency, params, static_cast<double>(amount)});
}

void LocalSocialNetworkService::SetDataProcessingOptions(const std::vector<std::string>& options) {
    if (Live("SetDataProcessingOptions")) Record({"SetDataProcessingOptions", engine::Join(options, ","), {}, {}});
}

}  // namespace platform
