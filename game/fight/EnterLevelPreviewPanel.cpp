/*
 * Loads the level behind the popup and routes the play, video and close buttons to their outcomes.
 * Awake finds the widgets and wires the buttons; OnPanelStart then reads the arguments, chooses
 * and loads a file, fills the view and publishes both level numbers to LevelManager. A null
 * levelInfo means the level cannot start, and the play and video clicks test for it. Both ways of
 * starting meet in StartLevel, which hands over the boosters, closes the panel and runs the
 * opener's action.
 */
#include "game/fight/EnterLevelPreviewPanel.h"

#include <algorithm>
#include <array>
#include <set>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/LevelManager.h"
#include "game/data/CloudLevelInfo.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/SelectSkillPanel.h"
#include "game/framework/CryptoRandom.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/BuyEnergyUIPanel.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/LevelTagManager.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/LevelTargetTip.h"
#include "game/shooter/LevelTitleManager.h"
#include "game/shooter/SkillItemIds.h"

namespace game {

using engine::Transform;

namespace {

// A null root or a missing child logs a warning and gives null; a child without the component
// gives null silently. Users of the result therefore test it first.
template <class T> T* Part(Transform* root, const char* path) {
    Transform* t = root ? root->Find(path) : nullptr;
    if (!t) engine::Log::Warning(std::string("EnterLevelPreviewPanel: no child \"") + path + "\"");
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

bool HaveEnergy() { return EnergyManager::Instance().bHaveEnergy(1); }

// A loader set in LevelManager's services takes the place of PlayerDataHub's. Drawing a level and
// opening it both come through here, so they agree on what loads.
std::shared_ptr<LevelDataPair> LoadLevel(int32_t number) {
    const auto& load = LevelManager::Instance().services.loadLevel;
    return load ? load(number) : PlayerDataHub::LoadLevelData(number);
}

bool IsBooster(int32_t id) {
    return id == SkillItemIds::PreviewSkillItem_1 || id == SkillItemIds::PreviewSkillItem_2 ||
           id == SkillItemIds::PreviewSkillItem_3 || id == SkillItemIds::PreviewSkillItem_4;
}

// The carousel's scale for an image that starts its step at x.
float MapValue(int x) {
    // A parabola with its peak at x = 50, the image about to move to the centre: 50 gives 1, 0 and
    // 100 give 0.5, and -50 gives -1, which the max below raises to 0.
    const double t = (x - 50) / 100.0;
    return static_cast<float>(std::max(0.0, 1.0 - 2.0 * t * t));
}

}  // namespace

EnterLevelPreviewPanel* EnterLevelPreviewPanel::Open(int32_t level, std::function<void()> start) {
    if (!PanelMgr::bCheckExist()) {
        engine::Log::Error(engine::Format("EnterLevelPreviewPanel: no panel manager; level {0} not shown", level));
        return nullptr;
    }
    // OnPanelStart reads these back by position and type, so the int32_t level stays first and the
    // std::function second.
    return PanelMgr::Instance().ShowPop<EnterLevelPreviewPanel>({level, std::move(start)});
}

int32_t EnterLevelPreviewPanel::ChoosePlayedLevel(int32_t level) {
    const int32_t maxLevel = PlayerDataHub::GetMaxLevel();
    // Numbers up to the last main-line level, and those from DeclineStartLevel on, are played as
    // they are; only the range between them goes to the draw.
    if (level <= maxLevel || level >= PlayerDataHub::DeclineStartLevel) return level;
    // Golden league: a random main-line level from 100 below the last one. The numbers
    // may run past the files there are, so only levels with a file (built in or from
    // the server) are drawn; without any from 100, any main-line level with a file.
    std::set<int32_t> files;
    constexpr std::string_view kFolder = "Levels/";
    for (const std::string& path : engine::Resources::ListFolder("Levels", std::type_index(typeid(engine::TextAsset))))
        if (path.rfind(kFolder, 0) == 0)
            if (int n = FormatUtils::ParseIntOr(std::string_view(path).substr(kFolder.size()), 0); n > 0)
                files.insert(n);
    // Server levels join the same set, so a level that is both built in and on the server has one
    // chance in the draw, not two.
    if (PlayerDataHub::m_listCloudLevelData)
        for (const CloudLevelInfo& cloud : *PlayerDataHub::m_listCloudLevelData) files.insert(cloud.Id);
    // With maxLevel 500 the first pass draws from 100 to 499 and the second from 1 to 499. The
    // last level itself is excluded by the strict comparison.
    for (int32_t from : {kGoldenDrawFrom, 1}) {
        std::vector<int32_t> candidates;
        for (int32_t n : files)
            if (n >= from && n < maxLevel) candidates.push_back(n);
        // After the shuffle the first candidate that loads wins, so a file that is listed but does
        // not load costs one more try instead of failing the draw.
        CryptoRandom::Shuffle(candidates);
        for (int32_t id : candidates)
            if (LoadLevel(id)) return id;
    }
    engine::Log::Error(
        engine::Format("EnterLevelPreviewPanel: no level file loads for golden-league level {0}", level));
    // The number goes back unchanged, and the caller's own load decides whether the level can
    // start.
    return level;
}

void EnterLevelPreviewPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
    // InitUIComponents must have run, since it sets Obj_Panel. No callback is passed here: the
    // guidance needs _curLevel, which OnPanelStart reads later.
    if (Obj_Panel) DoShow(Obj_Panel->transform(), nullptr);
}

void EnterLevelPreviewPanel::InitUIComponents() {
    Transform* root = transform();
    Transform* panel = root->Find("Obj_Panel");
    Obj_Panel = panel ? panel->gameObject() : nullptr;
    Transform* bg = root->Find("Obj_Panel/Img_bg");
    // A missing background leaves bg null, and the lookups below cope with that: their fields stay
    // null and the matching buttons get no listener.
    Img_bg = bg ? bg->gameObject()->GetComponent<engine::Image>() : nullptr;
    ExBtn_close = Part<engine::Button>(bg, "ExBtn_close");
    m_LevelTitleManager = Part<LevelTitleManager>(bg, "TxtLevelArea");
    Img_star = Part<engine::Image>(bg, "Img_star");
    Txt_goal = Part<engine::Text>(bg, "Txt_goal");
    Txt_goalDes = Part<engine::Text>(bg, "Txt_goalDes");
    ExBtn_paly = Part<engine::Button>(bg, "ExBtn_paly");
    Txt_Play = Part<engine::Text>(bg, "ExBtn_paly/Txt_Play");
    // The video button is optional and its absence is not logged. AdButClick is added when the
    // object does not carry it yet.
    if (Transform* ad = bg ? bg->Find("ExBtn_free") : nullptr)
        m_AdBut = ad->gameObject()->GetOrAddComponent<AdButClick>();
    Txt_Free = Part<engine::Text>(bg, "ExBtn_free/Txt_Free");
    Img_adIcon = Part<engine::Image>(bg, "ExBtn_free/Img_adIcon");
    m_SelectSkillPanel = Part<SelectSkillPanel>(bg, "Select_Prop");
    m_LevelTagManager = bg ? bg->Find("LevelTagManager") : nullptr;
    // The listeners capture a Ref and test it, so a click that arrives after the panel is gone
    // does nothing.
    engine::Ref<EnterLevelPreviewPanel> self(this);
    if (ExBtn_close)
        ExBtn_close->onClick().AddListener([self] {
            if (self) self->OnCloseClick();
        });
    if (ExBtn_paly)
        ExBtn_paly->onClick().AddListener([self] {
            if (self) self->OnPlayClick();
        });
    if (m_AdBut)
        m_AdBut->InitAdButEvent([self] {
            if (self) self->OnWatchAdClick();
        });
}

void EnterLevelPreviewPanel::OnPanelInit() {
    // The flag pairs one registration with one removal, even if either hook runs more than once.
    if (m_listening) return;
    m_listening = true;
    GameEventBus::Instance().SetListener(DataEventNames::CloudLevelUpdated,
                                         GameEventHandler::Bind(this, &EnterLevelPreviewPanel::OnCloudLevelUpdated),
                                         true);
}

void EnterLevelPreviewPanel::OnPanelDestroy() {
    if (!m_listening) return;
    m_listening = false;
    // The handler is bound to this panel, so it has to be taken off the bus before the panel goes;
    // the same method is bound again to name the entry.
    GameEventBus::Instance().SetListener(DataEventNames::CloudLevelUpdated,
                                         GameEventHandler::Bind(this, &EnterLevelPreviewPanel::OnCloudLevelUpdated),
                                         false);
}

void EnterLevelPreviewPanel::OnPanelStart(Transform*) {
    // Without an argument the level is 0 and the start action is empty. StartLevel then closes the
    // panel without starting anything or marking an attempt.
    _curLevel = TransformUIHelper::GetArg<int32_t>(args(), 0, 0);
    m_onCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 1, nullptr);
    // An opener that cannot name this class hands its close callback as argument 2.
    if (auto close = TransformUIHelper::GetArg<std::function<void()>>(args(), 2, nullptr)) m_closeCallBack = close;
    // Two numbers are in use from here on: _curLevel is what the player sees, played is the file
    // behind it.
    const int32_t played = ChoosePlayedLevel(_curLevel);
    std::shared_ptr<LevelDataPair> pair = LoadLevel(played);
    levelInfo = pair ? pair->levelInfo : nullptr;
    // The loaded data takes the shown number. If level 612 is played from file 240, levelInfo says
    // 612.
    if (levelInfo) levelInfo->LevelNumber = _curLevel;
    else
        engine::Log::Error(engine::Format("EnterLevelPreviewPanel: level {0} (file {1}) does not load; it cannot start",
                                          _curLevel, played));
    RefreshLevelHeader();
    RefreshLevelInfo();
    // Both numbers are published even when the load failed; the click handlers are what stop such
    // a level from starting.
    LevelManager::Instance().currentLevel = _curLevel;
    LevelManager::Instance().currentUseLevel = played;
    engine::Ref<EnterLevelPreviewPanel> self(this);
    if (Obj_Panel)
        DoShow(Obj_Panel->transform(), [self] {
            if (self) self->ShowGuidance();
        });
    AniSkill();
}

