/*
 * Checks that a double click with Ckonghang inserts a blank row, and that with Shift it takes out
 * an empty one. Each case starts from a fresh chart, sends the full run of mouse events and
 * compares the rows of the three works afterwards.
 */
#include "tools/LaidOutNetwork.h"

#include "tools/Konghang.h"
#include "tools/ToolRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr std::int32_t Left = TPCStateCmd::LeftButton;

struct BlankRowCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char *name;
    bool shift;
    int row; // the row the double click is on
    TToolResult result;
    std::vector<int> rows; // rows of W0, W2 and W3 afterwards
};

// W0 on row 0, W2 on row 2 and W3 on row 3, each between nodes of its own; row 1 is empty.
class BlankRow : public LaidOutNetwork, public ::testing::WithParamInterface<BlankRowCase>
{
protected:
    void SetUp() override
    {
        for (const int row : {0, 2, 3})
            works.push_back(Work(Node(0, row), Node(4, row), 4, row));
        Layout();
    }

    std::vector<int> Rows() const
    {
        std::vector<int> rows;
        for (const Tedge *work : works)
            rows.push_back(work->GetRow());
        return rows;
    }

    // As the platform sends it, on empty space between the row's line and the one above.
    TToolResult DoubleClickOnRow(int row, bool shift)
    {
        // A third of a row above the line, so the click lies between two rows; both the row and
        // the one above matter when deleting.
        const TPosition2D at(At(works[0]->GetEndVertex()).x + 200.0, RowY(row) - RowHeight() / 3.0);
        // Shift travels only with the press and release; OnDblClick is given no button state.
        const std::int32_t state = Left | (shift ? TPCStateCmd::Shift : 0);
        tool.OnMouseMove(&doc(), 0, at, mode);
        tool.OnMouseDown(&doc(), state, at, mode);
        tool.OnMouseUp(&doc(), state, at, mode);
        const TToolResult result = tool.OnDblClick(&doc(), mode);
        // The press and release that follow a double click must be swallowed, or they would count
        // as a new click.
        EXPECT_TRUE(tool.IsSwallowing());
        EXPECT_EQ(tool.GetClickCount(), 0);
        tool.OnMouseDown(&doc(), state, at, mode);
        EXPECT_EQ(tool.OnMouseUp(&doc(), state, at, mode), TToolResult::Unchanged);
        return result;
    }

    std::vector<Tedge *> works;
    Ckonghang tool;
    TPertDrawMode mode;
};

TEST_P(BlankRow, InsertsARowOrDeletesAnEmptyOne)
{
    const BlankRowCase &c = GetParam();
    EXPECT_EQ(DoubleClickOnRow(c.row, c.shift), c.result);
    EXPECT_EQ(Rows(), c.rows);
}

// Inserting at row 1 or 2 moves rows 2 and 3 to 3 and 4. Shift on row 2, which is in use, removes
// empty row 1 above it, giving 1 and 2. On row 3 both candidates hold works, so nothing changes.
INSTANTIATE_TEST_SUITE_P(Cases, BlankRow,
    ::testing::Values(BlankRowCase {"InsertOnAnEmptyRow", false, 1, TToolResult::Changed, {0, 3, 4}},
        BlankRowCase {"InsertOnAWorksRow", false, 2, TToolResult::Changed, {0, 3, 4}},
        BlankRowCase {"DeleteTheEmptyRow", true, 1, TToolResult::Changed, {0, 1, 2}},
        BlankRowCase {"DeleteTheEmptyRowAbove", true, 2, TToolResult::Changed, {0, 1, 2}},
        BlankRowCase {"RowAboveInUseToo", true, 3, TToolResult::Unchanged, {0, 2, 3}},
        BlankRowCase {"NoRowAboveTheFirst", true, 0, TToolResult::Unchanged, {0, 2, 3}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BlankRowTool, IsTheProgramsToolOfItsButton)
{
    const auto made = TToolRegistry::Program().CreateForButton(QStringLiteral("khbut"));
    ASSERT_NE(dynamic_cast<Ckonghang *>(made.get()), nullptr);
    EXPECT_EQ(made->GetId(), 33);
    Ckonghang tool;
    // Without a document the double click does nothing.
    EXPECT_EQ(tool.OnDblClick(nullptr, TPertDrawMode()), TToolResult::Unchanged);
}

} // namespace
