// The five board skills: the previews while a skill ball is aimed, their
// release when it lands (the rocket when it is shot), the aim dropped, and the
// items a guide hands out. Every release starts an elimination run, even an
// empty one, so the turn always ends through its fall check.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/balls/AirBubbleBall.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameLayerHost.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/PlayerControllerLink.h"
#include "game/framework/ui/audio/AudioMgr.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kPreviewPrefab = "Prefabs/Skill/BombPreview";
constexpr float kRocketRadius = 0.255f;
constexpr float kBoxSide = 0.051f;
// The thunderbolt's box starts this far to the right of the aimed ball and sweeps left, so it
// meets balls on both sides of it.
constexpr float kBoxReach = 720.0f;

void Play(const char* sound) { AudioMgr::Instance().PlaySound(sound); }

// Everything but the shooter's own layer: its queue balls are not board balls.
uint32_t BoardMask() { return ~engine::Layers::Mask({"Player"}); }

bool IsPolygonRotate(const GameLayer& layer) {
    return layer.level && layer.level->levelInfo && layer.level->levelInfo->Mode == LevelMode::PolygonRotate;
}

void UsedSkill(SkillType skill) { GameLayerHost::Get().UsedSkill(skill); }

}  // namespace

// --- previews --------------------------------------------------------------------------------

GameObject* GameLayer::SkillPreview(SkillType type) {
    // Only two previews exist: one for the javelin and one shared by any other type. Each is
    // created on first use and kept for later aims. Callers must handle null, which is returned
    // when the prefab cannot be instantiated; the warning is logged once per layer.
    engine::Ref<GameObject>& slot = type == SkillType::Javelin ? javelinPreview : bombPreview;
    if (!slot) {
        GameObject* go = engine::Resources::Instantiate(kPreviewPrefab, rotateNode.get());
        if (!go) {
            if (!m_saidNoPreview) engine::Log::Warning(std::string("GameLayer: no ") + kPreviewPrefab + ", no preview");
            m_saidNoPreview = true;
            return nullptr;
        }
        go->SetName(type == SkillType::Javelin ? "JavelinPreview" : "BombPreview");
        slot = go;
    }
    return slot.get();
}