void EnterLevelPreviewPanel::RefreshLevelHeader() {
    if (m_LevelTitleManager) m_LevelTitleManager->Init(_curLevel);
    PlayerDataHub::SetLevelBackground(Img_bg.get(), _curLevel);
    if (Transform* badge = m_LevelTagManager.get())
        if (auto* tag = badge->gameObject()->GetComponent<LevelTagManager>()) tag->InitLevelTag(_curLevel);
}

void EnterLevelPreviewPanel::RefreshLevelInfo() {
    // The clamp keeps the sprite name within Common_star_0 to Common_star_3 whatever the stored
    // star count is.
    if (Img_star)
        Img_star->SetSprite(engine::Format(kStarFormat, std::clamp(PlayerDataHub::GetLevelStars(_curLevel), 0, 3)));
    m_nWinInRowProgress = PlayerDataHub::GetWinInRowProgress();
    if (SelectSkillPanel* row = m_SelectSkillPanel.get()) {
        engine::Ref<EnterLevelPreviewPanel> self(this);
        // Assigned before Init, so a selection changed during Init can already reach the handler.
        // The refresh at the end of this method sets the button's state in any case.
        row->onSelectionChanged = [self] {
            if (self) self->RefreshAdButton();
        };
        row->Init(_curLevel, m_nWinInRowProgress);
    }
    ShowGoalDescription();
    RefreshAdButton();
}

