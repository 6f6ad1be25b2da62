#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsCallbacks2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct ContactLog : public Component, public PhysicsCallbacks2D {
    ENGINE_COMPONENT(ContactLog)
public:
    std::vector<std::string> events;
    void OnTriggerEnter2D(Collider2D* other) override { events.push_back("trigger+" + other->name()); }
    void OnTriggerExit2D(Collider2D* other) override { events.push_back("trigger-" + other->name()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("hit+" + c.gameObject()->name());
        normal = c.contacts.empty() ? Vector2{} : c.contacts[0].normal;
    }
    void OnCollisionExit2D(const Collision2D& c) override { events.push_back("hit-" + c.gameObject()->name()); }
    Vector2 normal;
};

class PhysicsBody : public EngineTest {
protected:
    static Rigidbody2D* Ball(const std::string& name, Vector2 at, float radius = 0.25f) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        go->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return go->AddComponent<Rigidbody2D>();
    }
    static BoxCollider2D* Floor(Vector2 at, Vector2 size, const std::string& name = "Floor") {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* b = go->AddComponent<BoxCollider2D>();
        b->SetSize(size);
        return b;
    }
};

}  // namespace

TEST_F(PhysicsBody, FallsUnderGravityOnTheFixedStep) {
    auto* rb = Ball("Ball", {0, 10});
    auto* heavy = Ball("Heavy", {5, 10});
    heavy->SetGravityScale(2.5f);
    const float dt = Time::fixedDeltaTime();
    const int steps = 50;
    Frames(steps, dt);
    const float t = steps * dt, g = 9.81f;
    // Semi-implicit Euler trails s = g t^2 / 2 by g t dt / 2; allow one step's worth.
    EXPECT_NEAR(10 - rb->transform()->position().y, g * t * t / 2, g * t * dt);
    EXPECT_NEAR(rb->velocity().y, -g * t, 1e-3f);
    EXPECT_NEAR(10 - heavy->transform()->position().y, 2.5f * g * t * t / 2, 2.5f * g * t * dt);
    EXPECT_NEAR(rb->transform()->position().x, 0.0f, 1e-6f);
}

