/*
 * Runs the in-level screen: the score bar with its three star markers, the goal counter, the skill
 * buttons with their charge meters, and the low-ball warning. Awake finds the widgets by path,
 * OnPanelInit subscribes to game events and binds buttons, and OnPanelStart brings the display to
 * the level's starting state. After that, events carry changes in, while Update keeps the ad
 * buttons and the top bar current. The panel itself holds the score, the star thresholds and the
 * two meters; goal progress, ball count and owned items are read from the board and the item
 * manager when they are drawn. Star thresholds must be loaded before a score is added, because
 * adding a score also lights stars.
 */
#include "game/fight/GameUIPanel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/SkillItemIds.h"
#include "game/shop/BuyItemUIPanel.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
constexpr const char* kTop = "Panel/Top/Img_TopBg/Obj_Head_Node/";
constexpr const char* kScoreBg = "Panel/Top/Img_TopBg/Obj_Head_Node/Img_ScoreBackground/";
constexpr float kBarWidth = 270.0f;

// Gives null both when there is no game layer and when its shooter is not a PlayerController, so
// callers test a single pointer.
PlayerController* Shooter() {
    GameLayer* layer = GameLayer::Instance.get();
    return layer ? dynamic_cast<PlayerController*>(&layer->Shooter()) : nullptr;
}

// Tests the manager, the level and its data in turn, so code that runs outside a loaded level gets
// null.
BoardState* Board() {
    if (!LevelManager::HasInstance()) return nullptr;
    auto& level = LevelManager::Instance().level;
    return level ? level->levelData.get() : nullptr;
}

LevelInfo* Info() {
    if (!LevelManager::HasInstance()) return nullptr;
    auto& level = LevelManager::Instance().level;
    return level ? level->levelInfo.get() : nullptr;
}

void SetActive(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

// A null root or an absent child is skipped without a warning, which lets buttons differ in the
// children they have.
void SetActive(engine::Transform* root, const std::string& child, bool on) {
    if (engine::Transform* t = root ? root->Find(child) : nullptr) t->gameObject()->SetActive(on);
}

// Marker dark: "star_dark" shown, "star_right" hidden; lit the other way round.
void SetStarLineDark(engine::Transform* marker, bool dark) {
    SetActive(marker, "star_dark", dark);
    SetActive(marker, "star_right", !dark);
}

// An unset hook counts as no video; it is tested before it is called because calling an empty
// function would throw.
bool AdReady() {
    auto& ready = RewardAdHooks::Get().isVideoReady;
    return ready && ready();
}

// Old listeners are removed first, so binding the same button again replaces its action.
// InitSkillButtons relies on this: it binds on every panel start, and a stacked listener would
// make one click act twice.
void OnClick(engine::Transform* t, std::function<void()> action) {
    auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener(std::move(action));
}
}  // namespace

// Share of the bar to fill: 1500 points with a third star at 3000 give 0.5, and 4000 give 1.
// Without a positive third-star score the bar is full, which also avoids dividing by zero.
float GameUIPanel::ProgressOf(int score, int star3) {
    if (star3 <= 0) return 1.0f;
    return std::clamp(static_cast<float>(score) / static_cast<float>(star3), 0.0f, 1.0f);
}

// Distance of a star marker along the bar, on the same scale as ProgressOf: a star at 900 of 3000
// stands at 81 of the 270 units. The result is not clamped, so it stays on the bar while starScore
// lies between 0 and star3.
float GameUIPanel::MarkerX(int starScore, int star3) {
    if (star3 <= 0) return kBarWidth;
    return static_cast<float>(starScore) / static_cast<float>(star3) * kBarWidth;
}

// Squeezes partial charges into 0.05 to 0.95, so a started meter is visibly not empty and an
// almost complete one visibly not full. One of five gives 0.05 + 0.9 * 0.2 = 0.23; exact 0 and 1
// pass through unchanged. A maximum of zero or less reads as empty.
float GameUIPanel::MeterFill(int value, int max) {
    const float t = max > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
    if (t <= 0 || t >= 1) return t;
    return 0.05f + 0.9f * t;
}

template <class T> T* GameUIPanel::Widget(const std::string& path) {
    engine::Transform* t = transform()->Find(path);
    T* c = nullptr;
    // A Transform is the node itself and is taken directly; other types are looked up as
    // components on that node.
    if constexpr (std::is_same_v<T, engine::Transform>) c = t;
    else c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c)
        engine::Log::Warning("GameUIPanel: the panel asset has no widget \"" + path + "\"; its updates are skipped");
    return c;
}

void GameUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
    auto group = [](engine::Transform* t) {
        return t ? t->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
    };
    // The groups come from nodes that InitUIComponents has just stored, so these lines have to
    // follow it. A node without a group leaves null, and the fades test for that.
    headNodeCanvasGroup = group(Obj_Head_Node.get());
    bottomCanvasGroup = group(Obj_Bottom.get());
    leftCanvasGroup = group(Obj_Left.get());
}

void GameUIPanel::InitUIComponents() {
    const std::string top = kTop, score = kScoreBg;
    Img_TopBg = Widget<engine::Image>("Panel/Top/Img_TopBg");
    Obj_Head_Node = Widget<engine::Transform>("Panel/Top/Img_TopBg/Obj_Head_Node");
    Img_ScoreBackground = Widget<engine::Image>(top + "Img_ScoreBackground");
    Img_ProgressBarBackground = Widget<engine::Image>(score + "Img_ProgressBarBackground");
    Img_ProgressBar = Widget<engine::Image>(score + "Img_ProgressBarBackground/Img_ProgressBar");
    Img_line_1 = Widget<engine::Transform>(score + "Lines/Img_line_1");
    Img_line_2 = Widget<engine::Transform>(score + "Lines/Img_line_2");
    Img_line_3 = Widget<engine::Transform>(score + "Lines/Img_line_3");
    Txt_Score = Widget<engine::Text>(score + "Txt_Score");
    Img_TargetBg = Widget<engine::Image>(top + "TargetType/Img_TargetBg");
    Img_Icon = Widget<engine::Image>(top + "TargetType/Img_Icon");
    Txt_TargetAmount = Widget<engine::Text>(top + "TargetType/Txt_TargetAmount");
    Obj_Bottom = Widget<engine::Transform>("Panel/Obj_Bottom");
    Obj_Skip = Widget<engine::Transform>("Panel/Obj_Skip");
    Obj_Tips = Widget<engine::Transform>("Panel/Obj_Tips");
    Obj_Left = Widget<engine::Transform>("Panel/Obj_Left");
    ExBtn_CancelSkill = Widget<engine::Transform>("Panel/Obj_Bottom/ExBtn_CancelSkill");
    Txt_Cannel = Widget<engine::Text>("Panel/Obj_Bottom/ExBtn_CancelSkill/Txt_Cannel");
    ExBtn_Pause = Widget<engine::Transform>("Panel/Obj_Bottom/ExBtn_Pause");
    ExBtn_EnergyAd = Widget<engine::Transform>("Panel/Obj_Left/ExBtn_EnergyAd");
    ExBtn_AddAd = Widget<engine::Transform>("Panel/Obj_Left/ExBtn_AddAd");
    ExBtn_BombAd = Widget<engine::Transform>("Panel/Obj_Left/ExBtn_BombAd");
    m_SkillArea = Widget<engine::Transform>("Panel/Obj_Bottom/SkillArea");

    // Cleared first, since otherwise a second run would find its own earlier entries and report
    // them as duplicates.
    m_mapSkillButDict.clear();
    if (engine::Transform* area = m_SkillArea.get()) {
        for (int i = 0; i < area->childCount(); ++i) {
            engine::Transform* child = area->GetChild(i);
            const std::string& name = child->gameObject()->name();
            // The button's item id is the number after the last underscore: a name ending in "_12"
            // gives 12. A name without an underscore is tried as a whole.
            const std::string last =
                name.substr(name.find_last_of('_') == std::string::npos ? 0 : name.find_last_of('_') + 1);
            int32_t id = 0;
            try {
                size_t used = 0;
                // The parser throws on text that does not start with a number or is out of range,
                // and otherwise stops at the first other character. For "12a" it returns 12 with
                // two of three characters used, so the length test turns that into 0 as well.
                id = std::stoi(last, &used);
                if (used != last.size()) id = 0;
            } catch (...) {
                id = 0;
            }
            // The first child in sibling order wins. Names without a readable number share id 0,
            // so a second one of those ends up here too.
            if (m_mapSkillButDict.count(id)) {
                engine::Log::Warning(
                    engine::Format("GameUIPanel: two skill buttons of id {0} (\"{1}\"); the first is kept", id, name));
                continue;
            }
            m_mapSkillButDict[id] = child;
        }
    }
}

