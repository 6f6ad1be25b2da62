// Bézier points and arcs, and the curve flight component's shapes and timing.

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/balls/effects/EffectsFixture.h"
#include "game/balls/effects/curves/BezierCurve.h"
#include "game/balls/effects/curves/BezierPath.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr float kPi = engine::Mathf::PI;

// Each axis has its own check, so a failure names the axis that is off. The default tolerance
// suits values computed in one step; positions reached over many frames pass a wider one.
void ExpectNear(Vector3 got, Vector3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(BezierPathTest, PointsAndArcs) {
    const Vector3 p0{0, 0, 0}, p1{0, 4, 0}, p2{4, 4, 0}, p3{4, 0, 0};
    ExpectNear(CalculateBezierPoint(0, p0, p1, p2, p3), p0);
    ExpectNear(CalculateBezierPoint(1, p0, p1, p2, p3), p3);
    // At t = 0.5 the four weights are 1/8, 3/8, 3/8 and 1/8, so x = 4 x 3/8 + 4 x 1/8 = 2 and y =
    // 4 x 3/8 + 4 x 3/8 = 3.
    ExpectNear(CalculateBezierPoint(0.5f, p0, p1, p2, p3), {2, 3, 0});

    // Twenty points from start to target through the doubled control point, flat.
    auto arc = GenerateRandomArcPath(20, {0, 0, 5}, {1, 2, 5}, {2, 0, 5});
    // Fatal on a wrong size, because front(), back() and arc[10] need the points to exist.
    ASSERT_EQ(arc.size(), 20u);
    ExpectNear(arc.front(), {0, 0, 0});
    ExpectNear(arc.back(), {2, 0, 0});
    // Twenty points span 19 steps, so index 10 sits at t = 10/19.
    ExpectNear(arc[10], CalculateBezierPoint(10.0f / 19, {0, 0, 0}, {1, 2, 0}, {1, 2, 0}, {2, 0, 0}));
    for (const Vector3& p : arc) EXPECT_EQ(p.z, 0);

    EXPECT_TRUE(GenerateRandomArcPath(0, p0, p1, p3).empty());
    EXPECT_TRUE(GenerateRandomArcPath(-3, p0, p1, p3).empty());
    // A single point leaves no steps to divide by; the result is the start itself.
    auto one = GenerateRandomArcPath(1, {1, 1, 0}, p1, p3);
    ASSERT_EQ(one.size(), 1u);
    ExpectNear(one[0], {1, 1, 0});
}

TEST(BezierCurveShapeTest, RainbowSwingsToTheSideChosenByV) {
    // The worked example: (0, 0) to (4, 0), k 5 and v at least 0.5.
    auto right = BezierCurve::RainbowControls({0, 0, 0}, {4, 0, 0}, 0.7f, 5);
    // The first control lies 3 units from the start at 120 degrees, about (-1.5, 2.6), and the
    // second 6 units from the end at 210 degrees, about (-1.2, -3).
    ExpectNear(right.b, {3 * std::cos(120 * kPi / 180), 3 * std::sin(120 * kPi / 180), 0});
    ExpectNear(right.c, {4 + 6 * std::cos(210 * kPi / 180), 6 * std::sin(210 * kPi / 180), 0});
    auto left = BezierCurve::RainbowControls({0, 0, 0}, {4, 0, 0}, 0.2f, 5);
    // With v at 0.2 both controls are mirrored across the flight line: 240 and 150 degrees give
    // the same x and the opposite y.
    ExpectNear(left.b, {3 * std::cos(240 * kPi / 180), 3 * std::sin(240 * kPi / 180), 0});
    ExpectNear(left.c, {4 + 6 * std::cos(150 * kPi / 180), 6 * std::sin(150 * kPi / 180), 0});
}

TEST(BezierCurveShapeTest, EnergyCollectLeavesStraightAndBowsAtMostEightTenths) {
    auto c = BezierCurve::EnergyCollectControls({0, 0, 3}, {0, 10, 0}, 10);
    // The start's z of 3 is dropped, so the whole curve lies at z 0.
    ExpectNear(c.b, {0, 0, 0});
    ExpectNear(c.c, {8, 5, 0});  // normal (1, 0) for a flight up, 10 x 0.8
    // Equal ends have no direction to take a normal from. The control must stay on the point; a
    // NaN would fail the comparison.
    auto flat = BezierCurve::EnergyCollectControls({2, 2, 0}, {2, 2, 0}, 1);
    ExpectNear(flat.c, {2, 2, 0});
    auto straight = BezierCurve::StraightControls({0, 0, 0}, {3, 6, 0});
    // Controls at one and two thirds of the way make the cubic a straight line.
    ExpectNear(straight.b, {1, 2, 0});
    ExpectNear(straight.c, {2, 4, 0});
}

// Needs only the clock and the engine reset from the fixture: no board or effects object is made.
class BezierCurveTest : public game::testing::EffectsTest {};

TEST_F(BezierCurveTest, FlightTimesFollowTheKindAndTheCallbackComesAFrameAfterArrival) {
    auto* curve = engine::GameObject::Create("Flyer")->AddComponent<BezierCurve>();
    curve->InitBezier({0, 0, 0}, {4, 0, 0}, BezierCurveType::eBezierCurveType_RainbowBall, {});
    // The rainbow and plain kinds fly 3 units a second, so 4 units take 4/3 s; the energy kind
    // below covers 5 units in 1 s.
    EXPECT_NEAR(curve->duration, 4.0f / 3, 1e-5);
    curve->InitBezier({0, 0, 0}, {0, 7, 0}, BezierCurveType::eBezierCurveType_None, {});
    EXPECT_NEAR(curve->duration, 7.0f / 3, 1e-5);

    int arrived = 0;
    curve->InitBezier({0, 0, 0}, {3, 4, 0}, BezierCurveType::eBezierCurveType_EnergyCollect, [&] { ++arrived; });
    EXPECT_NEAR(curve->duration, 1.0f, 1e-5);
    Run(0.96f);
    EXPECT_EQ(arrived, 0);
    EXPECT_LT(curve->transform()->position().y, 4);
    Run(0.04f);
    ExpectNear(curve->transform()->position(), {3, 4, 0}, 1e-3f);
    // The callback comes on a frame after the one that reached the end.
    int frames = 0;
    // The bound of five frames keeps a lost callback from hanging the test.
    while (!arrived && frames < 5) {
        EXPECT_TRUE(curve->isAnimating);
        Frame();
        ++frames;
    }
    EXPECT_EQ(arrived, 1);
    EXPECT_LE(frames, 2);
    EXPECT_FALSE(curve->isAnimating);
    Run(0.5f);
    EXPECT_EQ(arrived, 1) << "once";

    // A flight that starts where it ends arrives on the next frame.
    curve->InitBezier({1, 1, 0}, {1, 1, 0}, BezierCurveType::eBezierCurveType_RainbowBall, [&] { ++arrived; });
    // Zero length gives zero duration. The counter is still the one from the last flight, so it
    // goes from 1 to 2.
    EXPECT_EQ(curve->duration, 0);
    Frame();
    EXPECT_EQ(arrived, 2);

    // Stopped mid-flight: no callback.
    curve->InitBezier({0, 0, 0}, {3, 0, 0}, BezierCurveType::eBezierCurveType_None, [&] { ++arrived; });
    Run(0.3f);
    curve->Stop();
    // The flight lasts 1 s and was stopped at 0.3 s, so two more seconds would cover its landing.
    Run(2);
    EXPECT_EQ(arrived, 2);
}

TEST_F(BezierCurveTest, ARestartedFlightLeavesFromItsNewStart) {
    auto* curve = engine::GameObject::Create("Flyer")->AddComponent<BezierCurve>();
    int first = 0, second = 0;
    curve->InitBezier({0, 0, 0}, {6, 0, 0}, BezierCurveType::eBezierCurveType_None, [&] { ++first; });
    Run(0.5f);
    curve->InitBezier({0, 5, 0}, {0, 8, 0}, BezierCurveType::eBezierCurveType_None, [&] { ++second; });
    Frame();
    // The first flight had used a quarter of its 2 s, so an x above 0 here would mean that its
    // path was still in use.
    EXPECT_NEAR(curve->transform()->position().x, 0, 1e-4);
    EXPECT_GT(curve->transform()->position().y, 5);
    // Three units take 1 s; the rest leaves room for the callback frame. Were the old callback run
    // at this landing, first would count it.
    Run(1.1f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
