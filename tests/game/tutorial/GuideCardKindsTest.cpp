// Every introduction card from its asset, on a fixed clock: dispatch, two loops
// from the same picture, the loop length, start mid-loop, the overlay closed and
// the completion run once; then a table of the moments the cards promise.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../data/HubFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/support/SoftwareScreen.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/GuideCard.h"

using game::GuidanceUIPanel;

namespace {

// Plays introduction cards on a fixed 0.01 s clock and checks what they show against tables of
// loop lengths and moments. Show opens the overlay for one step and wraps the card's onInit, so
// that restarts leave a time and a picture in inits; Run moves the clock, PressStart ends the card
// and done counts completions. The moments tests add Start and RunTo, which measure from the end
// of the 0.15 s pop-in, and helpers that read elements by path below ImgBg. The asset tests edit a
// prefab's JSON and Put it before Start builds the card.
constexpr float kDt = 0.01f;

// One element's look at a moment.
struct Look {
    std::string path;
    engine::Vector3 position, scale;
    float rotation = 0, alpha = 1;
    bool shown = true;
    std::string text;
};

// Walks depth first and puts a parent before its children, so two captures of an unchanged tree
// line up index by index. The root itself is left out, and hidden elements are recorded too.
void Capture(engine::Transform* t, const std::string& path, std::vector<Look>& out) {
    for (engine::Transform* child : t->children()) {
        Look l;
        l.path = path + "/" + child->gameObject()->name();
        l.position = child->localPosition();
        l.scale = child->localScale();
        l.rotation = child->localEulerAngles().z;
        l.shown = child->gameObject()->activeSelf();
        // Alpha is the graphic's own times its CanvasGroup's, so a change in either shows up; an
        // element with neither keeps 1.
        if (auto* g = child->gameObject()->GetComponent<engine::Graphic>()) l.alpha = g->color().a;
        if (auto* cg = child->gameObject()->GetComponent<engine::CanvasGroup>()) l.alpha *= cg->alpha();
        if (auto* text = child->gameObject()->GetComponent<engine::Text>()) l.text = text->text();
        out.push_back(l);
        Capture(child, l.path, out);
    }
}

// The tolerance absorbs float error from tweens and is far below any movement the cards are tested
// for.
bool Near(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool Near(const engine::Vector3& a, const engine::Vector3& b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}

// Returns the path of the first element that differs, or an empty string when the pictures match,
// so a failed EXPECT_EQ names the element. The size check must come first, because the loop
// indexes both lists by the length of one.
std::string Diff(const std::vector<Look>& a, const std::vector<Look>& b) {
    if (a.size() != b.size()) return "element count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        const Look& x = a[i];
        const Look& y = b[i];
        // Angles are brought to one turn before comparing: -90 and 270 both become 270, so the
        // same pose written two ways is no difference.
        const float rx = std::fmod(x.rotation + 360.0f, 360.0f), ry = std::fmod(y.rotation + 360.0f, 360.0f);
        if (x.path != y.path || !Near(x.position, y.position) || !Near(x.scale, y.scale) || !Near(rx, ry) ||
            !Near(x.alpha, y.alpha) || x.shown != y.shown || x.text != y.text)
            return x.path;
    }
    return "";
}

class GuideCardWalkTest : public HubTest {
protected:
    // The launch fixtures are appended to the existing asset roots rather than replacing them, and
    // must be in place before PanelScene is loaded. PanelMgr goes on last because GameUI comes
    // from that scene.
    void SetUp() override {
        HubTest::SetUp();
        game::RegisterGameComponents();
        auto roots = engine::Resources::Roots();
        roots.push_back(std::string(BUBBLE_TEST_DIR) + "/engine/fixtures/launch");
        engine::Resources::SetRoots(roots);
        ASSERT_TRUE(engine::SceneManager::LoadScene("PanelScene"));
        engine::GameObject::Find("GameUI")->AddComponent<game::PanelMgr>();
    }
    // Turns seconds into a number of frames by rounding. A plain cast could lose a frame when the
    // division lands just under a whole number; 0.15 s has to give 15 frames.
    static void Run(float seconds) {
        engine::Engine::Get().RunFrames(static_cast<int>(std::lround(seconds / kDt)), kDt);
    }
    static GuidanceUIPanel* Overlay() { return game::PanelMgr::Instance().GetPanel<GuidanceUIPanel>(); }

