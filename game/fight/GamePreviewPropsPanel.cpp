/*
 * Shows the chosen boosters in their slots, flies each to its goal, applies the line clear or the
 * elf covers to the board, and then lets the level go on. SetCallBack has to supply the items and
 * callback before OnPanelStart runs, since that begins the show at once. ShowItem times each slot
 * and ReleaseItem picks its flight. The flights share itemAnmCount: each must report to
 * OnItemAnimationDone exactly once, and the report that brings the count to zero runs Finish.
 */
#include "game/fight/GamePreviewPropsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/balls/BaseBall.h"
#include "game/balls/GravityBall.h"
#include "game/board/BallCoverType.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameScreenLayout.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/SkillItemAnimPanel.h"
#include "game/framework/UILayers.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/SkillItemIds.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Seconds between one column and the next as ClearBottomRows spreads out from the middle.
constexpr float kColumnStep = 0.12f;
// Side of the square that ClearLineBand sweeps to the left and right; it sets how tall the cleared
// band is.
constexpr float kBoxSide = 0.51f;

// All layers but Player, so nothing on that layer can stop or join the casts that look for balls.
uint32_t BoardMask() { return ~engine::Layers::Mask({"Player"}); }

// A world point of the interface as a point of the board.
Vector3 UiToBoard(Vector3 uiWorld) {
    const engine::Camera* fight = UILayers::GameFightCamera.get();
    // Without the fight camera there is nothing to convert with, and the point is returned as it
    // came.
    if (!fight) return uiWorld;
    const engine::Camera* ui = UILayers::ui_camera.get();
    // Without an interface camera the world x and y are taken as screen coordinates directly.
    const Vector3 screen = ui ? ui->WorldToScreenPoint(uiWorld) : Vector3{uiWorld.x, uiWorld.y, 0};
    Vector3 p = fight->ScreenToWorldPoint(screen);
    // Depth is dropped so that effects lie in the board's plane.
    p.z = 0;
    return p;
}

// A short-lived board effect at a world point under the parent.
Transform* BoardEffect(const char* path, Transform* parent, Vector3 at, float life) {
    engine::GameObject* go = engine::Resources::Instantiate(path, parent);
    if (!go) return nullptr;
    go->transform()->SetPosition(at);
    // A life of 0 means no timed removal: the caller then has to destroy the effect itself, as the
    // line trails do.
    if (life > 0) engine::Destroy(go, life);
    return go->transform();
}

// Depth is ignored, so a difference in z does not lengthen a flight.
float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void GamePreviewPropsPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void GamePreviewPropsPanel::Serialize(engine::PropertyVisitor& v) {
    BasePanel::Serialize(v);
    v.Field("itemShowT", itemShowT);
    v.Field("itemDelayT", itemDelayT);
    v.Field("itemStayT", itemStayT);
}

void GamePreviewPropsPanel::InitUIComponents() {
    Transform* root = transform();
    if (Transform* mask = root->Find("Img_Mask")) Img_Mask = mask->gameObject()->GetComponent<engine::Image>();
    Trans_Items = root->Find("Frame/Trans_Items");
    // Cleared first, so that a repeated call does not append a second set of slots.
    Trans_ItemList.clear();
    for (int i = 1; i <= kSlots; ++i) {
        // The names count from 1 and the list from 0: Trans_Item_1 is Slot(0).
        Transform* slot = root->Find(engine::Format("Frame/Trans_Items/Trans_Item_{0}", i));
        if (!slot) engine::Log::Warning(engine::Format("GamePreviewPropsPanel: no slot Trans_Item_{0}", i));
        // A missing slot is stored as null to keep the later ones at their own index.
        Trans_ItemList.emplace_back(slot);
    }
}

void GamePreviewPropsPanel::SetCallBack(int32_t levelId, std::function<void()> cb,
                                        std::vector<SelectedPreviewProp> items) {
    // Kept for the end of the show, when MarkBoosterGuidesDone looks for this level's guidance
    // rows.
    m_nLevelId = levelId;
    callBack = std::move(cb);
    m_listSelectedItem = std::move(items);
}

void GamePreviewPropsPanel::OnPanelStart(Transform*) { ShowSelectedItems(); }

// This list has to match the cases in ReleaseItem. An id counted here without a flight would keep
// the panel open for good, and a flight not counted here could end the show too early.
bool GamePreviewPropsPanel::HasFlight(int32_t propId) {
    return propId == SkillItemIds::PreviewSkillItem_1 || propId == SkillItemIds::PreviewSkillItem_2 ||
           propId == SkillItemIds::PreviewSkillItem_3 || propId == SkillItemIds::PreviewSkillItem_4;
}