void GameLayer::PreviewSkillEffect(SkillType type, BaseBall* ball) {
    // Both values are kept for the release: ReleaseSkillBall picks its branch by this skillType,
    // and the release methods take their centre or row from targetBall. A landing without a
    // preview before it would act on whatever was stored last.
    targetBall = ball;
    skillType = type;
    EffectAnimation* fx = EffectAnimation::Instance.get();
    if (fx) fx->HideAllBallSelectEffect();
    BoardState* board = Board();
    switch (type) {
        case SkillType::Bomb:
        case SkillType::Javelin: {
            std::optional<Vector3> at;
            if (ball) at = ball->transform()->position();
            else if (auto tile = Shooter().TargetTile()) at = Vector3{tile->position.x, tile->position.y, 0};
            if (!at) return;  // neither an aimed ball nor a target tile: no preview
            GameObject* preview = SkillPreview(type);
            if (!preview) return;
            preview->transform()->SetParent(rotateNode.get(), true);
            // The world position is set after the parent, so the preview sits on the aimed spot
            // while belonging to the rotating node. The zero local rotation then lines it up with
            // that node.
            preview->transform()->SetPosition(*at);
            preview->transform()->SetLocalRotationZ(0);
            preview->SetActive(true);
            return;
        }
        case SkillType::Rainbow: {
            AimUnSelected();
            // aimBalls is already empty here, so a rainbow released on such an aim marks nothing
            // and goes straight to the fall check.
            if (!ball || !board || !ball->CanRainbowChance()) return;
            const bool coloured = BoardSearch::IsColouredType(ball->ballType);
            for (BaseBall* b : board->GetBallsOnScreen(0)) {
                if (!b) continue;
                // A coloured target matches balls of any coloured type with an equal colour. A
                // target of another type matches by ballType alone, whatever the colour.
                if (coloured ? (BoardSearch::IsColouredType(b->ballType) && b->IsColorEqual(ball))
                             : b->ballType == ball->ballType)
                    aimBalls.emplace_back(b);
            }
            ShowAimSelection();
            return;
        }
        case SkillType::Thunderbolt: {
            if (IsPolygonRotate(*this)) {
                AimUnSelected();
                if (!ball) return;
                const Vector3 p = ball->transform()->position();
                const BaseBall* current = Shooter().CurrentBallObject();
                // For a ball at (1, 2) the box starts at (721, 2) and moves left along y = 2,
                // collecting what it touches. This mode picks balls by where they are in the
                // world, not by their row index.
                for (const auto& hit : engine::Physics2D::BoxCastAll({p.x + kBoxReach, p.y}, {kBoxSide, kBoxSide}, 0,
                                                                     {-1, 0}, engine::Mathf::Infinity, BoardMask())) {
                    GameObject* go = hit.gameObject();
                    BaseBall* b = go ? go->GetComponentInParent<BaseBall>() : nullptr;
                    // Leaves out the ball waiting in the shooter, balls above the top limit and
                    // balls already being eliminated.
                    if (!b || b == current || !GameScreenLayout::IsBallBelowTop(b, 0) || b->isEliminate) continue;
                    // A ball can be hit through more than one collider; without this check it
                    // would be listed, and later eliminated, twice.
                    if (std::find(aimBalls.begin(), aimBalls.end(), engine::Ref<BaseBall>(b)) == aimBalls.end())
                        aimBalls.emplace_back(b);
                }
                ShowAimSelection();
                return;
            }
            // A ball with a negative row is not seated on the board. This branch only draws
            // markers and leaves aimBalls alone, since ReleaseThunderbolt reads the row from the
            // board again.
            if (!ball || !board || ball->row < 0) return;
            if (!fx) return;
            const auto& slots = board->GetRowBalls(ball->row);
            // Slots are walked by index, not by ball, so empty tiles get a marker too as long as
            // they have a node.
            for (std::size_t c = 0; c < slots.size(); ++c)
                if (engine::Transform* node = board->GetTileNode(ball->row, static_cast<int>(c))) {
                    const Vector3 p = node->position();
                    fx->ShowBallSelectEffect(p.x, p.y);
                }
            return;
        }
        case SkillType::Rocket: {
            AimUnSelected();
            // The cast starts at the shooter's current ball and follows the shooter's direction,
            // so the ball passed to the preview plays no part in the choice.
            RocketCast(Shooter().CurrentBallObject(), Shooter().ShooterDirection());
            ShowAimSelection();
            return;
        }
        default: return;
    }
}

void GameLayer::RocketCast(const BaseBall* current, Vector3 direction) {
    BoardState* board = Board();
    if (!current || !board) return;
    // Air bubbles let shots through but stop the rocket: solid for this cast only.
    std::vector<BaseBall*> bubbles;
    // Only the bubbles on screen are switched, and the list remembers which ones have to be
    // switched back.
    for (BaseBall* b : board->GetBallsOnScreen(0))
        if (b && b->ballType == BallType::AirBubble) bubbles.push_back(b);
    for (BaseBall* b : bubbles) SetIsEntity(b, true);
    // A direction too short to normalise becomes zero, which avoids dividing by a length near
    // zero.
    const Vector2 dir =
        direction.magnitude() < 0.00001f ? Vector2{0, 0} : Vector2{direction.x, direction.y}.normalized();
    const Vector3 p = current->transform()->position();
    for (const auto& hit :
         engine::Physics2D::CircleCastAll({p.x, p.y}, kRocketRadius, dir, engine::Mathf::Infinity, BoardMask())) {
        GameObject* go = hit.gameObject();
        BaseBall* b = go ? go->GetComponentInParent<BaseBall>() : nullptr;
        if (!b || b == current || b->isEliminate || !GameScreenLayout::IsBallBelowTop(b, 0)) continue;
        if (std::find(aimBalls.begin(), aimBalls.end(), engine::Ref<BaseBall>(b)) == aimBalls.end())
            aimBalls.emplace_back(b);
    }
    // Has to run after every cast. An early return added between the two switches would leave the
    // bubbles solid for ordinary shots.
    for (BaseBall* b : bubbles) SetIsEntity(b, false);
}

