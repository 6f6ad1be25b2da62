// Cards of the bomb, arrow, double and black hole (one kind on four assets),
// the leaves, the ice and the firefly.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/tutorial/GuideCard.h"

namespace game {

using engine::Transform;

namespace {

constexpr int kDots = 3;
constexpr float kShotHeight = 170;

// The cards that begin with the aim-line opening and end the same way.
class AimLineCard : public GuideCard {
protected:
    // Items 9 to 12: the red ball goes, a pause, the restart.
    void AppendTail(const engine::Sequence& seq) {
        // The red ball's fade after the hit runs outside the sequence and lasts 0.2, so this wait
        // lets it finish before the alpha is forced to 0. From the hit to the restart a pass takes
        // 0.2 + 2.25 = 2.45.
        seq.AppendInterval(0.2f);
        seq.Append(guidecard::Fade(m_aim.imgRed.get(), 0, 0));
        seq.AppendInterval(2.25f);
        AppendRestart(seq);
    }

    AimLineParts m_aim;
};

// The marked balls fade on the hit.
class EraseCard : public AimLineCard {
public:
    void Build() override {
        m_aim = AimLineOpening::Bind(*this);
        m_listEraseBalls = CollectEraseImages();
    }

protected:
    void OnInit() override {
        AimLineOpening::SetUp(m_aim);
        // A finished pass leaves these balls at alpha 0, so the set-up has to bring them back
        // before the next one.
        for (auto& ball : m_listEraseBalls) guidecard::SetAlpha(ball.get(), 1);
    }
    void Play(const engine::Sequence& seq) override {
        AimLineOpening::Append(seq, m_aim, kDots, kShotHeight);
        // The callback holds its own copy of the ball references and not the card, so it does not
        // depend on the card still living. The fades are free tweens beside the sequence and last
        // as long as the first wait of AppendTail.
        AimLineOpening::AppendHit(seq, m_aim, [balls = m_listEraseBalls] {
            for (const auto& ball : balls) guidecard::Fade(ball.get(), 0, 0.2f);
        });
        AppendTail(seq);
    }

private:
    std::vector<engine::Ref<engine::Image>> m_listEraseBalls;
};

// Each marked ball swaps its leaf picture for a particle burst on the hit, where the erase cards
// fade the ball.
class LeavesCard : public AimLineCard {
public:
    void Build() override {
        m_aim = AimLineOpening::Bind(*this);
        for (Transform* ball : CollectEraseBalls()) m_listEraseBalls.emplace_back(ball);
    }

protected:
    void OnInit() override {
        AimLineOpening::SetUp(m_aim);
        for (auto& ball : m_listEraseBalls) {
            engine::Log::Info("set active true");
            SetLeaf(ball.get(), true);
        }
    }
    void Play(const engine::Sequence& seq) override {
        AimLineOpening::Append(seq, m_aim, kDots, kShotHeight);
        AimLineOpening::AppendHit(seq, m_aim, [balls = m_listEraseBalls] {
            for (const auto& ball : balls) {
                Transform* b = ball.get();
                if (!b) continue;
                // SetLeaf activates "p" first, so the particle system is played on an object that
                // is already switched on. A ball without "p" or without a particle system just
                // loses its leaf.
                SetLeaf(b, false);
                if (Transform* burst = b->Find("p"))
                    if (auto* ps = burst->gameObject()->GetComponent<engine::ParticleSystem>()) ps->Play(true);
            }
        });
        AppendTail(seq);
    }

private:
    // The leaf picture "s" shown, its burst "p" hidden, or the other way round.
    static void SetLeaf(Transform* ball, bool leaf) {
        if (!ball) return;
        guidecard::SetActive(ball->Find("s"), leaf);
        guidecard::SetActive(ball->Find("p"), !leaf);
    }

    std::vector<engine::Ref<Transform>> m_listEraseBalls;
};

// Row "Line4" gives way to "Line5" by a cross-fade while two effect objects switch on. The card
// appends these steps itself and does not use AimLineOpening::AppendHit.
class IceCard : public GuideCard {
public:
    void Build() override {
        m_aim = AimLineOpening::Bind(*this);
        firstline = GroupAt("EraseBalls/Line4");
        secondline = GroupAt("EraseBalls/Line5");
        effect1 = Element("EraseBalls/SnowList");
        effect2 = Element("EraseBalls/IceList");
    }

protected:
    void OnInit() override {
        AimLineOpening::SetUp(m_aim);
        guidecard::SetActive(effect1.get(), false);
        guidecard::SetActive(effect2.get(), false);
        // Line4 starts visible, Line5 active but at alpha 0. The cross-fade changes alpha alone,
        // so a row left inactive would not appear.
        ShowRow(firstline.get(), 1);
        ShowRow(secondline.get(), 0);
    }
    void Play(const engine::Sequence& seq) override {
        AimLineOpening::Append(seq, m_aim, 0, kShotHeight);
        // Both effects come on as the cross-fade starts. The cast holds because AppendCall hands
        // back the card that appended the step, which is an IceCard.
        AppendCall(seq, [](GuideCard& card) {
            auto& ice = static_cast<IceCard&>(card);
            guidecard::SetActive(ice.effect1.get(), true);
            guidecard::SetActive(ice.effect2.get(), true);
        });
        seq.Append(guidecard::Fade(firstline.get(), 0, 0.1f));
        seq.Join(guidecard::Fade(secondline.get(), 1, 0.1f));
        seq.AppendInterval(0.2f);
        seq.AppendInterval(2.25f);
        AppendRestart(seq);
    }

private:
    static void ShowRow(engine::CanvasGroup* row, float alpha) {
        if (!row) return;
        row->gameObject()->SetActive(true);
        row->SetAlpha(alpha);
    }