void EnterLevelPreviewPanel::ShowGoalDescription() {
    if (!Txt_goalDes) return;
    if (!levelInfo) {
        // Emptied so that no earlier or placeholder goal stays on screen for a level that did not
        // load.
        Txt_goalDes->SetText("");
        return;
    }
    Txt_goalDes->SetText(engine::Localization::GetTranslation(kGoalPrefix + LevelTargetTip::TargetKey(*levelInfo)));
}

void EnterLevelPreviewPanel::RefreshAdButton() {
    if (!m_AdBut) return;
    // Grey without a heart, without a level to start, and once every booster is chosen
    // (the video would give nothing).
    const bool allChosen = m_SelectSkillPanel && m_SelectSkillPanel->AllBoostersSelected();
    m_AdBut->ForceSetGray(!HaveEnergy() || !levelInfo || allChosen);
}

void EnterLevelPreviewPanel::ShowGuidance() { PlayerDataHub::TryShowGuidance(PanelName(), _curLevel, nullptr); }

// Gives null without a booster row or without a button for the item, so the caller has to test the
// result.
engine::Transform* EnterLevelPreviewPanel::GetSkillBut(int32_t itemId) {
    SkillSelectButton* b = m_SelectSkillPanel ? m_SelectSkillPanel->GetSkillBut(itemId) : nullptr;
    return b ? b->m_Trans.get() : nullptr;
}

