/*
 * Keeps one process-wide hook and calls it as busy objects are built and destroyed.
 */
#include "platform/BusyCursor.h"

#include <utility>

namespace busycursor {

namespace {

Hook &currentHook()
{
    static Hook hook;
    return hook;
}

// Nesting is not counted: two nested objects send true, true, false, false.
void notify(bool busy)
{
    if (const Hook &hook = currentHook())
        hook(busy);
}

} // namespace

Hook setHook(Hook hook)
{
    return std::exchange(currentHook(), std::move(hook));
}

} // namespace busycursor

TBusyCursor::TBusyCursor()
{
    busycursor::notify(true);
}

TBusyCursor::~TBusyCursor()
{
    busycursor::notify(false);
}
