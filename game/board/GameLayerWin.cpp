// The win: the board drops, the moves left fly off as balls that score k x 500
// each (the k-th of them), the stars and the result are taken and the win panel
// opens. A press skips the run: the balls in flight land at once, the moves not
// yet launched score at once, each ball once, before stars and result are taken.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BaseBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/BalloonBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameLayerHost.h"
#include "game/board/GameUIPanelLink.h"
#include "game/board/LevelManager.h"
#include "game/board/PlayerControllerLink.h"
#include "game/board/ScoreConstants.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PooledObject.h"
#include "game/framework/ui/audio/AudioMgr.h"

namespace game {

using engine::Vector3;

namespace {

// Adds in 64 bits and clamps to the int range, so a score near the top stays there instead of
// wrapping: 2,147,483,600 + 500 gives 2,147,483,647.
int SaturatedAdd(int a, int64_t b) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

}  // namespace

// The third ball gives 3 x 500 = 1,500. A negative k gives 0, and the product is formed in 64 bits
// before it is clamped.
int GameLayer::WinBallPoints(int k) {
    const int64_t points = static_cast<int64_t>(k) * ScoreConstants::WinResidueBallScore;
    return static_cast<int>(std::clamp<int64_t>(points, 0, std::numeric_limits<int>::max()));
}

int64_t GameLayer::WinBonus(int n) {
    // 500 n (n + 1) / 2 passes 32 bits near n = 2,900; saturated at the int range the score holds.
    if (n <= 0) return 0;
    // The closed form of the sum of all k x 500: for n = 3 it is 500 x 3 x 4 / 2 = 3,000, the same
    // as 500 + 1,000 + 1,500.
    const int64_t total =
        static_cast<int64_t>(ScoreConstants::WinResidueBallScore) * n * (static_cast<int64_t>(n) + 1) / 2;
    return std::min<int64_t>(total, std::numeric_limits<int>::max());
}

// Gives null when the panel is not a GameUIPanelLink, so callers test the result.
GameUIPanelLink* GameLayer::UIPanel() { return dynamic_cast<GameUIPanelLink*>(m_GameLayerUIPanel()); }

void GameLayer::BeginWin() {
    if (GameUIPanelLink* ui = UIPanel()) ui->PlayDownMenuAnimation();
    else StandIn("GameUIPanel.PlayDownMenuAnimation", "the in-level display is");
    Shooter().CancelAim();
    engine::Ref<GameLayer> self(this);
    // The stages of the win share this one member, each storing its own sequence in it. A skip
    // during this first stage does nothing, since speedUpWinAnimation is set only in
    // PlayWinAnimation.
    winAnimationSequence = engine::Tweens::NewSequence().SetLink(this);
    winAnimationSequence.AppendInterval(0.2f)
        .AppendCallback([self] {
            if (BoardState* board = self ? self->Board() : nullptr) board->DropAllBalls();
        })
        .AppendInterval(0.2f)
        .AppendCallback([self] {
            if (self) self->PlayBalloonWin();
        });
}

void GameLayer::PlayBalloonWin() {
    // Only a GuideWayFinding level asks for the balloon; other levels go straight to the win run.
    BalloonBall* balloon =
        level && level->levelInfo && level->levelInfo->Mode == LevelMode::GuideWayFinding ? Balloon() : nullptr;
    if (!balloon) {
        PlayWinAnimation();
        return;
    }
    // The balloon floats to the middle, plays its win and leaves; then the win run.
    engine::Ref<GameLayer> self(this);
    engine::Ref<BalloonBall> held(balloon);
    winAnimationSequence = engine::Tweens::NewSequence().SetLink(this);
    winAnimationSequence.Append(engine::DOMove(balloon->transform(), {0, 0, 0}, 0.5f)).AppendCallback([self, held] {
        if (!self || !held) return;
        held->PlayWinAnimation();
        // A second sequence is built inside the callback because the length of the balloon's win
        // is asked for after that animation has been started.
        self->winAnimationSequence = engine::Tweens::NewSequence().SetLink(self.get());
        self->winAnimationSequence.AppendInterval(held->GetWinAnimationDt()).AppendCallback([self, held] {
            if (held) held->gameObject()->SetActive(false);
            if (self) self->PlayWinAnimation();
        });
    });
}

void GameLayer::PlayWinAnimation() {
    BoardState* board = Board();
    if (!board) {
        FinishWin();
        return;
    }
    // Taken before the run starts, because each launch lowers ActionNum: 30 moves given and 4 left
    // make 26 used.
    useball = board->UseActionNum - board->ActionNum;
    if (level && level->levelInfo && level->levelInfo->AutoFall) {
        ScrollTweenFlag = false;
        autoFallNeedToPause();
    }
    EnableAllUIEvent(false);
    // From here SkipWinAnimation takes effect, until it or FinishWin clears the flag.
    speedUpWinAnimation = true;
    Shooter().ScaleQueueTo(0, 0.1f);

    const int n = std::max(0, board->ActionNum);
    // The balls start from the shooter's current ball or, if there is none, from the layer's own
    // position.
    m_winStart = Shooter().CurrentBallPosition().value_or(transform()->position());
    // This is the k of the next ball to score. ArriveWinBall and ScoreRemainingMoves both advance
    // it, so a skip carries on with the next number.
    winAnimationScoreCount = 1;
    m_winBalls.clear();
    if (n == 0) {
        FinishWin();
        return;
    }
    // Spreads the launches over about 2.5 s within limits: 50 moves go 0.05 s apart, 10 moves
    // would give 0.25 and are held to 0.2, and 5,000 would give 0.0005 and are raised to 0.001.
    const float step = std::clamp(2.5f / static_cast<float>(n), 0.001f, 0.2f);
    engine::Ref<GameLayer> self(this);
    winAnimationSequence = engine::Tweens::NewSequence().SetLink(this);
    for (int i = 0; i < n; ++i) {
        winAnimationSequence.AppendInterval(step).AppendCallback([self] {
            if (self) self->LaunchWinBall();
        });
    }
    // The pause is longer than the 0.6 s flight, so the last ball has landed and scored before the
    // result is taken.
    winAnimationSequence.AppendInterval(0.7f).AppendCallback([self] {
        if (self) self->FinishWin();
    });
}

void GameLayer::LaunchWinBall() {
    BoardState* board = Board();
    if (!board) return;
    // The move is spent at launch, so ActionNum counts just the moves not yet launched, which is
    // what ScoreRemainingMoves relies on.
    board->AddActionNum(-1, false);
    engine::RandomStream& rng = engine::Random::Stream(engine::RandomStreams::Cosmetic);
    TileInfo tile(BallType::BaseColor, rng.Range(0, 6), BallCoverType::None);
    engine::GameObject* go = BallFactory::CreateBall(tile);
    if (!go) {
        // No ball to show: it scores where it would have flown.
        ArriveWinBall(nullptr, m_winStart);
        return;
    }
    go->transform()->SetParent(TempEffect ? TempEffect.get() : transform(), false);
    go->transform()->SetPosition(m_winStart);
    go->transform()->SetLocalScale({1, 1, 1});
    const Vector3 to{rng.Range(-2.3f, 2.3f), rng.Range(1.5f, 3.8f), m_winStart.z};
    // The callback keeps the index and not a reference, because a later push_back may move the
    // elements of m_winBalls.
    const std::size_t index = m_winBalls.size();
    m_winBalls.push_back({engine::Ref<engine::GameObject>(go), {}, to, false});
    engine::Ref<GameLayer> self(this);
    m_winBalls[index].flight = engine::DOMove(go->transform(), to, 0.6f)
                                   .SetEase(engine::Ease::OutCubic)
                                   .SetLink(this)
                                   .OnComplete([self, index] {
                                       if (self) self->LandWinBall(index);
                                   });
    AudioMgr::Instance().PlaySound("Audios/Sound/winstar3");
}

void GameLayer::LandWinBall(std::size_t index) {
    // Both the end of the flight and a skip can land a ball; the landed flag lets it score only
    // once.
    if (index >= m_winBalls.size() || m_winBalls[index].landed) return;
    WinBall& w = m_winBalls[index];
    // Set before the flight is killed, so a completion raised by the kill would find the ball
    // already landed.
    w.landed = true;
    w.flight.Kill();
    engine::GameObject* go = w.ball.get();
    ArriveWinBall(go, w.to);
}

void GameLayer::ArriveWinBall(engine::GameObject* go, Vector3 at) {
    BallColorType colour = BallColorType::Red;
    if (go) {
        // The colour is read before the ball goes back to the pool. Without a ball the effect uses
        // red.
        if (const BaseBall* ball = go->GetComponent<BaseBall>()) colour = ball->ballColorType;
        // A ball that the pool does not take back is switched off instead.
        if (!PooledObject::ReturnToPool(go)) go->SetActive(false);
    }
    // The points follow the order of arrival: the first ball to land scores 500, the second 1,000.
    const int points = WinBallPoints(winAnimationScoreCount);
    ++winAnimationScoreCount;
    if (BoardState* board = Board()) board->score = SaturatedAdd(board->score, points);
    // The popup posts the score to the display now, so what is shown is what is recorded.
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) {
        fx->ShowColorBallEliminateEffect(at.x, at.y, colour);
        fx->ShowScoreText(points, at.x, at.y);
    } else {
        GameEventBus::Instance().Send(GameEvents::FightSceneScoreChange, points);
    }
}

