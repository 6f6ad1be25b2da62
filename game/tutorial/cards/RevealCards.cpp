// The shot cards that reveal a row: question, invisibility, spider, pockets,
// changing black hole, chain, dark cloud, second chain and the closed helmet.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/tutorial/cards/CardKit.h"

namespace game {

using engine::Transform;
using engine::Vector3;
using guidecard::SetActive;

namespace {

// Filled by position in RegisterRevealCards, so the order of the fields matters. Entries that stop
// early keep the defaults: the ball stays and the wait is 1.
struct RevealSpec {
    std::vector<std::string> groups;     // rows whose fade groups are fetched (alpha 0 at set-up)
    std::vector<std::string> reveal;     // reveal rows, in walking order
    std::vector<std::string> rowsShown;  // rows named for item 2
    engine::Vector2 target;
    bool vanish = false;  // the shooter ball goes at the reveal
    float wait = 1;
};

// Reveal, wait W (question, invisibility, pockets, changing black hole, chain, second chain).
class RevealCard : public ShotCard {
public:
    // The cards of this family share one shot and differ only in its target. The rows are added in
    // BuildKind, when the elements can be looked up.
    explicit RevealCard(RevealSpec spec) : m_spec(std::move(spec)) {
        m_params = {-13, 87, 20, 13, true, m_spec.target, {}};
    }

protected:
    RevealSpec m_spec;
    Reveal m_reveal;
    std::vector<engine::Ref<engine::CanvasGroup>> m_groups;

    void BuildKind() override {
        for (const std::string& name : m_spec.groups) m_groups.emplace_back(GroupAt("EraseBalls/" + name));
        for (const std::string& name : m_spec.reveal) m_reveal.Add(Element("EraseBalls/" + name));
        m_params.rowsShown.clear();
        for (const std::string& name : m_spec.rowsShown) m_params.rowsShown.push_back(GroupAt("EraseBalls/" + name));
    }
    void InitKind() override {
        // Only the rows named in `groups` start invisible. With an empty list, as for the chains,
        // no row's alpha is touched here.
        for (const auto& g : m_groups) guidecard::SetAlpha(g.get(), 0);
        m_reveal.Reset();
    }
    void Show() {
        if (m_spec.vanish) BallOut();
        m_reveal.Show();
    }
    // The reveal comes at 0.2 and the restart `wait` later: at 1.2 with the default, at 1.0 for
    // the chains with 0.8.
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        Call(seq, &RevealCard::Show);
        seq.AppendInterval(m_spec.wait);
        AppendRestart(seq);
    }
};

// The spider crawls and spins its web; the dark cloud's device does the same with its cloud.
class CrawlerCard : public RevealCard {
public:
    // `to` is a local position and `crawl` the time to reach it. `spider` selects the "move"
    // animation, the longer pause before the web, and whether the reveal shows anything
    // afterwards.
    CrawlerCard(RevealSpec spec, Vector3 to, float crawl, bool spider)
        : RevealCard(std::move(spec)), m_to(to), m_crawl(crawl), m_spider(spider) {}

private:
    Vector3 m_to;
    float m_crawl;
    bool m_spider;
    engine::Ref<Transform> Spider, SpiderWeb;
    Vector3 SpiderStartPos;
    engine::Ref<engine::SkeletonGraphic> skeletonAnimation;