// Balls that are not air bubbles are ignored, so callers need not check the type again.
void GameLayer::SetIsEntity(BaseBall* ball, bool solid) {
    if (auto* bubble = dynamic_cast<AirBubbleBall*>(ball)) bubble->SetIsEntity(solid);
}

// The list and its markers are cleared together, so that no marker stays on a ball that is no
// longer aimed at.
void GameLayer::AimUnSelected() {
    aimBalls.clear();
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) fx->HideAllBallSelectEffect();
}

void GameLayer::ShowAimSelection() {
    EffectAnimation* fx = EffectAnimation::Instance.get();
    if (!fx) return;
    // Entries whose ball is gone are skipped but stay in the list; the release methods test each
    // entry again.
    for (const auto& ref : aimBalls)
        if (BaseBall* b = ref.get()) {
            const Vector3 p = b->transform()->position();
            fx->ShowBallSelectEffect(p.x, p.y);
        }
}

void GameLayer::CancelSkillAim(BaseBall* ball) {
    // Empties the tile the shot was aimed at, so the board does not keep a ball there for a shot
    // that was called off.
    if (auto tile = Shooter().TargetTile())
        if (BoardState* board = Board()) board->SetBall(tile->row, tile->column, nullptr);
    aimBalls.clear();
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) {
        fx->HideAllBallSelectEffect();
        fx->CancelAimBallEffect();
    }
    Shooter().CleanHelmet();
    // The shared clean-up above runs even without a ball. Only hiding a preview needs one, because
    // the choice follows the ball's own skillType, not the layer's.
    if (!ball) return;
    if (ball->skillType == SkillType::Javelin && javelinPreview) javelinPreview->SetActive(false);
    if (ball->skillType == SkillType::Bomb && bombPreview) bombPreview->SetActive(false);
}

void GameLayer::PreviewSkillCoolingTime() {
    // Counts down until it drops below zero and then holds, so it does not run ever further into
    // the negative while no preview is made.
    if (previewInterval >= 0) previewInterval -= engine::Time::deltaTime();
}

// --- release ---------------------------------------------------------------------------------

void GameLayer::ReleaseSkillBall(ColorBall* ball) {
    // UseJavelinSkill takes no argument and reads the ball from here, so this must be set before
    // the switch.
    currentSkillBall = ball;
    // The landing place is copied before Recycle gives the ball back. Later steps use these
    // copies, with -1 meaning that nothing landed.
    m_landedRow = ball ? ball->row : -1;
    m_landedColumn = ball ? ball->column : -1;
    if (ball) {
        ball->SetBallEliminate(false, false);
        ball->Recycle();
    }
    switch (skillType) {
        case SkillType::Bomb: ReleaseBomb(ball); break;
        case SkillType::Javelin: UseJavelinSkill(); break;
        case SkillType::Rainbow: ReleaseRainbow(ball); break;
        case SkillType::Thunderbolt: ReleaseThunderbolt(ball); break;
        default:
            engine::Log::Warning("GameLayer: a skill ball landed with no skill previewed; the turn ends");
            PlayEliminateBallAnimation(std::vector<BaseBall*>{}, ball, 0);
            break;
    }
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) fx->HideAllBallSelectEffect();
}

// Tries three places in order: the seated target ball, an empty top-line tile found from the
// preview's position, then the landing place. The result holds the column in x and the row in y,
// so row 3, column 5 comes back as {5, 3} and callers pass y first.
std::optional<engine::Vector2Int> GameLayer::SkillCentre(const BaseBall* landed) {
    if (BaseBall* t = targetBall.get(); t && t->row >= 0) return engine::Vector2Int{t->column, t->row};
    Vector3 from = bombPreview ? bombPreview->transform()->position() : Vector3{};
    // The preview may already be hidden by now; its transform still holds the last aimed position.
    if (skillType == SkillType::Javelin && javelinPreview) from = javelinPreview->transform()->position();
    if (auto tile = GetTopLinEmptyTileInfo({from.x, from.y})) return engine::Vector2Int{tile->column, tile->row};
    // No aim and no free row-0 tile: where the skill ball itself landed, if anywhere.
    if (landed && m_landedRow >= 0) return engine::Vector2Int{m_landedColumn, m_landedRow};
    return std::nullopt;
}

