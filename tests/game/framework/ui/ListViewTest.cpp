// The recycling list (item counts, re-fill on scroll, row positions), the page
// view's drag ends and the nested list's 45-degree rule.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/views/PageView.h"
#include "game/framework/ui/views/RecyclingListView.h"

using namespace game;
using engine::GameObject;

namespace {

class ListViewTest : public game::testing::UITest {
protected:
    // A 400 x 500 vertical list with a 100-high row template.
    RecyclingListView* MakeList(int rows) {
        GameObject* go = Child(MakeCanvas(), "List");
        go->transform()->AsRect()->SetSizeDelta({400, 500});
        scroll = go->AddComponent<engine::ScrollRect>();
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        GameObject* content = Child(go->transform(), "Content");
        auto* rt = content->transform()->AsRect();
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({0, 0});
        scroll->SetContent(rt);
        GameObject* row = Child(content->transform(), "Row");
        auto* rrt = row->transform()->AsRect();
        rrt->SetAnchorMin({0, 1});
        rrt->SetAnchorMax({0, 1});
        rrt->SetPivot({0, 1});
        rrt->SetSizeDelta({400, 100});
        auto* templ = row->AddComponent<RecyclingListViewItem>();
        auto* list = go->AddComponent<RecyclingListView>();
        list->ChildObj.Set(templ);
        list->ItemCallback = [this](RecyclingListViewItem* item, int r) { filled.push_back(r); };
        Frame();
        list->SetRowCount(rows);
        return list;
    }
    void ScrollBy(float y) {
        auto* c = scroll->content();
        c->SetAnchoredPosition(c->anchoredPosition() + engine::Vector2{0, y});
        scroll->onValueChanged().Invoke(scroll->normalizedPosition());
    }
    engine::ScrollRect* scroll = nullptr;
    std::vector<int> filled;
};

TEST_F(ListViewTest, ItemCountsAndContentHeight) {
    RecyclingListView* list = MakeList(400);
    EXPECT_EQ(list->childItems().size(), 7u);  // round(500 / 115 + 0.5) + 2
    EXPECT_FLOAT_EQ(scroll->content()->sizeDelta().y, 100 * 400 + 15 * 399);
    list->SetRowCount(0);
    EXPECT_FLOAT_EQ(scroll->content()->sizeDelta().y, -15);
    for (auto& item : list->childItems()) EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(ListViewTest, ScrollingOneRowRefillsOneItem) {
    RecyclingListView* list = MakeList(400);
    ScrollBy(115 * 3);  // well inside the list
    filled.clear();
    ScrollBy(115);
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0], list->sourceDataRowStart() + 6);  // the row after the last one shown
    filled.clear();
    ScrollBy(-115);
    EXPECT_EQ(filled, std::vector<int>{list->sourceDataRowStart()});
    filled.clear();
    list->SetRowCount(400);  // same count: no layout
    EXPECT_TRUE(filled.empty());
    // Re-filling one item gives it the row it shows.
    RecyclingListViewItem* item = list->childItems()[3].get();
    const int row = item->CurrentRow();
    list->Refresh(item);
    EXPECT_EQ(filled, std::vector<int>{row});
}

TEST_F(ListViewTest, RowScrollPositions) {
    RecyclingListView* list = MakeList(400);
    EXPECT_FLOAT_EQ(list->GetRowScrollPosition(0, RowAlign::Top), 1);
    EXPECT_FLOAT_EQ(list->GetRowScrollPosition(399, RowAlign::Top), 0);  // held at the end
    const float c = scroll->content()->rect().height;
    EXPECT_NEAR(list->GetRowScrollPosition(10, RowAlign::Top), 1 - 1150 / (c - 500), 1e-5);
    list->PreBottomHeight = 0;
    list->SetRowCount(4);                       // 4 x 100 + 3 x 15 + ... content shorter than the view
    scroll->content()->SetSizeDelta({0, 500});  // exactly the view's height
    EXPECT_FLOAT_EQ(list->GetRowScrollPosition(2, RowAlign::Center), 0);
}

