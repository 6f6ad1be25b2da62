// The shot cards whose rows fade: gravity, cloud, energy rocket, animal, magic
// bottle, lava, firework, fire ball and gem.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tutorial/cards/CardKit.h"

namespace game {

using engine::Transform;
using engine::Vector3;
using guidecard::SetActive;

namespace {

// A null label is skipped, so callers can pass the result of a lookup such as Counter() or Count()
// without testing it first.
void SetText(engine::Text* text, const char* value) {
    if (text) text->SetText(value);
}

// The ball and the first row fade out together, then the second row follows. Counted from the
// start of the tail, the first fades run from 0.2 to 0.45 s, the second from 0.7 to 0.95 s, and
// the restart comes at 1.95 s.
class GravityCard : public ShotCard {
    engine::Ref<engine::CanvasGroup> ballImage, gravityImage;

public:
    // These values are matched by position, so their order must follow the parameter type that
    // ShotCard declares.
    GravityCard() { m_params = {-13, 87, 20, 13, true, {-75.9f, -75.5f}, {}}; }

private:
    void BuildKind() override {
        // Rows without a fade group get one, as the other cards' rows do.
        ballImage = GroupAt("EraseBalls/Line1");
        gravityImage = GroupAt("EraseBalls/Line2");
        // The row groups are found during the build, so the list can't be filled in the
        // constructor with the other parameters. It takes raw pointers out of the two refs.
        m_params.rowsShown = {ballImage.get(), gravityImage.get()};
    }
    void InitKind() override {
        guidecard::SetAlpha(ballImage.get(), 0);
        guidecard::SetAlpha(gravityImage.get(), 0);
    }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        seq.Append(guidecard::Fade(Ball(), 0, 0.25f));
        seq.Join(guidecard::Fade(ballImage.get(), 0, 0.25f));
        seq.AppendInterval(0.25f);
        seq.Append(guidecard::Fade(gravityImage.get(), 0, 0.25f));
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// The row and the cloud appear at the same moment. When the ball vanishes, the cloud image is
// swapped for its effect, and the row fades half a second later. This card leaves rowsShown alone
// and brings its row in through Play instead.
class CloudCard : public ShotCard {
    engine::Ref<engine::CanvasGroup> ballImage;
    engine::Ref<Transform> CloudImage, CloudEffect;

public:
    CloudCard() { m_params = {-13, 87, 55, 0, true, {0, 0}, {}}; }

private:
    void BuildKind() override {
        ballImage = GroupAt("EraseBalls/Line1");
        CloudImage = Element("EraseBalls/Line2/Image");
        CloudEffect = Element("EraseBalls/Line2/effect");
    }
    // Undoes what Blow and the tail leave behind: the effect is still active and the row is at 0
    // when a pass ends.
    void InitKind() override {
        guidecard::SetAlpha(ballImage.get(), 0);
        SetActive(CloudImage.get(), false);
        SetActive(CloudEffect.get(), false);
    }
    void ShowCloud() { SetActive(CloudImage.get(), true); }
    // The image goes off in the same call that turns the effect on, so the two are not on show
    // together. The effect is activated before its particles are started.
    void Blow() {
        SetActive(CloudImage.get(), false);
        SetActive(CloudEffect.get(), true);
        guidecard::PlayParticles(CloudEffect.get());
    }
    void Play(const engine::Sequence& seq) override {
        ShotCard::Play(seq);
        // A fade of zero length works as a switch at one point of the sequence. Its completion
        // also shows the cloud, which ties the cloud to the row without a second time to keep in
        // step.
        InsertWithRows(seq, guidecard::Fade(ballImage.get(), 1, 0).OnComplete(Later(&CloudCard::ShowCloud)));
    }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        // The ball disappears at once and Blow runs on that completion. The 0.5 s pause after it
        // leaves the effect playing over a full row before the row fades.
        seq.Append(guidecard::Fade(Ball(), 0, 0).OnComplete(Later(&CloudCard::Blow)));
        seq.AppendInterval(0.5f);
        seq.Append(guidecard::Fade(ballImage.get(), 0, 0.25f));
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// The second row fades, the rocket's counter drops from 5 to 0, and lizi flies off from the rocket
// before the first row fades. Fire and Gone hang on tween completions, so changing a duration in
// Tail moves them too.
class EnergyRocketCard : public ShotCard {
    engine::Ref<engine::CanvasGroup> ballImage, ballImage2;
    engine::Ref<Transform> Rocket, lizi;

public:
    EnergyRocketCard() { m_params = {-13, 87, 55, 0, true, {0, 57}, {}}; }

private:
    void BuildKind() override {
        ballImage = GroupAt("EraseBalls/Line1");
        ballImage2 = GroupAt("EraseBalls/Line2");
        Rocket = Element("Rocket");
        lizi = Element("lizi");
        m_params.rowsShown = {ballImage.get(), ballImage2.get()};
    }
    // Looks the label up on each call and gives null when the rocket, its "text" child or the Text
    // component is absent. SetText accepts that null.
    engine::Text* Counter() const {
        Transform* t = Rocket ? Rocket->Find("text") : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    void InitKind() override {
        guidecard::SetAlpha(ballImage.get(), 0);
        guidecard::SetAlpha(ballImage2.get(), 0);
        SetText(Counter(), "5");
        if (Transform* l = lizi.get()) {
            l->gameObject()->SetActive(false);
            // Brings lizi back from the end of its last flight. The local position is copied as it
            // is, so it lands on the rocket as long as both sit under the same parent.
            if (Rocket) l->SetLocalPosition(Rocket->localPosition());
        }
    }
    void Fire() {
        SetText(Counter(), "0");
        SetActive(lizi.get(), true);
        guidecard::PlayParticles(lizi.get());
    }
    void Gone() { SetActive(lizi.get(), false); }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        seq.Append(guidecard::Fade(Ball(), 0, 0));
        // This fade is joined to a ball fade of zero length, so it sets the length of the step. It
        // runs from 0.2 to 0.45 s of the tail, and Fire runs as it ends.
        seq.Join(guidecard::Fade(ballImage2.get(), 0, 0.25f).OnComplete(Later(&EnergyRocketCard::Fire)));
        seq.AppendInterval(0.1f);
        // The flight starts 0.1 s after Fire has shown lizi and put it in motion, at 0.55 s, and
        // ends at 1.05 s, when Gone hides it.
        seq.Append(guidecard::LocalMove(lizi.get(), {28, 100, 0}, 0.5f).OnComplete(Later(&EnergyRocketCard::Gone)));
        seq.AppendInterval(0.25f);
        seq.Append(guidecard::Fade(ballImage.get(), 0, 0.25f));
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// The animal's row is opaque from the start of a pass. The ball and the first row fade away, and
// then the skeleton changes from "idle" to "run".
class AnimalCard : public ShotCard {
    engine::Ref<engine::CanvasGroup> ballImage, Animal;
    engine::Ref<engine::SkeletonGraphic> AnimalskeletonAnimation;

public:
    AnimalCard() { m_params = {-13, 87, 20, 13, true, {-75.9f, -75.5f}, {}}; }

private:
    void BuildKind() override {
        ballImage = GroupAt("EraseBalls/Line1");
        Animal = GroupAt("EraseBalls/Line2");
        AnimalskeletonAnimation = SkeletonAt("EraseBalls/Line2/Animal");
        m_params.rowsShown = {ballImage.get(), Animal.get()};
    }
    void InitKind() override {
        guidecard::SetAlpha(ballImage.get(), 0);
        guidecard::SetAlpha(Animal.get(), 1);
        // The last pass ended with "run" looping, so the idle loop has to be started again here.
        PlaySkeleton(AnimalskeletonAnimation.get(), "idle", true);
    }
    void Run() { PlaySkeleton(AnimalskeletonAnimation.get(), "run", true); }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        seq.Append(guidecard::Fade(Ball(), 0, 0.25f));
        seq.Join(guidecard::Fade(ballImage.get(), 0, 0.25f));
        seq.AppendInterval(0.25f);
        // The run begins at 0.7 s of the tail. The 0.25 s fade and the 1.5 s pause after it give
        // the animal 1.75 s of running before the restart.
        Call(seq, &AnimalCard::Run);
        seq.Append(guidecard::Fade(Animal.get(), 1, 0.25f));
        seq.AppendInterval(1.5f);
        AppendRestart(seq);
    }
};

// Fades the marked balls one after another, outward from a target ball. The build collects and
// sorts the images once, and the tail then starts a staggered set of fades over that order.
class MagicBottleCard : public ShotCard {
public:
    static constexpr float fGap = 0.05f;
    std::vector<engine::Ref<engine::Image>> imgList;
    engine::Ref<Transform> imgTarget;

