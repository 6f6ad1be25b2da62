#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SortingGroup.h"

using namespace engine;

namespace {

class SortOrderTest : public RenderTest {
protected:
    std::shared_ptr<Sprite> m_dot = Solid(10, {255, 255, 255, 255});

    static std::vector<std::string> Names(const std::vector<Renderer*>& rs) {
        std::vector<std::string> out;
        for (auto* r : rs) out.push_back(r->gameObject()->name());
        return out;
    }
};

TEST_F(SortOrderTest, LayerThenOrderThenHierarchy) {
    MakeCamera("Cam", 5, 0);
    MakeSprite("coverLow", m_dot, {}, -5, "Cover");
    MakeSprite("defaultHigh", m_dot, {}, 10, "Default");
    MakeSprite("defaultFirst", m_dot, {}, 0, "Default");
    auto* parent = MakeSprite("parent", m_dot, {}, 0, "Default");
    MakeSprite("child", m_dot, {}, 0, "Default", parent->transform());
    MakeSprite("defaultLater", m_dot, {}, 0, "Default");
    MakeSprite("top", m_dot, {}, -100, "Top");
    EXPECT_EQ(Names(RenderSystem::Get().CollectOrdered()),
              (std::vector<std::string>{"defaultFirst", "parent", "child", "defaultLater", "defaultHigh", "coverLow",
                                        "top"}));
}

TEST_F(SortOrderTest, SortingGroupSortsItsSubtreeAsOneUnit) {
    MakeCamera("Cam", 5, 0);
    MakeSprite("before", m_dot, {}, 5);
    auto* groupGo = GameObject::Create("group");
    auto* group = groupGo->AddComponent<SortingGroup>();
    group->SetSortingOrder(3);
    // Members keep their own order inside; order 100 does not lift them above "before".
    MakeSprite("inner100", m_dot, {}, 100, "Default", groupGo->transform());
    MakeSprite("innerTop", m_dot, {}, -1, "Top", groupGo->transform());
    MakeSprite("inner0", m_dot, {}, 0, "Default", groupGo->transform());
    MakeSprite("after", m_dot, {}, 4);
    EXPECT_EQ(Names(RenderSystem::Get().CollectOrdered()),
              (std::vector<std::string>{"inner0", "inner100", "innerTop", "after", "before"}));
    // Raising the group lifts all of it; a disabled group lets its members sort freely.
    group->SetSortingLayerName("Cover");
    EXPECT_EQ(Names(RenderSystem::Get().CollectOrdered()),
              (std::vector<std::string>{"after", "before", "inner0", "inner100", "innerTop"}));
    group->SetEnabled(false);
    EXPECT_EQ(Names(RenderSystem::Get().CollectOrdered()),
              (std::vector<std::string>{"inner0", "after", "before", "inner100", "innerTop"}));
}

// The order is kept between frames: every change that can move, bring in or take
// out a renderer must show in the next collection, checked against a fresh walk.
TEST_F(SortOrderTest, TheKeptOrderFollowsEveryChange) {
    RenderSystem::Get().SetCheckOrder(true);
    MakeCamera("Cam", 5, 0);
    auto* a = MakeSprite("a", m_dot, {}, 0);
    auto* b = MakeSprite("b", m_dot, {}, 0);
    auto* c = MakeSprite("c", m_dot, {}, 0);
    using V = std::vector<std::string>;
    auto order = [&] { return Names(RenderSystem::Get().CollectOrdered()); };
    EXPECT_EQ(order(), (V{"a", "b", "c"}));
    b->gameObject()->SetActive(false);
    EXPECT_EQ(order(), (V{"a", "c"}));
    b->gameObject()->SetActive(true);
    EXPECT_EQ(order(), (V{"a", "b", "c"}));
    a->SetEnabled(false);
    EXPECT_EQ(order(), (V{"b", "c"}));
    a->SetEnabled(true);
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(order(), (V{"c", "a", "b"}));
    a->SetSortingOrder(-1);
    EXPECT_EQ(order(), (V{"a", "c", "b"}));
    // Moved under another while active, and while inactive then shown.
    b->transform()->SetParent(a->transform());  // after c in the hierarchy now
    EXPECT_EQ(order(), (V{"a", "c", "b"}));
    c->gameObject()->SetActive(false);
    c->transform()->SetParent(a->transform());
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(order(), (V{"a", "b"}));
    c->gameObject()->SetActive(true);
    EXPECT_EQ(order(), (V{"a", "c", "b"}));
    Destroy(b->gameObject());
    EXPECT_EQ(order(), (V{"a", "c"}));
    auto* d = GameObject::Create("d");
    d->AddComponent<SpriteRenderer>()->SetSprite(m_dot);
    EXPECT_EQ(order(), (V{"a", "c", "d"}));
    RenderSystem::Get().RenderFrame();
    EXPECT_EQ(RenderSystem::Get().lastFrame().renderersDrawn, 3);
}

// The kept order is patched for the subtrees that changed (a pool handing out
// and taking back copies, popups moved under a layer, a falling ball's new order)
// and built again otherwise; the check mode compares it with a fresh walk at
// every collection. Steps mix every kind of change, a few at a time and many at
// once, and free objects so that new ones may take their addresses.
TEST_F(SortOrderTest, PatchedOrderMatchesAFreshWalkThroughMixedChanges) {
    RenderSystem::Get().SetCheckOrder(true);
    MakeCamera("Cam", 5, 0);
    auto* pool = GameObject::Create("pool");
    auto* shown = GameObject::Create("shown");
    std::vector<SpriteRenderer*> items;
    for (int i = 0; i < 24; ++i) {
        auto* r =
            MakeSprite("item" + std::to_string(i), m_dot, {}, i % 3, "Default", (i % 2 ? pool : shown)->transform());
        if (i % 5 == 0) MakeSprite("inner" + std::to_string(i), m_dot, {}, 1, "Default", r->transform());
        items.push_back(r);
    }
    RandomStream rng(7);
    for (int step = 0; step < 300; ++step) {
        const int changes = step % 50 == 49 ? 40 : 1 + rng.Range(0, 3);  // now and then more than a patch takes
        for (int k = 0; k < changes; ++k) {
            SpriteRenderer*& r = items[static_cast<size_t>(rng.Range(0, static_cast<int>(items.size())))];
            GameObject* go = r->gameObject();
            switch (rng.Range(0, 7)) {
                case 0: go->SetActive(!go->activeSelf()); break;
                case 1: go->transform()->SetParent((rng.Range(0, 2) ? pool : shown)->transform()); break;
                case 2: go->transform()->SetSiblingIndex(rng.Range(0, 12)); break;
                case 3: r->SetSortingOrder(rng.Range(-2, 3)); break;
                case 4: r->SetEnabled(!r->enabled()); break;
                case 5: r->SetSortingLayerName(rng.Range(0, 4) ? "Default" : "Cover"); break;
                case 6:
                    Destroy(go);
                    r = MakeSprite("new" + std::to_string(step), m_dot, {}, rng.Range(0, 3), "Default",
                                   (rng.Range(0, 2) ? pool : shown)->transform());
                    break;
            }
        }
        if (step % 3 == 0) Frames(1);  // frees what was destroyed; a new object may take its address
        RenderSystem::Get().CollectOrdered();
    }
    for (auto* r : items) {
        r->gameObject()->SetActive(true);
        r->SetEnabled(true);
    }
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().CollectOrdered().size(), FindObjectsOfType<SpriteRenderer>().size());
    // Handing out and taking back copies patches the order: no walk of the scene.
    const int64_t walks = RenderSystem::Get().orderWalks();
    for (int i = 0; i < 10; ++i) {
        GameObject* go = items[static_cast<size_t>(i)]->gameObject();
        go->SetActive(false);
        go->transform()->SetParent((i % 2 ? shown : pool)->transform());
        go->SetActive(true);
        RenderSystem::Get().CollectOrdered();
    }
    EXPECT_EQ(RenderSystem::Get().orderWalks(), walks);
}

