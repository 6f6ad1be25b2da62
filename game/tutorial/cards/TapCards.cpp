// The cards where the finger taps: the energy skill and the ball circle.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/tutorial/cards/CardKit.h"

namespace game {

using engine::Transform;
using engine::Vector3;
using guidecard::SetActive;
using guidecard::TransformOf;

namespace {

// The finger drags to the skill, the red ball flies there and gives way to the charged effect, and
// that effect moves to the red ball's old place. The finger then aims, the effect shoots and the
// balls fade. Build records the start places, OnInit restores them, and Play lays out the steps.
class EnergyCard : public KitCard {
    engine::Ref<Transform> ImgRed, SkillBg, fx22_juneng_idle2, ImgFireLine, BallSelectArea;
    engine::Ref<engine::Image> ImgFinger;
    Vector3 vecImgRed, vecImgFinter, vecFx22_juneng_idle2;
    std::vector<engine::Ref<engine::Image>> imgList;

    void Build() override {
        ImgRed = Element("ImgFireBall/ImgRed");
        ImgFinger = ImageAt("ImgFinger");
        SkillBg = Element("SkillBg");
        fx22_juneng_idle2 = Element("fx22_juneng_idle2");
        ImgFireLine = Element("ImgFireLine");
        BallSelectArea = Element("BallSelectArea");
        // These three are world positions, read before a pass has moved anything. OnInit and the
        // callbacks put the objects back from them.
        vecImgRed = guidecard::WorldOf(ImgRed.get());
        vecImgFinter = guidecard::WorldOf(TransformOf(ImgFinger.get()));
        vecFx22_juneng_idle2 = guidecard::WorldOf(fx22_juneng_idle2.get());
        // Here the balls without "_" fade, rows from the first to the last.
        if (Transform* rows = Element("EraseBalls"))
            for (Transform* row : rows->children())
                for (Transform* b : row->children())
                    if (b->gameObject()->name().find('_') == std::string::npos)
                        if (auto* image = b->gameObject()->GetComponent<engine::Image>()) imgList.emplace_back(image);
    }
    // Resets everything a pass changes: places, scales, colours and active flags. A new step in
    // Play that changes something else needs its reset here.
    void OnInit() override {
        if (Transform* red = ImgRed.get()) {
            red->SetPosition(vecImgRed);
            red->gameObject()->SetActive(true);
        }
        if (engine::Image* finger = ImgFinger.get()) {
            finger->transform()->SetPosition(vecImgFinter);
            finger->SetColor({1, 1, 1, 1});
            finger->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        }
        if (Transform* fx = fx22_juneng_idle2.get()) {
            fx->gameObject()->SetActive(false);
            fx->SetPosition(vecFx22_juneng_idle2);
            fx->SetLocalScale({1, 1, 1});  // the last pass scaled it to 0
        }
        SetActive(BallSelectArea.get(), false);
        SetActive(ImgFireLine.get(), false);
        for (const auto& image : imgList)
            if (image) image->SetColor({1, 1, 1, 1});
    }
    // Lets the finger grow from 0.9 back to 1 after the press. It runs outside the sequence,
    // beside the finger's fade-out, which also takes 0.1 s.
    void Release() {
        if (Transform* finger = TransformOf(ImgFinger.get())) engine::DOScale(finger, 1, 0.1f);
    }
    // The red ball is hidden before it is sent home, so the jump back isn't seen. The effect takes
    // over at its own recorded place.
    void Charged() {
        if (Transform* red = ImgRed.get()) {
            red->gameObject()->SetActive(false);
            red->SetPosition(vecImgRed);
        }
        SetActive(fx22_juneng_idle2.get(), true);
    }
    void Aim(bool on) {
        SetActive(ImgFireLine.get(), on);
        SetActive(BallSelectArea.get(), on);
    }
    void ShowAim() { Aim(true); }
    void HideAim() { Aim(false); }
    // Sends the spent effect home and hides it, and fades all collected balls at once. Those fades
    // are outside the sequence, but their 0.1 s is over well within the 1 s pause that follows.
    void Release2() {
        if (Transform* fx = fx22_juneng_idle2.get()) {
            fx->SetPosition(vecFx22_juneng_idle2);
            fx->gameObject()->SetActive(false);
        }
        for (const auto& image : imgList) guidecard::Fade(image.get(), 0, 0.1f);
    }
    void Play(const engine::Sequence& seq) override {
        Transform* finger = TransformOf(ImgFinger.get());
        Transform* fx = fx22_juneng_idle2.get();
        // The skill's place is read as the pass is built, and both the finger and the red ball
        // head for this same point.
        const Vector3 skill = guidecard::WorldOf(SkillBg.get());
        seq.Append(guidecard::Scale(finger, 1, 0.5f));
        // A hold of equal length stands in for a missing object, so the later steps keep their
        // times. The other choices of this kind in Play do the same.
        seq.Append(finger ? engine::DOMove(finger, skill, 1) : guidecard::Hold(1));
        seq.Append((finger ? engine::DOScale(finger, Vector3{0.9f, 0.9f, 0.9f}, 0.1f) : guidecard::Hold(0.1f))
                       .OnComplete(Later(&EnergyCard::Release)));
        seq.Append(guidecard::Fade(ImgFinger.get(), 0, 0.1f));
        seq.Append((ImgRed ? engine::DOMove(ImgRed.get(), skill, 0.5f) : guidecard::Hold(0.5f))
                       .OnComplete(Later(&EnergyCard::Charged)));
        seq.AppendInterval(0.5f);
        // The effect goes to where the red ball started. That spot looks free, since Charged has
        // already hidden the ball.
        seq.Append(fx ? engine::DOMove(fx, vecImgRed, 0.5f) : guidecard::Hold(0.5f));
        seq.Append(guidecard::Fade(ImgFinger.get(), 1, 0));
        // This goal is local to the finger's parent, unlike the earlier world move to the skill.
        // The aim line and area appear when the finger gets there.
        seq.Append(guidecard::LocalMove(finger, {44, -55, 0}, 0.25f).OnComplete(Later(&EnergyCard::ShowAim)));
        seq.AppendInterval(1);
        // The fade has no length, so the finger vanishes and the aim is hidden at the same moment,
        // just before the shot.
        seq.Append(guidecard::Fade(ImgFinger.get(), 0, 0).OnComplete(Later(&EnergyCard::HideAim)));
        seq.Append(guidecard::LocalMove(fx, {0, -55, 0}, 0.3f));
        seq.Append(guidecard::Scale(fx, 0, 0).OnComplete(Later(&EnergyCard::Release2)));
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// The finger taps twice: after the first tap the ring makes a half turn, and after the second the
// blue ball shoots up and fades with the row.
class BallCircleCard : public KitCard {
    engine::Ref<engine::CanvasGroup> canvasGroupLine1;
    engine::Ref<Transform> ImgFireBall, ImgBlue;
    engine::Ref<engine::Image> ImgFinger;
    Vector3 vecFinger;

    void Build() override {
        canvasGroupLine1 = GroupAt("EraseBalls/Line1");
        ImgFireBall = Element("ImgFireBall");
        ImgBlue = Element("ImgFireBall/ImgBlue");
        ImgFinger = ImageAt("ImgFinger");
        if (Transform* f = TransformOf(ImgFinger.get())) vecFinger = f->localPosition();
    }
    // Gives null when the ball or its Image is absent, and that null is passed on to the fade and
    // alpha helpers.
    engine::Image* Blue() const { return ImgBlue ? ImgBlue->gameObject()->GetComponent<engine::Image>() : nullptr; }
    void OnInit() override {
        // The blue ball is a child of the ring. With the ring turned by 180 degrees, its local
        // height of 67 points down, and the turn to 360 in Play swings it to the top.
        if (Transform* ring = ImgFireBall.get()) ring->SetLocalEulerAngles({0, 0, 180});
        if (Transform* blue = ImgBlue.get()) blue->SetLocalPosition({0, 67, 0});
        // The cast chooses the overload for graphics, and a null pointer stays null through it.
        guidecard::SetAlpha(static_cast<engine::Graphic*>(Blue()), 1);  // at once, as the other set-ups
        guidecard::SetAlpha(canvasGroupLine1.get(), 1);
        if (engine::Image* finger = ImgFinger.get()) {
            finger->SetColor({1, 1, 1, 0});
            finger->transform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        }
    }
    void Play(const engine::Sequence& seq) override {
        Transform* finger = TransformOf(ImgFinger.get());
        Transform* ring = ImgFireBall.get();
        seq.Append(guidecard::Scale(finger, 1, 0.5f));
        seq.Join(guidecard::Fade(ImgFinger.get(), 1, 0.5f));
        seq.Append(finger ? engine::DOLocalMoveX(finger, 20, 0.5f) : guidecard::Hold(0.5f));
        // One tap is a shrink to 0.85 and a return to 1, 0.25 s each way. The ring turns only
        // after the return.
        seq.Append(guidecard::Scale(finger, 0.85f, 0.25f));
        seq.Append(guidecard::Scale(finger, 1, 0.25f));
        seq.Append(ring ? engine::DOLocalRotate(ring, {0, 0, 360}, 0.25f) : guidecard::Hold(0.25f));
        seq.Join(guidecard::LocalMove(finger, vecFinger, 0.25f));
        seq.Append(guidecard::LocalMove(finger, {0, 110, 0}, 0.4f));
        seq.Append(guidecard::Scale(finger, 0.85f, 0.25f));
        seq.Append(guidecard::Scale(finger, 1, 0.25f));
        // OnInit resets the finger's colour and scale but not its place, so this move home gives
        // the next pass its starting point.
        seq.Append(guidecard::LocalMove(finger, vecFinger, 0.25f));
        seq.Join(guidecard::Fade(ImgFinger.get(), 0, 0.25f));
        // The 0.125 pause runs with the shot, which outlasts it: the fades wait for the shot.
        seq.Append(ImgBlue ? engine::DOLocalMoveY(ImgBlue.get(), 250, 0.25f) : guidecard::Hold(0.25f));
        seq.Append(guidecard::Fade(Blue(), 0, 0.25f));
        seq.Join(guidecard::Fade(canvasGroupLine1.get(), 0, 0.25f));
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

}  // namespace

// Each factory call makes a new card, so no positions or image lists are shared between cards.
void RegisterTapCards(GuideCardRegistry& r) {
    r.Register("Anima_Energy", [] { return std::make_shared<EnergyCard>(); });
    r.Register("Anima_BallCircle", [] { return std::make_shared<BallCircleCard>(); });
}

}  // namespace game