void GameLayer::SkipWinAnimation() {
    // A press before the run, after its end or a second time finds the flag down and does nothing.
    if (!speedUpWinAnimation) return;
    speedUpWinAnimation = false;
    if (GameUIPanelLink* ui = UIPanel()) ui->SkipPanelEnable(false);
    // Stops the launches still to come and the sequence's own call of FinishWin before anything is
    // settled by hand.
    winAnimationSequence.Kill();
    // Balls already in flight land now, in launch order, each with its own k.
    for (std::size_t i = 0; i < m_winBalls.size(); ++i) LandWinBall(i);
    // Counted after the flying balls have landed, so the numbers follow on: with 3 balls launched
    // and 2 moves left, k = 4 and 5 give 2,000 + 2,500 = 4,500.
    const int total = ScoreRemainingMoves();
    GameEventBus::Instance().Send(GameEvents::FightSceneScoreChange, total);
    if (BoardState* board = Board()) board->score = SaturatedAdd(board->score, total);
    FinishWin();
}

int GameLayer::ScoreRemainingMoves() {
    BoardState* board = Board();
    if (!board) return 0;
    int64_t total = 0;
    const int left = std::max(0, board->ActionNum);
    for (int i = 0; i < left; ++i) {
        total += WinBallPoints(winAnimationScoreCount);
        ++winAnimationScoreCount;
    }
    // Spends the counted moves in one step, so they cannot be scored again by another call.
    board->AddActionNum(-left, false);
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}

