/*
 * Routes the balls' calls to whichever board controller, effect pool or shooter is plugged in, and
 * to a do-nothing object when there is none. Each of the three links has one process-wide slot
 * that holds the raw link beside its owner's life token. The setters fill a slot, and the getters
 * test the token on each call before they hand the link out. The names of calls already logged sit
 * in one shared set, which ResetForTests empties together with the slots.
 */
#include "game/balls/BallLinks.h"

#include <memory>
#include <set>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

namespace {

// The displays the board controller's skillTemplate and coverTemplate name.
constexpr const char* kSkillDisplay = "Prefabs/Ball/SkillDisplay";
constexpr const char* kCoverDisplay = "Prefabs/Ball/CoverDisplay";

// Allocated once and never deleted, so it stays usable while other statics are destroyed at exit.
std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}
// insert reports true only for text not yet in the set, so a call repeated every frame logs one
// line. The text is the key: two methods passing the same text would share that line.
void Note(const std::string& call) {
    if (Said().insert(call).second) engine::Log::Info("[stand-in] " + call + ": not built yet, nothing done");
}

// Gives null when the prefab does not load, so users of the templates must test for it, as
// BaseBall::MakeDisplay does.
const engine::GameObject* TemplateOf(const char* path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    return prefab ? prefab->templateRoot() : nullptr;
}

class NoBoardController final : public BoardControllerLink {
public:
    void AddCombo() override { Note("GameLayer.AddCombo"); }
    int GetComboCount() override {
        Note("GameLayer.GetComboCount");
        // 1 and not 0, because scores are multiplied by it: a ball worth 10 still gives 10 * 1 =
        // 10.
        return 1;
    }
    void ShowEliminateScore(int, float, float) override { Note("GameLayer.ShowEliminateScore"); }
    void CreateElfEffectBall(engine::Vector3) override { Note("GameLayer.CreateElfEffectBall"); }
    // The action is dropped, not run later, so a caller's follow-up work happens only with a
    // controller plugged in.
    void DelayCall(float, std::function<void()>) override { Note("GameLayer.DelayCall"); }
    void AddAnmCount() override { Note("GameLayer.AddAnmCount"); }
    void SubAnmCount() override { Note("GameLayer.SubAnmCount"); }
    void AddBottomRow() override { Note("GameLayer.AddBottomRow"); }
    engine::Transform* FlightParent() override { return nullptr; }
    // The ball displays are assets; the stand-in hands out the same ones.
    const engine::GameObject* skillTemplate() override { return TemplateOf(kSkillDisplay); }
    const engine::GameObject* coverTemplate() override { return TemplateOf(kCoverDisplay); }
    bool IsBalloonTile(int, int) override { return false; }
    int failTime() override { return 0; }
    int lastPlayedLevel() override { return 0; }
    void FireUpdateBallPosition(ColorBall*, int, int) override { Note("GameLayer.FireUpdateBallPosition"); }
    void BallCollisionTopLine(ColorBall*) override { Note("GameLayer.BallCollisionTopLine"); }
    void CheckBallFall() override { Note("GameLayer.CheckBallFall"); }
};

class NoEffects final : public BallEffectsLink {
public:
    void ShowColorBallEliminateEffect(float, float, BallColorType) override {
        Note("EffectAnimation.ShowColorBallEliminateEffect");
    }
    void ShowLeafCoverEffect(float, float) override { Note("EffectAnimation.ShowLeafCoverEffect"); }
    void ShowNetCoverEffect(float, float) override { Note("EffectAnimation.ShowNetCoverEffect"); }
    void ShowSpiderWebCoverEffect(float, float) override { Note("EffectAnimation.ShowSpiderWebCoverEffect"); }
    void ShowDarkCloudCoverEffect(float, float) override { Note("EffectAnimation.ShowDarkCloudCoverEffect"); }
    void ShowChainCoverEffect(float, float) override { Note("EffectAnimation.ShowChainCoverEffect"); }
    void ShowRudderCoverEffect(float, float) override { Note("EffectAnimation.ShowRudderCoverEffect"); }
    void ShowEnergyBallEffectPool(engine::Vector2, engine::Vector2, std::function<void()>) override {
        Note("EffectAnimation.ShowEnergyBallEffectPool");
    }
    void ShowEnergyRocketBallEffectPool(engine::Vector2, engine::Vector2, std::function<void()>,
                                        engine::Color) override {
        Note("EffectAnimation.ShowEnergyRocketBallEffectPool");
    }
};

