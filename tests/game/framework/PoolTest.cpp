// Scene-object pools and their registry; object pools of one template.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/PooledObject.h"
#include "game/framework/tools/ObjectPool.h"
#include "game/framework/tools/PooledObject.h"
#include "game/startup/LaunchTestFixture.h"

using namespace game;
using engine::GameObject;
using engine::Transform;

namespace {

// The whole path is the key of the pool, while its instances are named after the part behind the
// last slash, here RewardItemCell.
const std::string kCell = "Prefabs/CommonPrefabs/RewardItemCell";

class PoolRegistryTest : public game::testing::LaunchTest {
protected:
    // Looks the pool up anew on each call, so a pool that has been removed shows up as null. A
    // pool of another component type gives null as well.
    static std::shared_ptr<SceneObjectPool<Transform>> CellPool() {
        return std::dynamic_pointer_cast<SceneObjectPool<Transform>>(PoolRegistry::Find(kCell));
    }
    // Gives -1 when there is no pool, to tell that apart from a pool with nothing free.
    static int FreeCount() { return CellPool() ? CellPool()->freeCount() : -1; }
};

TEST_F(PoolRegistryTest, FirstRequestFillsToTheMaximumAndHandsOneOut) {
    // The pool is filled to 9 and one is taken from it, which leaves 8 free.
    Transform* cell = PoolRegistry::Spawn<Transform>(kCell, 1, 9);
    ASSERT_NE(cell, nullptr);
    Transform* root = PoolRegistry::ObjectPool();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "PoolManager~~~~~~~~~~~~~~~~~~~");
    // Eleven letters and nineteen tildes. The length is checked on its own because a miscounted
    // tilde is hard to see.
    EXPECT_EQ(root->name().size(), 30u);
    ASSERT_EQ(root->childCount(), 1);
    Transform* parent = root->GetChild(0);
    EXPECT_EQ(parent->name(), kCell);

    EXPECT_TRUE(cell->gameObject()->activeSelf());
    // A handed-out instance stays under the pool's parent until its user moves it, so the child
    // count of 9 includes it.
    EXPECT_EQ(cell->parent(), parent);
    EXPECT_EQ(cell->name(), "RewardItemCell");
    EXPECT_EQ(parent->childCount(), 9);
    int inactive = 0;
    for (auto* c : parent->children())
        if (!c->gameObject()->activeSelf() && c->name() == "RewardItemCell") ++inactive;
    EXPECT_EQ(inactive, 8);
    EXPECT_EQ(FreeCount(), 8);
}

TEST_F(PoolRegistryTest, SpawnAtTheMinimumRefillsToTheMaximum) {
    for (int i = 0; i < 8; ++i) ASSERT_NE(PoolRegistry::Spawn<Transform>(kCell, 1, 9), nullptr);
    EXPECT_EQ(FreeCount(), 1);
    // One is free, which equals the minimum, so the pool is first filled back to 9 and then gives
    // one away. Filling after the hand-out would leave 9 here instead of 8.
    EXPECT_NE(PoolRegistry::Spawn<Transform>(kCell, 1, 9), nullptr);
    EXPECT_EQ(FreeCount(), 8);
}

TEST_F(PoolRegistryTest, LaterRequestsKeepTheFirstNumbers) {
    PoolRegistry::Spawn<Transform>(kCell, 1, 9);
    // The pool exists already, so 2 and 20 are ignored: 9 less the two handed out leaves 7.
    PoolRegistry::Spawn<Transform>(kCell, 2, 20);
    EXPECT_EQ(CellPool()->maxCount(), 9);
    EXPECT_EQ(CellPool()->minCount(), 1);
    EXPECT_EQ(FreeCount(), 7);
}

TEST_F(PoolRegistryTest, HandingBackGoesToThePoolOfTheNameUnlessFull) {
    Transform* a = PoolRegistry::Spawn<Transform>(kCell, 1, 9);
    Transform* other = GameObject::Create("Somewhere")->transform();
    a->SetParent(other, true);
    // Finds the pool by the object's name alone. The instance is switched off and moved back from
    // its other parent, and 8 free become 9.
    PoolRegistry::Despawn(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->parent(), CellPool()->parent());
    EXPECT_EQ(FreeCount(), 9);

    // A full pool destroys what it receives.
    Transform* extra = PoolRegistry::Spawn<Transform>(kCell, 1, 9);  // 8 free
    // Never came from the pool, but its name is enough to lead it there. With 9 free and a maximum
    // of 9 it is destroyed instead of kept.
    Transform* outsider = GameObject::Create("RewardItemCell")->transform();
    PoolRegistry::Despawn(extra);  // 9 free
    engine::Ref<Transform> outsiderRef(outsider);
    PoolRegistry::Despawn(outsider);
    EXPECT_FALSE(outsiderRef);
    EXPECT_EQ(FreeCount(), 9);
}