void GameUIPanel::OnPanelInit() {
    RegisterListeners(true);
    // The click action holds a Ref and tests it when it runs, instead of keeping a bare pointer to
    // the panel.
    engine::Ref<GameUIPanel> self = this;
    OnClick(ExBtn_CancelSkill.get(), [self] {
        if (auto* p = self.get()) p->OnCancelSkillClick();
    });
    OnClick(ExBtn_Pause.get(), [] {
        if (!PanelMgr::Instance().ShowPopByName("PausePanel"))
            engine::Log::Warning("GameUIPanel: the pause panel did not open; the level goes on");
    });
}

// One list serves both subscribing and unsubscribing, so an event added here is also dropped in
// OnPanelDestroy. A handler registered elsewhere would need its own removal.
void GameUIPanel::RegisterListeners(bool add) {
    GameEventBus& bus = GameEventBus::Instance();
    auto set = [&](const char* name, void (GameUIPanel::*fn)(EventArgs&)) {
        bus.SetListener(name, GameEventHandler::Bind(this, fn), add);
    };
    set("FightSceneScoreChange", &GameUIPanel::OnScoreChange);
    set("GameUIUpdateTargetCount", &GameUIPanel::OnUpdateTargetCount);
    set("SetBottomSkillUI", &GameUIPanel::OnSetBottomSkillUI);
    set("UpdateHeadAlpha", &GameUIPanel::OnUpdateHeadAlpha);
    set("RetryGameUIPanel", &GameUIPanel::OnRetryGameUIPanel);
    set("ItemChange", &GameUIPanel::OnItemChange);
    set("UpdatePlayerActionnumText", &GameUIPanel::OnUpdateBallCount);
    set("AddBombSkill", &GameUIPanel::OnAddBombSkill);
    set("AddComboSkill", &GameUIPanel::OnAddCombSkill);
}

void GameUIPanel::OnPanelStart(engine::Transform*) {
    ResetLevelDisplay();
    InitSkillButtons();
}

void GameUIPanel::OnPanelDestroy() { RegisterListeners(false); }

// Level 0 stands for no level manager.
int GameUIPanel::LevelNumber() const { return LevelManager::HasInstance() ? LevelManager::Instance().currentLevel : 0; }
// The comparison is strict: in the level whose number equals kBombUnlock the meter is still off,
// and it starts one level later. The combo meter follows the same rule.
bool GameUIPanel::BombUnlocked() const { return LevelNumber() > kBombUnlock; }
bool GameUIPanel::ComboUnlocked() const { return LevelNumber() > kComboUnlock; }

// Brings the display back to the start of a level, both when the panel starts and on a retry. It
// does not zero the score, so a caller that wants a fresh one must do that first.
void GameUIPanel::ResetLevelDisplay() {
    level = LevelManager::HasInstance() ? LevelManager::Instance().level : nullptr;
    SetActive(Obj_Tips.get(), false);
    // The flags and the markers go dark together, because AddScore lights a marker only while its
    // flag is false.
    star1State = star2State = star3State = false;
    for (engine::Transform* m : {Img_line_1.get(), Img_line_2.get(), Img_line_3.get()}) SetStarLineDark(m, true);
    SetDifficultySkin();
    // Loads the star thresholds that AddScore compares with below; in the reverse order, the old
    // level's values would be used.
    UpdateStarLayout();
    UpdateTopBackgroundSize();
    // Adding nothing still redraws the score text and the bar, and lights stars the current score
    // already reaches.
    AddScore(0);
    UpdateTargetIcon();
    BoardState* board = Board();
    // The remaining balls are counted just for the two modes whose counter shows them. Collect and
    // SavingAnimals ignore the number passed, and PolygonRotate starts at "0/1".
    const bool countBalls =
        board && (board->levelMode == LevelMode::ClearAll || board->levelMode == LevelMode::GuideWayFinding);
    UpdateTargetAmount(countBalls ? static_cast<int>(board->GetRemainingBalls().size()) : 0);
    // Undoes the fade of PlayDownMenuAnimation, which would otherwise leave these areas invisible
    // after a retry.
    if (auto* g = bottomCanvasGroup.get()) g->SetAlpha(1);
    if (auto* g = leftCanvasGroup.get()) g->SetAlpha(1);
    SetActive(Obj_Skip.get(), false);
    SetSkillAreaVisible(true);
    if (BombUnlocked()) {
        SetActive(GetSkillButByID(kBombItem), "ImgMask", true);
        // The meter is zeroed before the handler runs, since the handler adds its argument to the
        // present charge. The zero step then redraws the mask and the badge.
        BombcurrentExp = 0;
        if (PlayerController* pc = Shooter()) pc->isBombFull = false;
        EventArgs a = EventArgs::Of(0);
        EventAddBombSkill(a);
    }
    if (ComboUnlocked()) {
        SetActive(GetSkillButByID(kComboItem), "ImgMask", true);
        CombcurrentExp = 0;
        // For the combo meter a step of 0 means "empty it", not "leave it as it is".
        EventArgs a = EventArgs::Of(0);
        EventAddCombSkill(a);
    }
}

