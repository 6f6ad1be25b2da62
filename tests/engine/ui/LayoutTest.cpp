// Layout groups, layout elements and content size fitters.
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {
// The rect of a child in its parent's space.
Rect InParent(const RectTransform* rt) {
    // The rect is relative to the pivot and the local position is the pivot's place in the parent,
    // so their sum gives the parent-space rect. A 100 x 40 row with a centred pivot at y 210 gives
    // 210 - 20 = 190 up to 230. Rotation and scale are not applied, so this suits plain rects
    // only.
    Rect r = rt->rect();
    Vector3 p = rt->localPosition();
    return {p.x + r.x, p.y + r.y, r.width, r.height};
}
}  // namespace

// Gives each layout test a fresh canvas to build under. The tests change settings, call Update and
// only then read rects, since the groups place their children during that pass.
class Layout : public UiTest {
protected:
    // The base set-up runs first because the canvas is built on what it prepares.
    void SetUp() override {
        UiTest::SetUp();
        canvas = MakeCanvas();
    }
    // Runs the canvas pass directly, so a layout change can be checked without advancing a frame.
    static void Update() { UISystem::Get().UpdateCanvases(); }
    GameObject* canvas = nullptr;
};

TEST_F(Layout, VerticalGroupStacksWithPaddingSpacingAndAlignment) {
    auto* list = MakeRect("List", canvas->transform(), {}, {300, 500});
    auto* g = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->SetPadding({10, 10, 20, 0});
    g->SetSpacing(5);
    // With control and expansion off, rows keep their own 100 x 40 and the list's spare height is
    // not shared out between them; the group only sets positions.
    g->SetChildControlWidth(false);
    g->SetChildControlHeight(false);
    g->SetChildForceExpandWidth(false);
    g->SetChildForceExpandHeight(false);
    g->SetChildAlignment(TextAnchor::UpperCenter);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i) rows.push_back(MakeRect("Row" + std::to_string(i), list, {}, {100, 40}));
    Update();
    // The list spans y -250..250; rows go down from 250 - 20 with 5 between.
    for (int i = 0; i < 3; ++i) {
        Rect r = InParent(rows[static_cast<size_t>(i)]);
        // Each row takes 40 plus 5 spacing, so the tops are at 230, 185 and 140.
        EXPECT_NEAR(r.yMax(), 230 - 45.0f * static_cast<float>(i), 1e-3) << i;
        EXPECT_NEAR(r.center().x, 0, 1e-3) << i;  // centred between the paddings
    }
    // The top padding counts toward the preferred height: 20 + 120 + 10 = 150, whatever the list's
    // actual 500.
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(list), 20 + 3 * 40 + 2 * 5, 1e-3);
    // A row switched off closes the gap.
    rows[0]->gameObject()->SetActive(false);
    Update();
    EXPECT_NEAR(InParent(rows[1]).yMax(), 230, 1e-3);
    // Ignoring layout takes a row out as well.
    rows[1]->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    Update();
    // Row0 is inactive and Row1 is ignored though still active, so Row2 takes the first slot.
    EXPECT_NEAR(InParent(rows[2]).yMax(), 230, 1e-3);
}

TEST_F(Layout, HorizontalGroupSharesSpaceByFlexibleSizes) {
    auto* bar = MakeRect("Bar", canvas->transform(), {}, {600, 100});
    auto* g = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->SetSpacing(10);
    // With expansion off, A, which sets no flexible width, stays at its preferred 100 and takes
    // none of the spare space.
    g->SetChildForceExpandWidth(false);
    auto* a = MakeRect("A", bar, {}, {10, 10});
    auto* b = MakeRect("B", bar, {}, {10, 10});
    auto* c = MakeRect("C", bar, {}, {10, 10});
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(100);
    auto* eb = b->gameObject()->AddComponent<LayoutElement>();
    eb->SetPreferredWidth(100);
    eb->SetFlexibleWidth(1);
    auto* ec = c->gameObject()->AddComponent<LayoutElement>();
    ec->SetPreferredWidth(100);
    ec->SetFlexibleWidth(3);
    Update();
    // 600 - 300 preferred - 20 spacing = 280 spare: a quarter to B, three quarters to C.
    EXPECT_NEAR(a->rect().width, 100, 1e-3);
    // B gets 100 + 280 / 4 = 170 and C gets 100 + 280 * 3 / 4 = 310.
    EXPECT_NEAR(b->rect().width, 170, 1e-3);
    EXPECT_NEAR(c->rect().width, 310, 1e-3);
    // The outer edges meet the bar's edges at -300 and 300, so the shared space is used up
    // completely.
    EXPECT_NEAR(InParent(a).xMin(), -300, 1e-3);
    EXPECT_NEAR(InParent(c).xMax(), 300, 1e-3);
    EXPECT_NEAR(a->rect().height, 100, 1e-3);  // controlled and expanded across
    // Too narrow for the preferred sizes: sizes fall toward the minimums.
    bar->SetSizeDelta({170, 100});
    Update();
    // 170 less two gaps of 10 leaves 150 for children that prefer 300 together. Only the sum is
    // checked, not how it is split.
    EXPECT_NEAR(a->rect().width + b->rect().width + c->rect().width, 150, 1e-3);
}

