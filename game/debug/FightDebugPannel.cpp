/*
 * Gives the fight scene a debug panel that changes the loaded ball's colour, adds items, and wins,
 * loses or switches levels. Awake finds the panel's parts; Start leaves early outside debug mode,
 * otherwise it builds the test buttons, finds the shooter and restores the saved visibility. The
 * buttons act through the game's own events and managers: win and level changes are sent on
 * GameEventBus, while failing works on the board directly. Update only keeps the level label
 * current.
 */
#include "game/debug/FightDebugPannel.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/GameState.h"
#include "game/framework/PrefsStore.h"
#include "game/rewards/ItemManager.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/GameController.h"
#include "game/ui/UIHelper.h"

namespace game {

namespace {

// The path is relative to root, such as "TestBall/Btn_Blue". When the object or its component is
// missing the reference stays empty, and each user of it tests for that.
template <class T> engine::Ref<T> Part(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    T* part = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!part) engine::Log::Warning(std::string("FightDebugPannel: no child at \"") + path + "\"; its control is off");
    return engine::Ref<T>(part);
}

void SkipAnimation(bool on) {
    // The existence test comes first, so Instance() is not called when there is no controller, for
    // example during OnDestroy.
    if (GameController::bCheckExist()) GameController::Instance().skipAnimation = on;
}

// The level file can be read (through the level loader the board uses).
bool LevelLoads(int32_t level) {
    // A known maximum rejects higher levels at once. Without a loader the level is compared with
    // PlayerDataHub's maximum; with one, the level is actually loaded and a null result means it
    // cannot be used.
    const auto& services = LevelManager::Instance().services;
    if (services.maxLevel && level > services.maxLevel()) return false;
    if (!services.loadLevel) return level <= PlayerDataHub::GetMaxLevel();
    return services.loadLevel(level) != nullptr;
}

}  // namespace

void FightDebugPannel::Awake() {
    engine::Transform* root = transform();
    Btn_Blue = Part<engine::Button>(root, "TestBall/Btn_Blue");
    Btn_Red = Part<engine::Button>(root, "TestBall/Btn_Red");
    Btn_Yellow = Part<engine::Button>(root, "TestBall/Btn_Yellow");
    Btn_Green = Part<engine::Button>(root, "TestBall/Btn_Green");
    Btn_Purple = Part<engine::Button>(root, "TestBall/Btn_Purple");
    Txt_currentLevel = Part<engine::Text>(root, "DebugButtons/Txt_currentLevel");
}

void FightDebugPannel::Start() {
    // Outside debug mode the panel stays hidden and nothing of it is made.
    if (!PlayerDataHub::IsDebugMode()) {
        gameObject()->SetActive(false);
        return;
    }
    engine::Transform* parent = transform()->parent();
    // The test buttons are placed relative to the level label, or to the panel itself when the
    // label is missing.
    const engine::Vector3 at = Txt_currentLevel ? Txt_currentLevel->transform()->position() : transform()->position();
    engine::Ref<FightDebugPannel> self(this);
    // Made under the panel's parent, because a button inside the panel would disappear with it and
    // could not show it again. Only a panel without a parent holds the button itself.
    m_toggle = engine::Ref<engine::GameObject>(UIHelper::CreateTestButtons(
        parent ? parent : transform(), {at.x + 0.1f, at.y + 0.4f, at.z}, {{"显示/隐藏", [self] {
                                                                               if (self) self->ToggleShown();
                                                                           }}}));

    // The shooter is first searched by its scene path; the game layer's reference is the fallback.
    // If both fail, playerController stays empty and the colour buttons do nothing.
    if (engine::GameObject* shooter = engine::GameObject::Find(kShooterPath))
        playerController = engine::Ref<PlayerController>(shooter->GetComponent<PlayerController>());
    else if (GameLayer* layer = GameLayer::Instance.get(); layer && layer->playerController)
        playerController = engine::Ref<PlayerController>(layer->playerController->GetComponent<PlayerController>());

    m_buttons =
        engine::Ref<engine::GameObject>(UIHelper::CreateTestButtons(transform(), {at.x + 0.1f, at.y - 0.4f, at.z},
                                                                    {{"无限道具", [] { UnlimitedItems(); }},
                                                                     {"通关", [] { PassLevel(); }},
                                                                     {"失败", [] { FailLevel(); }},
                                                                     {"上一关", [] { ChangeLevel(-1); }},
                                                                     {"下一关", [] { ChangeLevel(1); }},
                                                                     {"重试", [] { ChangeLevel(0); }}}));

    const std::pair<engine::Button*, BallColorType> colours[] = {{Btn_Red.get(), BallColorType::Red},
                                                                 {Btn_Yellow.get(), BallColorType::Yellow},
                                                                 {Btn_Green.get(), BallColorType::Green},
                                                                 {Btn_Blue.get(), BallColorType::Blue},
                                                                 {Btn_Purple.get(), BallColorType::Purple}};
    for (const auto& [button, colour] : colours)
        if (button)
            button->onClick().AddListener([self, c = colour] {
                if (self) self->SetBallColor(c);
            });

    RefreshLevelText();
    // Done last, after the buttons and listeners exist. With nothing saved the panel is shown.
    gameObject()->SetActive(PrefsStore::Instance().Get<bool>(kVisibleKey, true));
}