TEST_F(SortOrderTest, CamerasDrawByDepthAndOnlyTheirLayers) {
    auto* dev = new NullRenderDevice(720, 1280);
    std::unique_ptr<NullRenderDevice> owner(dev);
    dev->SetRecording(true);
    RenderSystem::Get().SetDevice(dev);
    uint32_t ui = 1u << Layers::UI;
    Camera* uiCam = MakeCamera("UICamera", 5, 1, ui);
    Camera* world = MakeCamera("FightCamera", 5, 0, ~ui);
    uiCam->SetClearFlags(CameraClearFlags::Depth);
    // A full-screen tutorial mask on the UI layer, far up its sorting order.
    auto* mask = MakeSprite("mask", Solid(8, {0, 0, 0, 128}), {}, 100, "Default");
    mask->gameObject()->SetLayer(Layers::UI);
    auto* ball = MakeSprite("ball", m_dot, {1, 1, 0}, 1000, "Default");
    auto* board = MakeSprite("board", m_dot, {}, 0, "Default");

    EXPECT_EQ(Names(RenderSystem::Get().VisibleFor(*world)), (std::vector<std::string>{"board", "ball"}));
    EXPECT_EQ(Names(RenderSystem::Get().VisibleFor(*uiCam)), (std::vector<std::string>{"mask"}));

    // The tutorial raises the ball: the UI layer and the "UIEffect" sorting layer put it above the mask.
    ball->gameObject()->SetLayer(Layers::UI);
    ball->SetSortingLayerName("UIEffect");
    ball->SetSortingOrder(2);
    EXPECT_EQ(Names(RenderSystem::Get().VisibleFor(*world)), (std::vector<std::string>{"board"}));
    EXPECT_EQ(Names(RenderSystem::Get().VisibleFor(*uiCam)), (std::vector<std::string>{"mask", "ball"}));

    // The device sees the world camera's draws first, then the UI camera's.
    Frames(1);
    std::vector<Vector2> firsts;
    for (auto& r : dev->records()) firsts.push_back(r.firstPixel);
    ASSERT_EQ(dev->records().size(), 3u);
    EXPECT_EQ(RenderSystem::Get().lastFrame().cameras, 2);
    EXPECT_TRUE(board->isVisible() && ball->isVisible() && mask->isVisible());
    // 128 px per unit: the board at the centre, the mask (8 px sprite), the ball at (1, 1).
    EXPECT_NEAR(dev->records()[0].firstPixel.x, 360 - 6.4f, 0.01f);
    EXPECT_NEAR(dev->records()[1].firstPixel.x, 360 - 5.12f, 0.01f);
    EXPECT_NEAR(dev->records()[2].firstPixel.x, 360 + 128 - 6.4f, 0.01f);
    RenderSystem::Get().SetDevice(nullptr);
}

