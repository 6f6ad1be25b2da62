// The aim-line cards: colour, bat, open, wood, timed bomb, thunderbolt, tennis,
// pot, stone, cloning bubble and the rising balloon.
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/tutorial/cards/CardKit.h"

namespace game {

using engine::Transform;
using engine::Vector3;
using guidecard::SetActive;
using guidecard::TransformOf;

namespace {

// Seconds the finished picture stays up before the loop restarts. The cloning and balloon cards
// have waits of their own.
constexpr float kLastWait = 2.25f;

// Colour, open and wood: wait 0.2, the red ball out (with the kind's after-effect), wait 2.25.
class ColorCard : public AimLineCard {
protected:
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        // AfterHit is virtual, so the member pointer reaches the override of the derived card. It
        // runs when the red ball is out, not at the hit itself.
        AppendRedOut(seq, Later(&ColorCard::AfterHit));
        // Whatever Extra appends comes before the last wait and lengthens the loop: the tail takes
        // 0.2 + 2.25 = 2.45 s here and 2.95 s for the bat with its 0.5 s move.
        Extra(seq);
        seq.AppendInterval(kLastWait);
        AppendRestart(seq);
    }
    virtual void AfterHit() {}
    virtual void Extra(const engine::Sequence&) {}
};

// Swaps between an idle and a flying picture. The bat takes off when the red ball is out and is
// idle again once its move completes.
class BatCard : public ColorCard {
    engine::Ref<Transform> batBall, batFly, batIdle;
    Vector3 vecBat;

    void BuildKind() override {
        batBall = Element("bat");
        batFly = Element("bat/Fly");
        batIdle = Element("bat/Idle");
        // Taken at build time, before any move, because InitKind needs the resting place to put
        // the bat back.
        vecBat = guidecard::WorldOf(batBall.get());
    }
    void InitKind() override {
        Look(false);
        if (Transform* b = batBall.get()) b->SetPosition(vecBat);
    }
    void Look(bool flying) {
        SetActive(batIdle.get(), !flying);
        SetActive(batFly.get(), flying);
    }
    void AfterHit() override { Look(true); }
    void Land() { Look(false); }
    void Extra(const engine::Sequence& seq) override {
        seq.Append(guidecard::LocalMove(batBall.get(), {0, 150, 0}, 0.5f).OnComplete(Later(&BatCard::Land)));
    }
};

// Cross-fades the "open" and "close" images at the hit itself, through Hit, rather than after the
// red ball as the bat and wood cards do.
class OpenCard : public ColorCard {
    std::vector<engine::Ref<engine::Image>> m_listOpenBalls, m_listCloseBalls;

    void BuildKind() override {
        Transform* rows = Element("EraseBalls");
        if (!rows) return;
        const auto& list = rows->children();
        for (auto row = list.rbegin(); row != list.rend(); ++row)
            for (Transform* child : (*row)->children()) {
                auto* image = child->gameObject()->GetComponent<engine::Image>();
                if (!image) continue;
                if (child->gameObject()->name() == "open") m_listOpenBalls.emplace_back(image);
                else if (child->gameObject()->name() == "close") m_listCloseBalls.emplace_back(image);
            }
    }
    void InitKind() override {
        // InitKind runs after AimLineCard::OnInit has set the erase balls to full alpha, so the 0
        // given to the closed images holds even for one that is in both lists.
        guidecard::SetAlpha(m_listOpenBalls, 1);
        guidecard::SetAlpha(m_listCloseBalls, 0);
    }
    void Hit() override {
        AimLineCard::Hit();
        for (const auto& image : m_listOpenBalls) guidecard::Fade(image.get(), 0, 0.2f);
        for (const auto& image : m_listCloseBalls) guidecard::Fade(image.get(), 1, 0.2f);
    }
};

// Keeps the effect children of each erase ball off until the red ball is out, then hides the
// ball's own image and plays them.
class WoodCard : public ColorCard {
    void InitKind() override {
        for (const auto& image : m_listEraseBalls) guidecard::SetChildrenActive(TransformOf(image.get()), false);
    }
    void AfterHit() override {
        for (const auto& image : m_listEraseBalls) {
            guidecard::SetAlpha(static_cast<engine::Graphic*>(image.get()), 0);
            // Must come before PlayParticles, which searches active objects only and would find
            // nothing under children that are still off.
            guidecard::SetChildrenActive(TransformOf(image.get()), true);
            guidecard::PlayParticles(TransformOf(image.get()));
        }
    }
};

// Tennis: the opening, wait 0.2, the red ball out, wait 2.25.
class TennisCard : public AimLineCard {
protected:
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        AppendRedOut(seq);
        seq.AppendInterval(kLastWait);
        AppendRestart(seq);
    }
};