void EnterLevelPreviewPanel::OnCloudLevelUpdated(EventArgs& args) {
    if (args.isNone() || !args.Is<CloudLevelInfo>(0)) return;
    // Only the header is redrawn, and only for the level on show; the file already chosen and
    // loaded stays in use.
    if (args.Get<CloudLevelInfo>(0).Id == _curLevel) RefreshLevelHeader();
}

void EnterLevelPreviewPanel::StartLevel(int32_t freeBooster) {
    // The boosters are handed over before the start action runs, so the level finds them when it
    // begins. An id of 0 means that there is no free one to add.
    if (m_SelectSkillPanel) m_SelectSkillPanel->AddSelectedItemToFight();
    if (freeBooster) PlayerDataHub::AddSelectedFightItem({freeBooster, true, 0});
    // The force-quit flag is set only for a level that really starts: a heart is then at stake.
    if (m_onCallBack) {
        EnergyManager& energy = EnergyManager::Instance();
        // With endless energy, or while bIsEnergyViping holds, no heart can be lost, so the flag
        // is left alone.
        if (!energy.m_bUseEndlessEnergy() && !energy.bIsEnergyViping()) energy.SetForceQuit(true);
    }
    // Copied out first because closing may destroy the panel together with its members. The level
    // then starts with the preview already closed.
    auto start = m_onCallBack;
    ClosePanel();
    if (start) start();
}

void EnterLevelPreviewPanel::OnPlayClick() {
    if (!levelInfo) {
        // Nothing to start: the panel goes, and no heart is put at stake.
        engine::Log::Warning(
            engine::Format("EnterLevelPreviewPanel: level {0} has no file; play starts nothing", _curLevel));
        ClosePanel();
        return;
    }
    if (HaveEnergy()) {
        StartLevel();
        return;
    }
    // The copy outlives the panel destroyed on the next line. The purchase callback holds only
    // this copy and calls a static method, so it does not touch the old panel.
    auto start = m_onCallBack;
    PanelMgr::Instance().DestoryPanel<EnterLevelPreviewPanel>();
    BuyEnergyUIPanel::Open(1, [start] { OnEnergyBought(start); });
}

void EnterLevelPreviewPanel::OnEnergyBought(std::function<void()> start) {
    // The new preview shows the player's current level, which need not be the one shown before,
    // and chooses its file afresh.
    if (HaveEnergy()) Open(PlayerDataHub::GetCurrentLevel(), std::move(start));
    else if (PanelMgr::bCheckExist()) PanelMgr::Instance().DestoryPanel<EnterLevelPreviewPanel>();
}

void EnterLevelPreviewPanel::OnWatchAdClick() {
    // The video is offered only for a start that can happen and a booster that is left.
    if (!levelInfo || (m_SelectSkillPanel && m_SelectSkillPanel->AllBoostersSelected())) return;
    if (!HaveEnergy()) {
        // levelInfo is known to be set here, so without energy this call ends at the energy popup
        // and no video is requested.
        OnPlayClick();
        return;
    }
    // The panel may close while the video is loading or playing; the tested Ref then drops the
    // result.
    engine::Ref<EnterLevelPreviewPanel> self(this);
    LoadingAdUIPanel::Request(
        [self] {
            if (self) self->OnAdWatched();
        },
        nullptr, kAdPlacement);
}