void GameUIPanel::SetDifficultySkin() {
    // Difficulties other than 1 and 2 keep the ordinary look. The sprite names below are the same
    // for every difficulty, so each folder has to provide all three.
    const int32_t difficulty = ConfigRegistry::GetLevelDifficultyOrZero(LevelNumber());
    std::string folder = "Sprites/Atlas/Game/UI/Layer/OrdinaryUI/";
    engine::Color colour{55 / 255.0f, 84 / 255.0f, 182 / 255.0f, 1};
    if (difficulty == 1) {
        folder = "Sprites/Atlas/Game/UI/Layer/DifficultyUI/";
        colour = {166 / 255.0f, 13 / 255.0f, 83 / 255.0f, 1};
    } else if (difficulty == 2) {
        folder = "Sprites/Atlas/Game/UI/Layer/Difficulty2UI/";
        colour = {106 / 255.0f, 38 / 255.0f, 146 / 255.0f, 1};
    }
    if (auto* i = Img_ScoreBackground.get()) i->SetSprite(folder + "jdt_score_bg");
    if (auto* i = Img_TargetBg.get()) i->SetSprite(folder + "target bg");
    if (auto* i = Obj_Bottom ? Obj_Bottom->gameObject()->GetComponent<engine::Image>() : nullptr)
        i->SetSprite(folder + "bottom_bg");
    if (auto* t = Txt_Score.get()) t->SetColor(colour);
    if (auto* t = Txt_TargetAmount.get()) t->SetColor(colour);
}

void GameUIPanel::UpdateStarLayout() {
    if (LevelInfo* info = Info()) {
        star1Score = info->Star1Score;
        star2Score = info->Star2Score;
        star3Score = info->Star3Score;
    } else {
        // Without level data the thresholds become zero, and MarkerX then puts the markers at the
        // bar's end instead of dividing by zero.
        star1Score = star2Score = star3Score = 0;
    }
    auto place = [](engine::Transform* m, float x) {
        if (m) m->gameObject()->rectTransform()->SetAnchoredPosition({x, -25});
    };
    place(Img_line_1.get(), MarkerX(star1Score, star3Score));
    place(Img_line_2.get(), MarkerX(star2Score, star3Score));
    // By the formula the third marker would stand at 270, the very end of the bar; it is drawn 5.4
    // units further in.
    place(Img_line_3.get(), star3Score > 0 ? 264.6f : kBarWidth);
}

void GameUIPanel::UpdateTopBackgroundSize() {
    // Switches off just the image component. The head node is a child of this object, so
    // deactivating the whole object would hide the score and the goal too.
    if (auto* i = Img_TopBg.get()) i->SetEnabled(false);
}

void GameUIPanel::AddScore(int delta) {
    // The sum is taken in 64 bits and then clamped, so a score near the int limit stays at the
    // limit instead of overflowing.
    const int64_t sum = static_cast<int64_t>(currentScore) + delta;
    currentScore = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
    if (auto* t = Txt_Score.get()) t->SetText(std::to_string(currentScore));
    if (auto* bar = Img_ProgressBar.get()) engine::DOFillAmount(bar, ProgressOf(currentScore, star3Score), 0.3f);
    const int scores[3] = {star1Score, star2Score, star3Score};
    bool* states[3] = {&star1State, &star2State, &star3State};
    // One step can pass several stars: with thresholds 900, 2000 and 3000, going from 800 to 2300
    // lights the first two. The flags keep a lit star from replaying its sound, and a falling
    // score does not darken it.
    for (int k = 0; k < 3; ++k)
        if (currentScore >= scores[k] && !*states[k]) {
            *states[k] = true;
            LightStar(k + 1);
        }
}

