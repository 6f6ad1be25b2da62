#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "game/framework/GridTextUtils.h"

using game::GridTextUtils;
using Cell = GridTextUtils::Cell;

namespace {

// Free cells of a small map; neighbours in the order left, right, up (y-1), down.
GridTextUtils::NeighbourFn Over(std::set<std::pair<int, int>> free) {
    return [free](Cell c) {
        std::vector<Cell> out;
        for (Cell d : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}}) {
            Cell n = c + d;
            if (free.count({n.x, n.y})) out.push_back(n);
        }
        return out;
    };
}

struct Row {
    int TaskType = 0;
    int TaskLevel = 0;
    float Ratio = 0;
    std::string Award = "none";
    template <class V> void Fields(V& v) {
        v("TaskType", TaskType);
        v("TaskLevel", TaskLevel);
        v("Ratio", Ratio);
        v("Award", Award);
    }
};

}  // namespace

TEST(GridTextUtils, FindPathTargetsTheHighestReachableCell) {
    // Isolated start: only itself, either flag.
    for (bool stay : {true, false})
        EXPECT_EQ(GridTextUtils::FindPath({2, 2}, Over({}), stay), (std::vector<Cell>{{2, 2}}));

    // A lower neighbour only: stays with allowStay, moves there without it.
    auto lowerOnly = Over({{2, 3}});
    EXPECT_EQ(GridTextUtils::FindPath({2, 2}, lowerOnly, true), (std::vector<Cell>{{2, 2}}));
    EXPECT_EQ(GridTextUtils::FindPath({2, 2}, lowerOnly, false), (std::vector<Cell>{{2, 2}, {2, 3}}));

    // Two cells on row 0: (1,0) is two steps away, (4,0) three; the nearer one wins.
    EXPECT_EQ(GridTextUtils::FindPath({2, 1}, Over({{1, 1}, {1, 0}, {3, 1}, {4, 1}, {4, 0}}), true),
              (std::vector<Cell>{{2, 1}, {1, 1}, {1, 0}}));
    // Without allowStay the first visited cell is taken, then strictly higher ones replace it.
    EXPECT_EQ(GridTextUtils::FindPath({2, 2}, Over({{2, 3}, {3, 3}, {3, 2}, {3, 1}}), false),
              (std::vector<Cell>{{2, 2}, {3, 2}, {3, 1}}));
}

TEST(GridTextUtils, SplitCsvLine) {
    struct Case {
        const char* line;
        std::vector<std::string> want;
    } cases[] = {
        {R"(a,"b,c","x""y")", {"a", "b,c", "x\"y"}},
        {"", {""}},
        {"a,,b,", {"a", "", "b", ""}},
        {" a , b", {" a ", " b"}},
        {R"("open)", {"open"}},
    };
    for (const auto& c : cases) EXPECT_EQ(GridTextUtils::SplitCsvLine(c.line), c.want) << c.line;
}

TEST(GridTextUtils, ParseTableReadsRowsUnderTheHeader) {
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    const char* text =
        "task table, do not edit\r\n"
        "TaskType, TaskLevel ,Ratio,Award,Unused\r\n"
        "\r\n"
        "1,1,0.5,\"88888,10\",x\r\n"
        "2,3,,,\r\n"
        "   \r\n"
        "1,2\r\n"            // short row: skipped
        "x,4,1e2,gift,y\n";  // bad number: that field keeps its default
    auto rows = GridTextUtils::ParseTable<Row>(text, 1);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].TaskType, 1);
    EXPECT_EQ(rows[0].Ratio, 0.5f);
    EXPECT_EQ(rows[0].Award, "88888,10");
    EXPECT_EQ(rows[1].TaskLevel, 3);
    EXPECT_EQ(rows[1].Ratio, 0.0f);
    EXPECT_EQ(rows[1].Award, "none");
    EXPECT_EQ(rows[2].TaskType, 0);
    EXPECT_EQ(rows[2].TaskLevel, 4);
    EXPECT_EQ(rows[2].Ratio, 100.0f);

    int warnings = 0;
    for (const auto& l : engine::Log::Captured())
        warnings += (l.find("skipped") != std::string::npos) + (l.find("cannot read \"x\"") != std::string::npos);
    EXPECT_EQ(warnings, 2);
    engine::Log::SetCapture(false);

    EXPECT_TRUE(GridTextUtils::ParseTable<Row>("only one line", 1).empty());
    EXPECT_TRUE(GridTextUtils::ParseTable<Row>("", 0).empty());
}