TEST_F(PoolRegistryTest, RenamedInstanceIsDestroyedOnHandBack) {
    engine::Ref<Transform> cell(PoolRegistry::Spawn<Transform>(kCell, 1, 9));
    // The name is the only link back to the pool when no path is given, so an instance that may be
    // renamed has to be handed back by path.
    cell->gameObject()->SetName("Mine");
    PoolRegistry::Despawn(cell.get());
    EXPECT_FALSE(cell);
    EXPECT_EQ(FreeCount(), 8);
}

TEST_F(PoolRegistryTest, HandingBackByPathUsesThatPool) {
    engine::Ref<Transform> cell(PoolRegistry::Spawn<Transform>(kCell, 1, 9));
    cell->gameObject()->SetName("Renamed");
    // With a path the name plays no part, and the renamed instance returns to its pool.
    PoolRegistry::Despawn(cell.get(), kCell);
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->gameObject()->activeSelf());
    EXPECT_EQ(FreeCount(), 9);
    // A path without a pool ends the instance, as an unknown name does.
    PoolRegistry::Despawn(cell.get(), "Prefabs/Nowhere");
    EXPECT_FALSE(cell);
}

TEST_F(PoolRegistryTest, ClearAllDestroysEverythingAndLateReturnsAreDestroyed) {
    engine::Ref<Transform> onScreen(PoolRegistry::Spawn<Transform>(kCell, 1, 9));
    // Moved out of the pool's tree, so destroying the root does not take it along.
    onScreen->SetParent(GameObject::Create("Popup")->transform(), true);
    engine::Ref<Transform> root(PoolRegistry::ObjectPool());
    // One free instance stands for the rest: it lies under the root and must go with it.
    engine::Ref<Transform> free(CellPool()->freeList().front().get());

    PoolRegistry::ClearAll();
    EXPECT_TRUE(PoolRegistry::IsEmpty());
    EXPECT_EQ(PoolRegistry::ObjectPool(), nullptr);
    EXPECT_FALSE(root);
    EXPECT_FALSE(free);
    ASSERT_TRUE(onScreen);

    // No pool is left to take it, so the late return destroys it instead of leaving it on screen.
    PoolRegistry::Despawn(onScreen.get());
    EXPECT_FALSE(onScreen);
    PoolRegistry::ClearAll();  // nothing left to clear
}

TEST_F(PoolRegistryTest, PathWithoutSlashNamesPoolAndInstancesWithTheWholePath) {
    Transform* cell = PoolRegistry::Spawn<Transform>("Cell", 1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name(), "Cell");
    EXPECT_EQ(PoolRegistry::Find("Cell")->poolName(), "Cell");
}

TEST_F(PoolRegistryTest, BadPathsAndMissingAssetsGiveNothing) {
    // An empty path is turned away before anything is built, so even the common root is still
    // missing afterwards.
    EXPECT_EQ(PoolRegistry::Spawn<Transform>("", 1, 9), nullptr);
    PoolRegistry::CreatePool<Transform>("", 1, 9);
    EXPECT_TRUE(PoolRegistry::IsEmpty());
    EXPECT_EQ(PoolRegistry::ObjectPool(), nullptr);

    EXPECT_EQ(PoolRegistry::Spawn<Transform>("Prefabs/CommonPrefabs/Missing", 1, 3), nullptr);
    EXPECT_TRUE(LogContains("加载预制体失败：Prefabs/CommonPrefabs/Missing"));
    // A failed load must not leave an empty pool registered under the path.
    EXPECT_EQ(PoolRegistry::Find("Prefabs/CommonPrefabs/Missing"), nullptr);

    // A base maximum of 0 removes the pool while it is made.
    EXPECT_EQ(PoolRegistry::Spawn<Transform>(kCell, 0, 0), nullptr);
    EXPECT_EQ(PoolRegistry::Find(kCell), nullptr);
    // The common root was made and stays, but the removed pool's parent below it is gone.
    EXPECT_EQ(PoolRegistry::ObjectPool()->childCount(), 0);
}