TEST_F(Layout, GridFillsRowsFromTheStartCorner) {
    auto* grid = MakeRect("Grid", canvas->transform(), {}, {330, 400});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    // Three cells and two gaps need 320 of the 330 width; a fourth column would need 430. The
    // cells start at 1 x 1 to show that the group sets their size.
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect("Cell" + std::to_string(i), grid, {}, {1, 1}));
    Update();
    // Three columns fit in 330; the fourth cell starts the second row.
    EXPECT_NEAR(InParent(cells[0]).xMin(), -165, 1e-3);
    EXPECT_NEAR(InParent(cells[0]).yMax(), 200, 1e-3);
    // The third column starts two steps of 100 + 10 from the left edge.
    EXPECT_NEAR(InParent(cells[2]).xMin(), -165 + 220, 1e-3);
    EXPECT_NEAR(InParent(cells[3]).xMin(), -165, 1e-3);
    // The second row's top is one step of 50 + 10 below 200.
    EXPECT_NEAR(InParent(cells[3]).yMax(), 140, 1e-3);
    EXPECT_EQ(cells[4]->rect().size(), (Vector2{100, 50}));
    // The fixed count overrides the fit: two columns are used although three have room.
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(2);
    g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    Update();
    // The start corner changes the order of filling, not where the block sits: two columns and a
    // gap take 210 from the left edge, so cell 0 ends at 45 and cell 1 starts at -165.
    EXPECT_NEAR(InParent(cells[0]).xMax(), -165 + 210, 1e-3);  // two columns, right one first
    EXPECT_NEAR(InParent(cells[1]).xMin(), -165, 1e-3);
    // Five cells in two columns need three rows, the last one half filled: 150 + 20 = 170.
    EXPECT_NEAR(LayoutUtility::GetPreferredHeight(grid), 3 * 50 + 2 * 10, 1e-3);
}

TEST_F(Layout, ContentSizeFitterFollowsItsText) {
    auto* label = MakeRect("Label", canvas->transform(), {}, {10, 10});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetFontSize(20);
    // Without wrapping, the preferred width comes from the text and not from the label's initial
    // width of 10.
    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    auto* fit = label->gameObject()->AddComponent<ContentSizeFitter>();
    fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    text->SetText("Hello");
    Update();
    // Kept as the one-line size that the two-line text is compared with.
    Vector2 one = label->rect().size();
    EXPECT_NEAR(one.x, text->preferredWidth(), 1e-3);
    EXPECT_GT(one.y, 20);
    text->SetText("Hello\nWorld, again");
    Update();
    EXPECT_GT(label->rect().width, one.x);
    // Line heights simply add up, so two lines are exactly twice one.
    EXPECT_NEAR(label->rect().height, 2 * one.y, 1e-3);
    // A list that fits its rows grows with them (the content of a scroll view).
    auto* content = MakeRect("Content", canvas->transform(), {}, {300, 0});
    auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Rows keep their own height of 30, so the content grows from 0 to 10 * 30 = 300.
    v->SetChildControlHeight(false);
    v->SetChildForceExpandHeight(false);
    content->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i) MakeRect("Row", content, {}, {300, 30});
    Update();
    EXPECT_NEAR(content->rect().height, 300, 1e-3);
    // The next pass must already leave the destroyed row out: 9 * 30 = 270, with no frame run in
    // between.
    Destroy(content->GetChild(0)->gameObject());
    Update();
    EXPECT_NEAR(content->rect().height, 270, 1e-3);
}

TEST_F(Layout, BestFitPicksTheLargestSizeThatFits) {
    auto* label = MakeRect("Label", canvas->transform(), {}, {200, 40});
    auto* text = label->gameObject()->AddComponent<Text>();
    text->SetText("A long title here");
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextSizes(8, 60);
    // The chosen size must fit the 200 x 40 label when measured with wrapping at 200, and the next
    // size up must not. The text has to be long enough to stop the search below the limit of 60,
    // or the second half would not hold.
    int size = text->ResolvedFontSize();
    TextStyle s = text->style();
    s.fontSize = size;
    Vector2 m = Text::Measure(text->text(), s, 200);
    EXPECT_LE(m.x, 200.01f);
    EXPECT_LE(m.y, 40.01f);
    s.fontSize = size + 1;
    Vector2 bigger = Text::Measure(text->text(), s, 200);
    // Overflow on either axis is enough, since wrapped text may run out of height before width.
    EXPECT_TRUE(bigger.x > 200 || bigger.y > 40);
}