// k counts from 1 and also picks the sound file; a value other than 1 or 2 addresses the third
// marker.
void GameUIPanel::LightStar(int k) {
    engine::Transform* marker = k == 1 ? Img_line_1.get() : k == 2 ? Img_line_2.get() : Img_line_3.get();
    SetStarLineDark(marker, false);
    AudioMgr::Instance().PlaySound("Audios/Sound/winstar" + std::to_string(k));
}

void GameUIPanel::UpdateTargetIcon() {
    auto* icon = Img_Icon.get();
    LevelInfo* info = Info();
    if (!icon || !info) return;
    // Indexed by the numeric value of the level mode, so this order has to match the enum's. A
    // mode outside the table uses the ClearAll icon.
    static const char* names[] = {"ClearAll", "Collect", "PolygonRotate", "GuideWayFinding", "SavingAnimals"};
    const int mode = static_cast<int>(info->Mode);
    std::string name = mode >= 0 && mode < 5 ? names[mode] : "ClearAll";
    // The first goal alone decides on the dragon icon; the emptiness test must come before
    // front().
    if (info->Mode == LevelMode::Collect && !info->Goals.empty() &&
        info->Goals.front().ballType == BallType::DragonBaby)
        name = "SavingDragon";
    icon->SetSprite("Sprites/Atlas/Game/UI/LevelTarget/target_" + name);
}

void GameUIPanel::UpdateTargetAmount(int n) {
    auto* text = Txt_TargetAmount.get();
    BoardState* board = Board();
    if (!text) return;
    // Without a board the mode falls back to ClearAll, which lands in the default case. The cases
    // that dereference the board are thus reached only when there is one.
    const LevelMode mode = board ? board->levelMode : LevelMode::ClearAll;
    switch (mode) {
        case LevelMode::Collect:
            // Progress comes from the board here, not from n, so an event's argument serves merely
            // as a signal to redraw.
            text->SetText(std::to_string(board->collectAmount) + "/" + std::to_string(board->GetCollectGoalTotal()));
            break;
        case LevelMode::PolygonRotate: text->SetText(std::to_string(n) + "/1"); break;
        case LevelMode::SavingAnimals:
            text->SetText(std::to_string(board->savingAnimalsAmount) + "/" + std::to_string(board->CountAnimalTiles()));
            break;
        default: text->SetText(std::to_string(n));
    }
}