// Takes the tail from TennisCard but not its numbers: it is registered with the default 3 dots and
// height 170, where tennis has 4 and 190.
class ThunderCard : public TennisCard {
    engine::Ref<Transform> thunderBall;

    void BuildKind() override {
        // The last ball named "thunder"; a card without one plays without it.
        if (Transform* rows = ImgBg ? ImgBg->Find("EraseBalls") : nullptr) {
            const auto& list = rows->children();
            // Rows run from last to first without a break, so a later find overwrites an earlier
            // one. With a "thunder" in rows 0 and 2, row 2 is found first and row 0 wins.
            for (auto row = list.rbegin(); row != list.rend(); ++row)
                for (Transform* child : (*row)->children())
                    if (child->gameObject()->name() == "thunder") thunderBall = child;
        }
    }
    void InitKind() override { SetActive(thunderBall.get(), true); }
    void HideThunder() { SetActive(thunderBall.get(), false); }
    void Opening(const engine::Sequence& seq) override {
        AimLineOpening::Append(seq, m_aim, N, H);
        // Placed between the two halves of the opening, so the thunder ball is gone before Hit
        // starts to fade the others. This is why Opening is overridden as a whole.
        Call(seq, &ThunderCard::HideThunder);
        AimLineOpening::AppendHit(seq, m_aim, Later(&AimLineCard::Hit));
    }
};

// Shows two reactions: one bomb fades out with the balls at the hit, the other swaps icon_1 for
// icon_2 half a second into the tail. The red ball goes 0.2 s after the swap, so the tail takes
// 0.5 + 0.2 + 2.25 = 2.95 s.
class TimedBombCard : public AimLineCard {
    engine::Ref<engine::CanvasGroup> timeboom1;
    engine::Ref<Transform> timeboom2;

    void BuildKind() override {
        if (Transform* t = Element("EraseBalls/Line3/timeboom1"))
            timeboom1 = t->gameObject()->GetComponent<engine::CanvasGroup>();
        timeboom2 = Element("EraseBalls/Line3/timeboom2");
    }
    void Icons(bool second) {
        if (Transform* t = timeboom2.get()) {
            SetActive(t->Find("icon_1"), !second);
            SetActive(t->Find("icon_2"), second);
        }
    }
    void InitKind() override {
        guidecard::SetAlpha(timeboom1.get(), 1);  // at once: the loop's picture is whole at its start
        Icons(false);
    }
    void Hit() override {
        AimLineCard::Hit();
        guidecard::Fade(timeboom1.get(), 0, 0.2f);
    }
    void Count() { Icons(true); }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.5f);
        Call(seq, &TimedBombCard::Count);
        seq.AppendInterval(0.2f);
        AppendRedOut(seq);
        seq.AppendInterval(kLastWait);
        AppendRestart(seq);
    }
};

// Breaks its balls much as the wood card does, but derives from AimLineCard directly and passes
// Break to AppendRedOut itself.
class PotCard : public AimLineCard {
    void InitKind() override {
        for (const auto& image : m_listEraseBalls) guidecard::SetChildrenActive(TransformOf(image.get()), false);
    }
    void Break() {
        for (const auto& image : m_listEraseBalls) {
            guidecard::Fade(image.get(), 0, 0);
            // The children go on first because PlayParticles skips inactive ones.
            guidecard::SetChildrenActive(TransformOf(image.get()), true);
            guidecard::PlayParticles(TransformOf(image.get()));
        }
    }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        AppendRedOut(seq, Later(&PotCard::Break));
        seq.AppendInterval(kLastWait);
        AppendRestart(seq);
    }
};