void GameLayer::ReleaseBomb(BaseBall* skillBall) {
    const Vector3 at = bombPreview ? bombPreview->transform()->position() : Vector3{};
    if (bombPreview) bombPreview->SetActive(false);
    std::vector<BaseBall*> balls;
    BoardState* board = Board();
    // With no centre or no board the list stays empty, and the elimination run below still starts.
    if (auto centre = SkillCentre(skillBall); centre && board)
        balls = board->GetNeighbourBalls(centre->y, centre->x, 2);
    PlayEliminateBallAnimation(balls, skillBall, 0);
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) fx->ShowEnergyBallEffectPool(at.x, at.y, 1);
    Play("Audios/Sound/10000");
    // Dropped so that a later release cannot take its centre from this shot's target.
    targetBall.reset();
}

void GameLayer::UseJavelinSkill() {
    BaseBall* skillBall = currentSkillBall.get();
    const Vector3 at = javelinPreview ? javelinPreview->transform()->position() : Vector3{};
    if (javelinPreview) javelinPreview->SetActive(false);
    std::vector<BaseBall*> balls;
    BoardState* board = Board();
    if (auto centre = SkillCentre(skillBall); centre && board) {
        balls = board->GetNeighbourBalls(centre->y, centre->x, 2);
        BaseBall* middle = board->GetBall(centre->y, centre->x);
        // The centre ball is added only when the neighbour search did not return it, so it goes
        // exactly once and is not left standing in the middle.
        if (middle && std::find(balls.begin(), balls.end(), middle) == balls.end()) balls.push_back(middle);
    }
    if (EffectAnimation* fx = EffectAnimation::Instance.get()) fx->ShowJavelinBoomEffect(at.x, at.y);
    Play("Audios/Sound/10001");
    PlayEliminateBallAnimation(balls, skillBall, 0);
    targetBall.reset();
    UsedSkill(SkillType::Javelin);
}

void GameLayer::ReleaseRainbow(BaseBall* skillBall) {
    EffectAnimation* fx = EffectAnimation::Instance.get();
    Vector3 from = skillBall ? skillBall->transform()->position() : Vector3{};
    // The skill ball was recycled before this call, so the landed tile's node, where there is one,
    // is the better start for the trails than the ball's own position.
    if (BoardState* board = Board(); board && m_landedRow >= 0)
        if (engine::Transform* node = board->GetTileNode(m_landedRow, m_landedColumn)) from = node->position();
    if (fx) fx->ShowRainbowBoomEffect(from.x, from.y);
    Play("Audios/Sound/10004");
    UsedSkill(SkillType::Rainbow);
    // A copy, because each landing trail erases its ball from aimBalls. Dead entries are left out,
    // so the count below equals the number of trails launched.
    std::vector<engine::Ref<BaseBall>> marked;
    for (const auto& ref : aimBalls)
        if (ref) marked.push_back(ref);
    // Without marked balls or the effect object no trail would ever land to end the turn, so the
    // fall check is called directly.
    if (marked.empty() || !fx) {
        aimBalls.clear();
        CheckBallFall();
        return;
    }
    // The trails hold the counter until the last lands, so nothing ends the turn before.
    AddAnmCount();
    Progress();
    // Set before the first launch. With five marked balls the fifth landing brings it to zero, and
    // SubAnmCount then balances the single AddAnmCount above.
    m_rainbowTrails = static_cast<int>(marked.size());
    engine::Ref<GameLayer> self(this);
    engine::Ref<BaseBall> cause(skillBall);
    // A trail that lands after the attempt number has changed returns at once, so it cannot lower
    // the counters of the newer attempt.
    const uint32_t attempt = m_attempt;
    for (const auto& ref : marked) {
        const Vector3 to = ref->transform()->position();
        // Balls are reused. If the count has changed when the trail lands, the object now serves
        // as another ball and must not be eliminated; the trail is still counted as landed.
        const uint32_t recycled = ref->recycleCount;
        fx->ShowRainbowBallTrail(from, to, [self, ref, recycled, cause, attempt] {
            GameLayer* layer = self.get();
            if (!layer || layer->m_attempt != attempt) return;
            layer->Progress();
            BaseBall* b = ref.get();
            if (b && b->recycleCount == recycled && !b->isEliminate) b->EliminateEffect(cause.get());
            auto& list = layer->aimBalls;
            list.erase(std::remove(list.begin(), list.end(), ref), list.end());
            if (--layer->m_rainbowTrails == 0) {
                list.clear();
                layer->SubAnmCount();
            }
        });
    }
}