void GameUIPanel::UpdateBallCountUI(EventArgs& args) {
    const int delta = args.GetOr<int>(0, 0);
    BoardState* board = Board();
    // The step is added for display alone; ActionNum itself is not changed. With 6 on the board
    // and a step of -1, the panel reacts to 5.
    const int n = (board ? board->ActionNum : 0) + delta;
    GameLayer* layer = GameLayer::Instance.get();
    const bool speedUp = layer && layer->speedUpWinAnimation;
    PlayerController* pc = Shooter();
    auto tint = [pc](engine::Color c) {
        if (auto* t = pc ? pc->playerActionNumText.get() : nullptr) t->SetColor(c);
    };
    // The ad offer is withdrawn once an ad has already given balls in this level, while the
    // highest passed level is below 40, or while more than 3 balls are left.
    if ((layer && layer->adAddBallTimes > 0) || PlayerDataHub::GetMaxPassedLevel() < 40 || n > 3) {
        HideAddBallAdButton();
        // The warning appears on the way down to exactly 5, so gaining balls up to 5 does not
        // raise it. It is also left out while the win animation is sped up.
        if (n == 5 && delta < 0 && !speedUp && Obj_Tips) {
            SetActive(Obj_Tips.get(), true);
            if (auto* t = Obj_Tips->Find("Ball_Num"))
                if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText("5");
            engine::Ref<GameUIPanel> self = this;
            // The tween's completion hides the tip again, so its three seconds also set how long
            // the tip stays.
            engine::DOScale(Obj_Tips.get(), 1.0f, 3.0f).OnComplete([self] {
                if (auto* p = self.get()) SetActive(p->Obj_Tips.get(), false);
            });
        }
        // Above 5 the number is white. From 5 down, control falls through to the red tint at the
        // end, whether or not the ad button is shown.
        if (n > 5) {
            tint({1, 1, 1, 1});
            return;
        }
    } else if (ExBtn_AddAd && !ExBtn_AddAd->gameObject()->activeSelf() && AdReady()) {
        ShowAddBallAdButton();
    }
    tint(speedUp ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
}

void GameUIPanel::EventAddBombSkill(EventArgs& args) {
    if (!BombUnlocked()) return;
    // The argument is a step. With a maximum of 5, a charge of 3 and a step of 4 reach 7, mark the
    // bomb as full and are cut back to 5.
    BombcurrentExp += args.GetOr<int>(0, 0);
    if (BombcurrentExp < 0) BombcurrentExp = 0;
    if (PlayerController* pc = Shooter()) pc->isBombFull = BombcurrentExp >= BombmaxExp;
    BombcurrentExp = std::min(BombcurrentExp, BombmaxExp);
    // The delayed action keeps this copy, because the charge may have changed by the time the fill
    // ends.
    const int value = BombcurrentExp;
    const float d = SkillBtnProgressAni(kBombItem, value, BombmaxExp);
    engine::Ref<GameUIPanel> self = this;
    auto end = [self, value] {
        if (auto* p = self.get()) p->SkillBtnAni(kBombItem, value);
    };
    // Waits as long as the mask takes to fill, so the full look does not start early. Without a
    // game layer the end action runs at once.
    if (GameLayer* layer = GameLayer::Instance.get()) layer->DelayCall(d, end);
    else end();
}

void GameUIPanel::EventAddCombSkill(EventArgs& args) {
    if (!ComboUnlocked()) return;
    const int c = CombcurrentExp, m = CombmaxExp;
    int s = args.GetOr<int>(0, 0);
    // -1 keeps a full meter and empties any other. With a maximum of 5, a charge of 5 turns the
    // step into 1 and is capped at 5 again, while a charge of 3 turns it into 0 and drops to 0.
    if (s == -1) s = c == m ? 1 : 0;
    const bool full = c + s > m;
    const int value = s == 0 ? 0 : std::min(c + s, m);
    CombcurrentExp = value;
    const float d = SkillBtnProgressAni(kComboItem, value, m);
    engine::Ref<GameUIPanel> self = this;
    auto end = [self, value, full] {
        auto* p = self.get();
        // A step that went beyond the maximum redraws the mask but plays no badge change or burst.
        if (!p || full) return;
        p->SkillBtnAni(kComboItem, value);
        // An emptied meter stops after its badge. A value of 1 gets the burst alone, and from 2 on
        // the combo animation joins it.
        if (value <= 0) return;
        if (value > 1) p->SkillBtnComboAni(kComboItem, value);
        p->PlayComboBurst(kComboItem);
    };
    if (GameLayer* layer = GameLayer::Instance.get()) layer->DelayCall(d, end);
    else end();
}

// Moves the button's mask to the new fill and returns how long that takes, which the callers use
// as their delay. A button without a mask returns 0, so the follow-up still happens.
float GameUIPanel::SkillBtnProgressAni(int32_t id, int value, int max) {
    engine::Transform* button = GetSkillButByID(id);
    engine::Transform* maskT = button ? button->Find("ImgMask") : nullptr;
    auto* mask = maskT ? maskT->gameObject()->GetComponent<engine::Image>() : nullptr;
    if (!mask) return 0;
    // A tween still running would go on writing the old target, so it is stopped before the
    // current fill is read.
    engine::Tweens::Kill(mask);
    const float target = MeterFill(value, max);
    const float current = mask->fillAmount();
    // The time equals the distance, a whole meter per second: from 0.23 to 0.41 takes 0.18.
    // Leaving the full state is immediate, so a used skill empties without an animation.
    const float d = (target < current && current >= 1) ? 0.0f : std::fabs(target - current);
    if (d <= 0) mask->SetFillAmount(target);
    else engine::DOFillAmount(mask, target, d).SetEase(engine::Ease::Linear);
    return d;
}

bool GameUIPanel::CheckExpSkill(int32_t id, int32_t exp) const {
    return (id == kComboItem && exp == CombmaxExp) || (id == kBombItem && exp == BombmaxExp);
}

bool GameUIPanel::CheckExpSkill(int32_t id) const {
    // For ids without a meter the charge is -1, and the two-argument check returns false for them
    // whatever the value.
    return CheckExpSkill(id, id == kComboItem ? CombcurrentExp : id == kBombItem ? BombcurrentExp : -1);
}

// Takes the charge as an argument instead of reading the field, so a delayed call shows the value
// it was scheduled for.
void GameUIPanel::SkillBtnAni(int32_t id, int exp) {
    engine::Transform* b = GetSkillButByID(id);
    if (!b) return;
    engine::Transform *ring = b->Find("PartRing"), *light = b->Find("PartLight"), *num = b->Find("ImgNum"),
                      *add = b->Find("ImgAdd");
    // All four children are required; a button lacking one is left as it is.
    if (!ring || !light || !num || !add) return;
    const bool full = CheckExpSkill(id, exp);
    SetActive(ring, full);
    SetActive(light, full);
    // A full meter pays for the next use, so the owned count and the plus sign are hidden. Below
    // full, RefreshBadge decides which of them shows.
    if (full) {
        SetActive(num, false);
        SetActive(add, false);
        if (EffectAnimation* fx = EffectAnimation::Instance.get()) fx->PlayShowPropFreeEffect(0, 0, id);
    } else {
        RefreshBadge(id);
    }
}

void GameUIPanel::RefreshBadge(int32_t id) {
    engine::Transform* b = GetSkillButByID(id);
    if (!b) return;
    const TimedItemData* held = ItemManager::Instance().GetItemData(id);
    // An item without a record counts as none owned, which shows the plus sign in place of a
    // number.
    const int count = held ? held->Num : 0;
    SetActive(b, "ImgAdd", count < 1);
    SetActive(b, "ImgNum", count >= 1);
    if (engine::Transform* t = b->Find("ImgNum/TxtNum"); t && count >= 1)
        if (auto* text = t->gameObject()->GetComponent<engine::Text>()) text->SetText(std::to_string(count));
}

void GameUIPanel::InitSkillButtons() {
    for (auto& [id, ref] : m_mapSkillButDict) {
        engine::Transform* b = ref.get();
        if (!b) continue;
        SetActive(b, "ImgEndless", false);
        if (PlayerDataHub::IsSkillUnlocked(id)) {
            SetActive(b, "ImgIcon", true);
            if (engine::Transform* t = b->Find("ImgIcon"))
                if (auto* img = t->gameObject()->GetComponent<engine::Image>())
                    img->SetSprite(ItemIconAtlas::GetItemSpritePath(id));
            SetActive(b, "ImgLock", false);
            RefreshBadge(id);
        } else {
            SetActive(b, "ImgIcon", false);
            SetActive(b, "ImgNum", false);
            SetActive(b, "ImgLock", true);
        }
        engine::Ref<GameUIPanel> self = this;
        // A structured binding cannot be captured by a lambda in C++17, so the id is copied to a
        // plain variable.
        const int32_t key = id;
        // Locked buttons get the action as well; OnSkillButtonClick tests the lock at click time.
        OnClick(b, [self, key] {
            if (auto* p = self.get()) p->OnSkillButtonClick(key);
        });
    }
    SetActive(ExBtn_EnergyAd.get(), false);
    SetActive(ExBtn_AddAd.get(), false);
    SetActive(ExBtn_BombAd.get(), false);
    BindAdButtons();
}

void GameUIPanel::OnItemChange(EventArgs& args) {
    // The event may carry the item by value or by pointer. Any other argument leaves -1 and is
    // ignored. The badge takes its count from the item manager, not from the event.
    int32_t id = -1;
    if (args.Is<TimedItemData>(0)) id = args.Get<TimedItemData>(0).ItemId;
    else if (args.Is<const TimedItemData*>(0)) id = args.Get<const TimedItemData*>(0)->ItemId;
    if (id < 0 || !GetSkillButByID(id)) return;
    RefreshBadge(id);
}

void GameUIPanel::OnSkillButtonClick(int32_t id) {
    PlayerController* pc = Shooter();
    // Without a shooter the input check is skipped, but the unlock check still applies.
    if ((pc && !pc->CheckInputState()) || !PlayerDataHub::IsSkillUnlocked(id)) return;
    const TimedItemData* held = ItemManager::Instance().GetItemData(id);
    // A skill can be used on a temporary endless grant, a full meter, an owned item or a running
    // timed one. Nothing is spent here; UsedSkill settles the cost.
    const bool usable = PlayerDataHub::IsTempEndlessSkill(id) || (id == kComboItem && CombcurrentExp == CombmaxExp) ||
                        (id == kBombItem && BombcurrentExp == BombmaxExp) ||
                        (held && (held->Num > 0 || held->HasExpireCountdown()));
    if (usable) {
        GameEventBus::Instance().Send("UseSkill", SkillItemIds::GetSkillTypeByItemId(id));
    } else {
        GameLayer* layer = GameLayer::Instance.get();
        if (layer) layer->autoFallNeedToPause();
        // The popup receives this action to restart the automatic fall paused above. It looks the
        // layer up again when it runs instead of holding the present one.
        std::function<void()> resume = [] {
            if (GameLayer* l = GameLayer::Instance.get()) l->autoFallNeedToResume();
        };
        PanelMgr::Instance().ShowPop<BuyItemUIPanel>({id, resume});
    }
    AudioMgr::Instance().PlaySound("Audios/Sound/skill");
}

// Settles one use in a fixed order: an endless grant costs nothing, a full meter is emptied, and
// only then is an owned item taken. With a full combo meter and 3 items, the meter drops to 0 and
// the 3 items remain.
void GameUIPanel::UsedSkill(SkillType skill) {
    const int32_t id = SkillItemIds::GetSkillItemId(skill);
    if (PlayerDataHub::IsTempEndlessSkill(id)) return;
    if (id == kComboItem && CombcurrentExp == CombmaxExp) {
        CombcurrentExp = 0;
        EventArgs a = EventArgs::Of(0);
        EventAddCombSkill(a);
        return;
    }
    if (id == kBombItem && BombcurrentExp == BombmaxExp) {
        BombcurrentExp = 0;
        if (PlayerController* pc = Shooter()) pc->isBombFull = false;
        EventArgs a = EventArgs::Of(0);
        EventAddBombSkill(a);
        return;
    }
    // A skill that maps to no positive item id takes nothing from the stock.
    if (id > 0) ItemManager::Instance().bAddItem(id, -1, "UsedSkill");
}

// The skill buttons and the cancel button exclude each other: showing one hides the other.
void GameUIPanel::SetSkillAreaVisible(bool visible) {
    SetActive(m_SkillArea.get(), visible);
    SetActive(ExBtn_CancelSkill.get(), !visible);
}

void GameUIPanel::OnCancelSkillClick() {
    GameEventBus::Instance().Dispatch("CancelUseSkill");
    SetSkillAreaVisible(true);
}

engine::Transform* GameUIPanel::GetSkillButByID(int32_t id) const {
    auto it = m_mapSkillButDict.find(id);
    return it == m_mapSkillButDict.end() ? nullptr : it->second.get();
}

void GameUIPanel::SkipPanelEnable(bool on) { SetActive(Obj_Skip.get(), on); }

engine::RectTransform* GameUIPanel::GetImgTargetCollectionIcon() {
    return Img_Icon ? Img_Icon->gameObject()->rectTransform() : nullptr;
}

void GameUIPanel::PlayDownMenuAnimation() {
    if (EnergySkill* gauge = EnergySkill::Instance.get()) gauge->PlayWinAnimation();
    if (auto* g = leftCanvasGroup.get()) engine::DOFade(g, 0.0f, 0.5f);
    engine::Ref<GameUIPanel> self = this;
    auto show = [self] {
        if (auto* p = self.get()) p->SkipPanelEnable(true);
    };
    // The skip area appears when the half-second fade is over, or immediately if there is no group
    // to fade, so it comes up in both cases.
    if (auto* g = bottomCanvasGroup.get()) engine::DOFade(g, 0.0f, 0.5f).OnComplete(show);
    else show();
}

void GameUIPanel::Update() {
    currentTimer += engine::Time::deltaTime();
    // The ad buttons are refreshed about once a second; the top bar is placed on every frame.
    if (currentTimer > 1.0f) {
        currentTimer = 0;
        RefreshAdButtons();
    }
    PlaceTopBar();
}

void GameUIPanel::OnScoreChange(EventArgs& args) { AddScore(args.GetOr<int>(0, 0)); }
// Unlike the score event, this one carries the number to show and not a step.
void GameUIPanel::OnUpdateTargetCount(EventArgs& args) { UpdateTargetAmount(args.GetOr<int>(0, 0)); }
// An event without an argument shows the skill area.
void GameUIPanel::OnSetBottomSkillUI(EventArgs& args) { SetSkillAreaVisible(args.GetOr<bool>(0, true)); }
void GameUIPanel::OnRetryGameUIPanel(EventArgs&) {
    // Must come before the reset, which adds 0 to whatever score is stored and would light the
    // previous attempt's stars again.
    currentScore = 0;
    ResetLevelDisplay();
}

}  // namespace game
