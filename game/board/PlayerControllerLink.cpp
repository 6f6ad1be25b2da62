#include "game/board/PlayerControllerLink.h"

#include <set>
#include <string>

#include "engine/core/Log.h"

namespace game {

namespace {

// Allocated and never freed, so the set stays usable even while other statics are being destroyed
// at exit.
std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}
void Note(const std::string& call) {
    if (Said().insert(call).second) engine::Log::Info("[stand-in] " + call + ": no shooter yet, nothing done");
}

class NoPlayerController final : public PlayerControllerLink {
public:
    void ResetPlayer() override { Note("PlayerController.ResetPlayer"); }
    void PlayShooterAriseAnimation(std::function<void()> done) override {
        Note("PlayerController.PlayShooterAriseAnimation");
        // Called before returning, so a caller waiting for the rise carries on; an empty callback
        // is skipped.
        if (done) done();
    }
    void InputLock(bool) override { Note("PlayerController.InputLock"); }
    void ClearOpenHelmetBallList() override {}
    std::optional<TilePosition> TargetTile() const override { return std::nullopt; }
    void CleanHelmet() override {}
    void SetTargetTileInfoIsNull() override {}
    void GetNextBall() override { Note("PlayerController.GetNextBall"); }
    int ShooterBallCount() const override { return 0; }
    void AddShooterBall() override { Note("PlayerController.AddShooterBall"); }
    void SetNeedUpdateCurrentBallColor() override {}
    std::optional<float> DownWarnHeight() const override { return std::nullopt; }
};

}  // namespace

PlayerControllerLink& PlayerControllerLink::None() {
    static NoPlayerController none;
    return none;
}

void PlayerControllerLink::ResetForTests() { Said().clear(); }

}  // namespace game
