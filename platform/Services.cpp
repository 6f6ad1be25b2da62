/*
 * Holds one instance of each outside service and hands out references to it. The registry is built
 * at first use with local services in all four slots; the setters replace a slot, and the Local
 * getters give typed access to a local one.
 */
#include "platform/Services.h"

namespace platform {

namespace {
struct Registry {
    std::unique_ptr<AttributionService> attribution = std::make_unique<LocalAttributionService>();
    std::unique_ptr<SocialNetworkService> social = std::make_unique<LocalSocialNetworkService>();
    std::unique_ptr<AnalyticsService> analytics = std::make_unique<LocalAnalyticsService>();
    std::unique_ptr<ProgressionAnalyticsService> progression = std::make_unique<LocalProgressionAnalyticsService>();
};
Registry& R() {
    static Registry* r = new Registry();  // never destroyed: late callbacks may still reach it
    return *r;
}
// A slot is never left empty, which lets the getters dereference without a check. The assignment
// destroys the previous service, so references and pointers taken earlier must not be used after a
// Set call. Local is named by the caller because Base alone does not tell which class to build.
template <class Local, class Base> void Install(std::unique_ptr<Base>& slot, std::unique_ptr<Base> service) {
    slot = service ? std::move(service) : std::make_unique<Local>();
}
}  // namespace

AttributionService& Services::Attribution() { return *R().attribution; }
SocialNetworkService& Services::Social() { return *R().social; }
AnalyticsService& Services::Analytics() { return *R().analytics; }
ProgressionAnalyticsService& Services::Progression() { return *R().progression; }

void Services::SetAttribution(std::unique_ptr<AttributionService> s) {
    Install<LocalAttributionService>(R().attribution, std::move(s));
}
void Services::SetSocial(std::unique_ptr<SocialNetworkService> s) {
    Install<LocalSocialNetworkService>(R().social, std::move(s));
}
void Services::SetAnalytics(std::unique_ptr<AnalyticsService> s) {
    Install<LocalAnalyticsService>(R().analytics, std::move(s));
}
void Services::SetProgression(std::unique_ptr<ProgressionAnalyticsService> s) {
    Install<LocalProgressionAnalyticsService>(R().progression, std::move(s));
}

// The cast yields nullptr for an implementation not derived from the local class, so test the
// result before use.
LocalAttributionService* Services::LocalAttribution() {
    return dynamic_cast<LocalAttributionService*>(R().attribution.get());
}
LocalSocialNetworkService* Services::LocalSocial() {
    return dynamic_cast<LocalSocialNetworkService*>(R().social.get());
}
LocalAnalyticsService* Services::LocalAnalytics() { return dynamic_cast<LocalAnalyticsService*>(R().analytics.get()); }
LocalProgressionAnalyticsService* Services::LocalProgression() {
    return dynamic_cast<LocalProgressionAnalyticsService*>(R().progression.get());
}

// Installs new instances rather than clearing the old ones, so scripted flags, journals and
// dropped counts go with them. Fetch the Local pointers again afterwards.
void Services::ResetForTests() {
    SetAttribution(nullptr);
    SetSocial(nullptr);
    SetAnalytics(nullptr);
    SetProgression(nullptr);
}

}  // namespace platform