    // Shows the card of `emType` alone; every set-up is recorded with its time.
    bool Show(const std::string& emType) {
        // The row has a single step, so the guide is over when this card is, and done counts this
        // card's completion alone.
        game::GuidanceConfigRow row;
        row.ID = 900;
        row.PanelName = "GameUIPanel";
        row.TypeName = std::string();
        row.Detail = {game::GuidanceStepConfig{emType, 0, "Guide_Card_Tennis"}};
        done = 0;
        inits.clear();
        GuidanceUIPanel* overlay = GuidanceUIPanel::Instance();
        if (!overlay) return false;
        overlay->ShowGuidance(row, 1, [this] { ++done; });
        if (!Overlay() || !Overlay()->card()) return false;
        // The fixture keeps a weak_ptr, so it does not hold the card alive after the overlay lets
        // go of it; Picture and At then report nothing instead of reading a stale card.
        std::shared_ptr<game::GuideCard> shown = Overlay()->card();
        card = shown;
        // The hook goes on after ShowGuidance has done the first set-up, so inits holds restarts
        // only. The card's own set-up runs first, which makes the recorded picture the one the new
        // pass starts from.
        auto inner = shown->onInit;
        shown->onInit = [this, inner] {
            inner();
            inits.push_back({engine::Time::time(), Picture()});
        };
        return true;
    }
    // Empty once the card is gone or when it has no ImgBg.
    std::vector<Look> Picture() const {
        std::vector<Look> out;
        if (auto c = card.lock())
            if (engine::Transform* bg = c->ImgBg.get()) Capture(bg, "ImgBg", out);
        return out;
    }
    // An ASSERT here leaves this helper but not the calling test, so callers still check the
    // overlay and done for themselves.
    void PressStart() {
        auto c = card.lock();
        ASSERT_TRUE(c);
        engine::Transform* start = c->ImgBg->Find("BtnStart");
        ASSERT_NE(start, nullptr);
        start->gameObject()->GetComponent<game::ButtonEx>()->Press();
    }

    // With BUBBLE_SHOT_DIR set, the frame drawn now goes to <dir>/<name>.png.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("BUBBLE_SHOT_DIR");
        if (!dir) return;
        game::testing::SoftwareScreen screen;
        if (!screen.Install()) return;
        // A frame of zero length draws the current state without moving the clock, so taking
        // pictures does not shift the timings under test.
        engine::Engine::Get().RunFrames(1, 0);
        engine::PixelImage image;
        std::string error;
        if (screen.ReadPixels(image)) engine::ImageCodec::SavePng(image, std::string(dir) + "/" + name + ".png", error);
        screen.Remove();
    }

    int done = 0;
    // Weak on purpose: ownership stays with the overlay.
    std::weak_ptr<game::GuideCard> card;
    // Engine time and picture of each restart since Show, which clears the list.
    std::vector<std::pair<float, std::vector<Look>>> inits;
};

struct CardCase {
    const char* emType;
    float loop;       // seconds
    float freeBound;  // free tweens end within this after the press
};