TEST_F(PhysicsBody, BodyTypesImpulsesAndForces) {
    auto* kin = Ball("Kinematic", {0, 0});
    kin->SetBodyType(RigidbodyType2D::Kinematic);
    kin->SetVelocity({1, 0});
    auto* stat = Ball("Static", {3, 0});
    stat->SetBodyType(RigidbodyType2D::Static);
    stat->SetVelocity({5, 5});  // ignored
    auto* pushed = Ball("Pushed", {6, 0});
    pushed->SetGravityScale(0);
    pushed->SetMass(2);
    pushed->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(pushed->velocity().x, 2.0f, 1e-6f);  // impulse / mass, at once
    auto* forced = Ball("Forced", {9, 0});
    forced->SetGravityScale(0);
    forced->AddForce({30, 0});
    Frames(50, 0.02f);
    EXPECT_NEAR(kin->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(kin->transform()->position().y, 0.0f, 1e-6f);  // no gravity for kinematic bodies
    EXPECT_EQ(stat->velocity(), Vector2{});
    EXPECT_NEAR(stat->transform()->position().x, 3.0f, 1e-6f);
    EXPECT_NEAR(pushed->transform()->position().x, 8.0f, 1e-3f);
    EXPECT_NEAR(forced->velocity().x, 30 * 0.02f, 1e-4f);  // a force acts for one step
    // Turning dynamic makes gravity act.
    kin->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(10, 0.02f);
    EXPECT_LT(kin->velocity().y, -1.0f);
}

TEST_F(PhysicsBody, TransformMovedByCodeOrParentMovesTheBody) {
    auto* board = GameObject::Create("Board");
    auto* rb = Ball("Ball", {0, 0});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->transform()->SetParent(board->transform(), true);
    Frames(2, 0.02f);
    board->transform()->SetPosition({0, -1});  // the board scrolls
    Frames(2, 0.02f);
    EXPECT_NEAR(rb->transform()->position().y, -1.0f, 1e-6f);
    EXPECT_NEAR(rb->position().y, -1.0f, 1e-6f);
    rb->transform()->SetPosition({2, 2});
    Frames(1, 0.02f);
    EXPECT_NEAR(rb->position().x, 2.0f, 1e-6f);
    // The body's collider is found where the body is.
    RaycastHit2D h = Physics2D::Raycast({2, 0}, {0, 1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.rigidbody(), rb);
}

TEST_F(PhysicsBody, AFallingBodyUnderATurnedScaledParentIsWrittenBackInTheWorldAtItsDepth) {
    auto* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({1, 2, 5});
    holder->transform()->SetRotationZ(30);
    holder->transform()->SetLocalScale({2, 2, 1});
    auto* go = GameObject::Create("Shard");
    go->transform()->SetParent(holder->transform(), false);
    go->transform()->SetLocalPosition({0.5f, 0, 3});
    auto* tip = GameObject::Create("Tip");
    tip->transform()->SetParent(go->transform(), false);
    tip->transform()->SetLocalPosition({1, 0, 0});
    auto* rb = go->AddComponent<Rigidbody2D>();  // no shape: moved beside Box2D
    rb->SetVelocity({1, 0});
    Frames(10, 0.02f);
    // Moved only (no turn): its kept placement is what a fresh one works out, and
    // the child follows.
    {
        Transform* t = go->transform();
        const Vector3 l = t->localPosition();
        const Affine2D fresh = holder->transform()->localToWorld() *
                               Affine2D::TRS({l.x, l.y}, t->localRotationZ(), {t->localScale().x, t->localScale().y});
        EXPECT_FLOAT_EQ(t->localToWorld().tx, fresh.tx);
        EXPECT_FLOAT_EQ(t->localToWorld().ty, fresh.ty);
        EXPECT_FLOAT_EQ(t->localToWorld().a, fresh.a);
        const Vector2 tipAt = t->localToWorld().Apply({1, 0});
        EXPECT_NEAR(tip->transform()->position().x, tipAt.x, 1e-5f);
        EXPECT_NEAR(tip->transform()->position().y, tipAt.y, 1e-5f);
    }
    rb->SetAngularVelocity(90);
    Frames(10, 0.02f);
    const Vector3 at = go->transform()->position();
    EXPECT_LT(at.y, 2.0f);
    EXPECT_NEAR(at.x, rb->position().x, 1e-4f);
    EXPECT_NEAR(at.y, rb->position().y, 1e-4f);
    EXPECT_NEAR(at.z, 8.0f, 1e-6f);
    EXPECT_NEAR(go->transform()->localPosition().z, 3.0f, 1e-6f);
    EXPECT_NEAR(Mathf::DeltaAngle(go->transform()->rotationZ(), rb->rotation()), 0.0f, 1e-3f);
    // Moved by code again, the body follows from there.
    go->transform()->SetPosition({-3, 0, 8});
    rb->SetVelocity({0, 0});
    Frames(1, 0.02f);
    EXPECT_NEAR(rb->position().x, -3.0f, 1e-4f);
}

TEST_F(PhysicsBody, LandsOnStaticColliderAndReportsContacts) {
    Floor({0, -0.5f}, {10, 1});
    auto* rb = Ball("Ball", {0, 2});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    Frames(150, 0.02f);
    EXPECT_NEAR(rb->transform()->position().y, 0.25f, 0.02f);  // resting on the floor top
    EXPECT_NEAR(rb->velocity().y, 0.0f, 0.05f);
    ASSERT_EQ(log->events, (std::vector<std::string>{"hit+Floor"}));
    EXPECT_NEAR(log->normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
}

// Nothing moves (a weightless ball at rest, still awake), so the steps skip the
// sync of transforms; a collider changed in place must still reach the simulation.
TEST_F(PhysicsBody, AColliderChangedWhileNothingMovesTakesEffect) {
    struct Case {
        const char* what;
        Vector2 at;
        bool trigger;
        void (*change)(BoxCollider2D*);
        const char* expected;
    };
    const Case cases[] = {
        {"offset",
         {0, -5},
         true,
         [](BoxCollider2D* f) {
             f->SetOffset({0, 5});
         },
         "trigger+Zone"},
        {"size",
         {0, -2},
         true,
         [](BoxCollider2D* f) {
             f->SetSize({1, 5});
         },
         "trigger+Zone"},
        {"trigger", {0, 0}, true, [](BoxCollider2D* f) { f->SetIsTrigger(false); }, "hit+Zone"},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        BoxCollider2D* zone = Floor(c.at, {1, 1}, "Zone");
        zone->SetIsTrigger(c.trigger);
        auto* rb = Ball("Ball", {0, 0});
        rb->SetGravityScale(0);
        auto* log = rb->gameObject()->AddComponent<ContactLog>();
        Frames(3, 0.02f);
        ASSERT_TRUE(rb->IsAwake()) << c.what;
        log->events.clear();
        c.change(zone);
        Frames(3, 0.02f);
        EXPECT_NE(std::find(log->events.begin(), log->events.end(), c.expected), log->events.end())
            << c.what << ": " << ::testing::PrintToString(log->events);
    }
}

TEST_F(PhysicsBody, TriggersReportEnterAndExitWithoutStopping) {
    auto* zone = Floor({0, 0}, {4, 1}, "Zone");
    zone->SetIsTrigger(true);
    auto* zoneLog = zone->gameObject()->AddComponent<ContactLog>();
    auto* rb = Ball("Ball", {0, 2});
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    Frames(60, 0.02f);
    EXPECT_LT(rb->transform()->position().y, -1.0f);  // fell straight through
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger+Zone", "trigger-Zone"}));
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger+Ball", "trigger-Ball"}));
}

TEST_F(PhysicsBody, ClosedColliderAndIgnoredLayersPassThrough) {
    Floor({0, -0.5f}, {10, 1});
    auto* closed = Ball("Closed", {-2, 1});
    closed->GetComponent<CircleCollider2D>()->SetEnabled(false);  // a falling ball with its collider closed
    auto* other = Ball("Other", {2, 1});
    other->gameObject()->SetLayer(9);
    Physics2D::IgnoreLayerCollision(0, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 0));
    Frames(60, 0.02f);
    EXPECT_LT(closed->transform()->position().y, -2.0f);
    EXPECT_LT(other->transform()->position().y, -2.0f);
}

TEST_F(PhysicsBody, DisabledOrDestroyedBodyStopsAndResumesWithItsVelocity) {
    auto* rb = Ball("Ball", {0, 0});
    rb->SetGravityScale(0);
    rb->SetVelocity({1, 0});
    rb->SetEnabled(false);
    Frames(10, 0.02f);
    EXPECT_NEAR(rb->transform()->position().x, 0.0f, 1e-6f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-6f);
    rb->SetEnabled(true);
    Frames(10, 0.02f);
    EXPECT_NEAR(rb->transform()->position().x, 0.2f, 1e-4f);
    Destroy(rb->gameObject());
    Frames(2, 0.02f);  // nothing left dangling
    EXPECT_FALSE(Physics2D::Raycast({0, -1}, {0, 1}));
}

TEST_F(PhysicsBody, CopiesKeepSettingsAndSimulateOnTheirOwn) {
    auto* rb = Ball("Ball", {0, 0});
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 1});
    rb->GetComponent<CircleCollider2D>()->SetRadius(0.3f);
    GameObject* copy = Instantiate(rb->gameObject());
    copy->transform()->SetPosition({5, 0});
    auto* crb = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(crb, nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<CircleCollider2D>()->radius(), 0.3f);
    EXPECT_FLOAT_EQ(crb->gravityScale(), 0.0f);
    crb->SetVelocity({1, 0});
    Frames(10, 0.02f);
    EXPECT_NEAR(rb->transform()->position().y, 0.2f, 1e-4f);
    EXPECT_NEAR(copy->transform()->position().x, 5.2f, 1e-4f);
    // Prefab files name these components.
    for (const char* type : {"CircleCollider2D", "BoxCollider2D", "EdgeCollider2D", "Rigidbody2D"})
        EXPECT_TRUE(ComponentRegistry::IsRegistered(type)) << type;
}