TEST_F(PoolRegistryTest, CreatePoolFillsWithoutHandingOut) {
    PoolRegistry::CreatePool<Transform>(kCell, 1, 4);
    EXPECT_EQ(FreeCount(), 4);
    // The second call finds the pool and changes nothing: its maximum stays 4, and so does the
    // free count.
    PoolRegistry::CreatePool<Transform>(kCell, 1, 9);
    EXPECT_EQ(FreeCount(), 4);
}

TEST_F(PoolRegistryTest, UsersScaleTheLimitsAndTheLastReleaseRemovesThePool) {
    PoolRegistry::CreatePool<Transform>(kCell, 1, 3);
    // The shared pointer keeps the pool object readable after the registry has dropped it, which
    // the last check needs.
    auto pool = CellPool();
    // The base maximum of 3 is multiplied by the number of users. The second user makes it 6 and
    // fills the pool to that; the first release brings it back to 3 and sheds the surplus.
    pool->AddUser();
    EXPECT_EQ(pool->maxCount(), 6);
    EXPECT_EQ(pool->freeCount(), 6);
    pool->ReleaseUsers(false);
    EXPECT_EQ(pool->freeCount(), 3);
    pool->ReleaseUsers(false);
    EXPECT_EQ(PoolRegistry::Find(kCell), nullptr);
    EXPECT_EQ(pool->parent(), nullptr);
}

TEST_F(PoolRegistryTest, DestroyPoolTakesItsFreeInstances) {
    PoolRegistry::CreatePool<Transform>(kCell, 1, 3);
    engine::Ref<Transform> parent(CellPool()->parent());
    PoolRegistry::DestroyPool(kCell);
    // The pool is already gone, so the repeated call must do nothing.
    PoolRegistry::DestroyPool(kCell);
    EXPECT_FALSE(parent);
    EXPECT_EQ(PoolRegistry::Find(kCell), nullptr);
    // The registry does not count as empty although its only pool is gone, unlike after ClearAll.
    EXPECT_FALSE(PoolRegistry::IsEmpty());
}

// --- object pools of one template -------------------------------------------

class ObjectPoolTest : public game::testing::LaunchTest {
protected:
    // The template is a live scene object, given to the pool only after the component was added.
    // Prefilling therefore has to be asked for with Initialize.
    void SetUp() override {
        LaunchTest::SetUp();
        templ = GameObject::Create("BallTemplate");
        poolObj = GameObject::Create("Pool");
        pool = poolObj->AddComponent<ObjectPool>();
        pool->SetPrefab(templ);
    }
    GameObject* templ = nullptr;
    GameObject* poolObj = nullptr;
    ObjectPool* pool = nullptr;
};

TEST_F(ObjectPoolTest, EmptyPoolMakesAMarkedCopy) {
    GameObject* copy = pool->GetObject();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), poolObj->transform());
    ASSERT_NE(copy->GetComponent<PooledObject>(), nullptr);
    // The mark names the pool that owns the copy, and Reset follows it when it sends copies back.
    EXPECT_EQ(copy->GetComponent<PooledObject>()->Pool.get(), pool);
    EXPECT_EQ(pool->generatedPrefabs().size(), 1u);
}

TEST_F(ObjectPoolTest, PrefilledCopiesServeFirstThenNewOnesAreMade) {
    pool->InitialSize = 3;
    pool->Initialize();
    EXPECT_EQ(poolObj->transform()->childCount(), 3);
    // Uses up the three prefilled copies without adding a child; the next request finds the queue
    // empty and makes a fourth.
    for (int i = 0; i < 3; ++i) pool->GetObject();
    EXPECT_EQ(poolObj->transform()->childCount(), 3);
    pool->GetObject();
    EXPECT_EQ(poolObj->transform()->childCount(), 4);
}

TEST_F(ObjectPoolTest, ReturnTwiceQueuesOnceAndReparents) {
    GameObject* copy = pool->GetObject();
    copy->transform()->SetParent(GameObject::Create("Board")->transform(), true);
    pool->ReturnObject(copy);
    // Queuing the copy twice would later hand the same object to two users.
    pool->ReturnObject(copy);
    EXPECT_EQ(pool->instances().size(), 1u);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), poolObj->transform());
    // Taken again, it is no longer queued; back once more, it is queued again.
    ASSERT_EQ(pool->GetObject(), copy);
    EXPECT_TRUE(pool->instances().empty());
    pool->ReturnObject(copy);
    pool->ReturnObject(copy);
    EXPECT_EQ(pool->instances().size(), 1u);
    // A copy made of a queued copy is not in the queue.
    GameObject* twin = engine::Instantiate(copy);
    // Were the queued state copied along with the object, this would look like a second return and
    // the size would stay at 1.
    pool->ReturnObject(twin);
    EXPECT_EQ(pool->instances().size(), 2u);
}

