// The shot flight: the wall line folds the path exactly however often it
// bounces, arrival snaps onto the target and hands over (above the screen top
// too), a shot that lands nowhere is recycled with a fall check, a pooled ball
// flies free of its last fall, and a passing shot pops air bubbles.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/trail/TrailRenderer.h"
#include "game/balls/ColorBall.h"
#include "game/board/GameScreenLayout.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Keeps the names of the clips played.
class RecordingAudio : public engine::NullAudioBackend {
public:
    explicit RecordingAudio(std::vector<std::string>& out) : m_out(out) {}
    int Play(engine::AudioClip& clip, float volume, bool loop) override {
        m_out.push_back(clip.path());
        return NullAudioBackend::Play(clip, volume, loop);
    }

private:
    std::vector<std::string>& m_out;
};

class ColorBallFlightTest : public BallsTest {
protected:
    static constexpr float kStep = 0.02f;  // the physics step: 0.5 units a step at speed 25

    void SetUp() override {
        BallsTest::SetUp();
        engine::AudioSystem::Get().SetBackend(std::make_unique<RecordingAudio>(played));
        PlugBoard();
    }
    void TearDown() override {
        engine::AudioSystem::Get().SetBackend(nullptr);
        BallsTest::TearDown();
    }

    // A fresh shot at the point, the board's wall line at +-wall.
    ColorBall* Shot(Vector3 at, float wall) {
        BoardState& board = *BoardState::Current();
        board.widthLeftMargin = -wall;
        board.widthRightMargin = wall;
        auto* ball = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<ColorBall>();
        ball->Init(BallColorType::Blue, false);
        ball->EnableBallTrailRenderer(true);
        ball->transform()->SetPosition(at);
        return ball;
    }
    int Collides() const {
        int n = 0;
        for (const auto& p : played)
            if (p == ColorBall::kCollideSound) ++n;
        return n;
    }
    // Where an unfolded x lands between the wall lines.
    static float Fold(float x, float wall) {
        const float width = 2 * wall;
        const float t = std::fmod(x + wall, 2 * width);
        return t <= width ? -wall + t : wall - (t - width);
    }
    static void Step() { engine::Engine::Get().Step(kStep); }

    std::vector<std::string> played;
};

TEST_F(ColorBallFlightTest, TheDirectionMirrorsAtEachWallLineWithTheWallSound) {
    Play({"...."}, 4, true, true);
    const Vector3 dir{0.6f, 0.8f, 0};
    ColorBall* shot = Shot({0.05f, -5, 0}, 1);
    shot->Fire(dir, {0, 50}, nullptr, nullptr);
    float travelled = 0;
    float lastDirX = dir.x;
    int flips = 0;
    for (int i = 0; i < 20; ++i) {
        Step();
        travelled += 0.5f;
        SCOPED_TRACE(i);
        const Vector3 p = shot->transform()->position();
        EXPECT_GE(p.x, -1.0f - 1e-5f);
        EXPECT_LE(p.x, 1.0f + 1e-5f);
        EXPECT_NEAR(p.x, Fold(0.05f + dir.x * travelled, 1), 1e-4f);
        EXPECT_NEAR(p.y, -5 + dir.y * travelled, 1e-4f);
        if (shot->sendDirection.x != lastDirX) ++flips;
        lastDirX = shot->sendDirection.x;
        // The unfolded x crossed the lines at 1, 3, 5: one sound per crossing.
        EXPECT_EQ(Collides(), static_cast<int>(std::floor((0.05f + dir.x * travelled + 1) / 2)));
    }
    EXPECT_EQ(Collides(), 3);
    EXPECT_EQ(flips, 3);
    EXPECT_TRUE(shot->move);
    EXPECT_GT(shot->m_TrailRenderer->positionCount(), 2);
}

TEST_F(ColorBallFlightTest, AShotAtTheTopLineStopsOnItsPoint) {
    Play({"...."}, 4, true, true);
    auto* topLine = engine::GameObject::Create("TopLine");
    ColorBall* shot = Shot({0.3f, -2, 0}, 2);
    shot->Fire({0, 1, 0}, {0.3f, 2.0f}, nullptr, topLine);
    for (int i = 0; i < 12; ++i) Step();
    EXPECT_EQ(shot->transform()->position(), (Vector3{0.3f, 2.0f, 0}));
    EXPECT_FALSE(shot->move);
    EXPECT_FALSE(shot->m_TrailRenderer->enabled());
    ASSERT_EQ(m_board->topLineHits.size(), 1u);
    EXPECT_EQ(m_board->topLineHits[0], shot);
    EXPECT_TRUE(m_board->landed.empty());
    EXPECT_EQ(m_board->fallChecks, 0);
}

TEST_F(ColorBallFlightTest, ANineBounceShotArrivesOnTheTracedPoint) {
    Play({"RRRRRRRRRRR"}, 11);
    BaseBall* target = At(0, 4);
    // 45.6 units across from x 0.6 (nine crossings of lines 5.1 apart) while rising 8.5.
    const float wall = 2.55f;
    const Vector2 from{0.6f, -4.5f};
    const float len = std::hypot(45.6f, 8.5f);
    const Vector3 dir{45.6f / len, 8.5f / len, 0};
    const Vector2 point{Fold(from.x + 45.6f, wall), 4.0f};
    ColorBall* shot = Shot({from.x, from.y, 0}, wall);
    shot->Fire(dir, point, target, nullptr);
    float travelled = 0;
    for (int i = 0; i < 120 && shot->move; ++i) {
        Step();
        travelled += 0.5f;
        if (!shot->move) break;
        // Every bounce keeps the flight on the traced (folded) line.
        const Vector3 p = shot->transform()->position();
        ASSERT_NEAR(p.x, Fold(from.x + dir.x * travelled, wall), 1e-3f) << "step " << i;
        ASSERT_NEAR(p.y, from.y + dir.y * travelled, 1e-3f) << "step " << i;
    }
    ASSERT_EQ(m_board->landed.size(), 1u);
    EXPECT_EQ(m_board->landed[0].ball, shot);
    EXPECT_EQ(m_board->landed[0].row, 0);
    EXPECT_EQ(m_board->landed[0].column, 4);
    EXPECT_EQ(shot->transform()->position(), (Vector3{point.x, point.y, 0}));
    EXPECT_EQ(Collides(), 9);
    EXPECT_EQ(m_board->fallChecks, 0);
}

