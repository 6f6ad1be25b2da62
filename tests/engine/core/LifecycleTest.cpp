/*
 * Pins down the order in which the engine calls component hooks and when objects come and go.
 * Recorder components append their hook calls to one global list, a test steps frames of a chosen
 * length, and Take hands over what has happened since the last look. The frame length matters:
 * 0.02 s is one fixed step, and shorter frames are used to keep FixedUpdate out of the list.
 * Further tests cover destruction, handles, finders, transforms, scene changes, throwing hooks and
 * pausing of FixedUpdate.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
// Shared by all recorders, so calls on different objects appear in their true order.
std::vector<std::string> g_events;

class Recorder : public Component {
    ENGINE_COMPONENT(Recorder)
public:
    // Can be set only after AddComponent has returned. On an active object Awake and OnEnable have
    // run by then and are logged under "r".
    std::string id = "r";
    void Awake() override { g_events.push_back(id + ":Awake"); }
    void OnEnable() override { g_events.push_back(id + ":OnEnable"); }
    void Start() override { g_events.push_back(id + ":Start"); }
    void FixedUpdate() override { g_events.push_back(id + ":FixedUpdate"); }
    void Update() override { g_events.push_back(id + ":Update"); }
    void LateUpdate() override { g_events.push_back(id + ":LateUpdate"); }
    void OnDisable() override { g_events.push_back(id + ":OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ":OnDestroy"); }
};

class Quiet : public Component {
    ENGINE_COMPONENT(Quiet)
};

// Spawns a child object during its own Update.
class Spawner : public Component {
    ENGINE_COMPONENT(Spawner)
public:
    void Update() override {
        // Spawns once; without this check each later Update would add another object.
        if (spawned) return;
        spawned = true;
        auto* go = GameObject::Create("late");
        go->AddComponent<Recorder>()->id = "late";
    }
    bool spawned = false;
};

// Empties the list as it returns it, so an expectation sees only the calls made since the previous
// Take. A Take whose result is ignored discards earlier events.
std::vector<std::string> Take() {
    auto e = g_events;
    g_events.clear();
    return e;
}
}  // namespace

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

TEST_F(Lifecycle, OrderFromCreationToDestroy) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));

    // Exactly one fixed step long, so FixedUpdate appears once, after Start and before Update.
    Frames(1, 0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));

    go->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable"}));  // no second Awake or Start

    Ref<GameObject> ref(go);
    Frames(1);
    Take();
    // Destroy inside a frame takes effect at the end of that frame.
    struct Killer : Component {
        ENGINE_COMPONENT(Killer)
    public:
        Ref<GameObject> victim;
        // Read straight after Destroy in the same Update; true shows that the victim's handle
        // still holds until the frame ends.
        bool seenAlive = false;
        void Update() override {
            // The handle turns false once the victim is gone, so later frames do not destroy it
            // again.
            if (!victim) return;
            Destroy(victim.get());
            seenAlive = static_cast<bool>(victim);
        }
    };
    auto* k = GameObject::Create("killer")->AddComponent<Killer>();
    k->victim = ref;
    Frames(1);  // killer starts
    Frames(1);
    EXPECT_TRUE(k->seenAlive);
    EXPECT_FALSE(ref);
    auto ev = Take();
    // Guards the index size() - 2 below, which would wrap around on a shorter list.
    ASSERT_GE(ev.size(), 2u);
    // Only the tail is compared, since ordinary frame calls of the victim come before it.
    EXPECT_EQ(ev[ev.size() - 2], "r:OnDisable");
    EXPECT_EQ(ev.back(), "r:OnDestroy");
}

TEST_F(Lifecycle, InactiveAndDisabledComponentsWaitForActivation) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    // Under the inactive parent Awake has not run yet, so it is later logged as "c:Awake", unlike
    // the recorder on the active object below.
    child->AddComponent<Recorder>()->id = "c";
    EXPECT_TRUE(Take().empty());  // no Awake under an inactive parent

    auto* d = GameObject::Create("d")->AddComponent<Recorder>();
    Take();
    d->id = "d";
    d->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"d:OnDisable"}));
    Frames(1);
    EXPECT_TRUE(Take().empty());  // disabled before its first frame: no Start

    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
    d->SetEnabled(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"d:OnEnable"}));
    Frames(1, 0.01f);  // below the fixed step: no FixedUpdate yet
    // Each phase runs through all components before the next one begins: both Starts, both
    // Updates, then both LateUpdates, with c ahead of d in each.
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"c:Start", "d:Start", "c:Update", "d:Update", "c:LateUpdate", "d:LateUpdate"}));
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    // Two frames of 0.005 s stay below the fixed step, so no FixedUpdate mixes into either list.
    Frames(1, 0.005f);
    auto ev = Take();
    // Awake/OnEnable at creation (before the id is set), Start before the first
    // LateUpdate, no Update this frame.
    EXPECT_EQ(ev, (std::vector<std::string>{"r:Awake", "r:OnEnable", "late:Start", "late:LateUpdate"}));
    Frames(1, 0.005f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"late:Update", "late:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyWithDelayAndRefsOfComponents) {
    auto* go = GameObject::Create("timed");
    Ref<Quiet> q(go->AddComponent<Quiet>());
    Ref<GameObject> g(go);
    Destroy(go, 0.1f);
    // 4 x 0.02 = 0.08 s is short of the 0.1 s delay, and two more frames make 0.12 s. Neither
    // check falls on the limit itself, where rounding could decide.
    Frames(4, 0.02f);
    EXPECT_TRUE(g);
    Frames(2, 0.02f);
    EXPECT_FALSE(g);
    // The handle to the component falls together with the object that held it, and get() then
    // gives null rather than a stale address.
    EXPECT_FALSE(q);
    EXPECT_EQ(q.get(), nullptr);

    // Destroying a component keeps its object.
    auto* h = GameObject::Create("host");
    Ref<Recorder> r(h->AddComponent<Recorder>());
    Take();
    Destroy(r.get());  // outside a frame: at once
    EXPECT_FALSE(r);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(h->GetComponent<Recorder>(), nullptr);
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenAndTheirHandles) {
    auto* p = GameObject::Create("p");
    auto* c = GameObject::Create("c");
    c->transform()->SetParent(p->transform());
    c->AddComponent<Recorder>()->id = "child";
    Ref<GameObject> cref(c);
    size_t before = Engine::Get().LiveObjectCount();
    DestroyImmediate(p);
    EXPECT_FALSE(cref);
    // Two fewer: the parent and its child. The child's Recorder is not counted on its own.
    EXPECT_EQ(Engine::Get().LiveObjectCount(), before - 2);
}

TEST_F(Lifecycle, FindersSeeInactiveOnlyWhenAsked) {
    auto* root = GameObject::Create("Root");
    auto* frame = GameObject::Create("Frame");
    frame->transform()->SetParent(root->transform());
    auto* close = GameObject::Create("Close");
    close->transform()->SetParent(frame->transform());
    close->AddComponent<Quiet>();
    // Close keeps its own active flag and is inactive only through its parent. The finders must go
    // by that combined state.
    frame->SetActive(false);

    // Find follows a path through the children and FindDeep searches by name at any depth. Both
    // start from a known transform and see inactive objects as well.
    EXPECT_EQ(root->transform()->Find("Frame/Close"), close->transform());
    EXPECT_EQ(root->transform()->FindDeep("Close"), close->transform());
    EXPECT_EQ(GameObject::Find("Close"), nullptr);  // global find sees active objects only
    EXPECT_EQ(FindObjectOfType<Quiet>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Quiet>(true), close->GetComponent<Quiet>());
    frame->SetActive(true);
    EXPECT_EQ(GameObject::Find("Root/Frame/Close"), close);
    EXPECT_EQ(GameObject::Find("Close"), close);
    EXPECT_EQ(root->GetComponentInChildren<Quiet>(), close->GetComponent<Quiet>());
}

TEST_F(Lifecycle, SiblingOrderAndReparenting) {
    auto* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 1});
    GameObject* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = GameObject::Create("k" + std::to_string(i));
        kids[i]->transform()->SetParent(p->transform(), false);
    }
    // The order becomes k2, k0, k1, which puts k0 at index 1.
    kids[2]->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), kids[2]->transform());
    EXPECT_EQ(kids[0]->transform()->GetSiblingIndex(), 1);

    auto* w = GameObject::Create("w");
    w->transform()->SetPosition({14, 6, 0});
    w->transform()->SetParent(p->transform(), true);  // keeps its world placement
    EXPECT_EQ(w->transform()->position(), Vector3(14, 6, 0));
    // The parent sits at (10, 0) with scale 2, so (14, 6) becomes ((14 - 10) / 2, 6 / 2) = (2, 3).
    EXPECT_EQ(w->transform()->localPosition(), Vector3(2, 3, 0));
    w->transform()->SetParent(nullptr, false);  // keeps its local values
    EXPECT_EQ(w->transform()->position(), Vector3(2, 3, 0));

    p->transform()->SetLocalRotationZ(90);
    // Scaling comes first, then rotation, then the offset: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2), and moves to (10, 2).
    kids[0]->transform()->SetLocalPosition({1, 0, 0});
    Vector3 wp = kids[0]->transform()->position();
    EXPECT_NEAR(wp.x, 10, 1e-4);
    EXPECT_NEAR(wp.y, 2, 1e-4);
    // Undoes the same steps in reverse and must arrive at the local (1, 0) again.
    Vector3 back = p->transform()->InverseTransformPoint(wp);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(Lifecycle, SurvivorsOutliveSceneChanges) {
    auto* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    Ref<GameObject> gone(GameObject::Create("gone"));
    SceneManager::CreateEmptyScene("Next");
    EXPECT_FALSE(gone);
    EXPECT_EQ(GameObject::Find("keep"), keep);
    // The survivor no longer belongs to the scene it was created in, which is why replacing that
    // scene leaves it alone.
    EXPECT_EQ(keep->scene(), SceneManager::DontDestroyOnLoadScene());
}

TEST_F(Lifecycle, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        ENGINE_COMPONENT(Thrower)
    public:
        void Update() override { throw std::runtime_error("kaboom"); }
    };
    // Created before the recorder, so its Update throws first. The recorder's Update in the list
    // shows that the exception ended one hook and not the frame.
    GameObject::Create("t")->AddComponent<Thrower>();
    auto* r = GameObject::Create("r")->AddComponent<Recorder>();
    Frames(1, 0.01f);
    EXPECT_TRUE(LogContains("kaboom"));
    auto ev = Take();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "r:Update"), ev.end());
    (void)r;
}

namespace {
// Counts its fixed steps; rests from inside one when told to.
class Stepper : public Component {
    ENGINE_COMPONENT(Stepper)
public:
    int steps = 0;
    bool restNext = false;
    void FixedUpdate() override {
        // Counted before the pause is asked for, so the step that pauses is itself included.
        ++steps;
        if (restNext) SetFixedUpdatePaused(true);
    }
};
}  // namespace

TEST_F(Lifecycle, APausedFixedUpdateIsLeftOutUntilResumed) {
    auto* a = GameObject::Create("a")->AddComponent<Stepper>();
    auto* b = GameObject::Create("b")->AddComponent<Stepper>();
    auto* early = GameObject::Create("early")->AddComponent<Stepper>();
    early->SetFixedUpdatePaused(true);  // before its Start
    a->restNext = true;                 // pauses itself during the step
    // Each 0.02 s frame is one fixed step. A component that pauses itself in the middle of a step
    // must not make the ones after it miss their turn.
    Frames(1, 0.02f);
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 1);  // after it in the same step
    EXPECT_EQ(early->steps, 0);

    Frames(2, 0.02f);
    EXPECT_EQ(a->steps, 1);
    EXPECT_EQ(b->steps, 3);
    // Disabled and enabled again, it stays paused; resumed while disabled, it waits for the enable.
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(1, 0.02f);
    EXPECT_EQ(a->steps, 1);
    // Left on, it would pause the component again in its first step after resuming.
    a->restNext = false;
    a->SetEnabled(false);
    a->SetFixedUpdatePaused(false);
    Frames(1, 0.02f);
    EXPECT_EQ(a->steps, 1);
    a->SetEnabled(true);
    early->SetFixedUpdatePaused(false);
    EXPECT_FALSE(early->fixedUpdatePaused());
    Frames(2, 0.02f);
    // One step at the start plus the last two frames. b was never paused and has run in all seven
    // frames: 1 + 2 + 1 + 1 + 2.
    EXPECT_EQ(a->steps, 3);
    EXPECT_EQ(early->steps, 2);
    EXPECT_EQ(b->steps, 7);
}