// The 48 kinds with their loop lengths (the magic bottle's asset holds 30 balls).
const std::vector<CardCase>& Cases() {
    // The magic bottle's entries follow from its 30 balls fading 0.05 s apart: the loop is 3.75 +
    // 1.5 = 5.25 s, and the last fade begins 29 steps after the first and is given 0.1 s, hence
    // 1.55 s.
    static const std::vector<CardCase> cases = {
        {"Anima_Color", 5.45f, 0.2f},
        {"Anima_Bat", 5.95f, 0.2f},
        {"Anima_Open", 5.45f, 0.2f},
        {"Anima_Wood", 5.45f, 0.2f},
        {"Anima_TimedBomb", 5.95f, 0.2f},
        {"Anima_Thunder", 5.45f, 0.2f},
        {"Anima_Tennis", 5.45f, 0.2f},
        {"Anima_Pot", 5.45f, 0.2f},
        {"Anima_Stone", 5.45f, 0.25f},
        {"Anima_CloneBubble", 5.7f, 0.5f},
        {"Anima_UpModel", 6.4f, 0.2f},
        {"Anima_Question", 3.45f, 0},
        {"Anima_Invisibility", 3.45f, 0},
        {"Anima_Spider", 5.15f, 1.4f},
        {"Anima_Pockets", 3.45f, 0},
        {"Anima_ChangeBlackHole", 3.45f, 0},
        {"Anima_Chain", 3.25f, 0},
        {"Anima_Gravity", 4.2f, 0},
        {"Anima_Cloud", 4.2f, 0},
        {"Anima_EnergyRocket", 4.8f, 0},
        {"Anima_Add", 3.75f, 0},
        {"Anima_Animal", 4.7f, 0},
        {"Anima_MagicBottle", 3.75f + 0.05f * 30, 0.05f * 29 + 0.1f},
        {"Anima_Key", 5.15f, 0.5f},
        {"Anima_Lamp", 4.45f, 0},
        {"Anima_AirBubble", 2.75f, 0},
        {"Anima_Rune", 3.15f, 0.5f},
        {"Anima_Slime", 4.05f, 0},
        {"Anima_Rudder", 3.75f, 0},
        {"Anima_DragonBaby", 3.35f, 0},
        {"Anima_Bat2", 3.35f, 0},
        {"Anima_Brid", 3.35f, 0},
        {"Anima_Grass", 3.35f, 0},
        {"Anima_WhiteBubble2", 3.95f, 0},
        {"Anima_DarkCloud", 4.25f, 0.5f},
        {"Anima_Chain2", 3.25f, 0},
        {"Anima_HelmetClose", 3.85f, 2.5f},
        {"Anima_AddOrSub", 4.05f, 0},
        {"Anima_ChangeAdd", 4.05f, 0},
        {"Anima_Sub", 3.75f, 0},
        {"Anima_Lava", 3.15f, 0.5f},
        {"Anima_Firework", 3.15f, 0.5f},
        {"Anima_Snowman", 3.65f, 0.5f},
        {"Anima_BallFire", 3.5f, 0},
        {"Anima_Gem", 4.0f, 0},
        {"Anima_RandomSkill", 5.45f, 0.5f},
        {"Anima_Energy", 5.75f, 0.1f},
        {"Anima_BallCircle", 4.4f, 0},
    };
    return cases;
}

TEST_F(GuideCardWalkTest, EveryCardLoopsFromOnePictureAndStopsOnStart) {
    for (const CardCase& c : Cases()) {
        SCOPED_TRACE(c.emType);
        ASSERT_TRUE(Show(c.emType));
        ASSERT_TRUE(game::GuideCardRegistry::Get().Has(c.emType));
        // Taken before any frame runs, so it is the first pass's starting picture, which inits
        // does not contain.
        const std::vector<Look> built = Picture();
        // The pop-in (0.15 s), then two whole loops and a bit.
        Run(0.15f);
        Shot(std::string(c.emType) + "-0");
        Run(0.8f * c.loop);
        Shot(std::string(c.emType) + "-1");
        // Brings the time since the pop-in to 2.5 loops. For a 5.45 s loop that is 13.625 s, with
        // restarts at 5.45 and 10.9, and leaves the card in the middle of its third pass for the
        // press.
        Run(2 * c.loop + c.loop / 2 - 0.8f * c.loop);
        ASSERT_EQ(inits.size(), 2u) << "two restarts";
        // Two frames of slack, since a restart can only be seen on a frame boundary.
        EXPECT_NEAR(inits[1].first - inits[0].first, c.loop, 2 * kDt);
        EXPECT_EQ(Diff(built, inits[0].second), "") << "the second loop starts from the picture of the first";
        EXPECT_EQ(Diff(inits[0].second, inits[1].second), "") << "each loop starts from the same picture";
        // Start mid-loop: nothing later in the pass runs, the overlay closes, the guide goes on once.
        PressStart();
        // Waits until tweens outside the sequence have had time to end as well, then checks that
        // no further set-up ran.
        Run(c.freeBound + 0.1f);
        EXPECT_EQ(inits.size(), 2u);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_EQ(done, 1);
        // A further second catches a completion that would arrive late and be counted twice.
        Run(1);
        EXPECT_EQ(done, 1);
    }
}

}  // namespace