// An index out of range and a slot that was not found both give null, so one test covers both.
Transform* GamePreviewPropsPanel::Slot(int i) const {
    return i >= 0 && i < static_cast<int>(Trans_ItemList.size()) ? Trans_ItemList[static_cast<size_t>(i)].get()
                                                                 : nullptr;
}

void GamePreviewPropsPanel::ShowSelectedItems() {
    // Looked up once for the whole show. It may stay null; effects are then created without a
    // parent and the shooter's position falls back to the origin.
    if (GameLayer* layer = GameLayer::Instance.get(); layer && layer->playerController)
        playerController = layer->playerController->GetComponent<PlayerController>();
    // Every flight is counted before the first starts, so an early end cannot close
    // the panel while others are still waiting for their slot.
    itemAnmCount = 0;
    for (int i = 0; i < kSlots; ++i) {
        if (Transform* slot = Slot(i)) slot->gameObject()->SetActive(false);
        // Items beyond kSlots, or whose slot is missing, are neither shown nor counted, so nothing
        // waits for them.
        if (i < static_cast<int>(m_listSelectedItem.size()) && Slot(i)) {
            if (HasFlight(m_listSelectedItem[static_cast<size_t>(i)].PropId)) ++itemAnmCount;
            ShowItem(i);
        }
    }
    // No booster with a flight: nothing would ever finish, so the level goes on now.
    if (itemAnmCount == 0) Finish();
}

