#include <gtest/gtest.h>

#include "engine/core/Layers.h"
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
