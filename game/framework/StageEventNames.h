/*
 * Gives the report actions as compile-time C strings, so code names a constant instead of
 * repeating the text.
 */
#pragma once
// The action values of the business-report records.

namespace game {

// Each value points at a string literal and stays valid for the whole run. Compare the contents,
// not the pointers.
struct StageEventNames {
    static constexpr const char* StartGame = "StartGame";
    static constexpr const char* EnterStage = "EnterStage";
    static constexpr const char* SuccessStage = "SuccessStage";
    static constexpr const char* FailedStage = "FailedStage";
    static constexpr const char* ReviveStage = "ReviveStage";
    static constexpr const char* PropsGet = "PropsGet";
    static constexpr const char* PropsCost = "PropsCost";
    static constexpr const char* Mart = "Mart";
    static constexpr const char* VideoAD = "VideoAD";
    static constexpr const char* InterstitialAds = "InterstitialAds";
    static constexpr const char* SuperEnergy = "SuperEnergy";
};

}  // namespace game
