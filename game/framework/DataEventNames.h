/*
 * Gives senders and listeners one shared spelling for each event name, as compile-time strings
 * that need neither an instance nor a definition in a source file. Nothing here sends or receives;
 * the constants are just the keys.
 */
#pragma once
// Event names on GameEventBus for changes of player data and of the home screen.
// PurchaseInited is sent under the name "PurchaseCompleted".

namespace game {

struct DataEventNames {
    // These are plain character pointers, so == between two of them compares addresses; compare
    // the text, for instance through std::string_view.
    static constexpr const char* UseCoinChanged = "UseCoinChanged";
    static constexpr const char* CurLevelChanged = "CurLevelChanged";
    static constexpr const char* EnergyRecovery = "EnergyRecovery";
    static constexpr const char* EnergyVip = "EnergyVip";
    static constexpr const char* EnergyClaim = "EnergyClaim";
    // The endings are not uniform: ItemChange and LanguageChange lack the final "d" that
    // CurLevelChanged has. Using the constant avoids a mistyped literal, which the compiler could
    // not catch.
    static constexpr const char* ItemChange = "ItemChange";
    static constexpr const char* CoinItemClaim = "CoinItemClaim";
    static constexpr const char* PropItemClaim = "PropItemClaim";
    // The one constant whose text differs from its identifier, so a search for the sent string
    // does not lead to uses of PurchaseInited.
    static constexpr const char* PurchaseInited = "PurchaseCompleted";
    static constexpr const char* ShopListChanged = "ShopListChanged";
    static constexpr const char* IsAdReady = "IsAdReady";
    static constexpr const char* WorldRankChanged = "WorldRankChanged";
    static constexpr const char* LocalRankChanged = "LocalRankChanged";
    static constexpr const char* RankLoading = "RankLoading";
    static constexpr const char* TodayLeftCountingDown = "TodayLeftCountingDown";
    static constexpr const char* NextDay = "NextDay";
    static constexpr const char* PiggyBankUpdated = "PiggyBankUpdated";
    static constexpr const char* MegaSaleMsg = "MegaSaleMsg";
    static constexpr const char* PurInRowMsg = "PurInRowMsg";
    static constexpr const char* PassCheckMsg = "PassCheckMsg";
    static constexpr const char* PlayerImgChanged = "PlayerImgChanged";
    static constexpr const char* OpenDebugMode = "OpenDebugMode";
    static constexpr const char* DailyAdButChanged = "DailyAdButChanged";
    static constexpr const char* LanguageChange = "LanguageChange";
    static constexpr const char* CloudLevelUpdated = "CloudLevelUpdated";
    static constexpr const char* UpdatePassCheckItems = "UpdatePassCheckItems";
    static constexpr const char* UnlockLevelUpdated = "UnlockLevelUpdated";
    static constexpr const char* UpdateLevelBtn = "UpdateLevelBtn";
    static constexpr const char* UpdateEventItems = "UpdateEventItems";
    static constexpr const char* UpdateDeclineItem = "UpdateDeclineItem";
    // Distinct from OnChangeMainTab below: the two strings differ by the "On" prefix and are
    // separate keys.
    static constexpr const char* ChangeMainTab = "ChangeMainTab";
    static constexpr const char* OnChangeMainTab = "OnChangeMainTab";
};

}  // namespace game