TEST_F(SortOrderTest, HiddenDisabledAndOffscreenRenderersAreNotDrawn) {
    Camera* cam = MakeCamera("Cam", 5, 0);
    auto* shown = MakeSprite("shown", m_dot);
    MakeSprite("far", m_dot, {50, 0, 0});
    MakeSprite("disabled", m_dot)->SetEnabled(false);
    MakeSprite("inactive", m_dot)->gameObject()->SetActive(false);
    auto* parent = GameObject::Create("hiddenParent");
    MakeSprite("underInactive", m_dot, {}, 0, "Default", parent->transform());
    parent->SetActive(false);
    MakeSprite("noSprite", nullptr);
    EXPECT_EQ(Names(RenderSystem::Get().VisibleFor(*cam)), (std::vector<std::string>{"shown", "noSprite"}));
    Frames(1);
    EXPECT_EQ(RenderSystem::Get().lastFrame().renderersCulled, 1);
    EXPECT_EQ(RenderSystem::Get().lastFrame().drawCalls, 1);
    EXPECT_TRUE(shown->isVisible());
}

TEST_F(SortOrderTest, UnknownSortingLayerDrawsAsDefaultAndLogsOnce) {
    MakeCamera("Cam", 5, 0);
    MakeSprite("odd", m_dot, {}, 1, "NoSuchLayer");
    MakeSprite("plain", m_dot, {}, 0, "Default");
    MakeSprite("cover", m_dot, {}, 0, "Cover");
    EXPECT_EQ(Names(RenderSystem::Get().CollectOrdered()), (std::vector<std::string>{"plain", "odd", "cover"}));
    Frames(3);
    int lines = 0;
    for (auto& l : Log::Captured()) lines += l.find("NoSuchLayer") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // A game may define its own list; "Default" is always there.
    SortingLayer::Define({"Back", "Front"});
    EXPECT_EQ(SortingLayer::layers(), (std::vector<std::string>{"Default", "Back", "Front"}));
}

}  // namespace