    void BuildKind() override {
        // Has to run first: it fills the reveal lists, and the dark cloud then empties one of
        // them.
        RevealCard::BuildKind();
        // The dark cloud hides its clouded balls and shows nothing in their place.
        if (!m_spider) m_reveal.m_endImage.clear();
        Spider = Element("EraseBalls/Spider");
        SpiderWeb = Element("EraseBalls/SpiderWeb");
        if (Spider) SpiderStartPos = Spider->localPosition();
        // A device without its skeleton plays nothing and goes on.
        if (Transform* t = Element("EraseBalls/Spider/New SkeletonAnimation"))
            skeletonAnimation = t->gameObject()->GetComponent<engine::SkeletonGraphic>();
    }
    void InitKind() override {
        RevealCard::InitKind();
        if (Transform* s = Spider.get()) s->SetLocalPosition(SpiderStartPos);
        SetActive(SpiderWeb.get(), false);
        PlaySkeleton(skeletonAnimation.get(), "idle", true);
    }
    void Skill() { PlaySkeleton(skeletonAnimation.get(), "skill", false); }
    void Crawl() {
        // Only the spider has a walking animation; the dark cloud's device keeps its "idle" while
        // it moves.
        if (m_spider) PlaySkeleton(skeletonAnimation.get(), "move", true);
        // The tween runs outside the sequence and starts "skill" itself on arrival. Later makes
        // that call do nothing if the card is gone by then.
        if (Transform* s = Spider.get()) engine::DOLocalMove(s, m_to, m_crawl).OnComplete(Later(&CrawlerCard::Skill));
    }
    void Web() { SetActive(SpiderWeb.get(), true); }
    void Tail(const engine::Sequence& seq) override {
        seq.AppendInterval(0.2f);
        // Show is a protected member of RevealCard, so its address has to be taken through this
        // class.
        Call(seq, &CrawlerCard::Show);
        seq.AppendInterval(0.2f);
        Call(seq, &CrawlerCard::Crawl);
        // Both values are the crawl time plus 0.3 (1.4 + 0.3 and 0.5 + 0.3), so the web appears
        // 0.3 after "skill" begins. A new crawl time needs a new pause. The restart comes at 2.9
        // for the spider and at 2.0 for the dark cloud.
        seq.AppendInterval(m_spider ? 1.7f : 0.8f);
        Call(seq, &CrawlerCard::Web);
        seq.AppendInterval(0.8f);
        AppendRestart(seq);
    }
};

// The closed helmet: four helmets play "2" in turn while the finger aims; then the row changes.
class HelmetCard : public RevealCard {
public:
    using RevealCard::RevealCard;

private:
    // The helmets are numbered 1 to 4, as in the element names, and are looked up afresh at each
    // call.
    engine::SkeletonGraphic* Helmet(int i) const {
        Transform* t = ImgBg ? ImgBg->Find("EraseBalls/Line2/Image_" + std::to_string(i) + "/spine") : nullptr;
        return t ? t->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;
    }
    // With `back` set, "1" takes over 0.5 after "2" starts. Helmets 4 and 3 return this way; 2 and
    // 1 stay on "2" until the next set-up.
    void Close(int i, bool back) {
        engine::SkeletonGraphic* helmet = Helmet(i);
        PlaySkeleton(helmet, "2", false);
        if (back) QueueSkeleton(helmet, "1", false, 0.5f);
    }
    void InitKind() override {
        RevealCard::InitKind();
        for (int i = 1; i <= 4; ++i) PlaySkeleton(Helmet(i), "1", false);
    }
    void First() {
        Close(4, true);
        // The finger's slide and the ball's turn run beside the sequence for 2.5, while the other
        // helmets take their turns at steps of 0.5.
        if (Transform* finger = guidecard::TransformOf(m_shot.ImgFinger.get())) engine::DOLocalMoveX(finger, 20, 2.5f);
        if (Transform* ball = BallTransform()) engine::DOLocalRotate(ball, {0, 0, 13}, 2.5f);
    }
    void Second() { Close(3, true); }
    void Third() { Close(2, false); }
    void Fourth() { Close(1, false); }
    // Builds the whole sequence itself and calls neither ShotCard::Play nor Tail, so the spec's
    // wait is not read here. First comes at 0.85, Fourth at 2.35, the flight runs from 2.65 to
    // 2.85, the reveal is at 3.05 and the restart at 3.85.
    void Play(const engine::Sequence& seq) override {
        Transform* finger = guidecard::TransformOf(m_shot.ImgFinger.get());
        seq.Append(guidecard::Fade(Ball(), 1, 0.25f));
        seq.Append(guidecard::Scale(finger, 1, 0.5f));
        seq.Join(guidecard::Fade(m_shot.ImgFinger.get(), 1, 0.5f));
        seq.Join(guidecard::Fade(m_shot.FirePoints.get(), 1, 0.5f));
        seq.AppendInterval(0.1f);
        Call(seq, &HelmetCard::First);
        seq.AppendInterval(0.5f);
        Call(seq, &HelmetCard::Second);
        seq.AppendInterval(0.5f);
        Call(seq, &HelmetCard::Third);
        seq.AppendInterval(0.5f);
        Call(seq, &HelmetCard::Fourth);
        seq.Append(guidecard::Fade(m_shot.ImgFinger.get(), 0, 0.2f));
        seq.Join(guidecard::Fade(m_shot.FirePoints.get(), 0, 0.2f));
        seq.AppendInterval(0.1f);
        // Equal to the `chain` target given at registration, but written out here, so a change
        // there does not move this flight.
        seq.Append(guidecard::LocalMove(BallTransform(), {-51.8f, 56.8f, 0}, 0.2f));
        seq.AppendInterval(0.2f);
        Call(seq, &HelmetCard::Show);
        seq.AppendInterval(0.8f);
        AppendRestart(seq);
    }
};

template <class Card, class... Args> GuideCardRegistry::Factory Make(Args... args) {
    return [=] { return std::make_shared<Card>(args...); };
}

}  // namespace

// Nine names for three classes; most differ only in their spec. The two targets used more than
// once are named first.
void RegisterRevealCards(GuideCardRegistry& r) {
    const engine::Vector2 near{-50.8f, 50};
    const engine::Vector2 chain{-51.8f, 56.8f};
    r.Register("Anima_Question", Make<RevealCard>(RevealSpec{{"Line2", "Line3"}, {"Line2"}, {"Line2"}, near}));
    r.Register(
        "Anima_Invisibility",
        Make<RevealCard>(RevealSpec{{"Line1", "Line2"}, {"Line1", "Line2"}, {"Line2", "Line1"}, {-76, 103.4f}, true}));
    r.Register("Anima_Pockets", Make<RevealCard>(RevealSpec{{"Line2"}, {"Line2"}, {"Line2"}, near}));
    r.Register("Anima_ChangeBlackHole", Make<RevealCard>(RevealSpec{{"Line2", "Line3"}, {"Line2"}, {"Line2"}, near}));
    r.Register("Anima_Chain", Make<RevealCard>(RevealSpec{{}, {"Line2"}, {}, chain, true, 0.8f}));
    r.Register("Anima_Chain2", Make<RevealCard>(RevealSpec{{}, {"Line2"}, {}, chain, true, 0.8f}));
    // The spec ends at the vanish flag. Its wait is left at the default, since CrawlerCard has a
    // tail with its own pauses.
    r.Register("Anima_Spider",
               Make<CrawlerCard>(RevealSpec{{}, {"Line2"}, {}, chain, true}, Vector3{-50.4f, 161.485f, 0}, 1.4f, true));
    r.Register("Anima_DarkCloud",
               Make<CrawlerCard>(RevealSpec{{}, {"Line2"}, {}, chain, true}, Vector3{0, 161.485f, 0}, 0.5f, false));
    r.Register("Anima_HelmetClose", Make<HelmetCard>(RevealSpec{{}, {"Line2"}, {}, chain, true, 0.8f}));
}

}  // namespace game