// The balls named exactly `name`, rows from the last to the first.
std::vector<engine::Ref<engine::Image>> NamedBalls(Transform* bg, const std::string& name) {
    // Stays empty when the background or its rows are missing, and the cards then play without
    // their bubbles. The match is on the whole name: "Bubble" is taken, "Bubble_1" is not.
    std::vector<engine::Ref<engine::Image>> out;
    Transform* rows = bg ? bg->Find("EraseBalls") : nullptr;
    if (!rows) return out;
    const auto& list = rows->children();
    for (auto row = list.rbegin(); row != list.rend(); ++row)
        for (Transform* child : (*row)->children())
            if (child->gameObject()->name() == name)
                if (auto* image = child->gameObject()->GetComponent<engine::Image>()) out.emplace_back(image);
    return out;
}

// Lets the "Bubble" stones fall and fade once the red ball is out. Each stone is stored with its
// local position from build time, which both the fall and the reset are measured from.
class StoneCard : public AimLineCard {
    std::vector<std::pair<engine::Ref<engine::Image>, Vector3>> m_mapBubbleBalls;

public:
    StoneCard() { H = 125; }

private:
    void BuildKind() override {
        for (const auto& image : NamedBalls(ImgBg.get(), "Bubble"))
            m_mapBubbleBalls.emplace_back(image, image->transform()->localPosition());
    }
    void InitKind() override {
        for (const auto& [image, pos] : m_mapBubbleBalls) {
            engine::Image* stone = image.get();
            if (!stone) continue;
            // A fall still running would go on writing the position after the reset, so it is
            // stopped first.
            engine::Tweens::Kill(stone->transform());
            guidecard::SetAlpha(static_cast<engine::Graphic*>(stone), 1);
            stone->transform()->SetLocalPosition(pos);
        }
    }
    void Drop() {
        for (const auto& [image, pos] : m_mapBubbleBalls) {
            if (engine::Image* stone = image.get()) {
                // The target comes from the stored position, not the current one: a stone built at
                // y = 40 always falls to -60.
                engine::DOLocalMoveY(stone->transform(), pos.y - 100, 0.25f);
                guidecard::Fade(stone, 0, 0.25f);
            }
        }
    }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        AppendRedOut(seq, Later(&StoneCard::Drop));
        seq.AppendInterval(kLastWait);
        AppendRestart(seq);
    }
};

// Turns the white bubbles into red balls in two fades of 0.25 s. The restart waits 2.5 s, so the
// finished red balls stand for about 2 s.
class CloneBubbleCard : public AimLineCard {
    std::vector<engine::Ref<engine::Image>> m_listBubbleBalls;
    static constexpr const char* kWhite = "Sprites/Atlas/Ball/Ball_WhiteBubble";
    static constexpr const char* kRed = "Sprites/Atlas/Ball/Ball_Red";

public:
    CloneBubbleCard() { H = 125; }

private:
    void BuildKind() override { m_listBubbleBalls = NamedBalls(ImgBg.get(), "Bubble"); }
    static void SetSprite(engine::Image* image, const char* path) {
        if (image) image->SetSprite(path);
    }
    void InitKind() override {
        for (const auto& image : m_listBubbleBalls) {
            SetSprite(image.get(), kWhite);
            guidecard::SetChildrenActive(TransformOf(image.get()), true);
        }
    }
    void Clone() {
        for (const auto& ref : m_listBubbleBalls) {
            engine::Image* image = ref.get();
            if (!image) continue;
            guidecard::SetChildrenActive(image->transform(), false);
            // The fade may complete after the image is gone, so the callback holds a Ref and tests
            // it instead of using the raw pointer.
            engine::Ref<engine::Image> keep(image);
            guidecard::Fade(image, 0, 0.25f).OnComplete([keep] {
                if (engine::Image* bubble = keep.get()) {
                    // The sprite changes while the image is at alpha 0, so the switch itself is
                    // not seen.
                    SetSprite(bubble, kRed);
                    guidecard::Fade(bubble, 1, 0.25f);
                }
            });
        }
    }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        AppendRedOut(seq, Later(&CloneBubbleCard::Clone));
        seq.AppendInterval(2.5f);
        AppendRestart(seq);
    }
};

