/*
 * Walks the program-wide objects through two rounds of creation and destruction. The printer and
 * the hand-off path end with each round, while the cursor set remains the same object throughout.
 */
#include "tools/ProgramObjects.h"

#include "foundation/LcPrinter.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ProgramObjects, LiveFromStartToExitButTheCursorSetStays)
{
    // The fake printer has to be in place before the objects are created; the previous one returns
    // after they are destroyed.
    auto previous = printer::setCurrent(std::make_unique<printer::FakePrinter>());
    CreateProgramObjects();
    TPertCurSor *cursors = ProgramCursors();
    ASSERT_NE(cursors, nullptr);
    ASSERT_NE(SharedPrinter(), nullptr);
    EXPECT_TRUE(GetBudgetHandOffPath().isEmpty());
    SetBudgetHandOffPath(QStringLiteral("/p/sjms-wljh.dbf"));
    EXPECT_EQ(GetBudgetHandOffPath(), QStringLiteral("/p/sjms-wljh.dbf"));

    DestroyProgramObjects();
    EXPECT_EQ(SharedPrinter(), nullptr);
    EXPECT_TRUE(GetBudgetHandOffPath().isEmpty());
    // With the objects gone, a new path is dropped without error.
    SetBudgetHandOffPath(QStringLiteral("/late"));
    EXPECT_TRUE(GetBudgetHandOffPath().isEmpty());
    EXPECT_EQ(ProgramCursors(), cursors);

    CreateProgramObjects();
    EXPECT_EQ(ProgramCursors(), cursors);
    EXPECT_TRUE(GetBudgetHandOffPath().isEmpty());
    DestroyProgramObjects();
    printer::setCurrent(std::move(previous));
}

} // namespace
