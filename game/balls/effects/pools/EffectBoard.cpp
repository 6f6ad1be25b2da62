#include "game/balls/effects/pools/EffectBoard.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

namespace {

// Stands in for the board controller until it exists.
class NoBoard final : public IEffectBoard {
public:
    engine::Transform* TempEffect() override { return Note(); }
    engine::Transform* ScoreLayer() override { return Note(); }
    engine::Transform* LayerTransform() override { return Note(); }
    GameState GetGameState() override {
        Note();
        return GameState::Play;
    }
    int LandAddBall() override {
        Note();
        return 0;
    }
    int GetAddBallTime() override {
        Note();
        return 0;
    }
    void SetAddBallTime(int) override { Note(); }
    void ClearAddBall() override { Note(); }
    void AddActionNum(int) override { Note(); }

    void Forget() { m_logged = false; }

private:
    // Returns null so that the node getters can pass it straight on while logging at most once.
    engine::Transform* Note() {
        if (!m_logged) engine::Log::Warning("EffectAnimation: no board controller (GameLayer); its calls do nothing");
        m_logged = true;
        return nullptr;
    }
    bool m_logged = false;
};

NoBoard s_noBoard;
engine::Ref<engine::Component> s_owner;
IEffectBoard* s_board = nullptr;

}  // namespace

void EffectBoard::Install(engine::Component* owner, IEffectBoard* board) {
    s_owner = owner;
    s_board = owner ? board : nullptr;
}

void EffectBoard::Uninstall(const IEffectBoard* board) {
    // A board that has already been replaced must not remove its successor.
    if (board != s_board) return;
    s_board = nullptr;
    s_owner.reset();
}

// `s_board` is a raw pointer, so the owner's ref has to vouch that it is still alive.
bool EffectBoard::HasBoard() { return s_board && s_owner; }

IEffectBoard& EffectBoard::Get() { return HasBoard() ? *s_board : s_noBoard; }

void EffectBoard::ResetForTests() {
    s_board = nullptr;
    s_owner.reset();
    s_noBoard.Forget();
}

}  // namespace game