void GameLayer::ReleaseThunderbolt(BaseBall* skillBall) {
    BaseBall* target = targetBall.get();
    EffectAnimation* fx = EffectAnimation::Instance.get();
    if (target && fx) {
        const Vector3 p = target->transform()->position();
        fx->PlayThunderboltEffect(p.x, p.y);
    }
    std::vector<BaseBall*> balls;
    BoardState* board = Board();
    if (IsPolygonRotate(*this)) {
        // The aimed balls are copied before the list is cleared. Outside this mode the balls come
        // from the board's row, because the preview stored none.
        for (const auto& ref : aimBalls)
            if (ref) balls.push_back(ref.get());
        aimBalls.clear();
    } else if (board) {
        // An empty first row leaves no target: the row the skill ball landed in, else none.
        const int row = target && target->row >= 0 ? target->row : m_landedRow;
        // A target in row 4 clears row 4; without a target, a landing in row 0 clears row 0. With
        // neither, row is -1 and this check keeps it from being used as an index.
        if (row >= 0 && row < static_cast<int>(board->allBallTiles.size()))
            for (BaseBall* b : board->GetRowBalls(row))
                if (b) balls.push_back(b);
    }
    PlayEliminateBallAnimation(balls, skillBall, 0);
    Play("Audios/Sound/10002");
    UsedSkill(SkillType::Thunderbolt);
}

// Works from the balls RocketCast stored during the aim and does no new cast, so the aim must not
// be cleared before this call. The ball's position and angle are read for the effect before it is
// recycled.
void GameLayer::UseRocketSkill(ColorBall* ball) {
    Shooter().SetTargetTileInfoIsNull();
    EffectAnimation* fx = EffectAnimation::Instance.get();
    if (ball && fx) {
        const Vector3 p = ball->transform()->position();
        fx->ShowRocketEffectPool(p.x, p.y, ball->transform()->eulerAngles().z);
    }
    std::vector<BaseBall*> balls;
    // The shot ball is left out because it is recycled separately below and only serves as the
    // cause of the run.
    for (const auto& ref : aimBalls)
        if (ref && ref.get() != ball) balls.push_back(ref.get());
    if (ball) {
        ball->SetBallEliminate(false, false);
        ball->Recycle();
    }
    PlayEliminateBallAnimation(balls, ball, 0);
    // Comes after the copy into balls; clearing earlier would leave the run with nothing to
    // eliminate.
    AimUnSelected();
    Play("Audios/Sound/10003");
    UsedSkill(SkillType::Rocket);
}

// --- guidance items ------------------------------------------------------------------------

void GameLayer::GiveGuidanceItem(int levelNumber) {
    GameLayerHost& host = GameLayerHost::Get();
    for (const GameLayerHost::GuideGrant& g : host.GuidesOfLevel(levelNumber)) {
        // The first step's control id doubles as the item id. A guide on GameUIPanel with step
        // 10003 gives two of item 10003, while step 10005 leaves source null and gives nothing.
        const char* source = nullptr;
        if (g.panelName == "EnterLevelPreviewPanel" && (g.firstStepId == 20001 || g.firstStepId == 20002))
            source = "GuidanceGive";
        else if (g.panelName == "GameUIPanel" && g.firstStepId >= 10001 && g.firstStepId <= 10004)
            source = "GiveGuidanceItem";
        if (!source) continue;
        // Each guide's items are given once: coming back to the level gives nothing more.
        if (host.IsGuideItemGranted(g.guideId)) continue;
        // The grant is remembered only after AddItem accepts, so a refused gift is tried again on
        // the next call.
        if (host.AddItem(g.firstStepId, 2, source)) host.MarkGuideItemGranted(g.guideId);
    }
}

}  // namespace game