void GameLayer::FinishWin() {
    // The end of the run, a skip, a missing board and a win with no moves left all lead here; the
    // flag keeps the result from being recorded twice.
    if (m_winFinished) return;
    m_winFinished = true;
    speedUpWinAnimation = false;
    EnableAllUIEvent(true);
    LevelManager& manager = LevelManager::Instance();
    // Stars and score are read only now, after the points of all the moves have been added.
    const int stars = manager.GetStars();
    BoardState* board = Board();
    const int32_t number = level && level->levelInfo ? level->levelInfo->LevelNumber : manager.currentLevel;
    const int score = board ? board->score : 0;
    GameLayerHost& host = GameLayerHost::Get();
    if (manager.IsCurrentLevel()) host.AddTaskAndPassProgress(number, stars, board ? board->taskCollectCount : 0);
    // Asked before this win is recorded, so that the answer speaks of earlier wins and not of this
    // one.
    const bool repeated = host.IsLevelPassed(number);
    host.RecordLevelResult(number, stars, score);
    host.SetForceQuit(false);
    engine::Log::Info(engine::Format("GameLayer: level {0} won, {1} star(s), score {2}, {3} ball(s) used", number,
                                     stars, score, useball));
    engine::Ref<GameLayer> self(this);
    const int32_t used = useball;
    // The results are captured by value for the delayed steps, and the layer is tested again at
    // each stage because it may be gone by then.
    DelayCall(0.3f, [self, stars, repeated, used] {
        if (!self) return;
        GameLayerHost::Get().RunAfterWinSteps(stars, [self, repeated, used] {
            if (self) GameLayerHost::Get().ShowWinLevelPanel(repeated, used);
        });
    });
}

}  // namespace game