// ---- the stated moments ----

class GuideCardMomentsTest : public GuideCardWalkTest {
protected:
    // Paths are relative to ImgBg. Gives null when the card, its frame or the element is gone, and
    // the readers below turn that into values of their own.
    engine::Transform* At(const std::string& path) const {
        auto c = card.lock();
        return c && c->ImgBg ? c->ImgBg->Find(path) : nullptr;
    }
    // "?" stands for a missing element or one without text, so it cannot be mistaken for an
    // expected number.
    std::string TextOf(const std::string& path) const {
        engine::Transform* t = At(path);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "?";
    }
    // Reads the CanvasGroup alone when there is one, unlike Capture, which multiplies the two
    // alphas. A missing element, or one with neither component, gives -1 and so fails a comparison
    // with 0 or 1.
    float AlphaOf(const std::string& path) const {
        engine::Transform* t = At(path);
        if (!t) return -1;
        if (auto* g = t->gameObject()->GetComponent<engine::CanvasGroup>()) return g->alpha();
        if (auto* g = t->gameObject()->GetComponent<engine::Graphic>()) return g->color().a;
        return -1;
    }
    bool ShownOf(const std::string& path) const {
        engine::Transform* t = At(path);
        return t && t->gameObject()->activeSelf();
    }
    // Names the animation on track 0 of the first skeleton at or below the element. "?" means no
    // valid skeleton was found, "-" a skeleton with nothing playing on that track.
    std::string AnimationOf(const std::string& path) const {
        engine::Transform* t = At(path);
        auto* s = t ? t->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;
        if (!s || !s->valid()) return "?";
        auto entry = s->state().GetCurrent(0);
        return entry ? entry->animationName() : "-";
    }
    // Runs to `t` seconds after the first loop began (the pop-in ends at 0.15).
    void RunTo(float t) {
        // The wait is worked out from engine time on each call, so rounding in one Run does not
        // add up over a list of moments. A time already passed runs nothing; times beyond the loop
        // length reach into later passes.
        const float now = engine::Time::time() - m_loopStart;
        if (t > now) Run(t - now);
    }
    bool Start(const std::string& emType) {
        if (!Show(emType)) return false;
        // The clock of the pass starts when the pop-in ends, so RunTo(0) still plays the first
        // 0.15 s.
        m_loopStart = engine::Time::time() + 0.15f;
        return true;
    }
    float m_loopStart = 0;
};

