/*
 * Keeps a running count and sum of paid ads and derives from them, and from whether a purchase was
 * marked, a stored number that is raised but never lowered. Each change loads the stored values if
 * that has not happened yet, updates the fields and saves them.
 */
#include "game/analytics/AdValueReporter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/VarnosilHoseTrack.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/framework/UserPrefsData.h"

namespace game {

void AdValueReporter::Load() {
    auto& p = PrefsStore::Instance();
    // The current field is the default, so a missing key leaves the value as it is.
    m_Watch_AD_Time = p.Get<int>(kWatchCountKey, m_Watch_AD_Time);
    m_purchase = p.Get<int>(kPurchaseKey, m_purchase);
    m_ReportNumber = p.Get<int>(kReportNumberKey, m_ReportNumber);
    m_Ad_Val = p.Get<float>(kValueKey, m_Ad_Val);
    m_loaded = true;
}

void AdValueReporter::Save() {
    auto& p = PrefsStore::Instance();
    p.Set<int>(kWatchCountKey, m_Watch_AD_Time);
    p.Set<int>(kPurchaseKey, m_purchase);
    p.Set<int>(kReportNumberKey, m_ReportNumber);
    p.Set<float>(kValueKey, m_Ad_Val);
    p.Save(true);
}

// Bounds are exclusive and in hundredths. A value of 0.125 gives 12, the first bound above it is
// 15, so the bucket is 4; 1.5 gives 150, which is below no bound, so 15.
int AdValueReporter::ValueBucket(float value) {
    static constexpr int kBounds[] = {3, 6, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90, 150};
    const double cents = std::floor(static_cast<double>(value) * 100.0);
    for (int i = 0; i < static_cast<int>(std::size(kBounds)); ++i)
        if (cents < kBounds[i]) return i + 1;
    return 15;
}

int AdValueReporter::ConversionNumber(int watchCount, bool purchased, float value) {
    // A purchase outweighs the count. Without one, 31 ads worth 0.125 give 32 + 4 = 36; the
    // highest result is 48 + 15 = 63.
    const int base = purchased ? 48 : (watchCount < 31 ? 16 : 32);
    return base + ValueBucket(value);
}

void AdValueReporter::AddAdValue(double revenue) {
    if (!(revenue > 0) || !std::isfinite(revenue)) return;
    if (!m_loaded) Load();
    m_Watch_AD_Time += 1;
    m_Ad_Val += static_cast<float>(revenue);
    const int number = ConversionNumber(m_Watch_AD_Time, m_purchase >= 1, m_Ad_Val);
    // Kept because the event below sends the number from before and after this ad.
    const int previous = m_ReportNumber;
    if (number > previous) m_ReportNumber = std::min(number, kMaxReportNumber);
    // Saved once the number is raised, so a restart does not report it again as new.
    Save();
    const int64_t installed = UserPrefsData::Instance().GetFirstInstallTime();
    if (installed > 0 && TimeFormatUtil::IsWithinOneDay(installed, TimeFormatUtil::GetUtcSecondsSinceEpoch()))
        VarnosilHoseTrack::Instance().TrackAdNetworkManagerEvent(engine::ToText(m_Ad_Val), engine::ToText(previous),
                                                                 engine::ToText(m_ReportNumber), m_Watch_AD_Time);
    engine::Log::Info(" y1y2  ReportAds :  " + engine::ToText(number));
}

// The report number is not recomputed here; the purchase counts from the next AddAdValue on.
void AdValueReporter::MarkPurchased() {
    if (!m_loaded) Load();
    m_purchase = 1;
    Save();
}

}  // namespace game