TEST_F(PhysicsBody, OddShapesAndBrokenTransformsDoNotUpsetTheSimulation) {
    auto* rb = Ball("Ball", {0, 0});
    auto* far = GameObject::Create("Far");
    far->transform()->SetParent(rb->transform(), false);
    far->transform()->SetLocalPosition({100, 0});
    far->AddComponent<CircleCollider2D>()->SetRadius(0.0001f);  // almost no inertia, far off centre
    auto* flat = GameObject::Create("Flat")->AddComponent<BoxCollider2D>();
    flat->SetSize({0, 0});
    auto* edge = GameObject::Create("Edge")->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, -3}, {0, -3}, {1, -3}, {NAN, 0}});
    auto* broken = Ball("Broken", {NAN, 0});
    Frames(30, 0.02f);
    EXPECT_LT(rb->transform()->position().y, -0.5f);
    EXPECT_EQ(edge->pointCount(), 3);  // the non-finite point was dropped
    (void)broken;
    (void)flat;
}

// A step looks only at the transforms stamped since the last one; what moved,
// directly or through a parent, must still reach the simulation while other
// objects move every step.
TEST_F(PhysicsBody, OnlyWhatMovedIsSyncedYetEveryMoveArrives) {
    auto* busy = Ball("Busy", {20, 0});
    busy->SetBodyType(RigidbodyType2D::Kinematic);
    Floor({0, 3}, {1, 1}, "Zone")->SetIsTrigger(true);
    auto* rb = Ball("Ball", {0, 0});
    rb->SetGravityScale(0);
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    auto* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(rb->transform(), false);
    arm->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    auto* holder = GameObject::Create("Holder");
    rb->transform()->SetParent(holder->transform(), true);
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            busy->transform()->SetPosition({20, static_cast<float>(i)});
            Frames(1, 0.02f);
        }
    };
    step(3);
    EXPECT_TRUE(log->events.empty());
    // The arm moves within the body: its fixture is placed again and enters the zone.
    arm->transform()->SetLocalPosition({0, 3});
    step(3);
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger+Zone"}));
    arm->transform()->SetLocalPosition({0, 0});
    step(3);
    // The holder moves the body through its parent: ball and arm both enter.
    holder->transform()->SetPosition({0, 3});
    step(3);
    EXPECT_NEAR(rb->position().y, 3.0f, 1e-5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"trigger+Zone", "trigger-Zone", "trigger+Zone", "trigger+Zone"}));
}

