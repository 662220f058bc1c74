#pragma once

#include <functional>

// The hourglass cursor of long steps. The window library installs a hook that sets
// the application's override cursor; without one nothing is shown, so the core
// runs the same in tests.
namespace busycursor {

// Called with true when a busy step begins and false when it ends.
using Hook = std::function<void(bool busy)>;

// Replaces the hook and returns the previous one.
Hook setHook(Hook hook);

} // namespace busycursor

// Shows the hourglass from construction to destruction.
class TBusyCursor
{
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};