class NoShooter final : public ShooterLink {
public:
    // No shooter: nothing is collected, so no flight starts.
    bool hasEnergyBall() override { return true; }
    // True makes BaseBall::SendBombExp return before it asks for the button; hasEnergyBall does
    // the same for SendEnergyExp.
    bool isBombFull() override { return true; }
    engine::Vector3 EnergyGaugePosition() override { return {}; }
    std::optional<engine::Vector3> BombButtonPosition() override { return std::nullopt; }
    bool IsRocketCollecting() override { return false; }
    int RocketUseSkin() override { return 0; }
    engine::Vector3 RocketTextPosition() override { return {}; }
    void OnRocketPointArrived() override { Note("EnergyRocketBallSkill points"); }
};

// Pairs a raw link with the life token of the object behind it, because the pointer alone cannot
// tell that its target is gone. The slot neither owns the link nor keeps it alive.
template <typename Link> struct Plug {
    Link* link = nullptr;
    std::shared_ptr<engine::LifeToken> owner;

    void Set(Link* l, const engine::Object* o) {
        link = l;
        // With either argument null there is no token, and Live then reports nothing: a link set
        // without an owner is not used.
        owner = (l && o) ? o->lifeToken() : nullptr;
    }
    Link* Live() const { return (link && owner && owner->object) ? link : nullptr; }
};

Plug<BoardControllerLink>& BoardPlug() {
    static auto* p = new Plug<BoardControllerLink>();
    return *p;
}
Plug<BallEffectsLink>& EffectsPlug() {
    static auto* p = new Plug<BallEffectsLink>();
    return *p;
}
Plug<ShooterLink>& ShooterPlug() {
    static auto* p = new Plug<ShooterLink>();
    return *p;
}

}  // namespace

void BallLinks::SetBoard(BoardControllerLink* link, const engine::Object* owner) { BoardPlug().Set(link, owner); }
void BallLinks::SetEffects(BallEffectsLink* link, const engine::Object* owner) { EffectsPlug().Set(link, owner); }
void BallLinks::SetShooter(ShooterLink* link, const engine::Object* owner) { ShooterPlug().Set(link, owner); }

// The slot is checked on each call, so fetch the link when it is needed and do not store the
// reference: the owner may be destroyed between two uses.
BoardControllerLink& BallLinks::Board() {
    static NoBoardController none;
    if (auto* live = BoardPlug().Live()) return *live;
    return none;
}

BallEffectsLink& BallLinks::Effects() {
    static NoEffects none;
    if (auto* live = EffectsPlug().Live()) return *live;
    return none;
}

ShooterLink& BallLinks::Shooter() {
    static NoShooter none;
    if (auto* live = ShooterPlug().Live()) return *live;
    return none;
}

bool BallLinks::HasBoard() { return BoardPlug().Live() != nullptr; }

void BallLinks::PlaySound(const std::string& path) {
    if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) engine::AudioSystem::Get().PlayOneShot(clip);
}

// Emptying the set as well lets the next test see the first-call log lines again.
void BallLinks::ResetForTests() {
    BoardPlug().Set(nullptr, nullptr);
    EffectsPlug().Set(nullptr, nullptr);
    ShooterPlug().Set(nullptr, nullptr);
    Said().clear();
}

}  // namespace game