    MagicBottleCard() { m_params = {-20, 91.94f, 53, 0, true, {0, -63}, {}}; }

private:
    // Walks the rows from last to first, which sets the order used for equal distances or when
    // there is no target. The list is added to and not cleared here, so a second build on the same
    // card would enter the balls twice.
    void BuildKind() override {
        Transform* rows = Element("EraseBalls");
        if (!rows) return;
        const auto& list = rows->children();
        for (int r = static_cast<int>(list.size()) - 1; r >= 0; --r) {
            const auto& balls = list[static_cast<size_t>(r)]->children();
            for (size_t i = 0; i < balls.size(); ++i) {
                Transform* child = balls[i];
                // Balls whose name has no "_" stay out of the effect. The check comes before the
                // target is picked, so the target's name needs a "_" as well.
                if (child->gameObject()->name().find('_') == std::string::npos) continue;
                if (auto* image = child->gameObject()->GetComponent<engine::Image>()) imgList.emplace_back(image);
                // Indexes start at 0, so this is the fifth child of the fifth row. It needs no
                // Image to serve as the target.
                if (r == 4 && i == 4) imgTarget = child;
            }
        }
        if (!imgTarget) {
            // Nothing to sort by: the balls fade in the order they were collected.
            engine::Log::Error("GuideCard " + kind() +
                               ": no target ball at \"EraseBalls\" row 5, ball 5; the balls fade "
                               "in collection order");
            return;
        }
        // World positions are compared because the balls hang under different rows, where local
        // positions would not share an origin.
        const Vector3 at = imgTarget->position();
        auto distance = [&at](const engine::Ref<engine::Image>& image) {
            const Vector3 p = image->transform()->position();
            const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
            // The square root is left out because squared distances sort the same way. An offset
            // of (3, 4, 0) gives 25 and one of (6, 0, 0) gives 36, in the same order as 5 and 6.
            return dx * dx + dy * dy + dz * dz;
        };
        // Equal distances keep their collection order, so every loop fades alike.
        std::stable_sort(imgList.begin(), imgList.end(),
                         [&](const auto& a, const auto& b) { return distance(a) < distance(b); });
    }
    void InitKind() override {
        for (const auto& image : imgList)
            if (engine::Image* i = image.get()) {
                // Stagger's fades run outside the card's sequence. One that is still waiting or
                // running would pull the alpha down again after the reset, so it is killed before
                // the colour is set.
                engine::Tweens::Kill(i);
                i->SetColor({1, 1, 1, 1});
            }
    }
    // Starts all the fades in one call and spaces them by delay. With a gap of 0.05 s, the image
    // at index 10 begins at 0.5 s and is gone at 0.6 s.
    void Stagger() {
        // Each fade waits on its own image: it ends with the card, and an image gone fades nothing.
        for (size_t i = 0; i < imgList.size(); ++i)
            if (engine::Image* image = imgList[i].get())
                guidecard::Fade(image, 0, 0.1f).SetDelay(fGap * static_cast<float>(i)).SetLink(image->gameObject());
    }
    void Tail(const engine::Sequence& seq) override {
        seq.Append(guidecard::Fade(Ball(), 0, 0.25f).OnComplete(Later(&MagicBottleCard::Stagger)));
        // The sequence does not know about Stagger's fades, so their time is reserved here. With
        // 20 images the last one ends at 0.95 + 0.1 = 1.05 s, inside the 1.25 s pause. The size is
        // read as the tail is built, so the list must be filled by then.
        seq.AppendInterval(fGap * static_cast<float>(imgList.size()) + 0.25f);
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// Lava and firework: three effects fly from the rune to three places where three others show.
class LavaCard : public ShotCard {
    engine::Ref<Transform> Rune;
    // The first three fly out from the rune. The last three show on arrival, and the one at index
    // i + 3 takes the place of the flyer at index i.
    engine::Ref<Transform> Effect[6];
    engine::Ref<engine::CanvasGroup> line[3];
    // Local positions, given by the constructor, so that one class serves cards which differ just
    // in where the effects land.
    Vector3 m_places[3];

public:
    LavaCard(Vector3 p1, Vector3 p2, Vector3 p3) : m_places{p1, p2, p3} {
        m_params = {13, 13, 75, -6, false, {25, 15}, {}};
    }

private:
    void BuildKind() override {
        Rune = Element("EraseBalls/Rune");
        // The object names count from 1 while the array counts from 0, so "Effect4" is the first
        // of the landing effects.
        for (int i = 0; i < 6; ++i) Effect[i] = Element("EraseBalls/Effect" + std::to_string(i + 1));
        for (int i = 0; i < 3; ++i) line[i] = GroupAt("EraseBalls/Line" + std::to_string(i + 1));
    }
    void InitKind() override {
        SetActive(Rune.get(), true);
        const Vector3 rune = guidecard::WorldOf(Rune.get());
        for (int i = 0; i < 3; ++i)
            if (Transform* e = Effect[i].get()) {
                e->gameObject()->SetActive(false);
                e->SetPosition(rune);  // placed before shown: no loop starts them where the last one left them
            }
        for (int i = 3; i < 6; ++i)
            if (Transform* e = Effect[i].get()) {
                e->gameObject()->SetActive(false);
                e->SetLocalPosition(m_places[i - 3]);  // where they show: every loop starts alike
            }
        for (auto& l : line) guidecard::SetAlpha(l.get(), 1);  // at once: the loop's picture is whole at its start
    }
    // The three moves run on their own, outside the sequence. Their 0.5 s has to match the pause
    // that Tail puts between Burst and Land.
    void Burst() {
        BallOut();
        SetActive(Rune.get(), false);
        for (int i = 0; i < 3; ++i)
            if (Transform* e = Effect[i].get()) {
                e->gameObject()->SetActive(true);
                // The start was set as a world position, but the goal is local to the effect's
                // parent.
                engine::DOLocalMove(e, m_places[i], 0.5f);
            }
    }
    // Swaps the flyers for the landing effects at the same three places and starts the row fades.
    // These take 0.2 s outside the sequence, which fits in the 0.5 s left before the restart.
    void Land() {
        for (int i = 0; i < 3; ++i) SetActive(Effect[i].get(), false);
        for (int i = 3; i < 6; ++i)
            if (Transform* e = Effect[i].get()) {
                e->SetLocalPosition(m_places[i - 3]);
                e->gameObject()->SetActive(true);
                guidecard::PlayParticles(e);
            }
        for (auto& l : line) guidecard::Fade(l.get(), 0, 0.2f);
    }
    void Tail(const engine::Sequence& seq) override {
        Call(seq, &LavaCard::Burst);
        seq.AppendInterval(0.5f);
        Call(seq, &LavaCard::Land);
        seq.AppendInterval(0.5f);
        AppendRestart(seq);
    }
};

// The second row appears in one step along with the shared rows, then fades together with the
// ball.
class BallFireCard : public ShotCard {
    engine::Ref<engine::CanvasGroup> canvasGroupLine2;

public:
    BallFireCard() { m_params = {-13, 87, 20, 13, true, {-50.8f, 50}, {}}; }

private:
    void BuildKind() override { canvasGroupLine2 = GroupAt("EraseBalls/Line2"); }
    void InitKind() override { guidecard::SetAlpha(canvasGroupLine2.get(), 0); }
    void Play(const engine::Sequence& seq) override {
        ShotCard::Play(seq);
        InsertWithRows(seq, guidecard::Fade(canvasGroupLine2.get(), 1, 0));
    }
    void Tail(const engine::Sequence& seq) override {
        seq.Append(guidecard::Fade(Ball(), 0, 0.25f));
        seq.Join(guidecard::Fade(canvasGroupLine2.get(), 0, 0.25f));
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// A gem fades in with the second row, flies to the counter and turns its number from 0 to 1. Play
// fixes the goal of the flight, Tail builds the flight and Arrived ends it.
class GemCard : public ShotCard {
    engine::Ref<engine::CanvasGroup> canvasGroupLine2;
    engine::Ref<engine::Image> ImgGem;
    Vector3 vecImgGem;
    engine::Ref<Transform> ImgGemNum;

public:
    GemCard() { m_params = {-13, 87, 20, 13, true, {-50.8f, 50}, {}}; }
    // Where the gem flies: the counter image as the pass is built.
    Vector3 m_gemTarget;

private:
    void BuildKind() override {
        canvasGroupLine2 = GroupAt("EraseBalls/Line2");
        ImgGem = ImageAt("ImgGem");
        // Remembers the gem's home, because a pass leaves it at the counter. InitKind puts it back
        // from this value.
        if (ImgGem) vecImgGem = ImgGem->transform()->localPosition();
        ImgGemNum = Element("ImgGemNum");
    }
    engine::Text* Count() const {
        Transform* t = ImgGemNum ? ImgGemNum->Find("Text") : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    void InitKind() override {
        guidecard::SetAlpha(canvasGroupLine2.get(), 0);
        if (engine::Image* gem = ImgGem.get()) {
            gem->transform()->SetLocalPosition(vecImgGem);
            gem->SetColor({1, 1, 1, 0});
        }
        SetText(Count(), "0");
    }
    // The gem is made transparent in the same step that changes the number, so it seems to turn
    // into the count. It stays at the counter until the next InitKind.
    void Arrived() {
        SetText(Count(), "1");
        if (engine::Image* gem = ImgGem.get()) gem->SetColor({1, 1, 1, 0});
    }
    void Play(const engine::Sequence& seq) override {
        Transform* counter = ImgGemNum ? ImgGemNum->Find("Image") : nullptr;
        // Tail reads this value when it creates the move, so it is set before the shared Play goes
        // ahead.
        m_gemTarget = guidecard::WorldOf(counter);
        ShotCard::Play(seq);
        InsertWithRows(seq, guidecard::Fade(canvasGroupLine2.get(), 1, 0));
        InsertWithRows(seq, guidecard::Fade(ImgGem.get(), 1, 0.25f));
    }
    void Tail(const engine::Sequence& seq) override {
        Transform* gem = guidecard::TransformOf(ImgGem.get());
        seq.Append(guidecard::Fade(Ball(), 0, 0.25f));
        seq.Join(guidecard::Fade(canvasGroupLine2.get(), 0, 0.25f));
        // The flight outlasts the two 0.25 s fades joined with it, so the step takes 0.75 s.
        // Without a gem, a hold of the same length keeps the timing and still lets Arrived change
        // the number.
        seq.Join((gem ? engine::DOMove(gem, m_gemTarget, 0.75f) : guidecard::Hold(0.75f))
                     .OnComplete(Later(&GemCard::Arrived)));
        seq.AppendInterval(1);
        AppendRestart(seq);
    }
};

// The arguments are captured by value, so the factory can run long after registration. Each call
// makes a new card with its own state.
template <class Card, class... Args> GuideCardRegistry::Factory Make(Args... args) {
    return [=] { return std::make_shared<Card>(args...); };
}

}  // namespace

// The names are the keys by which the registry finds a factory. Lava and firework share one class
// and differ in their three landing places.
void RegisterRowCards(GuideCardRegistry& r) {
    r.Register("Anima_Gravity", Make<GravityCard>());
    r.Register("Anima_Cloud", Make<CloudCard>());
    r.Register("Anima_EnergyRocket", Make<EnergyRocketCard>());
    r.Register("Anima_Animal", Make<AnimalCard>());
    r.Register("Anima_MagicBottle", Make<MagicBottleCard>());
    r.Register("Anima_Lava",
               Make<LavaCard>(Vector3{-76.1f, 115.4f, 0}, Vector3{78.1f, 115.4f, 0}, Vector3{-1.6f, 158.7f, 0}));
    r.Register("Anima_Firework",
               Make<LavaCard>(Vector3{-53.3f, 71.4f, 0}, Vector3{24, 116.3f, 0}, Vector3{50.4f, 70.8f, 0}));
    r.Register("Anima_BallFire", Make<BallFireCard>());
    r.Register("Anima_Gem", Make<GemCard>());
}

}  // namespace game