// The provider form: the provider takes the item of the row being filled by
// the template's name and may decline a row; jumps put a row at the top.
TEST_F(ListViewTest, ProviderRowsByTemplateNameAndJumps) {
    RecyclingListView* list = MakeList(0);
    std::vector<int> asked;
    list->InitListView(400, [&asked](RecyclingListView* view, int row) -> RecyclingListViewItem* {
        asked.push_back(row);
        if (row == 2) return nullptr;  // a row without an entry
        return view->NewListViewItem(row == 3 ? "Other" : "Row");
    });
    EXPECT_FALSE(asked.empty());
    int shown = 0;
    for (auto& item : list->childItems()) {
        const int row = item->CurrentRow();
        const bool active = item->gameObject()->activeSelf();
        if (row == 2 || row == 3 || row < 0) {
            EXPECT_FALSE(active) << row;
        }
        shown += active;
    }
    EXPECT_GE(shown, 4);
    EXPECT_EQ(LogCount("no item of template \"Other\""), 1);
    EXPECT_EQ(list->NewListViewItem("Row"), nullptr);  // outside a fill
    // A jump: row 10 at the top (115 per row), held inside the list at its end.
    list->MovePanelToItemIndex(10, 0);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 1150);
    list->MovePanelToItemIndex(10000, 0);
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, scroll->content()->rect().height - 500);
    // The same count again still refills and goes back to the top.
    asked.clear();
    list->SetListItemCount(400, true);
    EXPECT_FALSE(asked.empty());
    EXPECT_FLOAT_EQ(scroll->content()->anchoredPosition().y, 0);
    // Drag actions.
    int begins = 0, ends = 0;
    list->mOnBeginDragAction = [&begins] { ++begins; };
    list->mOnEndDragAction = [&ends] { ++ends; };
    engine::PointerEventData e;
    list->OnBeginDrag(e);
    list->OnEndDrag(e);
    EXPECT_EQ(begins + ends, 2);
}

class PageViewTest : public game::testing::UITest {
protected:
    // A 720-wide pager of `pages` pages.
    PageView* MakePages(int pages, float sensitivity = 0) {
        GameObject* go = Child(MakeCanvas(), "Pages");
        go->transform()->AsRect()->SetSizeDelta({720, 1000});
        scroll = go->AddComponent<engine::ScrollRect>();
        scroll->horizontal = true;
        scroll->vertical = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        GameObject* content = Child(go->transform(), "Content");
        auto* rt = content->transform()->AsRect();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 1});
        rt->SetPivot({0, 0.5f});
        rt->SetSizeDelta({720.0f * static_cast<float>(pages), 0});
        scroll->SetContent(rt);
        for (int i = 0; i < pages; ++i) Child(content->transform(), "Page" + std::to_string(i));
        auto* view = go->AddComponent<PageView>();
        view->sensitivity = sensitivity;
        view->OnPageChanged = [this](int p) { changes.push_back(p); };
        Frame();
        return view;
    }
    // A drag from the current page's position ending `fraction` of a page to the right.
    void Drag(PageView* view, float fraction, float deltaX) {
        engine::PointerEventData e;
        view->PageTo(view->currentPageIndex);
        view->OnBeginDrag(e);
        const float step = view->PageCount() > 1 ? 1.0f / static_cast<float>(view->PageCount() - 1) : 0;
        scroll->SetHorizontalNormalizedPosition(view->posList[static_cast<size_t>(view->currentPageIndex)] +
                                                fraction * step);
        e.delta = {deltaX, 0};
        view->OnEndDrag(e);
    }
    engine::ScrollRect* scroll = nullptr;
    std::vector<int> changes;
};

TEST_F(PageViewTest, FivePagesStartInTheMiddleAndSnapByDistanceOrFlick) {
    PageView* view = MakePages(5);
    EXPECT_EQ(view->currentPageIndex, 2);
    EXPECT_FLOAT_EQ(view->posList[4], 1);
    struct Case {
        float fraction, deltaX;
        int page;
    } cases[] = {{0.10f, 0, 2}, {0.30f, 0, 3}, {0.05f, -5, 3}, {-0.30f, 0, 1}, {-0.05f, 5, 1}, {-0.10f, 0, 2}};
    for (const Case& c : cases) {
        view->PageTo(2);
        Drag(view, c.fraction, c.deltaX);
        EXPECT_EQ(view->currentPageIndex, c.page) << c.fraction << " " << c.deltaX;
    }
    view->PageTo(2);
    Drag(view, 0.3f, 0);
    Seconds(0.3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.75f, 1e-4);  // glided there
}

TEST_F(PageViewTest, OnePageOrNarrowContentStaysAtZero) {
    PageView* view = MakePages(1);
    ASSERT_EQ(view->PageCount(), 1);
    EXPECT_EQ(view->posList[0], 0);
    Drag(view, 0.5f, -5);
    EXPECT_EQ(view->currentPageIndex, 0);
    EXPECT_EQ(view->posList[0], 0);
}

TEST(ScrollViewNest, DragDirections) {
    struct Case {
        engine::Vector2 delta;
        bool horizontal;
    } cases[] = {{{1, 1}, false},  {{1, 0.99f}, true}, {{-5, 0}, true},
                 {{0, -3}, false}, {{0, 0}, false},    {{1, -1}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ScrollView_Nest::IsHorizontal(c.delta), c.horizontal) << c.delta.x << "," << c.delta.y;
}

}  // namespace
