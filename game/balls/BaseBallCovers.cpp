// The cover operations of BaseBall: the cover display, removal effects, side
// reactions, invisibility, bats, spider and dark-cloud device, and locks.

#include <cmath>
#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/run/Scheduler.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameScreenLayout.h"
#include "game/framework/CryptoRandom.h"

namespace game {

using engine::Transform;
using engine::Vector3;

namespace {

// Changes a ball's cover and keeps the picture, collider and flying animations in step with it. A
// cover change goes through SetBallCover, which stores the new value and then has GetCoverObject
// rebuild the display from it. The moves follow one pattern: the ball's state changes at once,
// while a ball or a temporary copy of its cover travels under the board's flight parent. Flights
// that end on a tile raise the board's animation count at the start and lower it on landing;
// copies that only leave the screen are not counted.
constexpr const char* kCoverDisplayName = "Cover(Clone)";
constexpr const char* kInvisibilityEffect = "Effect/perfab/bubble_shooter/Ef_yinShen";
constexpr const char* kInvisibilitySprites = "Sprites/Atlas/Ball/Invisibility/Ball_";
constexpr const char* kCoverSortingLayer = "Cover";
constexpr int kFlightSortingOrder = 10;

engine::RandomStream& Cosmetic() { return engine::Random::Stream(engine::RandomStreams::Cosmetic); }

// The first object of the subtree (the root included) with that name, inactive
// ones too; an object named "Cover" is never taken.
Transform* FindCoverChild(Transform* node, const std::string& name) {
    // Depth first, parent before children, so the outermost match wins. An object already being
    // destroyed is passed over, but its children are still searched.
    const std::string& own = node->gameObject()->name();
    if (own == name && own != "Cover" && !node->gameObject()->IsDestroying()) return node;
    for (Transform* child : node->children())
        if (Transform* found = FindCoverChild(child, name)) return found;
    return nullptr;
}

// The child of the cover display that shows a cover.
std::string CoverChildName(BallCoverType cover) {
    // The open and closed states of a switch or helmet share one child; GetCoverObject tells them
    // apart by the animation it plays.
    switch (cover) {
        case BallCoverType::SwitchOpen:
        case BallCoverType::SwitchClose: return "Switch";
        case BallCoverType::HelmetOpen:
        case BallCoverType::HelmetClose: return "Helmet";
        default: return BallCoverName(cover);
    }
}

// Accepts a null node or one without a skeleton and then does nothing, so callers can pass the
// result of a failed lookup. With loop set, the animation repeats.
void PlayOnce(Transform* node, const std::string& animation, bool loop = false) {
    if (!node) return;
    if (auto* skeleton = node->gameObject()->GetComponentInChildren<engine::SkeletonAnimation>(true))
        skeleton->state().SetAnimation(0, animation, loop);
}

void SetActive(Transform* node, bool on) {
    if (node) node->gameObject()->SetActive(on);
}

// Draws the subtree above the board while it flies.
void RaiseForFlight(engine::GameObject* go, bool on) {
    // Switching off only disables the group and leaves the component in place, so the next flight
    // of the same object finds it again.
    auto* group = go->GetOrAddComponent<engine::SortingGroup>();
    group->SetSortingLayerName(kCoverSortingLayer);
    group->SetSortingOrder(kFlightSortingOrder);
    group->SetEnabled(on);
}

// A copy of a cover child at its world position, under the board controller.
Transform* CopyForFlight(Transform* child) {
    Transform* parent = BallLinks::Board().FlightParent();
    // The copy is created without keeping its world placement, so position and size are set by
    // hand below. The world scale is written as a local scale, so the copy matches the original's
    // size when the flight parent is unscaled: a child drawn at 0.5 gets 0.5.
    engine::GameObject* copy = engine::Instantiate(child->gameObject(), parent, false);
    copy->SetActive(true);
    copy->transform()->SetPosition(child->position());
    copy->transform()->SetLocalScale(child->lossyScale());
    return copy->transform();
}

void DestroyObject(const engine::Ref<Transform>& node) {
    if (node) engine::Destroy(node->gameObject());
}

}  // namespace

// --- display ---------------------------------------------------------------------

void BaseBall::EnsureCoverDisplay() {
    // The display is made on first need and kept in coverTran for later covers. Without a template
    // coverTran stays empty, and callers must test it again.
    if (coverTran) return;
    coverTran = MakeDisplay(BallLinks::Board().coverTemplate(), "cover");
    if (coverTran) coverTran->gameObject()->SetName(kCoverDisplayName);
}

// Stores the cover before refreshing the display, because SetInvisibility, reached through
// GetCoverObject, reads ballCoverType and not the argument. Returns null for a refused cover or
// when there is no display to show.
engine::GameObject* BaseBall::SetBallCover(BallCoverType cover) {
    // The test for an existing cover means that a placeholder which never had one is not recycled
    // by a plain reset to None.
    if (cover == BallCoverType::None && ballCoverType != BallCoverType::None && ballType == BallType::Placeholder) {
        // The placeholder goes with its lock.
        CloseCircleCollider();
        Recycle();
    }
    // An Elfball refuses the Elf cover and keeps the cover it has.
    if (cover == BallCoverType::Elf && ballType == BallType::Elfball) return nullptr;
    if (ballType == BallType::AirBubble) {
        // An air bubble can be touched only under one of these four covers. Any other value, None
        // included, switches its collider off, so removing an Ice cover makes the bubble passable
        // again.
        const bool solid = cover == BallCoverType::SwitchClose || cover == BallCoverType::Snow ||
                           cover == BallCoverType::Ice || cover == BallCoverType::Lock;
        if (solid) OpenCircleCollider();
        else CloseCircleCollider();
    }
    ballCoverType = cover;
    return GetCoverObject(cover);
}

engine::GameObject* BaseBall::GetCoverObject(BallCoverType cover) {
    // Runs before the early return below, so that a ball without a cover display still loses its
    // invisibility effect when the cover becomes None.
    SetInvisibility();
    if (!coverTran) {
        if (cover == BallCoverType::None) return nullptr;
        EnsureCoverDisplay();
        if (!coverTran) return nullptr;
    }
    coverTran->gameObject()->SetActive(true);
    // Hides what the previous cover showed, so at most one cover stays visible. If no child
    // carries the new name, the display object itself is returned with its direct children off.
    for (Transform* child : coverTran->children()) child->gameObject()->SetActive(false);
    Transform* shown = FindCoverChild(coverTran.get(), CoverChildName(cover));
    if (!shown) return coverTran->gameObject();
    shown->gameObject()->SetActive(true);
    switch (cover) {
        case BallCoverType::SwitchOpen: PlayOnce(shown, "fx19_kai"); break;
        case BallCoverType::SwitchClose: PlayOnce(shown, "fx19_guan"); break;
        case BallCoverType::HelmetOpen: PlayOnce(shown, "2"); break;
        case BallCoverType::HelmetClose: PlayOnce(shown, "1"); break;
        default: break;
    }
    return shown->gameObject();
}

Transform* BaseBall::CoverChild(const char* name) const {
    return coverTran ? FindCoverChild(coverTran.get(), name) : nullptr;
}

// --- removal and side reactions ---------------------------------------------------

void BaseBall::AnimationBallCover() {
    const Vector3 p = transform()->position();
    BallEffectsLink& effects = BallLinks::Effects();
    BallCoverType next = BallCoverType::None;
    switch (ballCoverType) {
        case BallCoverType::Leaf: effects.ShowLeafCoverEffect(p.x, p.y); break;
        case BallCoverType::Net: effects.ShowNetCoverEffect(p.x, p.y); break;
        case BallCoverType::SpiderWeb: effects.ShowSpiderWebCoverEffect(p.x, p.y); break;
        case BallCoverType::DarkCloud: effects.ShowDarkCloudCoverEffect(p.x, p.y); break;
        case BallCoverType::Chain: effects.ShowChainCoverEffect(p.x, p.y); break;
        case BallCoverType::Rudder: effects.ShowRudderCoverEffect(p.x, p.y); break;
        case BallCoverType::Chain2:
            effects.ShowChainCoverEffect(p.x, p.y);
            // A double chain takes two removals: the first turns Chain2 into Chain, the second
            // turns Chain into None.
            next = BallCoverType::Chain;
            break;
        default: return;
    }
    SetBallCover(next);
}

// Only DarkCloud and Grass give way when a neighbour is eliminated, and they do so whatever the
// neighbour is. Grass borrows the leaf effect.
void BaseBall::OnSideEliminate(BaseBall* neighbour) {
    const Vector3 p = transform()->position();
    if (ballCoverType == BallCoverType::DarkCloud) {
        BallLinks::Effects().ShowDarkCloudCoverEffect(p.x, p.y);
        SetBallCover(BallCoverType::None);
    } else if (ballCoverType == BallCoverType::Grass) {
        BallLinks::Effects().ShowLeafCoverEffect(p.x, p.y);
        SetBallCover(BallCoverType::None);
    }
}

// --- invisibility --------------------------------------------------------------------

void BaseBall::SetInvisibility() {
    const bool invisible =
        ballCoverType == BallCoverType::InvisibilityOpen || ballCoverType == BallCoverType::InvisibilityClose;
    if (!invisible) {
        if (invisibility) engine::Destroy(invisibility->gameObject());
        invisibility.reset();
        invisibilityParticle.reset();
        // A picture dissolved while hidden is whole again.
        if (engine::SpriteRenderer* picture = BallPicture()) {
            // The value is read through the shared material first, so material() is asked for only
            // when there is a dissolve to undo.
            const auto& material = picture->sharedMaterial();
            if (material && material->GetFloat("_Dissolve") > 0) picture->material()->SetFloat("_Dissolve", 0);
        }
        return;
    }
    if (!invisibility) {
        // Shared by all balls: after one failed load the prefab is not asked for again and the
        // warning is logged once. The ball still gets its picture and its solid or hidden state
        // without the effect.
        static bool missing = false;
        auto prefab = missing ? nullptr : engine::Resources::Load<engine::Prefab>(kInvisibilityEffect);
        if (!prefab) {
            if (!missing) engine::Log::Warning("无法加载预制体");
            missing = true;
        } else {
            invisibility = prefab->Instantiate(transform(), false)->transform();
            invisibilityParticle = invisibility->FindDeep("zljs_trail");
        }
    }
    const std::string colour = BallColorName(ballColorType);
    SetActive(invisibility.get(), true);
    if (engine::SpriteRenderer* picture = BallPicture()) picture->SetSpritePath(kInvisibilitySprites + colour + "_1");
    if (engine::SpriteRenderer* glow = InvisibilityRenderer()) {
        if (auto sprite = engine::Resources::Load<engine::Sprite>(kInvisibilitySprites + colour))
            glow->material()->SetTexture("_Texture", sprite->texture());
    }
    // The trail is switched off on each refresh, so PlayTrail has to come after the cover change,
    // as in ChangeShowHide.
    SetActive(invisibilityParticle.get(), false);
    // The look is applied through a zero-delay call, which reads the cover again when it runs. If
    // the cover has become an ordinary one by then, nothing is changed.
    Invoke([this] { ApplyInvisibilityState(); }, 0);
}

engine::SpriteRenderer* BaseBall::InvisibilityRenderer() const {
    return invisibility ? invisibility->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Changes collider and picture together, so a ball that is dissolved cannot be hit. Solid means
// collider on, alpha 1 and dissolve 0; hidden means collider off, alpha 0.8 and dissolve 1.
void BaseBall::SetInvisibilityLook(bool solid) {
    if (solid) OpenCircleCollider();
    else CloseCircleCollider();
    if (engine::SpriteRenderer* picture = BallPicture()) {
        picture->gameObject()->SetActive(true);
        picture->SetAlpha(solid ? 1.0f : 0.8f);
        // The picture dissolves away while the ball is hidden; the effect stays.
        picture->material()->SetFloat("_Dissolve", solid ? 0.0f : 1.0f);
    }
}

void BaseBall::ApplyInvisibilityState() {
    // InvisibilityOpen is the hidden state and InvisibilityClose the solid one.
    if (ballCoverType == BallCoverType::InvisibilityOpen) SetInvisibilityLook(false);
    else if (ballCoverType == BallCoverType::InvisibilityClose) SetInvisibilityLook(true);
}

void BaseBall::ShowBall() {
    SetInvisibilityLook(true);
    PlayTrail();
}

void BaseBall::HideBall() {
    SetInvisibilityLook(false);
    PlayTrail();
}

void BaseBall::PlayTrail() {
    if (!invisibilityParticle) return;
    SetActive(invisibilityParticle.get(), true);
    if (auto* particles = invisibilityParticle->gameObject()->GetComponentInChildren<engine::ParticleSystem>(true))
        particles->Play();
}

// Toggles between the two invisible states. Any cover other than InvisibilityOpen ends up as
// InvisibilityOpen, so this is meant for a ball that already has one of the two. The cover is set
// first because the refresh it causes turns the trail off.
void BaseBall::ChangeShowHide() {
    if (ballCoverType == BallCoverType::InvisibilityOpen) {
        SetBallCover(BallCoverType::InvisibilityClose);
        ShowBall();
    } else {
        SetBallCover(BallCoverType::InvisibilityOpen);
        HideBall();
    }
}

// Creates the ball recorded in the covered fields and puts it on this ball's tile. It uses this
// ball's row, column and node, so it must run while this ball still holds its tile. This ball is
// not recycled here.
void BaseBall::RestoreHiddenBall() {
    const BallType kind = coveredBallType;
    // The record is cleared before the new ball is made, so the same hidden kind is not restored
    // twice.
    coveredBallType = BallType::None;
    engine::GameObject* go = BallFactory::CreateBall(kind);
    BaseBall* ball = go ? go->GetComponent<BaseBall>() : nullptr;
    if (!ball) return;
    // A colour ball takes its colour through its set-up; another kind keeps its own set-up and gets the colour.
    if (auto* colourBall = dynamic_cast<ColorBall*>(ball)) colourBall->Init(coveredBallColorType, false);
    else ball->UpdateColor(coveredBallColorType);
    // Comes after the colour, since an invisible cover picks its sprites by ballColorType.
    ball->SetBallCover(coveredBallCoverType);
    ball->SetInvisibility();
    ball->SetRowColumn(row, column);
    if (Transform* node = GetThisPosition()) {
        ball->transform()->SetParent(node, false);
        ball->transform()->SetLocalPosition({0, 0, 0});
    }
}

// --- bats ---------------------------------------------------------------------------------

void BaseBall::SetBatBallFly() { StartBatFlight(BallCoverType::Bat); }

void BaseBall::SetBat2BallFly() { StartBatFlight(BallCoverType::Bat2); }

// Takes the ball off its tile and starts its flight to another one. The ball is moved under the
// flight parent with its world position kept, so it does not jump on screen.
void BaseBall::StartBatFlight(BallCoverType cover) {
    if (BoardState* board = Board()) board->SetBall(row, column, nullptr);
    Transform* bat = CoverChild(cover == BallCoverType::Bat ? "Bat" : "Bat2");
    SetActive(bat ? bat->Find("Fly") : nullptr, true);
    SetActive(bat ? bat->Find("Idle") : nullptr, false);
    RaiseForFlight(gameObject(), true);
    transform()->SetParent(BallLinks::Board().FlightParent(), true);
    if (cover == BallCoverType::Bat) {
        MoveToRandomTile(0.8f, cover);
        return;
    }
    engine::Ref<BaseBall> self(this);
    // Bat2 picks its tile in a delayed call, whereas Bat picks it at once. The reference keeps the
    // call from touching a ball destroyed in the meantime.
    BallLinks::Board().DelayCall(0, [self] {
        if (self) self->MoveBat2ToRandomTile();
    });
}

void BaseBall::MoveBat2ToRandomTile() { MoveToRandomTile(0.8f, BallCoverType::Bat2); }

void BaseBall::MoveToRandomTile(float seconds, BallCoverType cover) {
    // Returns before the animation count is raised, so a ball that finds no tile leaves nothing
    // for the board to wait for.
    if (!TakeRandomTile()) return;
    BoardControllerLink& controller = BallLinks::Board();
    Transform* bat = CoverChild(cover == BallCoverType::Bat2 ? "Bat2" : "Bat");
    engine::Ref<Transform> idle(bat ? bat->Find("Idle") : nullptr), fly(bat ? bat->Find("Fly") : nullptr);
    RaiseForFlight(gameObject(), true);
    controller.AddAnmCount();
    engine::Ref<BaseBall> self(this);
    // The ball already hangs under its new node at its old place, so moving the local position to
    // zero carries it to the tile's centre.
    engine::DOLocalMove(transform(), {0, 0, 0}, seconds).SetEase(engine::Ease::InOutSine).OnComplete([self, idle, fly] {
        SetActive(idle.get(), true);
        SetActive(fly.get(), false);
        if (self) RaiseForFlight(self->gameObject(), false);
        // Stands outside the test on the ball, so the count raised above is lowered even if the
        // ball was destroyed during the flight.
        BallLinks::Board().SubAnmCount();
    });
}

void BaseBall::BatFlyAway() { FlyCoverCopyAway("Bat", true); }

void BaseBall::Bat2FlyAway() { FlyCoverCopyAway("Bat2", false); }

// Sends a copy of the bat off the screen and leaves the ball and its cover as they are. The copy
// has its own Idle and Fly children, so switching them does not affect the original.
void BaseBall::FlyCoverCopyAway(const char* childName, bool setWing) {
    Transform* bat = CoverChild(childName);
    if (!bat) return;
    Transform* copy = CopyForFlight(bat);
    SetActive(copy->Find("Idle"), false);
    SetActive(copy->Find("Fly"), true);
    if (setWing) {
        if (Transform* wing = copy->FindDeep("Wing")) {
            if (auto* skeleton = wing->gameObject()->GetComponent<engine::SkeletonAnimation>()) {
                skeleton->skeleton().SetSkin("body");
                skeleton->skeleton().SetToSetupPose();
            }
        }
    }
    RaiseForFlight(copy->gameObject(), true);
    const Vector3 p = copy->position();
    // The bat leaves by the side it is on. The edge is added to its own x, which puts the goal
    // past that edge: from x = 2 with the right edge at 3 it flies to 6, and from x = -1 with the
    // left edge at -3 to -5.
    const float x = p.x > 0 ? p.x + (GameScreenLayout::GetBottomRightWorld(0).x + 1)
                            : p.x + (GameScreenLayout::GetLeftWorldAtHeight(0).x - 1);
    const float y = p.y + static_cast<float>(Cosmetic().Range(0, 3));
    engine::Ref<Transform> ref(copy);
    engine::DOMove(copy, {x, y, p.z}, 1.5f).SetEase(engine::Ease::InSine).OnComplete([ref] { DestroyObject(ref); });
}

// --- spider and dark-cloud device -------------------------------------------------------------

engine::Coroutine BaseBall::SpiderBallChangePos() {
    co_await engine::NextFrame();
    // The cover is tested again after the wait, because it may have been removed or moved during
    // that frame.
    if (ballCoverType == BallCoverType::Spider) MoveCoverToNeighbour(BallCoverType::Spider);
}

engine::Coroutine BaseBall::DarkCloudDeviceChangePos() {
    co_await engine::NextFrame();
    if (ballCoverType == BallCoverType::DarkCloudDevice) MoveCoverToNeighbour(BallCoverType::DarkCloudDevice);
}

// Hands the spider or device to a random neighbour and leaves a web or dark cloud on this ball.
// Both covers change at once; only the pictures lag behind, so board logic sees the final state
// during the animation.
void BaseBall::MoveCoverToNeighbour(BallCoverType cover) {
    BoardState* board = Board();
    if (!board) return;
    std::vector<BaseBall*> around = board->GetNeighbourBalls(row, column, 1);
    // The choice of target affects play, so it draws from the board's random source. Offsets that
    // only change the picture use Cosmetic().
    CryptoRandom::Shuffle(around, BoardState::Rng());
    BaseBall* target = nullptr;
    for (BaseBall* b : around) {
        if (b->IsCanAddCover()) {
            target = b;
            break;
        }
    }
    // With no neighbour able to take a cover, the spider or device stays where it is and nothing
    // is counted.
    if (!target) return;
    const bool spider = cover == BallCoverType::Spider;
    const char* childName = spider ? "Spider" : "DarkCloudDevice";
    Transform* child = CoverChild(childName);
    BallLinks::Board().AddAnmCount();
    Transform* copy = child ? CopyForFlight(child) : nullptr;
    PlayOnce(copy, "skill");

    SetBallCover(spider ? BallCoverType::SpiderWeb : BallCoverType::DarkCloud);
    if (spider && coverTran) {
        // The whole display is shrunk to nothing and grown back over half a second, so the web
        // appears to unfold.
        coverTran->SetLocalScale({0, 0, 0});
        engine::DOScale(coverTran.get(), 1.0f, 0.5f).SetEase(engine::Ease::InBack);
    }
    target->SetBallCover(cover);
    // Looked up only after SetBallCover, which may have just created the target's display. The
    // child stays hidden until the copy arrives, otherwise the spider or device would be seen
    // twice.
    engine::Ref<Transform> targetChild(target->CoverChild(childName));
    SetActive(targetChild.get(), false);
    // Without a picture to fly, the target's cover is shown immediately and the count is given
    // back here, as the sequence below will not run.
    if (!copy) {
        SetActive(targetChild.get(), true);
        BallLinks::Board().SubAnmCount();
        return;
    }

    engine::Ref<Transform> copyRef(copy);
    const Vector3 from = copy->position(), to = target->transform()->position();
    auto seq = engine::Tweens::NewSequence().SetLink(copy);
    if (spider) {
        // The spider takes 1.35 seconds in all: 0.65 for its skill animation, 0.2 to turn and 0.5
        // to crawl. The device takes 0.5: a wait of 0.1 and a move of 0.4.
        seq.AppendInterval(0.65f).AppendCallback([copyRef] { PlayOnce(copyRef.get(), "move", true); });
        // Direction to the target, converted from radians to degrees: a target equally far right
        // and up gives 45, one straight to the left gives 180.
        const float angle = std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
        seq.Append(engine::DORotate(copy, {0, 0, angle}, 0.2f).SetEase(engine::Ease::InOutSine));
        seq.Append(engine::DOMove(copy, to, 0.5f).SetEase(engine::Ease::InOutSine));
    } else {
        seq.AppendInterval(0.1f);
        seq.Append(engine::DOMove(copy, to, 0.4f).SetEase(engine::Ease::InOutSine));
    }
    seq.OnComplete([copyRef, targetChild, spider] {
        if (!spider) PlayOnce(copyRef.get(), "idle", true);
        // The target's child takes over the copy's rotation before it is shown, so the swap is not
        // visible as a turn.
        if (targetChild && copyRef) targetChild->SetRotationZ(copyRef->rotationZ());
        SetActive(targetChild.get(), true);
        DestroyObject(copyRef);
        BallLinks::Board().SubAnmCount();
    });
}

// Drops a copy of the spider off the screen while turning it by up to 45 degrees either way. The
// ball's own cover is not changed here.
void BaseBall::SpiderDown() {
    Transform* spider = CoverChild("Spider");
    if (!spider) return;
    Transform* copy = CopyForFlight(spider);
    PlayOnce(copy, "move", true);
    RaiseForFlight(copy->gameObject(), true);
    const Vector3 p = copy->position();
    const float bottom = GameScreenLayout::GetBottomWorldAtX(0).y;
    engine::Ref<Transform> ref(copy);
    engine::DORotate(copy, {0, 0, Cosmetic().Range(-45.0f, 45.0f)}, 2.0f);
    // The fall is twice the bottom edge's y, added to the start: with the bottom at -5, a spider
    // at y = 3 ends at -7, below the edge.
    engine::DOMove(copy, {p.x, p.y + 2 * bottom, p.z}, 2.0f).SetEase(engine::Ease::InCubic).OnComplete([ref] {
        DestroyObject(ref);
    });
}

// --- locks -----------------------------------------------------------------------------------------

void BaseBall::LockRoundBall() {
    BoardState* board = Board();
    if (!board) return;
    for (engine::Vector2Int p : board->GetNeighbourCoords(row, column, 1)) {
        // Coordinates hold the column in x and the row in y, hence the swapped arguments.
        if (BaseBall* ball = board->GetBall(p.y, p.x)) {
            // Must precede SetBallCover, which overwrites ballCoverType.
            ball->saveCoverType = ball->ballCoverType;
            ball->SetBallCover(BallCoverType::Lock);
            continue;
        }
        engine::GameObject* go = BallFactory::CreateBall(BallType::Placeholder);
        BaseBall* holder = go ? go->GetComponent<BaseBall>() : nullptr;
        if (!holder) continue;
        holder->SetRowColumn(p.y, p.x);
        if (Transform* node = board->GetTileNode(p.y, p.x)) {
            holder->transform()->SetParent(node, false);
            holder->transform()->SetLocalPosition({0, 0, 0});
        }
        // With None saved, unlocking takes the placeholder's cover away, and SetBallCover then
        // recycles it.
        holder->saveCoverType = BallCoverType::None;
        holder->SetBallCover(BallCoverType::Lock);
    }
}

void BaseBall::UnlockRoundBall() {
    BoardState* board = Board();
    if (!board) return;
    for (BaseBall* ball : board->GetNeighbourBalls(row, column, 1)) {
        // Neighbours whose lock is already gone are skipped, so an outdated saved cover is not put
        // back on them.
        if (ball->ballCoverType != BallCoverType::Lock) continue;
        // The copy and its position are taken before the cover changes, because the change hides
        // the lock and may recycle the ball.
        Transform* copy = ball->coverTran ? CopyForFlight(ball->coverTran.get()) : nullptr;
        if (copy) copy->SetPosition(ball->transform()->position());
        ball->SetBallCover(ball->saveCoverType);  // a placeholder left without a cover is recycled
        if (!copy) continue;
        auto* body = copy->gameObject()->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetGravityScale(2);
        body->AddForce({static_cast<float>(Cosmetic().Range(-30, 30)), 0});
        engine::Ref<Transform> ref(copy);
        // This tween also serves as the lifetime of the falling lock: after two seconds its end
        // destroys the copy.
        engine::DOScale(copy, 1.0f, 2.0f).OnComplete([ref] { DestroyObject(ref); });
    }
}

}  // namespace game