TEST_F(GuideCardMomentsTest, NumbersOnTheShooterChangeWhenTheCardsSay) {
    struct Case {
        const char* emType;
        std::vector<std::pair<float, const char*>> moments;  // loop time, the number shown
    };
    // Moments come in pairs around a change where its time matters: for Anima_Add the 8 still
    // stands at 2.7 s and the 10 is there at 2.8 s.
    const std::vector<Case> cases = {
        {"Anima_Add", {{1.0f, "9"}, {2.1f, "8"}, {2.7f, "8"}, {2.8f, "10"}, {3.7f, "10"}}},
        {"Anima_AddOrSub", {{2.0f, "9"}, {2.1f, "8"}, {3.0f, "8"}, {3.1f, "9"}}},
        {"Anima_ChangeAdd", {{2.1f, "8"}, {3.0f, "8"}, {3.1f, "11"}}},
        {"Anima_Sub", {{2.1f, "8"}, {2.7f, "8"}, {2.8f, "7"}}},
        {"Anima_RandomSkill", {{2.0f, "9"}, {2.1f, "8"}, {2.6f, "7"}, {4.4f, "7"}, {4.5f, "6"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emType);
        ASSERT_TRUE(Start(c.emType));
        for (const auto& [t, number] : c.moments) {
            RunTo(t);
            EXPECT_EQ(TextOf("ImgFireBall/text"), number) << "at " << t;
        }
        // The card is removed without its start button, and the short run lets the removal finish
        // before the next kind is shown.
        game::PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
        Run(0.1f);
    }
}

TEST_F(GuideCardMomentsTest, TheRocketCountsDownWhenItsRowHasGone) {
    ASSERT_TRUE(Start("Anima_EnergyRocket"));
    // 2.68 and 2.72 s lie on either side of the change: while Line2 still has some alpha the
    // rocket must keep its 5, and the 0 and the particles have to arrive together.
    RunTo(2.68f);
    EXPECT_EQ(TextOf("Rocket/text"), "5");
    EXPECT_GT(AlphaOf("EraseBalls/Line2"), 0.0f);
    EXPECT_FALSE(ShownOf("lizi"));
    RunTo(2.72f);
    EXPECT_EQ(TextOf("Rocket/text"), "0");
    EXPECT_TRUE(ShownOf("lizi"));
    RunTo(3.35f);
    EXPECT_FALSE(ShownOf("lizi")) << "the particles show for their 0.5 s flight only";
}

TEST_F(GuideCardMomentsTest, TheMagicBottleFadesNearestFirstOneEvery50ms) {
    ASSERT_TRUE(Start("Anima_MagicBottle"));
    // Counts balls that have begun to fade. The limit just below 1 ignores float noise, while the
    // samples below are taken 0.02 s after a start, when a fade has already moved further than
    // that.
    auto fading = [&] {
        int n = 0;
        for (engine::Transform* row : At("EraseBalls")->children())
            for (engine::Transform* ball : row->children())
                if (ball->gameObject()->GetComponent<engine::Graphic>()->color().a < 0.999f) ++n;
        return n;
    };
    RunTo(2.49f);
    EXPECT_EQ(fading(), 0);
    RunTo(2.52f);
    EXPECT_EQ(fading(), 1);
    EXPECT_LT(AlphaOf("EraseBalls/Line5/Bottle_4"), 1.0f) << "the target goes first";
    // Ball i starts at 2.5 + 0.05 x i, so at 3.02 s balls 0 to 10 have started, which makes 11.
    RunTo(2.5f + 0.05f * 10 + 0.02f);
    EXPECT_EQ(fading(), 11);
    // At 3.93 s ball 28 has been fading since 3.90 and ball 29 waits until 3.95, hence 29.
    RunTo(2.5f + 0.05f * 29 - 0.02f);
    EXPECT_EQ(fading(), 29);
    RunTo(2.5f + 0.05f * 29 + 0.02f);
    EXPECT_EQ(fading(), 30) << "the last starts at 0.05 x (n - 1)";
}

TEST_F(GuideCardMomentsTest, TheHelmetsCloseInTurnAndTheRowChangesAt305) {
    ASSERT_TRUE(Start("Anima_HelmetClose"));
    // Each entry gives the animations of helmets 1 to 4 at that time. They change from the fourth
    // to the first, half a second apart: around 0.85, 1.35, 1.85 and 2.35 s.
    const std::vector<std::pair<float, std::vector<std::string>>> moments = {
        // Helmets 4 and 3 go back to "1" half a second after their "2".
        {0.84f, {"1", "1", "1", "1"}},
        {0.86f, {"1", "1", "1", "2"}},
        {1.36f, {"1", "1", "2", "1"}},
        {1.86f, {"1", "2", "1", "1"}},
        {2.36f, {"2", "2", "1", "1"}}};
    for (const auto& [t, looks] : moments) {
        RunTo(t);
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(AnimationOf("EraseBalls/Line2/Image_" + std::to_string(i) + "/spine"), looks[i - 1])
                << "helmet " << i << " at " << t;
    }
    RunTo(3.04f);
    EXPECT_TRUE(ShownOf("EraseBalls/Line2/Image_1"));
    RunTo(3.06f);
    EXPECT_FALSE(ShownOf("EraseBalls/Line2/Image_1"));
    EXPECT_TRUE(ShownOf("EraseBalls/Line2/Show1"));
}

TEST_F(GuideCardMomentsTest, TheEnergyAimLineShowsForExactlyOneSecond) {
    ASSERT_TRUE(Start("Anima_Energy"));
    // Looks once per frame and keeps the first and last time the line was seen. The scan ends at
    // 5.7 s, before the 5.75 s loop restarts, so a second showing cannot stretch the span. If the
    // line stays hidden, first remains -1 and the check fails.
    float first = -1, last = -1;
    for (float t = 0; t < 5.7f; t += kDt) {
        RunTo(t);
        if (ShownOf("ImgFireLine")) {
            if (first < 0) first = t;
            last = t;
        }
    }
    EXPECT_NEAR(first, 3.45f, 2 * kDt);
    EXPECT_NEAR(last - first, 1.0f, 2 * kDt);
}

TEST_F(GuideCardMomentsTest, TheGemFliesToTheCounterAsTheLoopBegan) {
    ASSERT_TRUE(Start("Anima_Gem"));
    RunTo(0.1f);
    // The counter is moved 100 units after its position is noted. A target read at the start of
    // the flight would land the gem there, far outside the tolerance of Near.
    const engine::Vector3 target = At("ImgGemNum/Image")->position();
    At("ImgGemNum")->SetLocalPosition(At("ImgGemNum")->localPosition() + engine::Vector3{-100, 0, 0});
    RunTo(2.99f);
    EXPECT_EQ(TextOf("ImgGemNum/Text"), "0");
    RunTo(3.02f);
    EXPECT_TRUE(Near(At("ImgGem")->position(), target)) << "the target is taken when the pass is built";
    EXPECT_EQ(TextOf("ImgGemNum/Text"), "1");
}

TEST_F(GuideCardMomentsTest, LavaAndFireworkEffectsStartOnTheRune) {
    for (const char* kind : {"Anima_Lava", "Anima_Firework"}) {
        SCOPED_TRACE(kind);
        ASSERT_TRUE(Start(kind));
        RunTo(3.0f);
        // Moved away while hidden: the set-up puts it back on the rune before it shows.
        At("EraseBalls/Effect1")->SetLocalPosition({300, 300, 0});
        // The loop is 3.15 s long, so this is 0.01 s into the second pass: the set-up has run and
        // the effect is still hidden.
        RunTo(3.16f);
        EXPECT_FALSE(ShownOf("EraseBalls/Effect1"));
        EXPECT_TRUE(Near(At("EraseBalls/Effect1")->position(), At("EraseBalls/Rune")->position()));
        // 2.16 s into the second pass, when the effect has taken the rune's place.
        RunTo(3.15f + 2.16f);
        EXPECT_TRUE(ShownOf("EraseBalls/Effect1"));
        EXPECT_FALSE(ShownOf("EraseBalls/Rune"));
        game::PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
        Run(0.1f);
    }
}

// ---- mends and bad input ----

TEST_F(GuideCardMomentsTest, TheEnergyEffectIsSeenAgainFromTheSecondLoop) {
    ASSERT_TRUE(Start("Anima_Energy"));
    // 2.6 s into the second pass. The scale is checked as well, because an active effect left at a
    // scale of zero would not be seen.
    RunTo(5.75f + 2.6f);
    EXPECT_TRUE(ShownOf("fx22_juneng_idle2"));
    EXPECT_TRUE(Near(At("fx22_juneng_idle2")->localScale(), {1, 1, 1}));
}

TEST_F(GuideCardMomentsTest, TheMagicBottlesFadesEndWithTheCard) {
    ASSERT_TRUE(Start("Anima_MagicBottle"));
    // At this point the fades have only begun; the last of the 30 would start at 3.95 s. The two
    // seconds run after the close go past that time, so a fade left behind would have its chance
    // to log.
    RunTo(2.6f);
    PressStart();
    Run(0.1f);
    EXPECT_EQ(Overlay(), nullptr);
    const size_t errors = engine::Log::Captured().size();
    Run(2);
    EXPECT_EQ(engine::Log::Captured().size(), errors) << "nothing fades an image that is gone";
    EXPECT_EQ(done, 1);
}

class GuideCardAssetTest : public GuideCardMomentsTest {
protected:
    // Reads the real asset anew, so edits made by one test do not reach another.
    static nlohmann::json Asset(const std::string& kind) {
        std::ifstream in(std::string(BUBBLE_ASSETS_DIR) + "/Prefabs/Panel/GuidePanel/" + kind + ".prefab.json");
        return nlohmann::json::parse(in);
    }
    // The node at a path of names below the asset's root.
    static nlohmann::json& Node(nlohmann::json& root, const std::vector<std::string>& path) {
        // Follows names down the children and returns a reference into root, so assigning to the
        // result edits the document, and the reference is valid only as long as root is. Throws
        // when a name is missing, which keeps a test from quietly playing an unchanged asset.
        nlohmann::json* at = &root;
        for (const std::string& name : path) {
            nlohmann::json* next = nullptr;
            for (auto& child : (*at)["children"])
                if (child["name"] == name) next = &child;
            if (!next) throw std::runtime_error("no " + name);
            at = next;
        }
        return *at;
    }
    void Put(const std::string& kind, const nlohmann::json& asset) {
        WriteAsset("Prefabs/Panel/GuidePanel/" + kind + ".prefab.json", asset.dump());
    }
    static bool LoggedPart(const std::string& part) {
        for (const std::string& line : engine::Log::Captured())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(GuideCardAssetTest, AMagicBottleWithoutItsTargetFadesInCollectionOrder) {
    nlohmann::json asset = Asset("Anima_MagicBottle");
    // Without the "_" the ball is neither found as the target nor counted among the balls that
    // fade, which covers both rules with one edit.
    Node(asset, {"ImgBg", "EraseBalls", "Line5", "Bottle_4"})["name"] = "Bottle4";
    Put("Anima_MagicBottle", asset);
    engine::Log::ClearCaptured();
    ASSERT_TRUE(Start("Anima_MagicBottle"));
    EXPECT_TRUE(LoggedPart("no target ball"));
    RunTo(2.52f);
    // Collection order: the last row first, its balls in order.
    EXPECT_LT(AlphaOf("EraseBalls/Line5/Yellow_0"), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf("EraseBalls/Line5/Bottle4"), 1.0f) << "a ball without \"_\" never fades";
}

TEST_F(GuideCardAssetTest, AThunderboltCardWithoutItsBallPlaysWithoutIt) {
    nlohmann::json asset = Asset("Anima_Thunder");
    Node(asset, {"ImgBg", "EraseBalls", "Line3", "thunder"})["name"] = "Ball3";
    Put("Anima_Thunder", asset);
    engine::Log::ClearCaptured();
    ASSERT_TRUE(Start("Anima_Thunder"));
    RunTo(5.45f + 0.1f);
    // The search is case-sensitive: it looks for the node name "thunder" and does not match the
    // kind name Anima_Thunder.
    EXPECT_FALSE(LoggedPart("thunder"));
    EXPECT_EQ(inits.size(), 1u);
}

TEST_F(GuideCardAssetTest, RowsWithoutFadeGroupsGetThem) {
    nlohmann::json asset = Asset("Anima_Gravity");
    for (const char* row : {"Line1", "Line2"})
        Node(asset, {"ImgBg", "EraseBalls", row})["components"] = nlohmann::json::array();
    Put("Anima_Gravity", asset);
    ASSERT_TRUE(Start("Anima_Gravity"));
    // Read before any frame runs, so the set-up itself must have added the group. The row lost all
    // its components, and AlphaOf would give -1 if none had been added.
    EXPECT_FLOAT_EQ(AlphaOf("EraseBalls/Line1"), 0.0f) << "a fade group was added and set";
    RunTo(1.0f);
    EXPECT_FLOAT_EQ(AlphaOf("EraseBalls/Line2"), 1.0f);
}

TEST_F(GuideCardAssetTest, AMissingElementIsLoggedOnceAndTheCardStillCloses) {
    nlohmann::json asset = Asset("Anima_Key");
    auto& balls = Node(asset, {"ImgBg", "EraseBalls"})["children"];
    balls.erase(std::remove_if(balls.begin(), balls.end(), [](const auto& n) { return n["name"] == "Key"; }),
                balls.end());
    Put("Anima_Key", asset);
    engine::Log::ClearCaptured();
    ASSERT_TRUE(Start("Anima_Key"));
    // Covers the first set-up and two restarts, so an element reported per pass would give three
    // lines instead of one.
    RunTo(2 * 5.15f + 0.1f);
    int lines = 0;
    for (const std::string& line : engine::Log::Captured())
        if (line.find("Anima_Key") != std::string::npos && line.find("ImgBg/EraseBalls/Key") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(inits.size(), 2u) << "the card plays without it";
    PressStart();
    Run(0.2f);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(done, 1);
}
