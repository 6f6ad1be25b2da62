/*
 * Places a hole mask, a finger, a tip and an invisible catcher over the control chosen by the step
 * id, and carries out that control's action when the catcher is touched. ShowClickGuide finds the
 * control first, raises it above the mask and leaves the undo in m_lower. Drop runs that undo and
 * stops the tweens; a touch, a skipped step, a new guide and the destructor go through it.
 * Callbacks reach the current view through a reference to the panel, so they do nothing once
 * either is gone.
 */
#include "game/tutorial/GuideClickMask.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GameLayer.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/EnterLevelPreviewPanel.h"
#include "game/fight/GameUIPanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/SkillItemIds.h"
#include "game/tutorial/GuidanceUIPanel.h"

namespace game {

using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kSkillSound = "Audios/Sound/skill";
// Side of the square hole and catcher for ids 1 and 2, centred on the local origin so that a touch
// anywhere counts.
constexpr float kWholeScreen = 10800;

Transform* Child(Transform* root, const char* name) {
    for (Transform* c : root->children())
        if (c->gameObject()->name() == name) return c;
    return nullptr;
}

void Activate(const engine::Ref<Transform>& t) {
    if (t) t->gameObject()->SetActive(true);
}

void SetSize(Transform* t, Vector2 size) {
    if (engine::RectTransform* rt = t ? t->AsRect() : nullptr) rt->SetSizeDelta(size);
}

Vector2 SizeOf(Transform* t) {
    engine::RectTransform* rt = t ? t->AsRect() : nullptr;
    return rt ? rt->size() : Vector2{0, 0};
}

// Looked up again at each use, because the shooter may be gone by the time a callback runs. Null
// when the layer, its controller object or the component is missing.
PlayerController* RunningShooter() {
    GameLayer* layer = GameLayer::Instance.get();
    engine::GameObject* go = layer ? layer->playerController.get() : nullptr;
    return go ? go->GetComponent<PlayerController>() : nullptr;
}

bool PanelOpen(const char* name) {
    BasePanel* panel = PanelMgr::Instance().GetPanelById(name);
    // A panel that is already being destroyed counts as closed, even if the manager still returns
    // it.
    return panel && !panel->gameObject()->IsDestroying();
}

// Shooter balls above the mask (id 3), or back among the balls.
void SetShooterSpritesRaised(Transform* shooter, bool raised) {
    Transform* balls = shooter ? shooter->Find("Balls") : nullptr;
    if (!balls) return;
    // Lowering writes fixed values (layer "Ball", order 1, "Default") and does not restore saved
    // ones, so it also fits balls that were added to the shooter after the raise.
    const int layer = engine::Layers::NameToLayer(raised ? "UI" : "Ball");
    for (Transform* ball : balls->children()) {
        Transform* sprite = ball->Find("Ball_Sprite");
        if (!sprite) continue;
        sprite->gameObject()->SetLayer(layer);
        if (auto* r = sprite->gameObject()->GetComponent<engine::Renderer>()) {
            r->SetSortingOrder(raised ? 2 : 1);
            r->SetSortingLayerName(raised ? "UIEffect" : "Default");
        }
    }
}

// A UI button above the mask on a canvas of its own; the action lowers it again.
std::function<void()> RaiseButton(GuideClickMask& view, Transform* button) {
    engine::GameObject* go = button->gameObject();
    view.originalLayer = go->layer();
    go->SetLayer(engine::Layers::NameToLayer("UI"));
    // Read before GetOrAddComponent, after which the answer would always be true. It decides
    // whether lowering removes the canvas or gives it back its old sorting.
    const bool hadCanvas = go->GetComponent<engine::Canvas>() != nullptr;
    auto* canvas = go->GetOrAddComponent<engine::Canvas>();
    const bool wasOverriding = canvas->overrideSorting();
    const int oldOrder = canvas->sortingOrder();
    const std::string oldLayerName = canvas->sortingLayerName();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(2);
    canvas->SetSortingLayerName("UIEffect");
    engine::Ref<Transform> ref(button);
    const int layer = view.originalLayer;
    // The undo captures values and a reference to the button, not the view, so it can run from the
    // view's destructor and does nothing once the button is gone.
    return [ref, layer, hadCanvas, wasOverriding, oldOrder, oldLayerName] {
        Transform* b = ref.get();
        if (!b) return;
        b->gameObject()->SetLayer(layer);
        auto* c = b->gameObject()->GetComponent<engine::Canvas>();
        if (!c) return;
        if (!hadCanvas) {
            // Removed at once, so that a following step raising the same button finds no leftover
            // canvas and records hadCanvas as false again.
            engine::DestroyImmediate(c);
            return;
        }
        // A canvas the button brought stays, with its own sorting.
        c->SetOverrideSorting(wasOverriding);
        c->SetSortingOrder(oldOrder);
        c->SetSortingLayerName(oldLayerName);
    };
}

std::function<void()> RaiseGauge(GuideClickMask& view, Transform* gauge) {
    Transform* picture = gauge->Find("EnergyProgressImage");
    auto* renderer = picture ? picture->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!renderer) return [] {};
    view.originalLayer = picture->gameObject()->layer();
    picture->gameObject()->SetLayer(engine::Layers::NameToLayer("UI"));
    renderer->SetSortingOrder(2);
    renderer->SetSortingLayerName("UIEffect");
    engine::Ref<engine::SpriteRenderer> ref(renderer);
    const int layer = view.originalLayer;
    return [ref, layer] {
        engine::SpriteRenderer* r = ref.get();
        if (!r) return;
        r->gameObject()->SetLayer(layer);
        r->SetSortingLayerName("Default");
        r->SetSortingOrder(1);
    };
}

