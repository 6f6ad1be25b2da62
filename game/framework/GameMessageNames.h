/*
 * Supplies compile-time string constants that are used as event names, so that the code that
 * raises an event and the code that listens for it can share one spelling. It holds no state and
 * no logic.
 */
#pragma once
// Event names of the level screen (board, shooter, skills, in-level display) on GameEventBus.

namespace game {

// The text of each constant is identical to its identifier, so a name read in a log can be
// searched for directly; change both together to keep that true. The constants are plain char
// pointers: comparing two of them with == compares addresses, not characters, so code that matches
// names must compare the text, for example through std::string_view.
struct GameMessageNames {
    static constexpr const char* UpdateHeadAlpha = "UpdateHeadAlpha";
    static constexpr const char* GameUIUpdateTargetCount = "GameUIUpdateTargetCount";
    static constexpr const char* UseSkill = "UseSkill";
    static constexpr const char* FightSceneScoreChange = "FightSceneScoreChange";
    static constexpr const char* InputLockState = "InputLockState";
    static constexpr const char* UpdatePlayerActionnumText = "UpdatePlayerActionnumText";
    static constexpr const char* CancelUseSkill = "CancelUseSkill";
    static constexpr const char* SetBottomSkillUI = "SetBottomSkillUI";
    static constexpr const char* RetryGame = "RetryGame";
    static constexpr const char* SetEnergyRocket = "SetEnergyRocket";
    static constexpr const char* RetryGameUIPanel = "RetryGameUIPanel";
    static constexpr const char* UpdateGameState = "UpdateGameState";
    static constexpr const char* AddEnergySkill = "AddEnergySkill";
    static constexpr const char* AddBombSkill = "AddBombSkill";
    static constexpr const char* AddComboSkill = "AddComboSkill";
    static constexpr const char* AddEnergyRocketBallSkill = "AddEnergyRocketBallSkill";
    static constexpr const char* ScrollMoveComplete = "ScrollMoveComplete";
    static constexpr const char* CheckEnergyExp = "CheckEnergyExp";
    static constexpr const char* RefreshTaskUI = "RefreshTaskUI";
    static constexpr const char* RefreshAfterTaskUI = "RefreshAfterTaskUI";
    static constexpr const char* ExchangeBallComplete = "ExchangeBallComplete";
    static constexpr const char* GetNextBallFulfill = "GetNextBallFulfill";
    static constexpr const char* ReviveAddBall = "ReviveAddBall";
    static constexpr const char* GuideClickEnergySkill = "GuideClickEnergySkill";
};

}  // namespace game
