#pragma once

#include <cstdint>

// The modes of the work-properties dialog: six ways of adding a work (a double
// click, a drag, on a milestone's first third, last third or middle, on a node),
// adding a child work, and editing a work. The numbers are the ones the dialog and
// its callers have always used.
struct TWorkDialogMode
{
    enum : std::uint8_t {
        AddAtPoint = 0,
        AddByDrag = 1,
        InsertBefore = 2,
        InsertAfter = 3,
        AddParallel = 4,
        InsertAtNode = 5,
        AddChild = 6,
        Edit = 7,
    };
};