// Shows the current level at once instead of waiting for the next timed refresh.
void FightDebugPannel::OnEnable() { RefreshLevelText(); }

void FightDebugPannel::Update() {
    // Unscaled time keeps the refresh at about once a second whatever the game speed is.
    m_sinceText += engine::Time::unscaledDeltaTime();
    if (m_sinceText < 1.0f) return;
    m_sinceText = 0;
    RefreshLevelText();
}

void FightDebugPannel::RefreshLevelText() {
    if (Txt_currentLevel) Txt_currentLevel->SetText("Level: " + std::to_string(LevelManager::Instance().currentLevel));
}

void FightDebugPannel::ToggleShown() {
    const bool shown = !gameObject()->activeSelf();
    gameObject()->SetActive(shown);
    // Saved on each toggle, so the next Start opens the panel in the same state.
    PrefsStore::Instance().Set<bool>(kVisibleKey, shown);
}

void FightDebugPannel::UnlimitedItems() {
    for (int32_t id : {10001, 10002, 10003, 10004}) ItemManager::Instance().bAddItem(id, 9999, "test");
}

// Sends the Win state as an event and leaves the board's contents alone, so the normal listeners
// handle the win.
void FightDebugPannel::PassLevel() { GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win); }

void FightDebugPannel::FailLevel() {
    GameLayer* layer = GameLayer::Instance.get();
    BoardState* board = layer ? layer->Board() : nullptr;
    if (!board) return;
    // Takes away exactly the moves that are left: with 8 it adds -8.
    board->AddActionNum(-board->ActionNum, false);
    // A shot in flight ends its turn by asking for the next ball: that starts the out-of-moves flow once.
    if (!layer->isTurnEndState) return;
    // No shot is in flight here, so nothing else would ask for the next ball; the request is made
    // by hand to start the same flow.
    auto* shooter = layer->playerController ? layer->playerController->GetComponent<PlayerController>() : nullptr;
    if (shooter) shooter->GetNextBall();
}

// Moves delta levels from the current one; 0 restarts it. On level 1 a delta of -1 gives 0, which
// is refused with a warning. Only a step forward is tested for loading, as it may pass the last
// level.
void FightDebugPannel::ChangeLevel(int delta) {
    const int32_t current = LevelManager::Instance().currentLevel;
    const int32_t target = current + delta;
    if (target < 1) {
        engine::Log::Warning(engine::Format("FightDebugPannel: no level before {0}", current));
        return;
    }
    if (delta > 0 && !LevelLoads(target)) {
        engine::Log::Warning(
            engine::Format("FightDebugPannel: level {0} does not load; staying on {1}", target, current));
        return;
    }
    // Set before the event so that the restart it causes already finds the flag on; OnDestroy
    // turns it off again.
    SkipAnimation(true);
    GameEventBus::Instance().Send(GameEvents::RetryGame, target);
}

void FightDebugPannel::SetBallColor(BallColorType colour) {
    PlayerController* shooter = playerController.get();
    BaseBall* ball = shooter ? shooter->currentBall() : nullptr;
    if (!ball) return;
    // Init runs first and the colour is applied after it, so the chosen colour is the one that
    // stays. A ball that is not a ColorBall is initialised but keeps its own look.
    ball->Init();
    if (dynamic_cast<ColorBall*>(ball)) ball->UpdateColor(colour);
}

void FightDebugPannel::OnDestroy() {
    SkipAnimation(false);
    // The toggle normally sits under the parent and would outlive this panel, so it is destroyed
    // explicitly. The other buttons are made under the panel's own transform.
    if (m_toggle) engine::Destroy(m_toggle.get());
}

}  // namespace game
