#include <memory>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class Host : public Component {
    ENGINE_COMPONENT(Host)
};

Coroutine WaitForFlag(std::shared_ptr<bool> flag, int* resumed) {
    auto set = [flag] { return *flag; };
    co_await WaitUntil(set);
    ++*resumed;
    co_await WaitWhile(set);
    ++*resumed;
}

Coroutine Child(std::shared_ptr<int> counter) {
    ++*counter;
    co_await NextFrame();
    ++*counter;
}

Coroutine Parent(std::shared_ptr<int> counter) { co_await Child(std::make_shared<int>(*counter)); }
}  // namespace

using CoroutineCapture = EngineTest;

// Predicates that own what they read (a shared pointer in the capture) must
// stay valid for as long as the routine waits on them.
TEST_F(CoroutineCapture, PredicatesKeepTheirCaptures) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    auto flag = std::make_shared<bool>(false);
    int resumed = 0;
    h->StartCoroutine(WaitForFlag(flag, &resumed));
    Frames(3);
    EXPECT_EQ(resumed, 0);
    *flag = true;
    Frames(1);
    EXPECT_EQ(resumed, 1);
    *flag = false;
    Frames(1);
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(flag.use_count(), 1);  // the routine ended and released its copies
}

// A child routine called with a temporary argument inside the co_await.
TEST_F(CoroutineCapture, ChildRoutinesWithTemporaryArguments) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    auto counter = std::make_shared<int>(5);
    h->StartCoroutine(Parent(counter));
    Frames(2);
    EXPECT_EQ(counter.use_count(), 1);
    EXPECT_EQ(Engine::Get().coroutines().RunningCount(), 0u);
}
