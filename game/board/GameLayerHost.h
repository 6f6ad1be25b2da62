#pragma once
// What the board controller asks of the subsystems above the board: the game
// controller's switches, the fight camera, the player's levels and chosen
// boosters, configuration limits, the banner, the advertisement offers, the
// level reports and the guide. The top of game/ installs the real answers
// (RegisterGameComponents); until then the defaults here answer: nothing
// skipped, no banner, no advertisement, nothing reported, no guide.
// Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/board/SelectedPreviewProp.h"
#include "game/framework/SkillType.h"

namespace game {

class GameLayerHost {
public:
    virtual ~GameLayerHost() = default;

    // --- the game controller and the fight camera ---------------------------------
    virtual bool SkipAnimation() { return false; }
    virtual bool SkipVideo() { return false; }
    virtual bool InEventMode() { return false; }
    virtual void SetGameFightCamera(int columns) {}

    // --- the player's data and the configuration -------------------------------------
    virtual int32_t MaxPassedLevel() { return 0; }
    virtual int32_t PlayerCurrentLevel() { return 0; }
    virtual bool AdsRemoved() { return false; }
    virtual int32_t BannerOpenLevel() { return std::numeric_limits<int32_t>::max(); }
    virtual int32_t ShowAdPreviewPropsFailTime() { return 1; }
    virtual std::string LevelDisplayText(int32_t level) { return std::to_string(level); }
    virtual std::string LevelRangeLabel(int32_t level) { return {}; }
    virtual int32_t DeclineStartLevel() { return 0; }
    // Whether boosters were chosen for the next level; Take hands them over once.
    virtual bool HasSelectedItems() { return false; }
    virtual std::vector<SelectedPreviewProp> TakeSelectedItems() { return {}; }
    virtual void ClearTempEndlessSkills() {}
    // The first guide for the panel and level, then done (at once when there is none).
    virtual void TryShowGuidance(const std::string& panelName, int32_t level, std::function<void()> done) {
        if (done) done();
    }

    // --- guidance items -------------------------------------------------------------------
    // A guide of a level: its id, its panel and its first step's control id.
    struct GuideGrant {
        int32_t guideId = 0;
        std::string panelName;
        int32_t firstStepId = 0;
    };
    virtual std::vector<GuideGrant> GuidesOfLevel(int32_t level) { return {}; }
    // Books items (ItemManager.bAddItem); false when refused.
    virtual bool AddItem(int32_t itemId, int32_t amount, const std::string& source) { return false; }
    // The remembered grant of a guide's items (the local store's "GuidanceItemGiven_" + id).
    bool IsGuideItemGranted(int32_t guideId);
    void MarkGuideItemGranted(int32_t guideId);
    // A skill went off: the open in-level display spends its item (GameUIPanel.UsedSkill).
    virtual void UsedSkill(SkillType skill);
    // --- the banner, the offers and the reports -------------------------------------------
    virtual bool IsCanShowBanner() { return false; }
    virtual void ShowBanner() {}
    virtual float BannerHeight() { return 0; }
    virtual bool IsRealShowBanner() { return false; }
    virtual void HideBanner(const std::string& placement) {}
    virtual bool IsRewardedAdReady() { return false; }
    virtual void ShowEnterAdAwardPanel(std::function<void()> closed) {
        if (closed) closed();
    }
    // The pre-level props panel flies the boosters in, then runs done (at once without it).
    virtual void ShowGamePreviewPropsPanel(int32_t level, const std::vector<SelectedPreviewProp>& props,
                                           std::function<void()> done) {
        if (done) done();
    }
    // How many of the item the player owns (ItemManager.GetItemData).
    virtual int32_t ItemCount(int32_t itemId) { return 0; }
    virtual void ReportEnterLevel(int32_t level) {}
    virtual void ProgressionStart(const std::string& part1, const std::string& part2, const std::string& part3) {}
    virtual void LogEvent(const std::string& eventName, const std::string& value) {}
    virtual void DesignEvent(const std::string& eventText) {}

    // --- the win ---------------------------------------------------------------------------
    // Task and pass experience of a won main level (stars, the level's collected count).
    virtual void AddTaskAndPassProgress(int32_t level, int32_t stars, int32_t collectCount) {}
    // The level has a passed record already.
    virtual bool IsLevelPassed(int32_t level) { return false; }
    virtual void RecordLevelResult(int32_t level, int32_t stars, int32_t score) {}
    virtual void SetForceQuit(bool on) {}
    // The steps after a win before the win panel (vote, piggy bank, win streak); then done.
    virtual void RunAfterWinSteps(int32_t stars, std::function<void()> done) {
        if (done) done();
    }
    virtual void ShowWinLevelPanel(bool repeated, int32_t useball) {}

    static GameLayerHost& Get();
    // nullptr: back to the defaults.
    static void Install(GameLayerHost* host);
};

}  // namespace game
