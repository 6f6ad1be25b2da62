/*
 * Holds the event names as compile-time constants, so a misspelt name at a call site fails to
 * compile instead of going out as a different event.
 */
#pragma once
// Analytics event names. Only TaskUp and StoreBuy are sent today.

namespace game {

// Static constexpr members are implicitly inline since C++17, so many sources can include this
// header without a separate definition, and no object of the struct is needed.
struct BusinessEventNames {
    static constexpr const char* TaskUp = "TaskUp";
    static constexpr const char* StoreBuy = "StoreBuy";
    static constexpr const char* InterstitialAd = "InterstitialAd";
    static constexpr const char* VideoIncentiveAdvertising = "VideoIncentiveAdvertising";
    static constexpr const char* LevelFailGiftBoxShow = "LevelFailGiftBoxShow";
    static constexpr const char* LevelFailGiftBoxOpen = "LevelFailGiftBoxOpen";
    static constexpr const char* PassRewardGet = "PassRewardGet";
    static constexpr const char* HotAirBalloonRewardGet = "HotAirBalloonRewardGet";
    static constexpr const char* BuyBattery = "BuyBattery";
    static constexpr const char* GiveBattery = "GiveBattery";
    static constexpr const char* FiveGroupGet = "FiveGroupGet";
    static constexpr const char* BuyReviveGiftBar_1 = "BuyReviveGiftBar_1";
    static constexpr const char* FailGiftBag = "FailGiftBag";
    static constexpr const char* DifficultyGiftBag = "DifficultyGiftBag";
    static constexpr const char* ComparisonPackage = "ComparisonPackage";
    // The one entry whose text differs from its constant: the event goes by "ContinuousGift",
    // without "Buy", so search for that text when matching analytics data to code.
    static constexpr const char* BuyContinuousGift = "ContinuousGift";
    static constexpr const char* OpenContinuousGift = "OpenContinuousGift";
    static constexpr const char* BuyContinuousGiftVertical = "BuyContinuousGiftVertical";
    static constexpr const char* SailingRace = "SailingRace";
    static constexpr const char* AirshipRace = "AirshipRace";
    static constexpr const char* VenomRace = "VenomRace";
    static constexpr const char* LimitGiftBag = "LimitGiftBag";
    static constexpr const char* ChooseOneOfThreeGift = "ChooseOneOfThreeGift";
};

}  // namespace game