    AimLineParts m_aim;
    engine::Ref<engine::CanvasGroup> firstline, secondline;
    engine::Ref<Transform> effect1, effect2;
};

class FireFlyCard : public GuideCard {
public:
    void Build() override {
        m_shot = ShotOpening::Bind(*this);
        canvasGroupLine1 = GroupAt("EraseBalls/Line1");
        canvasGroupLine3 = GroupAt("EraseBalls/Line3");
        fx9_jingl = Element("fx9_jingl");
        // World position, captured once before a pass moves the object; OnInit puts it back there,
        // because Fly leaves it at the target.
        if (fx9_jingl) vecFx9_jingl = fx9_jingl->position();
        m_from = Element("EraseBalls/Line3/Image_1");
        m_to = Element("EraseBalls/Line1/Image_5");
        m_params.startAngle = -13;
        m_params.fingerStartX = 87;
        m_params.fingerAimX = 20;
        m_params.aimAngle = 13;
        m_params.gap = true;
        m_params.target = {-50.8f, 50};
    }

protected:
    void OnInit() override {
        ShotOpening::SetUp(m_shot, m_params);
        guidecard::SetAlpha(canvasGroupLine1.get(), 1);
        guidecard::SetAlpha(canvasGroupLine3.get(), 0);
        if (Transform* fx = fx9_jingl.get()) {
            fx->gameObject()->SetActive(false);
            fx->SetPosition(vecFx9_jingl);
        }
    }
    void Play(const engine::Sequence& seq) override {
        ShotParams params = m_params;
        // rowsShown holds raw pointers, so it is filled from the reference for each pass, in a
        // copy, and m_params keeps it empty. The listed row goes from the alpha 0 of OnInit to 1
        // during the shot.
        params.rowsShown = {canvasGroupLine3.get()};
        ShotOpening::Append(seq, m_shot, params);
        seq.Append(guidecard::Fade(m_shot.ImgFireBall.get(), 0, 0.25f));
        seq.Join(guidecard::Fade(canvasGroupLine3.get(), 0, 0.25f)
                     .OnComplete([fx = fx9_jingl, from = m_from, to = m_to, line1 = canvasGroupLine1] {
                         Fly(fx, from, to, line1);
                     }));
        // Fly takes 0.5 for the move and 0.25 for the fade of Line1, 0.75 in all, so 1.2 leaves
        // 0.45 before the restart. A wait below 0.75 would let OnInit reset the row while these
        // tweens still run.
        seq.AppendInterval(1.2f);
        AppendRestart(seq);
    }

private:
    // Outside the sequence: from "Image_1" of "Line3" to "Image_5" of "Line1", then "Line1" fades.
    static void Fly(const engine::Ref<Transform>& fx, const engine::Ref<Transform>& from,
                    const engine::Ref<Transform>& to, const engine::Ref<engine::CanvasGroup>& line1) {
        Transform* f = fx.get();
        if (!f) return;
        if (from) f->SetPosition(from->position());
        f->gameObject()->SetActive(true);
        // A missing end makes the object its own target, so the 0.5 still passes and Line1 still
        // fades. It is read after the start position is set, so the fallback is the place where
        // the move begins.
        const engine::Vector3 end = to ? to->position() : f->position();
        engine::DOMove(f, end, 0.5f).OnComplete([fx, line1] {
            guidecard::SetActive(fx.get(), false);
            guidecard::Fade(line1.get(), 0, 0.25f);
        });
    }

    ShotParts m_shot;
    ShotParams m_params;
    engine::Ref<engine::CanvasGroup> canvasGroupLine1, canvasGroupLine3;
    engine::Ref<Transform> fx9_jingl;
    engine::Vector3 vecFx9_jingl;
    engine::Ref<Transform> m_from, m_to;
};

}  // namespace

void RegisterFirstCards(GuideCardRegistry& r) {
    for (const char* erase : {"Anima_Bomb", "Anima_Arrow", "Anima_Double", "Anima_BHole"})
        r.Register(erase, [] { return std::make_shared<EraseCard>(); });
    r.Register("Anima_Leaves", [] { return std::make_shared<LeavesCard>(); });
    r.Register("Anima_Ice", [] { return std::make_shared<IceCard>(); });
    r.Register("Anima_FireFly", [] { return std::make_shared<FireFlyCard>(); });
}

}  // namespace game