void GamePreviewPropsPanel::ShowItem(int i) {
    Transform* slot = Slot(i);
    // The caller has already checked that slot and item exist; neither is tested again here.
    const int32_t id = m_listSelectedItem[static_cast<size_t>(i)].PropId;
    if (Transform* icon = slot->Find("icon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
            image->SetSprite(ItemIconAtlas::GetItemSpritePath(id));
    if (Transform* part = slot->Find("part")) UIEffectSpawner::Spawn(kGlow, part, Vector3{0, 0, 0}, 1.0f);
    slot->gameObject()->SetActive(true);
    slot->SetLocalScale({0, 0, 0});
    engine::Ref<GamePreviewPropsPanel> self(this);
    // Slots open one after another. Slot 2 is released after 2 * itemDelayT + 2 * itemShowT +
    // itemStayT: its delay, the growth, an equal pause and the stay.
    engine::Tweens::NewSequence()
        .SetLink(this)
        .AppendInterval(itemDelayT * static_cast<float>(i))
        .Append(engine::DOScale(slot, 1.0f, itemShowT).SetEase(engine::Ease::OutBack))
        .AppendInterval(itemShowT)
        .AppendInterval(itemStayT)
        .AppendCallback([self, i] {
            if (self) self->ReleaseItem(i);
        });
}

void GamePreviewPropsPanel::ReleaseItem(int i) {
    // An active grid would put the slots back into their cells whenever it lays out again, working
    // against the flights.
    if (Trans_Items)
        if (auto* grid = Trans_Items->gameObject()->GetComponent<engine::GridLayoutGroup>()) grid->SetEnabled(false);
    // The first release uncovers the board, even while later slots are still waiting their turn.
    if (Img_Mask) Img_Mask->gameObject()->SetActive(false);
    Transform* slot = Slot(i);
    if (!slot) return;
    UIHelper::DestroyAllChildren(slot->Find("part"));
    switch (m_listSelectedItem[static_cast<size_t>(i)].PropId) {
        case SkillItemIds::PreviewSkillItem_1: FlyLineClearItem(i); break;
        case SkillItemIds::PreviewSkillItem_2: FlyElfCoverItem(i); break;
        case SkillItemIds::PreviewSkillItem_3:
        case SkillItemIds::PreviewSkillItem_4: FlyToShooterItem(i); break;
        default: break;  // not counted
    }
}

// --- 20001: the line clear ----------------------------------------------------------------------

void GamePreviewPropsPanel::FlyLineClearItem(int i) {
    Transform* slot = Slot(i);
    GameLayer* layer = GameLayer::Instance.get();
    BoardState* board = BoardState::Current();
    // Null both without a game layer and on a board whose ball is of another kind; the aim and the
    // way of clearing depend on it.
    auto* gravity = layer ? dynamic_cast<GravityBall*>(layer->gravityBall.get()) : nullptr;
    Vector3 target{0, 0, 0};
    float speed = 300;
    if (gravity) {
        // Raised for the length of the flight; ClearLineBand sets it to 10 once the balls are
        // gone.
        gravity->rotateBrake = 100;
        speed = 200;
        // A small box sent straight up from far below along x = 0, so the aim is the first thing
        // met from underneath. Without a hit the aim stays at the origin.
        const engine::RaycastHit2D hit =
            engine::Physics2D::BoxCast({0, -20}, {0.1f, 0.1f}, 0, {0, 1}, engine::Mathf::Infinity, BoardMask());
        if (hit) target = hit.transform()->position();
    } else if (board) {
        // Midway between column 0 of the two last rows, as the board shows them now.
        Transform* a = board->GetTileNode(board->rows - 1, 0);
        Transform* b = board->GetTileNode(board->rows - 2, 0);
        // Nodes at y -3.0 and -2.5 give -2.75. With a single node its own height is used, and with
        // none the aim stays at the origin.
        if (a && b) target = {0, (a->position().y + b->position().y) * 0.5f, 0};
        else if (a || b) target = {0, (a ? a : b)->position().y, 0};
    }
    // The aim is a board point but the slot moves in the interface, so the flight uses the
    // converted point and the effects use the original.
    const Vector3 to = SkillItemAnimPanel::BoardToUi(target);
    // Duration follows from distance: 600 units take 2 seconds at speed 300 and 3 seconds at 200.
    const float time = Distance(slot->position(), to) / speed;
    engine::Ref<GamePreviewPropsPanel> self(this);
    engine::DOScale(slot, 0.5f, time).SetEase(engine::Ease::OutSine).SetLink(this);
    engine::DOMove(slot, to, time)
        .SetEase(engine::Ease::OutSine)
        .SetLink(this)
        .OnComplete([self, i, target, gravity = engine::Ref<BaseBall>(gravity)] {
            GamePreviewPropsPanel* me = self.get();
            if (!me) return;
            Transform* parent = me->playerController ? me->playerController->transform() : nullptr;
            BoardEffect(kLineBoom, parent, target, 2.0f);
            // Whether the gravity ball still exists is read here, on landing, and handed on as a
            // flag that chooses the way of clearing.
            engine::Tweens::NewSequence().SetLink(me).AppendInterval(0).AppendCallback(
                [self, i, target, parent, hasGravity = static_cast<bool>(gravity)] {
                    GamePreviewPropsPanel* p = self.get();
                    if (!p) return;
                    if (Transform* s = p->Slot(i)) s->gameObject()->SetActive(false);
                    const Vector3 at1 = target + Vector3{-0.1f, 0.1f, 0};
                    const Vector3 at2 = target + Vector3{0.1f, -0.1f, 0};
                    // Created with a life of 0, so the trail stays until its own 1.2 second move
                    // ends and the completion handler destroys it.
                    if (Transform* t1 = BoardEffect(kLineTrail, parent, at1, 0)) {
                        t1->SetLocalScale({1.7f, 1.7f, 1.7f});
                        engine::DOMove(t1, at1 + Vector3{10, 0, 0}, 1.2f)
                            .SetEase(engine::Ease::InSine)
                            .OnComplete([go = engine::Ref<engine::GameObject>(t1->gameObject())] {
                                if (go) engine::Destroy(go.get());
                            });
                    }
                    if (Transform* t2 = BoardEffect(kLineTrail, parent, at2, 0)) {
                        // The negative x scale mirrors the trail, since this one flies to the
                        // left.
                        t2->SetLocalScale({-1.7f, 1.7f, 1.7f});
                        engine::DOMove(t2, at1 + Vector3{-10, 0, 0}, 1.2f)
                            .SetEase(engine::Ease::InSine)
                            .OnComplete([go = engine::Ref<engine::GameObject>(t2->gameObject())] {
                                if (go) engine::Destroy(go.get());
                            });
                    }
                    // Either branch reports the end of the flight itself, so nothing more is
                    // counted here.
                    if (hasGravity) p->ClearLineBand(target);
                    else p->ClearBottomRows();
                });
        });
}

void GamePreviewPropsPanel::ClearLineBand(Vector3 target) {
    std::vector<BaseBall*> balls;
    // Both casts start with the box on the aim, so balls lying there can be hit twice; the search
    // in the list keeps each ball once.
    for (const Vector2 dir : {Vector2{-1, 0}, Vector2{1, 0}})
        for (const auto& hit : engine::Physics2D::BoxCastAll({target.x, target.y}, {kBoxSide, kBoxSide}, 0, dir,
                                                             engine::Mathf::Infinity, BoardMask())) {
            engine::GameObject* go = hit.gameObject();
            // The collider may sit on a child of the ball, hence the search through the parents.
            BaseBall* b = go ? go->GetComponentInParent<BaseBall>() : nullptr;
            // Balls already being eliminated and those not below the top of the screen are left
            // alone.
            if (!b || b->isEliminate || !GameScreenLayout::IsBallBelowTop(b, 0)) continue;
            if (std::find(balls.begin(), balls.end(), b) == balls.end()) balls.push_back(b);
        }
    for (BaseBall* b : balls) b->EliminateEffect(nullptr);
    if (GameLayer* layer = GameLayer::Instance.get()) {
        // Run after the whole band is gone, so falling is judged on the final state and not after
        // each ball.
        layer->CheckBallFall();
        if (auto* gravity = dynamic_cast<GravityBall*>(layer->gravityBall.get())) gravity->rotateBrake = 10;
    }
    OnItemAnimationDone();
}

void GamePreviewPropsPanel::ClearBottomRows() {
    BoardState* board = BoardState::Current();
    if (!board) {
        // Without a board there is nothing to clear, but the flight must still be reported or the
        // panel would never finish.
        OnItemAnimationDone();
        return;
    }
    const int columns = board->columns;
    const int c = columns / 2;
    engine::Ref<GamePreviewPropsPanel> self(this);
    auto clear = [self](int column, bool last) {
        if (!self) return;
        // The board is fetched anew for every column, because time passes between the callbacks
        // and it may have been replaced or removed.
        if (BoardState* b = BoardState::Current())
            for (int row : {b->rows - 2, b->rows - 1})
                if (BaseBall* ball = b->GetBall(row, column); ball && !ball->isEliminate)
                    ball->EliminateEffect(nullptr);
        // Falling balls and the end of the flight are handled once, by the call marked as last.
        if (!last) return;
        if (GameLayer* layer = GameLayer::Instance.get()) layer->CheckBallFall();
        self->OnItemAnimationDone();
    };
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    // With 11 columns the middle is 5: this run clears 5 to 10 and the next one 5 to 0, both
    // ending after 5 * 0.12 = 0.6 seconds.
    for (int d = 0; c + d < columns; ++d)
        seq.InsertCallback(static_cast<float>(d) * kColumnStep, [clear, col = c + d] { clear(col, false); });
    // Column 0 is the last one because the left run has at least as many steps as the right: with
    // 10 columns the right run ends at step 4 and the left at step 5.
    for (int d = 0; d <= c; ++d)
        seq.InsertCallback(static_cast<float>(d) * kColumnStep, [clear, col = c - d] { clear(col, col == 0); });
}

// --- 20002: the elf covers ------------------------------------------------------------------------

void GamePreviewPropsPanel::FlyElfCoverItem(int i) {
    Transform* slot = Slot(i);
    engine::Ref<GamePreviewPropsPanel> self(this);
    // The end is set by the clock, not by the trails, so the flight is reported even if no ball
    // was picked. The trails need 0.2 seconds and have landed well before 1.2.
    engine::Tweens::NewSequence().SetLink(this).AppendInterval(1.2f).AppendCallback([self] {
        if (self) self->OnItemAnimationDone();
    });
    // The slot stays where it is: the move has no length and serves to run the completion handler,
    // which does the work.
    engine::DOMove(slot, slot->position(), 0).SetEase(engine::Ease::OutSine).SetLink(this).OnComplete([self, i] {
        GamePreviewPropsPanel* me = self.get();
        if (!me) return;
        Transform* s = me->Slot(i);
        Transform* parent = me->playerController ? me->playerController->transform() : nullptr;
        const Vector3 from = UiToBoard(s->position());
        if (Transform* boom = BoardEffect(kFlashBoom, parent, from, 2.0f)) {
            const Vector3 sc = boom->localScale();
            boom->SetLocalScale({sc.x * 1.5f, sc.y * 1.5f, sc.z * 1.5f});
        }
        std::vector<BaseBall*> balls;
        // Without a board the list stays empty, and only the burst at the slot is seen.
        if (BoardState* board = BoardState::Current())
            balls = board->PickCoverableBalls(engine::Random::Stream(engine::RandomStreams::Default).Range(4, 6));
        for (BaseBall* ball : balls) {
            Transform* trail = BoardEffect(kFlashTrail, parent, from, 2.0f);
            // The ball may disappear while its trail is under way, so landing tests the Ref before
            // placing the cover.
            engine::Ref<BaseBall> target(ball);
            auto land = [target, parent] {
                BaseBall* b = target.get();
                if (!b) return;
                if (Transform* boom2 = BoardEffect(kFlashBoom2, parent, b->transform()->position(), 2.0f))
                    boom2->SetAsFirstSibling();
                b->SetBallCover(BallCoverType::Elf);
            };
            // If the trail effect cannot be created the cover is placed at once, so the booster's
            // result does not depend on the picture.
            if (!trail) {
                land();
                continue;
            }
            const Vector3 sc = trail->localScale();
            trail->SetLocalScale({sc.x * 0.01f, sc.y * 0.01f, sc.z * 0.01f});
            engine::DOMove(trail, ball->transform()->position(), 0.2f).SetEase(engine::Ease::OutSine).OnComplete(land);
        }
        engine::DOScale(s, 0.0f, 0.25f).SetLink(me).OnComplete([self, i] {
            if (GamePreviewPropsPanel* p = self.get())
                if (Transform* t = p->Slot(i)) t->gameObject()->SetActive(false);
        });
    });
}

// --- 20004, 20005: to the shooter -------------------------------------------------------------------

void GamePreviewPropsPanel::FlyToShooterItem(int i) {
    Transform* slot = Slot(i);
    engine::Ref<GamePreviewPropsPanel> self(this);
    // 0.55 seconds is the 0.3 of the flight plus the 0.25 of the shrinking below, so the report
    // comes as the slot vanishes. This flight is only for show and changes nothing on the board.
    engine::Tweens::NewSequence().SetLink(this).AppendInterval(0.55f).AppendCallback([self] {
        if (self) self->OnItemAnimationDone();
    });
    PlayerController* pc = playerController.get();
    // Read once, so the slot and the burst go to the same place even if the shooter moves
    // meanwhile.
    const Vector3 shooterAt = pc && pc->shooter ? pc->shooter->transform()->position() : Vector3{0, 0, 0};
    engine::DOMove(slot, SkillItemAnimPanel::BoardToUi(shooterAt), 0.3f)
        .SetEase(engine::Ease::OutSine)
        .SetLink(this)
        .OnComplete([self, i, shooterAt] {
            GamePreviewPropsPanel* me = self.get();
            if (!me) return;
            Transform* parent = me->playerController ? me->playerController->transform() : nullptr;
            BoardEffect(kShooterBoom, parent, shooterAt, 2.0f);
            if (Transform* s = me->Slot(i))
                engine::DOScale(s, 0.0f, 0.25f).SetLink(me).OnComplete([self, i] {
                    if (GamePreviewPropsPanel* p = self.get())
                        if (Transform* t = p->Slot(i)) t->gameObject()->SetActive(false);
                });
        });
}

// --- the end --------------------------------------------------------------------------------------------

void GamePreviewPropsPanel::OnItemAnimationDone() {
    itemAnmCount -= 1;
    // The comparison includes values below zero, and an extra report does no more harm, as Finish
    // runs once.
    if (itemAnmCount <= 0) Finish();
}

void GamePreviewPropsPanel::Finish() {
    if (m_finished) return;
    m_finished = true;
    // Moved out before the call, so the member is already empty while the callback runs and cannot
    // be started a second time from inside it.
    auto cb = std::move(callBack);
    callBack = nullptr;
    if (cb) cb();
    MarkBoosterGuidesDone();
    // Comes last because closing may destroy the panel, and the step before it still reads
    // m_nLevelId.
    ClosePanel();
}

void GamePreviewPropsPanel::MarkBoosterGuidesDone() {
    auto rows = ConfigRegistry::GetGuidanceModel();
    if (!rows) return;
    for (const GuidanceConfigRow& row : *rows) {
        // Only rows written for this level's preview panel count. The test for an empty Detail
        // also protects the front() call below.
        if (row.Level != m_nLevelId || row.PanelName != "EnterLevelPreviewPanel" || row.Detail.empty()) continue;
        const int32_t id = row.Detail.front().Id;
        // The first detail alone decides, and only guides for the first two boosters are closed
        // here; those for the other two stay as they are.
        if (id != SkillItemIds::PreviewSkillItem_1 && id != SkillItemIds::PreviewSkillItem_2) continue;
        // A guide already done is not marked again.
        if (!PlayerDataHub::IsGuidanceDone(row.ID)) PlayerDataHub::MarkGuidanceDone(&row);
    }
}

}  // namespace game