void EnterLevelPreviewPanel::OnAdWatched() {
    // Without a booster row the id is 0, which IsBooster rejects, so StartLevel is not reached
    // with an empty reward.
    const int32_t id = m_SelectSkillPanel ? m_SelectSkillPanel->WatchAdGetRandomSkill() : 0;
    if (!IsBooster(id)) {
        engine::Log::Warning(engine::Format("EnterLevelPreviewPanel: the video gave no usable booster ({0})", id));
        return;
    }
    // As play: a heart is needed and the attempt is marked open.
    if (!HaveEnergy()) {
        OnPlayClick();
        return;
    }
    StartLevel(id);
}

// Closing takes two steps: the hide animation runs first, and its callback then reports to the
// opener and removes the panel.
void EnterLevelPreviewPanel::OnCloseClick() {
    engine::Ref<EnterLevelPreviewPanel> self(this);
    DoHide(Obj_Panel ? Obj_Panel->transform() : nullptr, [self] {
        if (self) self->OnHidden();
    });
}

void EnterLevelPreviewPanel::OnHidden() {
    // The local copy keeps the function alive while it runs, even if it replaces or destroys this
    // panel's member.
    auto cb = m_closeCallBack;
    if (cb) cb();
    ClosePanel();
}

// Runs four pictures on the video button as an endless strip. Each round moves them 50 to the left
// in 1 second, rests half a second, wraps the one that left and calls the same step again.
void EnterLevelPreviewPanel::AniSkill() {
    Transform* ad = m_AdBut ? m_AdBut->transform() : nullptr;
    if (!ad) return;
    struct Carousel {
        std::array<engine::Ref<Transform>, 4> images;
        std::array<int, 4> x{-50, 0, 50, 100};
    };
    auto c = std::make_shared<Carousel>();
    for (int i = 0; i < 4; ++i) {
        Transform* img = ad->Find(engine::Format("GameObject/Img_{0}", i + 1));
        // One missing picture calls the strip off before any tween is made.
        if (!img) return;
        c->images[static_cast<size_t>(i)] = img;
        img->SetLocalPosition({static_cast<float>(c->x[static_cast<size_t>(i)]), 0, 0});
    }
    engine::Ref<EnterLevelPreviewPanel> self(this);
    // The step refers to itself through a weak pointer, because a strong one would form a cycle
    // that never frees. m_carouselStep owns it, so when the panel dies the lock fails and the loop
    // ends.
    auto step = std::make_shared<std::function<void()>>();
    *step = [self, c, weak = std::weak_ptr<std::function<void()>>(step)] {
        EnterLevelPreviewPanel* me = self.get();
        if (!me) return;
        engine::Sequence seq = engine::Tweens::NewSequence().SetLink(me);
        for (size_t i = 0; i < 4; ++i) {
            Transform* img = c->images[i].get();
            if (!img) continue;
            seq.Join(engine::DOLocalMoveX(img, static_cast<float>(c->x[i] - 50), 1.0f));
            // The scale is taken from the position before the move, so the picture going from 50
            // to 0 reaches full size as it arrives at the centre.
            seq.Join(engine::DOScale(img, MapValue(c->x[i]), 1.0f));
        }
        seq.AppendInterval(0.5f);
        seq.AppendCallback([c, weak] {
            for (size_t i = 0; i < 4; ++i) {
                // The positions -50, 0, 50, 100 become 100, -50, 0, 50: the first would reach -100
                // and is wrapped to the right end.
                c->x[i] -= 50;
                if (c->x[i] < -50) c->x[i] = 100;
                if (Transform* img = c->images[i].get()) {
                    img->SetLocalPosition({static_cast<float>(c->x[i]), 0, 0});
                    // The picture now at the centre keeps its full size; the others start the next
                    // round at half size.
                    if (c->x[i] != 0) img->SetLocalScale({0.5f, 0.5f, 0.5f});
                }
            }
            if (auto next = weak.lock()) (*next)();
        });
    };
    // The loop keeps its own step alive for as long as the panel lives.
    m_carouselStep = step;
    (*step)();
}

}  // namespace game
