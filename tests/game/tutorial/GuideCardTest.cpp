// Introduction cards on the real overlay and card assets, on a fixed clock
// (0.02 s frames): the pop-in, each kind's pass, the loop, the start button.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/FightUIFixture.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/GuideCard.h"

namespace game::testing {
namespace {

using engine::Transform;

// Runs introduction cards on the real overlay and checks their sequence, their picture at given
// moments and how they close. Show opens a card, RunTo moves to a time counted from the end of the
// pop-in, the static readers look elements up through the overlay's current step object, and
// PressStart ends the card. m_clock holds the time since Show and is advanced by RunTo and
// PressStart alone, so a test that calls Run directly or shows several cards must allow for that
// or reset it.
constexpr float kPopIn = 0.15f;

class GuideCardTest : public FightUITest {
protected:
    // The hub keeps which guides are done beyond a single test, so it is reset here; otherwise
    // guide 70, finished in one test, would still count as done in the next.
    void TearDown() override {
        PlayerDataHub::ResetForTests();
        FightUITest::TearDown();
    }
    // Leaves done and m_clock as they are; tests that show several cards reset what they use.
    GuidanceUIPanel* Show(const std::string& kind) {
        GuidanceConfigRow row;
        row.ID = 70;
        row.PanelName = "GameUIPanel";
        row.Level = 11;
        row.TypeName = "";
        row.Detail = {GuidanceStepConfig{kind, 0, "Guide_Card_Bomb"}};
        GuidanceUIPanel* overlay = GuidanceUIPanel::Instance();
        EXPECT_NE(overlay, nullptr);
        overlay->ShowGuidance(row, 1, [this] { ++done; });
        return overlay;
    }
    static GuidanceUIPanel* Overlay() { return PanelMgr::Instance().GetPanel<GuidanceUIPanel>(); }
    // Looked up afresh on each call, so after the overlay closes this gives null, and the readers
    // built on it report -1, false or 0 instead of touching destroyed objects.
    static Transform* Bg() {
        GuidanceUIPanel* o = Overlay();
        return o && o->stepObject() ? o->stepObject()->transform()->Find("ImgBg") : nullptr;
    }
    static Transform* At(const std::string& path) {
        Transform* bg = Bg();
        return bg ? bg->Find(path) : nullptr;
    }
    // A CanvasGroup takes precedence over the image's own alpha; -1 means the element is missing
    // or has neither.
    static float Alpha(const std::string& path) {
        Transform* t = At(path);
        if (!t) return -1;
        if (auto* g = t->gameObject()->GetComponent<engine::CanvasGroup>()) return g->alpha();
        auto* image = t->gameObject()->GetComponent<engine::Image>();
        return image ? image->color().a : -1;
    }
    static bool Shown(const std::string& path) {
        Transform* t = At(path);
        return t && t->gameObject()->activeSelf();
    }
    static int DotsShown(const std::string& line = "FireLine") {
        int n = 0;
        if (Transform* l = At(line))
            for (Transform* dot : l->children()) n += dot->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
    // The start button pressed in a frame, as input comes (the frame runs).
    void PressStart(int times = 1) {
        Transform* start = At("BtnStart");
        ASSERT_NE(start, nullptr);
        // The Ref is read again before each press, because an earlier press in the same frame may
        // already have destroyed the button.
        engine::Ref<ButtonEx> button(start->gameObject()->GetComponent<ButtonEx>());
        engine::Engine::Get().scheduler().NextFrame(Overlay(), [button, times] {
            for (int i = 0; i < times; ++i)
                if (ButtonEx* b = button.get()) b->onClick().Invoke();
        });
        Frames(1);
        // The frame run for the press is added to the clock, so a later RunTo does not run it
        // twice.
        m_clock += kDt;
    }
    // Runs to `t` seconds after the pop-in ended (the pass's own clock), from the last call.
    void RunTo(float t) {
        // Runs the difference to the last position: from a fresh card RunTo(1.6) runs 1.75 s, and
        // RunTo(2.7) after it runs 1.1 s more. An earlier time runs nothing and leaves the clock
        // where it was.
        const float target = kPopIn + t;
        if (target > m_clock) Run(target - m_clock);
        m_clock = std::max(m_clock, target);
    }
    // Half a unit of distance, looser than float error, because positions are read on whole frames
    // of moving tweens.
    static bool Near(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude() < 0.5f; }

    int done = 0;
    float m_clock = 0;
};

TEST_F(GuideCardTest, EachKindLoopsWithItsOwnLengthAfterThePopIn) {
    struct Case {
        const char* kind;
        float loop;
    };
    for (const Case& c : {Case{"Anima_Bomb", 5.45f}, Case{"Anima_Arrow", 5.45f}, Case{"Anima_Double", 5.45f},
                          Case{"Anima_BHole", 5.45f}, Case{"Anima_Leaves", 5.45f}, Case{"Anima_Ice", 5.55f},
                          Case{"Anima_FireFly", 3.7f}}) {
        SCOPED_TRACE(c.kind);
        done = 0;
        m_clock = 0;
        GuidanceUIPanel* overlay = Show(c.kind);
        // Set up before the pop-in, the pass not begun during it.
        EXPECT_FLOAT_EQ(At("ImgFinger")->localScale().x, 1.5f);
        // 0.1 s is still inside the 0.15 s pop-in; after the next 0.1 s the pass has been running
        // for 0.05 s.
        Run(0.1f);
        EXPECT_FALSE(overlay->m_AniSeqence.IsActive());
        Run(0.1f);
        ASSERT_TRUE(overlay->m_AniSeqence.IsActive());
        EXPECT_NEAR(overlay->m_AniSeqence.Duration(false), c.loop, 1e-3f);
        // Passes are told apart by tween id: an active sequence alone would not show whether a new
        // one was built or the old one was still running.
        const engine::TweenId first = overlay->m_AniSeqence.id();
        Run(c.loop);
        EXPECT_TRUE(overlay->m_AniSeqence.IsActive());
        EXPECT_FALSE(overlay->m_AniSeqence.id() == first);  // the next pass took its place
        PressStart();
        Frames(2);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_EQ(done, 1);
    }
}

TEST_F(GuideCardTest, TheBombCardHitsAtThreeSecondsAndEveryPassStartsFromTheCapturedPicture) {
    Show("Anima_Bomb");
    // Positions are noted straight after Show, before anything moves, and serve as the reference
    // for the later passes.
    const engine::Vector3 red = At("ImgFireBall/ImgRed")->position();
    const engine::Vector3 finger = At("ImgFinger")->position();
    RunTo(1.6f);
    EXPECT_EQ(DotsShown(), 3);  // from the end of the drag...
    EXPECT_TRUE(Shown("FireLine/Dot1"));
    EXPECT_FALSE(Shown("FireLine/Dot4"));
    RunTo(2.7f);
    EXPECT_EQ(DotsShown(), 0);  // ...to the end of the finger's fade
    // The samples at 2.95 and 3.3 s enclose the hit: the shot ball has arrived at y 170 while the
    // target is still opaque, then the targets have faded out.
    RunTo(2.95f);
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line3/Ball_1"), 1);
    EXPECT_NEAR(At("ImgFireBall/ImgRed")->localPosition().y, 170, 0.5f);
    RunTo(3.3f);
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line3/Ball_1"), 0);
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line4/Ball_4"), 0);
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line3/B1"), 1);  // no "_": never fades
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line4/Bomb_1"), 0);

    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        // 0.05 s into the second and third passes (5.5 and 10.95 s), so what the hit faded and
        // moved must have been put back.
        RunTo(5.45f * pass + 0.05f);
        EXPECT_TRUE(Near(At("ImgFireBall/ImgRed")->position(), red));
        EXPECT_TRUE(Near(At("ImgFinger")->position(), finger));
        EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line3/Ball_1"), 1);
        EXPECT_FLOAT_EQ(Alpha("ImgFireBall/ImgRed"), 1);
        EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line3/B1"), 1);
    }
}

TEST_F(GuideCardTest, TheCardsArePictured) {
    for (const char* kind : {"Anima_Bomb", "Anima_Arrow", "Anima_Double", "Anima_BHole", "Anima_Leaves", "Anima_Ice",
                             "Anima_FireFly"}) {
        SCOPED_TRACE(kind);
        m_clock = 0;
        Show(kind);
        RunTo(std::string(kind) == "Anima_FireFly" ? 2.6f : 1.6f);  // mid-pass: the aim line or the flight
        const engine::PixelImage img = Render();
        Save(img, std::string("card-") + kind + ".png");
        // The card is drawn: its light frame over the dark cover, right of its little scene.
        const auto centre = img.Get(img.width / 2 + 280, img.height / 2);
        // The three channels together must pass 400, about 133 each on average, which the dark
        // cover alone should not reach.
        EXPECT_GT(centre.r + centre.g + centre.b, 400);
        PressStart();
        Run(0.1f);
    }
}

TEST_F(GuideCardTest, StartMidPassStopsTheSequenceWhileFreeFadesFinish) {
    GuidanceUIPanel* overlay = Show("Anima_Bomb");
    RunTo(3.05f);  // the hit's fades are running
    const float midFade = Alpha("EraseBalls/Line3/Ball_1");
    EXPECT_GT(midFade, 0);
    EXPECT_LT(midFade, 1);
    // The overlay may already be destroyed when the press returns, so it is held by a Ref and
    // looked at only if it is still there.
    engine::Ref<GuidanceUIPanel> first(overlay);
    PressStart(2);  // a second press before the close lands changes nothing
    if (first) {
        EXPECT_FALSE(first->m_AniSeqence.IsActive());
    }
    // The hide lands: the overlay closes and the guide is over.
    Run(0.1f);
    EXPECT_EQ(Overlay(), nullptr);
    // Two presses, one completion.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(PlayerDataHub::IsGuidanceDone(70));
}

TEST_F(GuideCardTest, AStepTypeNamingNoKindClosesTheOverlayAndGoesOn) {
    for (const char* type : {"anima_bomb", "Anima_Thunder_"}) {
        SCOPED_TRACE(type);
        done = 0;
        engine::Log::ClearCaptured();
        // The asset exists (a copy of the bomb's) but no kind has this exact name.
        GuidanceUIPanel* overlay = GuidanceUIPanel::Instance();
        GuidanceConfigRow row;
        row.ID = 71;
        row.Detail = {GuidanceStepConfig{"Anima_Bomb", 0, ""}};
        // The step is shown directly with a type that differs from the row's own Detail, so the
        // type passed here decides the card. Kind names must match exactly: a change of case or a
        // trailing "_" is enough to find none.
        overlay->ShowGuidanceStep(overlay->stepObject() ? overlay->stepObject() : overlay->gameObject(), row,
                                  GuidanceStepConfig{type, 0, ""});
        Frames(1);
        EXPECT_EQ(Overlay(), nullptr);
        bool logged = false;
        for (const std::string& line : engine::Log::Captured())
            logged |= line.find(std::string("71 , ") + type) != std::string::npos;
        EXPECT_TRUE(logged);
    }
    EXPECT_FALSE(GuideCardRegistry::Get().Has("anima_bomb"));
    EXPECT_TRUE(GuideCardRegistry::Get().Has("Anima_Bomb"));
}

// A copy of the bomb card without some of its children, served under its own step type.
class BrokenCardTest : public GuideCardTest {
protected:
    // Renames the first child with the given name, for example FireLine to FireLineGone, so
    // looking it up by name fails while the rest of the card stays intact. The name has to occur
    // in the asset, as replace throws when find comes back empty-handed.
    void Serve(const std::string& type, const std::string& withoutChild) {
        std::ifstream in(std::string(BUBBLE_ASSETS_DIR) + "/Prefabs/Panel/GuidePanel/Anima_Bomb.prefab.json");
        std::stringstream text;
        text << in.rdbuf();
        std::string json = text.str();
        const std::string key = "\"name\": \"" + withoutChild + "\"";
        json.replace(json.find(key), key.size(), "\"name\": \"" + withoutChild + "Gone\"");
        const auto dir = std::filesystem::temp_directory_path() / "guide_cards" / "Prefabs/Panel/GuidePanel";
        std::filesystem::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before Show loads it.
        std::ofstream(dir / (type + ".prefab.json")) << json;
        auto roots = engine::Resources::Roots();
        // The temporary folder goes to the front of the roots, ahead of the real assets.
        roots.insert(roots.begin(), (std::filesystem::temp_directory_path() / "guide_cards").string());
        engine::Resources::SetRoots(roots);
        // The step type needs a kind of its own name; this one builds the bomb's, so the bomb's
        // logic meets the altered asset.
        GuideCardRegistry::Get().Register(type, [] { return GuideCardRegistry::Get().Create("Anima_Bomb"); });
    }
};

TEST_F(BrokenCardTest, AMissingElementIsLoggedOnceAndTheCardPlaysWithoutIt) {
    Serve("Test_NoLine", "FireLine");
    Show("Test_NoLine");
    int lines = 0;
    for (const std::string& line : engine::Log::Captured())
        lines += line.find("Test_NoLine") != std::string::npos && line.find("ImgBg/FireLine") != std::string::npos;
    // The line must name both the step type and the full path of the element.
    EXPECT_EQ(lines, 1);
    RunTo(3.3f);
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line3/Ball_1"), 0);  // the timing holds without the line
    PressStart();
    Run(0.1f);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(done, 1);
}

TEST_F(BrokenCardTest, ACardWithoutFrameOrStartButtonEndsTheGuide) {
    for (const char* missing : {"ImgBg", "BtnStart"}) {
        SCOPED_TRACE(missing);
        done = 0;
        const std::string type = std::string("Test_No") + missing;
        Serve(type, missing);
        Show(type);
        Frames(1);
        EXPECT_EQ(Overlay(), nullptr);
        EXPECT_EQ(done, 1);
        // The completion still runs so that the game goes on, but the guide is not marked done,
        // unlike after a press on the start button.
        EXPECT_FALSE(PlayerDataHub::IsGuidanceDone(70));
    }
}

TEST_F(GuideCardTest, LeavesBurstOnTheHitAndGrowBackEachPass) {
    Show("Anima_Leaves");
    RunTo(2.9f);
    EXPECT_TRUE(Shown("EraseBalls/Line2/Leaf_1/s"));
    EXPECT_FALSE(Shown("EraseBalls/Line2/Leaf_1/p"));
    RunTo(3.1f);
    EXPECT_FALSE(Shown("EraseBalls/Line2/Leaf_1/s"));
    EXPECT_TRUE(Shown("EraseBalls/Line2/Leaf_1/p"));
    EXPECT_FALSE(Shown("EraseBalls/Line3/Leaf_3/s"));
    // 0.05 s into the second pass, which must begin with the leaf whole again.
    RunTo(5.5f);
    EXPECT_TRUE(Shown("EraseBalls/Line2/Leaf_1/s"));
    EXPECT_FALSE(Shown("EraseBalls/Line2/Leaf_1/p"));
}

TEST_F(GuideCardTest, IceBreaksWithoutAnAimLine) {
    Show("Anima_Ice");
    for (float t : {1.2f, 1.6f, 2.4f}) {
        RunTo(t);
        EXPECT_EQ(DotsShown(), 0) << t;
    }
    RunTo(2.95f);
    // Snow hidden and Line4 opaque just before the hit at three seconds; by 3.2 s both have
    // swapped.
    EXPECT_FALSE(Shown("EraseBalls/SnowList"));
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line4"), 1);
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line5"), 0);
    RunTo(3.2f);
    EXPECT_TRUE(Shown("EraseBalls/SnowList"));
    EXPECT_TRUE(Shown("EraseBalls/IceList"));
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line4"), 0);
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line5"), 1);
    RunTo(5.4f);
    EXPECT_NEAR(At("ImgFireBall/ImgRed")->localPosition().y, 170, 0.5f);  // stays until the restart
    EXPECT_FLOAT_EQ(Alpha("ImgFireBall/ImgRed"), 1);
    // The loop is 5.55 s, so 5.4 s is the end of the first pass and 5.6 s the start of the second.
    RunTo(5.6f);
    EXPECT_FALSE(Shown("EraseBalls/SnowList"));
    EXPECT_FLOAT_EQ(Alpha("EraseBalls/Line4"), 1);
}

TEST_F(GuideCardTest, TheFireflyFliesFromLineThreeToLineOneAndOutlivesAStartPress) {
    GuidanceUIPanel* overlay = Show("Anima_FireFly");
    RunTo(2.4f);
    EXPECT_FALSE(Shown("fx9_jingl"));
    At("fx9_jingl")->SetPosition({900, 900, 0});  // wherever it was, the flight starts at Image_1
    RunTo(2.54f);
    ASSERT_TRUE(Shown("fx9_jingl"));
    const engine::Vector3 from = At("EraseBalls/Line3/Image_1")->position();
    const engine::Vector3 to = At("EraseBalls/Line1/Image_5")->position();
    // Shortly after take-off the firefly must be within a fifth of the way from Image_1; starting
    // from the place it was moved to would put it far outside.
    EXPECT_LT((At("fx9_jingl")->position() - from).magnitude(), (to - from).magnitude() * 0.2f);
    // The start button's first act, the pass killed, leaves the flight running...
    engine::Ref<Transform> fx(At("fx9_jingl"));
    // Kills the sequence without completing it, which separates the flight's own tween from the
    // pass that launched it.
    overlay->m_AniSeqence.Kill(false);
    EXPECT_TRUE(engine::Tweens::IsTweening(fx.get()));
    Run(0.1f);
    EXPECT_TRUE(engine::Tweens::IsTweening(fx.get()));
    // ...until the card goes, and its tweens with what they move.
    PressStart();
    Run(0.1f);
    EXPECT_EQ(Overlay(), nullptr);
    // The Ref turns null when the object is destroyed, which shows that the flight ended with its
    // target.
    EXPECT_FALSE(fx);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace game::testing
