// The remove-ads offer with its once-per-run popup, and the two advertisement
// counters kept straight in the engine's stored settings.
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/HomePopupSequencer.h"

namespace game {

namespace {

// Decides when the remove-ads offer may appear and counts watched ads. The offer needs a loaded
// configuration, ads not yet removed and enough passed levels; the popup adds a later start level
// and a once-per-run flag. Each counter is read through a cached value, and an increment updates
// that cache and its stored setting together.
constexpr const char* kRemoveAdConfigError = "LoadRemoveAdModel Error\uFF1A";

// The cached counter, read from its stored setting on first use.
int32_t& Counter(int32_t& cache, const char* key) {
    // A negative cache means not read yet; returning the reference lets callers change the cached
    // value itself.
    if (cache < 0) cache = engine::Settings::GetInt(key, 0);
    return cache;
}

}  // namespace

void PlayerDataHub::LoadRemoveAdConfig() {
    FeatureConfig::LoadOrLog(m_RemoveAdModel, RemoveAdTable, RemoveAdTable, {}, kRemoveAdConfigError);
    engine::Log::Info(
        engine::Format("RemoveAd: {0}, can offer {1}", m_RemoveAdModel ? "configured" : "closed", CanOfferRemoveAds()));
}

bool PlayerDataHub::CanOfferRemoveAds() {
    // The configuration is tested first because openLevel is read from it.
    return m_RemoveAdModel && !IsAdsRemoved() && GetMaxPassedLevel() >= m_RemoveAdModel->openLevel;
}

bool PlayerDataHub::TryShowRemoveAdsPopup() {
    // Widened before adding, so a huge open level cannot overflow; an open level of 10 gives 12.
    const int64_t from = static_cast<int64_t>(ConfigRegistry::GetABTestConfig()->InsertAdOpenLevel) + 2;
    if (GetMaxPassedLevel() < from || mRemoveAdsShowed || !CanOfferRemoveAds()) return false;
    // Checked before the flag is set, so a used-up budget does not cost the run its one popup.
    if (HomePopupSequencer::IsPopBudgetUsedUp()) return false;
    mRemoveAdsShowed = true;
    return true;
}

int32_t PlayerDataHub::GetVideoAdsCount() { return Counter(mVideoAdsCount, VideoAdsKey); }

void PlayerDataHub::IncrementVideoAdsCount() {
    int32_t& count = Counter(mVideoAdsCount, VideoAdsKey);
    count = AddClamped(count, 1);
    engine::Settings::SetInt(VideoAdsKey, count);
}

void PlayerDataHub::CopyVideoAdsCountToD2() { engine::Settings::SetInt(D2Key, GetVideoAdsCount()); }

int32_t PlayerDataHub::GetInterstitialAdsCount() { return Counter(mIntersitialAdsCount, InterstitialAdsKey); }

void PlayerDataHub::AddInterstitialAdCount() {
    int32_t& count = Counter(mIntersitialAdsCount, InterstitialAdsKey);
    count = AddClamped(count, 1);
    engine::Settings::SetInt(InterstitialAdsKey, count);
}

}  // namespace game
