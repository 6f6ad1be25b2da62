#pragma once
// The social network service: set-up, app activation, app events with an
// optional value to sum, purchases. Initialisation completes later, on the
// main thread.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalService.h"

namespace platform {

struct SocialInitOptions {
    std::string appId;
    std::string clientToken;
    bool cookie = true;
    bool logging = true;
    bool status = true;
    bool markupParsing = false;
    bool frictionlessRequests = true;
    std::string authResponse;
    std::string locale = "en_US";
    std::function<void(bool shown)> onVisibilityChange;
};

class SocialNetworkService {
public:
    // The service's standard parameter names.
    static constexpr const char* kParamContentId = "content_id";
    static constexpr const char* kParamContentType = "content_type";
    static constexpr const char* kParamCurrency = "currency";
    static constexpr const char* kParamNumItems = "num_items";
    static constexpr const char* kParamDescription = "description";
    static constexpr const char* kParamContent = "content";
    // The service's standard event names.
    static constexpr const char* kEventAchievementUnlocked = "achievement_unlocked";
    static constexpr const char* kEventInitiatedCheckout = "initiated_checkout";
    static constexpr const char* kEventAddedToWishlist = "added_to_wishlist";
    static constexpr const char* kEventCompletedRegistration = "completed_registration";
    static constexpr const char* kEventAddedPaymentInfo = "added_payment_info";
    static constexpr const char* kEventSearched = "searched";

    virtual ~SocialNetworkService() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs on the main thread once the service has tried to start.
    virtual void Init(const SocialInitOptions& options, std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const EventParams& params) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const EventParams& params) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
};

// Journals "Init" (name: the app id), "ActivateApp", "LogAppEvent", "LogPurchase"
// and "SetDataProcessingOptions". Init completes on the next main-thread drain
// unless scripted otherwise; before that, events are dropped as the real
// service drops them.
class LocalSocialNetworkService : public SocialNetworkService, public LocalService {
public:
    enum class InitOutcome { Succeed, Fail, Hold };

    LocalSocialNetworkService() : LocalService("social network") {}

    void SetInitOutcome(InitOutcome outcome) { m_outcome = outcome; }
    // Ends a held initialisation now (on the calling thread).
    void CompleteInit(bool ok);
    void SetInitialized(bool on) { m_initialized = on; }
    // Calls dropped because the service was not initialised yet.
    size_t DroppedBeforeInit() const { return m_droppedBeforeInit; }

    bool IsInitialized() const override { return m_initialized; }
    void Init(const SocialInitOptions& options, std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const EventParams& params) override;
    void LogPurchase(float amount, const std::string& currency, const EventParams& params) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options) override;

private:
    bool Live(const char* operation);

    InitOutcome m_outcome = InitOutcome::Succeed;
    bool m_initialized = false;
    std::function<void()> m_pending;
    size_t m_droppedBeforeInit = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // posted answers check it
};

}  // namespace platform