// Sends the balloon up along a fixed path after the opening and then fades the other balls. The
// tail takes 0.2 + 2 + 1.2 = 3.4 s.
class UpModelCard : public AimLineCard {
    engine::Ref<Transform> ImgAirBallon;
    Vector3 vecAirBallon;
    std::vector<engine::Ref<engine::Image>> m_listOtherBalls;

public:
    UpModelCard() { H = 125; }

private:
    void BuildKind() override {
        ImgAirBallon = Element("ImgAirBallon");
        // The resting place has to be read before the first flight; OnInit returns the balloon to
        // it, as the path leaves it at the top.
        vecAirBallon = guidecard::WorldOf(ImgAirBallon.get());
        if (Transform* rows = ImgBg ? ImgBg->Find("EraseBalls") : nullptr) {
            const auto& list = rows->children();
            for (auto row = list.rbegin(); row != list.rend(); ++row)
                for (Transform* child : (*row)->children())
                    if (child->gameObject()->name().find('_') == std::string::npos)
                        if (auto* image = child->gameObject()->GetComponent<engine::Image>())
                            m_listOtherBalls.emplace_back(image);
        }
    }
    void OnInit() override {
        if (Transform* b = ImgAirBallon.get()) b->SetPosition(vecAirBallon);
        AimLineCard::OnInit();
        guidecard::SetAlpha(m_listOtherBalls, 1);
    }
    void Rest() {
        for (const auto& image : m_listOtherBalls) guidecard::Fade(image.get(), 0, 0.2f);
    }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        Transform* balloon = ImgAirBallon.get();
        const std::vector<Vector3> path = {{52.24f, -57.17f, 0}, {52.24f, -4, 0}, {36, 47, 0},
                                           {0, 100, 0},          {-17, 150, 0},   {-49.2f, 200, 0}};
        // Without a balloon an empty hold of the same 2 s takes its place, so the steps that
        // follow keep their times.
        seq.Append(balloon ? engine::DOLocalPath(balloon, path, 2) : guidecard::Hold(2));
        // A tween of zero length that carries Rest as its completion, so the balls start to fade
        // when the flight is over.
        seq.Append(guidecard::Scale(balloon, 1, 0).OnComplete(Later(&UpModelCard::Rest)));
        seq.AppendInterval(1.2f);
        AppendRestart(seq);
    }
};

// Builds a factory that makes a new card on each call, so no two cards share state. A positive
// height replaces the one set by the card's constructor: Make<StoneCard>() without arguments would
// give 170, not 125, which is why those cards pass 125 again when registered. Zero or less keeps
// the constructor's value.
template <class Card> GuideCardRegistry::Factory Make(int dots = 3, float height = 170) {
    return [dots, height] {
        auto card = std::make_shared<Card>();
        card->N = dots;
        if (height > 0) card->H = height;
        return card;
    };
}

}  // namespace

void RegisterAimLineCards(GuideCardRegistry& r) {
    r.Register("Anima_Color", Make<ColorCard>());
    r.Register("Anima_Bat", Make<BatCard>());
    r.Register("Anima_Open", Make<OpenCard>());
    r.Register("Anima_Wood", Make<WoodCard>());
    r.Register("Anima_TimedBomb", Make<TimedBombCard>());
    r.Register("Anima_Thunder", Make<ThunderCard>());
    r.Register("Anima_Tennis", Make<TennisCard>(4, 190));
    r.Register("Anima_Pot", Make<PotCard>());
    r.Register("Anima_Stone", Make<StoneCard>(3, 125));
    r.Register("Anima_CloneBubble", Make<CloneBubbleCard>(3, 125));
    r.Register("Anima_UpModel", Make<UpModelCard>(3, 125));
}

}  // namespace game