TEST_F(ColorBallFlightTest, AShotThatLandsNowhereIsRecycledAndTheTurnCheckRuns) {
    struct Case {
        const char* name;
        Vector3 from;
        Vector2 point;
        bool logged;
    };
    for (const Case& c :
         {Case{"no target", {0, -3, 0}, {0, 0}, true}, Case{"above the top", {0, 5.6f, 0}, {0, 9}, false}}) {
        SCOPED_TRACE(c.name);
        Play({"...."}, 4, true, true);
        m_board->fallChecks = 0;
        engine::Log::ClearCaptured();
        ColorBall* shot = Shot(c.from, 2);
        shot->Fire({0, 1, 0}, c.point, nullptr, nullptr);
        Step();
        EXPECT_FALSE(shot->move);
        EXPECT_FALSE(shot->gameObject()->activeSelf());  // back in its pool
        EXPECT_EQ(m_board->fallChecks, 1);
        EXPECT_EQ(LogHas("没有找到目标"), c.logged);
        Step();
        EXPECT_EQ(m_board->fallChecks, 1);
    }
}

// On a board taller than the screen row 0 is above the screen top: a shot with a
// target flies on to it there, and is lost only once it has passed it.
TEST_F(ColorBallFlightTest, AShotWithATargetAboveTheScreenTopStillArrives) {
    const float top = GameScreenLayout::GetTopLeftWorld(0).y;
    struct Case {
        const char* name;
        bool topLine;
        float fromAboveTarget;  // where the shot starts, against the target's height
        bool lands;
    };
    for (const Case& c : {Case{"next to a ball", false, -4, true}, Case{"at the top line", true, -4, true},
                          Case{"already past it", false, 0.4f, false}}) {
        SCOPED_TRACE(c.name);
        Play({"RRRR"}, 4);
        m_board->landed.clear();
        m_board->topLineHits.clear();
        m_board->fallChecks = 0;
        auto* topLine = engine::GameObject::Create("TopLine");
        const Vector2 point{0.3f, top + 1};
        ColorBall* shot = Shot({point.x, point.y + c.fromAboveTarget, 0}, 2);
        shot->Fire({0, 1, 0}, point, c.topLine ? nullptr : At(0, 1), c.topLine ? topLine : nullptr);
        for (int i = 0; i < 12 && shot->move; ++i) Step();
        EXPECT_FALSE(shot->move);
        EXPECT_EQ(m_board->landed.size() + m_board->topLineHits.size(), c.lands ? 1u : 0u);
        EXPECT_EQ(m_board->fallChecks, c.lands ? 0 : 1);
        EXPECT_EQ(shot->gameObject()->activeSelf(), c.lands);
        if (c.lands) {
            EXPECT_EQ(shot->transform()->position(), (Vector3{point.x, point.y, 0}));
        }
        engine::DestroyImmediate(topLine);
    }
}

// A falling copy gets a dynamic body, a push and gravity; back from the pool as
// a shot it must fly on its line alone, not drift by what is left of that fall.
TEST_F(ColorBallFlightTest, AShotFromAOnceFallingBallKeepsToItsLine) {
    Play({"...."}, 4, true, true);
    ColorBall* fell = Shot({0, 0, 0}, 2);
    fell->BeginFall();
    for (int i = 0; i < 10; ++i) Step();
    fell->Recycle();
    ColorBall* shot = Shot({0.2f, -4, 0}, 2);
    ASSERT_EQ(shot, fell) << "the pool hands the same ball back";
    const float len = std::hypot(0.3f, 1.0f);
    const Vector3 dir{0.3f / len, 1.0f / len, 0};
    shot->Fire(dir, {0, 50}, nullptr, nullptr);
    for (int i = 1; i <= 10; ++i) {
        Step();
        const Vector3 p = shot->transform()->position();
        ASSERT_NEAR(p.x, 0.2f + dir.x * 0.5f * static_cast<float>(i), 1e-4f) << "step " << i;
        ASSERT_NEAR(p.y, -4 + dir.y * 0.5f * static_cast<float>(i), 1e-4f) << "step " << i;
    }
}

TEST_F(ColorBallFlightTest, APassingShotPopsAirBubblesWithinReach) {
    for (float offset : {0.5f, 0.6f}) {
        SCOPED_TRACE(offset);
        Play({"...."}, 4, true, true);
        BaseBall* bubble = Place(0, 0, BallType::BaseColor);
        bubble->ballType = BallType::AirBubble;
        const Vector3 at = bubble->transform()->position();
        ColorBall* shot = Shot({at.x + offset, at.y - 3, 0}, 5);
        shot->Fire({0, 1, 0}, {at.x + offset, 5.4f}, nullptr, nullptr);
        for (int i = 0; i < 9; ++i) Step();
        EXPECT_GT(shot->transform()->position().y, at.y + 0.5f);
        EXPECT_EQ(bubble->isEliminate, offset < 0.55f);
        EXPECT_EQ(At(0, 0) == nullptr, offset < 0.55f);
    }
}

}  // namespace
}  // namespace game::testing