// A collider moves with the nearest body above it, as bodies come and go and
// parents change.
TEST_F(PhysicsBody, AColliderBelongsToTheBodyAboveItAsBodiesAndParentsChange) {
    Floor({0, 0}, {10, 1});
    Ball("Far", {50, 50})->SetBodyType(RigidbodyType2D::Kinematic);  // the world steps from the start
    auto* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0, 3});
    auto* foot = GameObject::Create("Foot");
    foot->transform()->SetParent(crate->transform(), false);
    foot->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    Frames(5, 0.02f);  // a static collider until a body comes
    auto* rb = crate->AddComponent<Rigidbody2D>();
    Frames(100, 0.02f);
    EXPECT_NEAR(rb->position().y, 0.75f, 0.05f);  // resting on the floor through its foot
    // The foot goes to another body: nothing holds the crate up any more.
    auto* other = GameObject::Create("Other");
    other->transform()->SetPosition({0, 3});
    other->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    foot->transform()->SetParent(other->transform(), false);
    Frames(60, 0.02f);
    EXPECT_LT(rb->position().y, -4.0f);  // still held by the foot, it would stop at -2
    EXPECT_NEAR(foot->transform()->position().y, 3.0f, 1e-4f);
}

// A body taken away leaves the colliders of the bodies below it where they are:
// its own collider stays as ground, a body below falls on its own collider.
TEST_F(PhysicsBody, ABodyTakenAwayKeepsTheCollidersOfTheBodiesBelowIt) {
    Floor({0, 0}, {10, 1});
    auto* top = GameObject::Create("Top");
    top->transform()->SetPosition({-2, 3});
    top->AddComponent<BoxCollider2D>()->SetSize({1, 0.5f});
    auto* topRb = top->AddComponent<Rigidbody2D>();
    topRb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* mid = GameObject::Create("Mid");
    mid->transform()->SetParent(top->transform(), false);
    mid->transform()->SetLocalPosition({4, 0, 0});
    auto* midRb = mid->AddComponent<Rigidbody2D>();
    midRb->SetGravityScale(0);
    auto* toe = GameObject::Create("Toe");
    toe->transform()->SetParent(mid->transform(), false);
    auto* toeCollider = toe->AddComponent<CircleCollider2D>();
    toeCollider->SetRadius(0.25f);
    Frames(5, 0.02f);
    EXPECT_EQ(toeCollider->attachedRigidbody(), midRb);
    topRb->SetEnabled(false);
    EXPECT_EQ(top->GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(toeCollider->attachedRigidbody(), midRb);
    midRb->SetGravityScale(1);
    Rigidbody2D* drop = Ball("Drop", {-2, 6});
    Frames(150, 0.02f);
    EXPECT_NEAR(midRb->position().y, 0.75f, 0.05f);  // on the floor through its toe
    EXPECT_NEAR(drop->position().y, 3.5f, 0.05f);    // on the box left behind as ground
    // The body below goes with its collider; the one above comes back and owns its own.
    Destroy(mid);
    topRb->SetEnabled(true);
    Frames(5, 0.02f);
    EXPECT_EQ(top->GetComponent<BoxCollider2D>()->attachedRigidbody(), topRb);
    EXPECT_NEAR(drop->position().y, 3.5f, 0.05f);
}

// A body with no shape moves without Box2D's island step, exactly as it would
// have moved with one: its twin carries a trigger circle (no mass of its own).
TEST_F(PhysicsBody, ABodyWithNoShapeMovesAsItsTwinWithAShapeDoes) {
    struct Case {
        const char* name;
        float gravityScale, drag, angularDrag;
        Vector2 velocity;
        float spin;
    };
    const Case cases[] = {
        {"falls", 2.5f, 0, 0.05f, {1, 2}, 0},
        {"drags and spins", 1, 0.8f, 0.5f, {-3, 0}, 720},
        {"too fast for one step", 0, 0, 0, {400, -300}, 9000},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto* bare = GameObject::Create("Bare")->AddComponent<Rigidbody2D>();
        auto* twin = Ball("Twin", {100, 0});
        twin->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
        for (Rigidbody2D* rb : {bare, twin}) {
            rb->SetGravityScale(k.gravityScale);
            rb->SetDrag(k.drag);
            rb->SetAngularDrag(k.angularDrag);
            rb->SetVelocity(k.velocity);
            rb->SetAngularVelocity(k.spin);
        }
        Frames(1, 0.02f);
        bare->AddForce({0.5f, 0}, ForceMode2D::Impulse);
        twin->AddForce({0.5f, 0}, ForceMode2D::Impulse);
        Frames(30, 0.02f);
        EXPECT_NEAR(bare->position().x + 100, twin->position().x, 1e-3f);
        EXPECT_NEAR(bare->position().y, twin->position().y, 1e-3f);
        EXPECT_NEAR(bare->rotation(), twin->rotation(), 1e-2f);
        EXPECT_NEAR(bare->velocity().x, twin->velocity().x, 1e-3f);
        EXPECT_NEAR(bare->velocity().y, twin->velocity().y, 1e-3f);
        EXPECT_NEAR(bare->transform()->position().y, bare->position().y, 1e-4f);
        EXPECT_GT(bare->velocity().magnitude(), 0.1f);
        Destroy(bare->gameObject());
        Destroy(twin->gameObject());
        Frames(1, 0.02f);
    }
    // Slow enough, both fall asleep on the same step.
    auto* bare = GameObject::Create("Bare")->AddComponent<Rigidbody2D>();
    auto* twin = Ball("Twin", {100, 0});
    twin->GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    for (Rigidbody2D* rb : {bare, twin}) {
        rb->SetGravityScale(0);
        rb->SetVelocity({0.001f, 0});
    }
    for (int i = 0; i < 40; ++i) {
        Frames(1, 0.02f);
        ASSERT_EQ(bare->IsAwake(), twin->IsAwake()) << "step " << i;
    }
    EXPECT_FALSE(bare->IsAwake());
}

// Shapes that nothing dynamic could touch stay out of Box2D; the first dynamic
// body with a shape brings them all in, in time for its contacts.
TEST_F(PhysicsBody, ABodyTurnedDynamicLandsOnWhatWasThereBefore) {
    Floor({0, 0}, {10, 1});
    auto* rb = Ball("Ball", {0, 2});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    auto* log = rb->gameObject()->AddComponent<ContactLog>();
    Frames(30, 0.02f);
    EXPECT_TRUE(log->events.empty());
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(100, 0.02f);
    EXPECT_NEAR(rb->position().y, 0.75f, 0.05f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"hit+Floor"}));
    // Back to kinematic and dynamic again: still standing, no new contact.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Frames(5, 0.02f);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(50, 0.02f);
    EXPECT_NEAR(rb->position().y, 0.75f, 0.05f);
}
