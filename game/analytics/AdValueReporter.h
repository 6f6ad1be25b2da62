#pragma once
// The count and revenue of watched advertisements, and during the first day
// after install a conversion number (17 to 63) for the event tracker. Stored
// in settings after every change. Main thread only.

#include <string>

#include "game/framework/Singleton.h"

namespace game {

class AdValueReporter : public Singleton<AdValueReporter> {
public:
    static constexpr const char* kWatchCountKey = "adn_watch_tim";
    static constexpr const char* kPurchaseKey = "adn_purcha";
    static constexpr const char* kReportNumberKey = "adn_report_nu";
    static constexpr const char* kValueKey = "adn_ad_var";
    static constexpr int kMaxReportNumber = 63;

    int m_Watch_AD_Time = 0;
    int m_purchase = 0;
    int m_ReportNumber = 0;
    float m_Ad_Val = 0;

    void Init() { Load(); }
    // Also runs on the first change, so a process that changes the values before Init
    // does not write fresh zeros over the stored history.
    void Load();
    void Save();
    // Revenue not above 0 (or not a number) changes nothing.
    void AddAdValue(double revenue);
    void MarkPurchased();

    // 16, 32 or 48 by history, plus the value bucket (1 to 15).
    static int ConversionNumber(int watchCount, bool purchased, float value);
    static int ValueBucket(float value);

private:
    friend class Singleton<AdValueReporter>;
    AdValueReporter() = default;
    bool m_loaded = false;
};

}  // namespace game