// Must match the branches of ShowClickGuide and its touch callback: 1 to 3, 10001 to 10005, 20001
// and 20002 pass, while 0, 4 or 10006 makes the guide skip the step.
bool IsListed(int id) {
    return (id >= 1 && id <= 3) || (id >= 10001 && id <= 10005) || id == 20001 || id == 20002;
}

}  // namespace

// ---- the view ----

GuideClickMask::GuideClickMask(Transform* root) : m_Trans(root) {
    if (!root) return;
    ImgLightMask = Child(root, "ImgLightMask");
    Mask = Child(root, "Mask");
    Finger = Child(root, "Finger");
    ImgFrame = Child(root, "ImgFrame");
    ButClick = Child(root, "ButClick");
}

GuideClickMask::~GuideClickMask() { Drop(); }

void GuideClickMask::PlayFingerPulse(Transform* target) {
    if (!target) return;
    StopFingerPulse();
    // A killed pulse can stop at any scale in its range, so the new one starts from 1 again. The
    // loop shrinks to 0.9 in 0.85 and grows back in another 0.85, 1.7 per full beat.
    target->SetLocalScale({1, 1, 1});
    m_twSquence = engine::Tweens::NewSequence();
    m_twSquence.Append(engine::DOScale(target, 0.9f, 0.85f)).SetLoops(-1, engine::LoopType::Yoyo).SetLink(target);
}

void GuideClickMask::StopFingerPulse() {
    m_twSquence.Kill(false);
    m_twSquence = {};
}

void GuideClickMask::StopSwipe() {
    // Cleared before the kill, because the last item of a swipe calls this function to start the
    // next one; a null here ends the chain.
    onAnimationAction = nullptr;
    Seqence.Kill(false);
    Seqence = {};
}

void GuideClickMask::Drop() {
    StopSwipe();
    StopFingerPulse();
    // The exchange empties m_lower before running it, so a second Drop, as on a touch followed by
    // the destructor, cannot lower the control twice.
    if (auto lower = std::exchange(m_lower, nullptr)) lower();
}

// ---- the overlay's click guide ----

