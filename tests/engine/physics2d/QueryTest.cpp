/*
 * Checks the static 2D physics queries (rays, box and circle casts, point and area overlaps)
 * against small scenes whose answers can be worked out by hand. The fixture helpers create one
 * game object with one collider per call, and the tests query right after building, with no
 * simulation step in between. Expected points, normals and distances come from plain geometry and
 * are compared within small tolerances. Colliders sit on layers, and a query mask has one bit per
 * layer, which is how some cases leave objects out.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int kWallLayer = 8;
constexpr int kPlayerLayer = 9;

// The layer names are set after the base SetUp and changed again before the base TearDown, so both
// calls run while the base fixture is up. An override here has to keep calling the base methods in
// that order.
class PhysicsQuery : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Layers::SetName(kWallLayer, "Wall");
        Layers::SetName(kPlayerLayer, "Player");
    }
    void TearDown() override {
        Layers::SetName(kWallLayer, "");
        Layers::SetName(kPlayerLayer, "");
        EngineTest::TearDown();
    }
    // Leaves the tag alone, unlike Box, so only boxes can be found by a tag equal to their name.
    // No rigidbody is added either.
    static CircleCollider2D* Circle(const std::string& name, Vector2 at, float r, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->SetRadius(r);
        return c;
    }
    // The angle is in degrees around z. The name doubles as the tag, which
    // HitReportsObjectTagAndUnboundedFraction relies on.
    static BoxCollider2D* Box(const std::string& name, Vector2 at, Vector2 size, float angle = 0, int layer = 0) {
        auto* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->SetTag(name);
        go->transform()->SetPosition(at);
        go->transform()->SetRotationZ(angle);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
    // A ball above the origin, a wall to the right, the shooter below, a turned box further down.
    void BuildScene() {
        Circle("Ball", {0, 5}, 0.5f);
        Box("Wall", {3, 0}, {1, 10}, 0, kWallLayer);
        Circle("Shooter", {0, -2}, 0.5f, kPlayerLayer);
        Box("Diamond", {0, -5}, {1, 1}, 45);
    }
};

// Uses EXPECT, not ASSERT, so a wrong x still lets y and the caller's later checks report; the
// label tells which table row failed.
void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

}  // namespace

TEST_F(PhysicsQuery, RaycastAgainstCirclesAndBoxes) {
    BuildScene();
    // Every bit except bit 9, so the ray can start above the shooter and pass through it.
    const uint32_t notPlayer = ~(1u << kPlayerLayer);
    // Half the diagonal of the 1 x 1 box, and also each component of a unit normal at 45 degrees.
    // The turned box therefore reaches from y = -5 - 0.707 up to -5 + 0.707.
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vector2 origin, dir;
        float distance;
        uint32_t mask;
        const char* hit;  // nullptr: no hit
        Vector2 point, normal;
        float hitDistance;
    };
    // A start inside a collider gives distance 0, the origin as the point and the reversed
    // direction as the normal. Both ends of the reach are tight: 4.5 still touches the ball (5 -
    // 0.5), 4.4 does not. The ray down onto the diamond meets its top corner exactly, where two
    // faces tie, and the right-hand face's normal (s, s) is expected. At y = -4.8 the left face
    // lies at x = -(0.707 - 0.2) = -0.507, so the distance from -3 is 2.493.
    const Case cases[] = {
        {"up onto the ball", {0, 0}, {0, 1}, 100, notPlayer, "Ball", {0, 4.5f}, {0, -1}, 4.5f},
        {"direction need not be unit", {0, 0}, {0, 7}, 100, notPlayer, "Ball", {0, 4.5f}, {0, -1}, 4.5f},
        {"masked out ball", {0, 0}, {0, 1}, 100, 1u << kWallLayer, nullptr, {}, {}, 0},
        {"right onto the wall face", {0, 0}, {1, 0}, 100, notPlayer, "Wall", {2.5f, 0}, {-1, 0}, 2.5f},
        {"grazing the top of the ball", {-5, 5.5f}, {1, 0}, 100, notPlayer, "Ball", {0, 5.5f}, {0, 1}, 5},
        {"just over the ball", {-5, 5.5001f}, {1, 0}, 100, notPlayer, nullptr, {}, {}, 0},
        {"from inside the ball", {0, 5.2f}, {1, 0}, 100, notPlayer, "Ball", {0, 5.2f}, {-1, 0}, 0},
        {"from inside the wall", {3, 1}, {0, 1}, 100, notPlayer, "Wall", {3, 1}, {0, -1}, 0},
        {"too short", {0, 0}, {0, 1}, 4.4f, notPlayer, nullptr, {}, {}, 0},
        {"reach ends on the surface", {0, 0}, {0, 1}, 4.5f, notPlayer, "Ball", {0, 4.5f}, {0, -1}, 4.5f},
        {"shooter left out by the mask", {0, 0}, {0, -1}, 100, notPlayer, "Diamond", {0, -5 + s}, {s, s}, 5 - s},
        {"shooter in the mask", {0, 0}, {0, -1}, 100, Physics2D::AllLayers, "Shooter", {0, -1.5f}, {0, 1}, 1.5f},
        {"turned box face", {-3, -4.8f}, {1, 0}, 100, notPlayer, "Diamond", {-s + 0.2f, -4.8f}, {-s, s}, 3 - s + 0.2f},
        {"pointing away", {0, 6}, {0, 1}, 100, notPlayer, nullptr, {}, {}, 0},
    };
    for (const Case& c : cases) {
        RaycastHit2D h = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
        if (!c.hit) {
            // The name is read only when there is a hit, since an empty hit has no object to ask.
            EXPECT_FALSE(h) << c.what << " hit " << (h ? h.gameObject()->name() : "");
            continue;
        }
        // ASSERT leaves the test here on a miss, because the lines below read through the hit's
        // game object.
        ASSERT_TRUE(h) << c.what;
        EXPECT_EQ(h.gameObject()->name(), c.hit) << c.what;
        ExpectNear(h.point, c.point, c.what);
        ExpectNear(h.normal, c.normal, c.what);
        EXPECT_NEAR(h.distance, c.hitDistance, 1e-4f) << c.what;
        // Fraction is distance over the reach asked for: 4.5 of 100 gives 0.045, and the row whose
        // reach ends on the surface gives 1.
        EXPECT_NEAR(h.fraction, c.hitDistance / c.distance, 1e-5f) << c.what;
    }
}

TEST_F(PhysicsQuery, HitReportsObjectTagAndUnboundedFraction) {
    BuildScene();
    // Without a distance argument the reach is unbounded, so distance / reach has no useful value
    // and the fraction is expected to be 0.
    RaycastHit2D h = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.tag(), "Wall");
    EXPECT_EQ(h.transform(), h.gameObject()->transform());
    EXPECT_EQ(h.rigidbody(), nullptr);
    EXPECT_FLOAT_EQ(h.fraction, 0.0f);  // no finite reach to compare with
}

TEST_F(PhysicsQuery, StartInsideRuleCanBeTurnedOff) {
    BuildScene();
    Physics2D::SetQueriesStartInColliders(false);
    // Going down from y = 5.2 the ray leaves the ball at 4.5, and that exit is not reported
    // either. The next surface is the shooter's top at -1.5; it counts because no mask is passed.
    RaycastHit2D h = Physics2D::Raycast({0, 5.2f}, {0, -1}, 100);
    ASSERT_TRUE(h);
    EXPECT_EQ(h.gameObject()->name(), "Shooter");  // the ball it starts in is skipped
}

TEST_F(PhysicsQuery, RaycastAllIsSortedAndSeesMovedDisabledAndTriggerColliders) {
    // Created out of order on purpose: with Far first, a result in creation order would fail. The
    // near surfaces lie at 8.5, 2.5 and 5.5.
    auto* far = Circle("Far", {0, 9}, 0.5f);
    Circle("Near", {0, 3}, 0.5f);
    auto* mid = Circle("Mid", {0, 6}, 0.5f);
    auto names = [] {
        std::vector<std::string> n;
        for (auto& h : Physics2D::RaycastAll({0, 0}, {0, 1}, 100)) n.push_back(h.gameObject()->name());
        return n;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Near", "Mid", "Far"}));

    far->transform()->SetPosition({0, 1});  // queries follow the transform at once
    EXPECT_EQ(names(), (std::vector<std::string>{"Far", "Near", "Mid"}));

    // Two separate ways to leave a query: a disabled collider on an active object, and an enabled
    // collider on an inactive object. Far stays inactive from here on, so it is absent from all
    // later lists.
    mid->SetEnabled(false);
    far->gameObject()->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Near"}));

    mid->SetEnabled(true);
    // Mid is enabled again but is now a trigger, so whether it shows up depends only on the global
    // switch.
    mid->SetIsTrigger(true);
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Near"}));
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Near", "Mid"}));
}

TEST_F(PhysicsQuery, ColliderFollowsParentScaleAndOffset) {
    auto* parent = GameObject::Create("Board");
    parent->transform()->SetPosition({1, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* c = Circle("Ball", {0, 0}, 0.5f);
    // Passing false keeps the child's local scale of 1 instead of compensating for the parent, so
    // the parent's scale of 2 doubles the radius, the offset and the local position.
    c->transform()->SetParent(parent->transform(), false);
    c->transform()->SetLocalPosition({0, 2});
    c->SetOffset({0.5f, 0});
    // Centre (1 + 2 * 0.5, 4) = (2, 4), radius 1.
    RaycastHit2D h = Physics2D::Raycast({2, 0}, {0, 1});
    ASSERT_TRUE(h);
    EXPECT_NEAR(h.point.y, 3.0f, 1e-5f);
    EXPECT_TRUE(c->OverlapPoint({2.9f, 4}));
    EXPECT_FALSE(c->OverlapPoint({3.1f, 4}));
}

TEST_F(PhysicsQuery, BoxCastAllInDistanceOrder) {
    Box("B6", {6, 0}, {1, 1});
    Box("B2", {2, 0}, {1, 1});
    Circle("C3", {3, 0}, 0.5f);
    Box("B4", {4, 0}, {1, 3});
    Box("Behind", {-3, 0}, {1, 1});
    // The cast box reaches 0.25 ahead of its centre, so B2, whose face is at 1.5, is hit after
    // 1.25. The colliders are created out of order, and Behind must stay out although it lies on
    // the same line.
    auto hits = Physics2D::BoxCastAll({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 100);
    // The size is asserted first because the loop indexes the four-entry tables with it.
    ASSERT_EQ(hits.size(), 4u);
    const char* names[] = {"B2", "C3", "B4", "B6"};
    const float dist[] = {1.25f, 2.25f, 3.25f, 5.25f};
    const Vector2 points[] = {{1.5f, 0}, {2.5f, 0}, {3.5f, 0}, {5.5f, 0}};
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].gameObject()->name(), names[i]);
        EXPECT_NEAR(hits[i].distance, dist[i], 1e-4f) << names[i];
        ExpectNear(hits[i].point, points[i], names[i]);
        ExpectNear(hits[i].normal, {-1, 0}, names[i]);
        // The centroid is where the cast shape's centre stands at contact, not the contact point:
        // for B2 it is (1.25, 0) while the point is (1.5, 0).
        ExpectNear(hits[i].centroid, {dist[i], 0}, names[i]);
    }
    RaycastHit2D first = Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 0, {1, 0}, 100);
    ASSERT_TRUE(first);
    EXPECT_EQ(first.gameObject()->name(), "B2");
}

TEST_F(PhysicsQuery, BoxCastCornerFirstAndTurnedBox) {
    Box("Target", {0, 3}, {2, 1});
    // A box turned 45 degrees meets the flat face with its corner.
    RaycastHit2D h = Physics2D::BoxCast({0, 0}, {1, 1}, 45, {0, 1}, 100);
    ASSERT_TRUE(h);
    const float s = std::sqrt(0.5f);
    EXPECT_NEAR(h.distance, 2.5f - s, 1e-4f);
    ExpectNear(h.point, {0, 2.5f}, "corner");
    ExpectNear(h.normal, {0, -1}, "face");
    // Offset sideways: only part of the box overlaps the target.
    RaycastHit2D side = Physics2D::BoxCast({1.25f, 0}, {1, 1}, 0, {0, 1}, 100);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side.distance, 2.0f, 1e-4f);
    ExpectNear(side.point, {0.875f, 2.5f}, "overlapping faces");
    EXPECT_FALSE(Physics2D::BoxCast({1.6f, 0}, {1, 1}, 0, {0, 1}, 100));
}

TEST_F(PhysicsQuery, CircleCastAgainstCircleWallAndEdge) {
    Circle("Ball", {0.9f, 5}, 0.5f);
    Box("Wall", {-3, 0}, {1, 20});
    // Centres meet at distance 1 (0.5 + 0.5): dy = sqrt(1 - 0.81).
    RaycastHit2D h = Physics2D::CircleCast({0, 0}, 0.5f, {0, 1}, 100);
    ASSERT_TRUE(h);
    float dy = std::sqrt(1 - 0.81f);
    EXPECT_NEAR(h.distance, 5 - dy, 1e-4f);
    ExpectNear(h.centroid, {0, 5 - dy}, "centroid");
    // The normal points from the ball's centre to the cast circle's centre. It is already unit
    // length because the radii add up to 1, and half of it leads from the ball's centre to the
    // contact point.
    ExpectNear(h.normal, {-0.9f, -dy}, "normal");
    ExpectNear(h.point, Vector2{0.9f, 5} + Vector2{-0.9f, -dy} * 0.5f, "point");
    // Sideways onto the wall face.
    RaycastHit2D w = Physics2D::CircleCast({0, 0}, 0.5f, {-1, 0}, 100);
    ASSERT_TRUE(w);
    EXPECT_NEAR(w.distance, 2.0f, 1e-4f);
    ExpectNear(w.point, {-2.5f, 0}, "wall point");
    // Onto the wall's top corner.
    Box("Post", {0, -3}, {1, 1});
    // The circle's centre runs 0.3 to the right of the post's side at x = 0.5. It touches the
    // corner when it is sqrt(0.25 - 0.09) = 0.4 above it, after travelling 2.1.
    RaycastHit2D corner = Physics2D::CircleCast({0.5f + 0.3f, 0}, 0.5f, {0, -1}, 100);
    ASSERT_TRUE(corner);
    EXPECT_NEAR(corner.distance, 2.5f - std::sqrt(0.25f - 0.09f), 1e-4f);
    ExpectNear(corner.point, {0.5f, -2.5f}, "corner");
    // Rays and casts hit edges from both sides; points never overlap an edge.
    auto* edge = GameObject::Create("Edge")->AddComponent<EdgeCollider2D>();
    // An open chain of two segments, one flat at y = 10 and one upright at x = 1. The ray tests
    // the first from above, the circle cast the second from the right: 3 - 1 - 0.5 = 1.5.
    edge->SetPoints({{-1, 10}, {1, 10}, {1, 12}});
    RaycastHit2D e1 = Physics2D::Raycast({0.5f, 13}, {0, -1}, 100);
    ASSERT_TRUE(e1);
    EXPECT_NEAR(e1.point.y, 10.0f, 1e-5f);
    ExpectNear(e1.normal, {0, 1}, "edge from above");
    RaycastHit2D e2 = Physics2D::CircleCast({3, 11}, 0.5f, {-1, 0}, 100);
    ASSERT_TRUE(e2);
    EXPECT_NEAR(e2.distance, 1.5f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), nullptr);
    EXPECT_NE(Physics2D::OverlapCircle({0, 10.2f}, 0.25f), nullptr);
}

TEST_F(PhysicsQuery, ZeroDirectionCastIsAnOverlapAtTheOrigin) {
    Circle("Ball", {1, 0}, 0.5f);
    // The ball's nearest point is 0.5 away, so radius 0.6 overlaps and 0.4 does not. The reach of
    // 100 plays no part without a direction.
    EXPECT_TRUE(Physics2D::CircleCast({0, 0}, 0.6f, {0, 0}, 100));
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.4f, {0, 0}, 100));
    auto all = Physics2D::CircleCastAll({0, 0}, 0.6f, {0, 0}, 100);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FLOAT_EQ(all[0].distance, 0.0f);
    // Non-finite input finds nothing.
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::BoxCast({0, 0}, {INFINITY, 1}, 0, {1, 0}));
}

TEST_F(PhysicsQuery, OverlapQueries) {
    BuildScene();
    ASSERT_NE(Physics2D::OverlapPoint({0, 5.4f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5.4f})->gameObject()->name(), "Ball");
    // Inside the ball's bounding square but 0.566 from its centre, so a test on bounds alone would
    // wrongly find it.
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 5.4f}), nullptr);
    ASSERT_NE(Physics2D::OverlapPoint({3.4f, 4.9f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 4.9f})->gameObject()->name(), "Wall");
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 4.9f}, 1u), nullptr);  // wall layer not in the mask
    // The ball's centre is 1.3 away, within 1.4 + 0.5, and the wall's face is 1.3 away, within
    // 1.4.
    auto around = Physics2D::OverlapCircleAll({1.2f, 4.5f}, 1.4f);
    EXPECT_EQ(around.size(), 2u);                                        // the ball and the wall
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 20}, 0).size(), 3u);  // ball, shooter, diamond
    Collider2D* box = Physics2D::OverlapBox({1.5f, 0}, {2.2f, 1}, 0, ~0u);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->gameObject()->name(), "Wall");
    EXPECT_EQ(Physics2D::OverlapBox({1.5f, 0}, {1.8f, 1}, 0, ~0u), nullptr);
    // Unturned, the box ends at 1.5 + 0.9 = 2.4, short of the wall at 2.5. At 30 degrees its
    // corner reaches 0.9 cos 30 + 0.5 sin 30 = 1.03, which gives 2.53.
    EXPECT_NE(Physics2D::OverlapBox({1.5f, 0}, {1.8f, 1}, 30, ~0u), nullptr);  // turned, its corner reaches the wall
}