// The list of handed-out copies holds each once and sheds those back in a queue as
// it fills: a level that hands out thousands of effects keeps it at what is out.
TEST_F(ObjectPoolTest, TheHandedOutListHoldsWhatIsOut) {
    std::vector<GameObject*> held;
    for (int i = 0; i < 5; ++i) held.push_back(pool->GetObject());
    // Each round takes and returns the same spare copy, so a thousand rounds add just one child to
    // the five held.
    for (int round = 0; round < 1000; ++round) {
        GameObject* copy = pool->GetObject();
        pool->ReturnObject(copy);
    }
    EXPECT_EQ(poolObj->transform()->childCount(), 6);
    // The bound is looser than the six copies in existence, because returned ones are shed only as
    // the list fills.
    EXPECT_LE(pool->generatedPrefabs().size(), 12u);
    pool->ReturnObject(held[0]);
    GameObject* again = pool->GetObject(false);  // handed out as it lies, then woken by its user
    // Reset gathers active copies, so this one has to be awake to be returned.
    again->SetActive(true);
    pool->Reset();
    EXPECT_TRUE(pool->generatedPrefabs().empty());
    EXPECT_EQ(pool->instances().size(), 6u);  // the five held and the one cycled, once each
    for (GameObject* copy : held) EXPECT_FALSE(copy->activeSelf());
    // Listed again after the reset.
    GameObject* next = pool->GetObject();
    EXPECT_EQ(pool->generatedPrefabs().size(), 1u);
    EXPECT_EQ(pool->generatedPrefabs()[0].get(), next);
}

TEST_F(ObjectPoolTest, ResetReturnsActiveCopiesOnceToTheirOwnPool) {
    GameObject* a = pool->GetObject();
    GameObject* b = pool->GetObject();
    pool->ReturnObject(a);
    // The same copy has now been handed out twice, but Reset may queue it only once.
    GameObject* again = pool->GetObject();  // `a` handed out a second time
    ASSERT_EQ(again, a);
    GameObject* other = GameObject::Create("OtherPool");
    auto* otherPool = other->AddComponent<ObjectPool>();
    // Changes the owner named in the mark: Reset must send b to the other pool although this one
    // handed it out.
    b->GetComponent<PooledObject>()->Pool = otherPool;
    engine::Ref<GameObject> gone(pool->GetObject());
    // Leaves a dead entry among the handed-out copies, which Reset has to pass over.
    engine::DestroyImmediate(gone.get());

    pool->Reset();
    EXPECT_TRUE(pool->generatedPrefabs().empty());
    EXPECT_EQ(pool->instances().size(), 1u);  // a, once
    EXPECT_EQ(otherPool->instances().size(), 1u);
    EXPECT_EQ(b->transform()->parent(), other->transform());
    // The list was emptied by the first reset, so a second one adds nothing.
    pool->Reset();
    EXPECT_EQ(pool->instances().size(), 1u);
}

TEST_F(ObjectPoolTest, FrameworkPoolFillsItselfAndGathersItsActiveDescendants) {
    // From a prefab file, so the fields are set before the object wakes.
    GameObject* holder = engine::Resources::Instantiate("Prefabs/CommonPrefabs/ToolsPool");
    ASSERT_NE(holder, nullptr);
    auto* tp = holder->GetComponent<tools::ObjectPool>();
    ASSERT_NE(tp, nullptr);
    EXPECT_EQ(tp->instances().size(), 2u);
    EXPECT_EQ(holder->transform()->childCount(), 2);

    GameObject* a = tp->GetObject();
    GameObject* b = tp->GetObject();
    // The two prefilled copies are out, so this one is made new and becomes the third child.
    GameObject* c = tp->GetObject();  // a new copy
    EXPECT_EQ(holder->transform()->childCount(), 3);
    Transform* elsewhere = GameObject::Create("Elsewhere")->transform();
    c->transform()->SetParent(elsewhere, true);
    tp->ReturnObject(c);
    EXPECT_EQ(c->transform()->parent(), elsewhere);  // keeps its parent

    // Finds a and b among its active descendants. c lies elsewhere but was queued by its return,
    // so the queue holds 1 + 2 = 3.
    tp->Reset();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(tp->instances().size(), 3u);
}

}  // namespace