void GuidanceUIPanel::ShowClickGuide(engine::GameObject* stepObject, const GuidanceConfigRow& model,
                                     const GuidanceStepConfig& step) {
    // The old view must lower its control before the new one raises anything: on the same button,
    // RaiseButton would otherwise save the raised layer and sorting as the original ones.
    if (m_ButClickGuid) {
        m_ButClickGuid->Drop();
        if (Transform* old = m_ButClickGuid->m_Trans.get()) old->gameObject()->SetActive(false);
    }
    m_ButClickGuid = std::make_shared<GuideClickMask>(stepObject->transform());
    GuideClickMask& view = *m_ButClickGuid;
    view.guidDetail = step;
    view.m_Panel = this;
    const int id = step.Id;
    engine::Ref<GuidanceUIPanel> self(this);
    auto skip = [&](const std::string& why) {
        engine::Log::Error("GuidanceUIPanel: click guide of guide " + std::to_string(model.ID) + " , id " +
                           std::to_string(id) + " skipped: " + why);
        m_ButClickGuid->Drop();
        NextStep();
    };
    if (!IsListed(id)) {
        // Nothing could be touched: go on as for a closed panel.
        stepObject->SetActive(false);
        skip("no control has this id");
        return;
    }
    Activate(view.m_Trans);
    const bool preview = id == 20001 || id == 20002;
    if (!PanelOpen(preview ? "EnterLevelPreviewPanel" : "GameUIPanel")) {
        skip("its panel is not open");
        return;
    }
    // The control, looked up before anything shows.
    Transform* control = nullptr;
    if (id == 3) {
        PlayerController* shooter = RunningShooter();
        control = shooter ? shooter->transform() : nullptr;
    } else if (id >= 10001 && id <= 10004) {
        auto* ui = PanelMgr::Instance().GetPanel<GameUIPanel>();
        control = ui ? ui->GetSkillButByID(id) : nullptr;
    } else if (id == 10005) {
        EnergySkill* gauge = EnergySkill::Instance.get();
        control = gauge ? gauge->EnergyProgressImage.get() : nullptr;
    } else if (preview) {
        auto* panel = PanelMgr::Instance().GetPanel<EnterLevelPreviewPanel>();
        control = panel ? panel->GetSkillBut(id) : nullptr;
    }
    // Ids 1 and 2 point at no control and pass with null. From 3 up, control is non-null below
    // this check, and the code relies on that without testing again.
    if (id >= 3 && !control) {
        skip("its control is missing");
        return;
    }
    view.skillBut = control;
    Activate(view.Mask);
    Activate(view.Finger);
    Activate(view.ImgFrame);
    Activate(view.ImgLightMask);

    Transform* hole = view.ImgLightMask.get();
    Transform* finger = view.Finger.get();
    Transform* imgFinger = finger ? finger->Find("ImgFinger") : nullptr;
    Vector2 catcherSize{0, 0};
    if (id <= 2) {
        if (hole) hole->SetLocalPosition({0, 0, 0});
        SetSize(hole, {kWholeScreen, kWholeScreen});
        catcherSize = {kWholeScreen, kWholeScreen};
    } else if (id == 3) {
        if (hole) hole->SetPosition(control->position());
        SetSize(hole, {160, 160});
        catcherSize = {165, 165};
        SetShooterSpritesRaised(control, true);
        engine::Ref<Transform> shooter(control);
        view.m_lower = [shooter] { SetShooterSpritesRaised(shooter.get(), false); };
    } else {
        // The hole shrinks to nothing here, and the control shows because it is raised above the
        // mask. A control of 100 by 100 gets a catcher of 120 by 120, or 125 by 125 for id 10005.
        if (hole) hole->SetPosition(control->position());
        SetSize(hole, {0, 0});
        catcherSize = SizeOf(control) * (id == 10005 ? 1.25f : 1.2f);
        view.m_lower = id == 10005 ? RaiseGauge(view, control) : RaiseButton(view, control);
    }
    if (auto* mask = view.Mask ? view.Mask->gameObject()->GetComponent<engine::HoleMask>() : nullptr)
        if (hole) mask->SetHole(hole->AsRect());
    if (finger) {
        if (id <= 3) {
            if (hole) finger->SetPosition(hole->position());
            if (imgFinger) {
                imgFinger->SetLocalPosition({63.5f, -64.5f, 0});
                imgFinger->SetLocalScale({1, 1, 1});
            }
        } else {
            finger->SetPosition(control->position());
        }
        // Replaces the position set above, so it has to come after it. The finger of id 2 begins
        // at the lower end of its swipe and first moves up to y 60.
        if (id == 2) finger->SetLocalPosition({-242, -60, 0});
        view.PlayFingerPulse(finger);
    }

    // The catcher over the hole: invisible, still touched.
    if (Transform* catcher = view.ButClick.get()) {
        catcher->gameObject()->SetActive(true);
        if (hole) catcher->SetLocalPosition(hole->localPosition());
        if (auto* image = catcher->gameObject()->GetComponent<engine::Image>()) image->SetColor({1, 1, 1, 0});
        SetSize(catcher, catcherSize);
        auto* button = catcher->gameObject()->GetOrAddComponent<ButtonEx>();
        button->pressSound.clear();
        // The catcher may already carry a button with listeners from an earlier showing; left in
        // place, one touch could advance the guide more than once.
        button->onClick().RemoveAllListeners();
        button->onDown().RemoveAllListeners();
        auto touch = [self, id] {
            GuidanceUIPanel* panel = self.get();
            GuideClickMask* v = panel ? panel->m_ButClickGuid.get() : nullptr;
            if (!v) return;
            Transform* control = v->skillBut.get();
            // Dropped before the action, so the control is lowered and the swipe has stopped
            // aiming when the game reacts. Ids 1 and 2 have no action and just go on to the next
            // step.
            v->Drop();
            if (id == 3) {
                if (PlayerController* shooter = RunningShooter()) shooter->GuideChangeBall();
            } else if (id >= 10001 && id <= 10004) {
                GameEventBus::Instance().Send("UseSkill", SkillItemIds::GetSkillTypeByItemId(id));
                AudioMgr::Instance().PlaySound(kSkillSound);
            } else if (id == 10005) {
                GameEventBus::Instance().Send("GuideClickEnergySkill", 0);
                AudioMgr::Instance().PlaySound(kSkillSound);
            } else if (id == 20001 || id == 20002) {
                if (auto* b = control ? control->gameObject()->GetComponent<engine::Button>() : nullptr)
                    b->onClick().Invoke();
            }
            panel->NextStep();
        };
        if (id <= 2) button->onDown().AddListener(touch);
        else button->onClick().AddListener(touch);
    }

    // The tip.
    Transform* frame = view.ImgFrame.get();
    Transform* tipT = frame ? frame->Find("Text") : nullptr;
    auto* tip = tipT ? tipT->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (tip) {
        if (id == 1) SetSize(tipT, {150, 150});
        tip->SetText(engine::Localization::GetTranslation(step.TipDesc));
    }
    if (frame) {
        if (id <= 3) {
            if (tip) tip->SetColor({1, 1, 1, 1});
            if (auto* img = frame->gameObject()->GetComponent<engine::Image>()) img->SetEnabled(false);
            frame->SetLocalPosition({0, -200, 0});
        } else {
            // The frame sits 260 above the finger, whose position must be set by now: a finger at
            // y -300 puts it at y -40. Without a finger it is at y 260.
            frame->SetLocalPosition({0, (finger ? finger->localPosition().y : 0) + 260, 0});
        }
    }

    if (id >= 10001 && id <= 10004) {
        // Done when the guide shows, so these calls come before the "UseSkill" event that the
        // touch sends.
        PlayerDataHub::AddTempEndlessSkill(id);
        if (GameLayer* layer = GameLayer::Instance.get()) layer->GiveGuidanceItem(model.Level);
        if (Transform* endless = control->Find("ImgEndless")) endless->gameObject()->SetActive(true);
    }

    if (id <= 2 && finger) {
        engine::Ref<Transform> fingerRef(finger);
        // Each run builds one pass of two 1.5 moves, 3 in all, and its last item calls this
        // function again. For id 1 the finger goes from the centre to x 142, then back and forth
        // between -142 and 142.
        view.onAnimationAction = [self, fingerRef, id] {
            GuidanceUIPanel* panel = self.get();
            GuideClickMask* v = panel ? panel->m_ButClickGuid.get() : nullptr;
            Transform* f = fingerRef.get();
            if (!v || !f) return;
            const Vector3 a = id == 1 ? Vector3{142, 0, 0} : Vector3{-242, 60, 0};
            const Vector3 b = id == 1 ? Vector3{-142, 0, 0} : Vector3{-242, -60, 0};
            engine::Sequence seq = engine::Tweens::NewSequence();
            seq.Append(engine::DOLocalMove(f, a, 1.5f)).Append(engine::DOLocalMove(f, b, 1.5f));
            seq.OnUpdate([fingerRef] {
                Transform* at = fingerRef.get();
                if (PlayerController* shooter = at ? RunningShooter() : nullptr) shooter->GuideAim(at->position());
            });
            seq.AppendCallback([self] {
                GuidanceUIPanel* p = self.get();
                GuideClickMask* w = p ? p->m_ButClickGuid.get() : nullptr;
                if (w && w->onAnimationAction) w->onAnimationAction();
            });
            seq.SetLink(f);
            // Stored on every pass, since StopSwipe kills the sequence held here and would miss a
            // newer one.
            v->Seqence = seq;
        };
        view.onAnimationAction();
    }
}

}  // namespace game
