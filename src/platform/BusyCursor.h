#pragma once

#include <functional>
#include <utility>

// The hourglass cursor of long steps. The window library installs a hook that sets
// the application's override cursor; without one nothing is shown, so the core
// runs the same in tests.
namespace busycursor {

// Called with true when a busy step begins and false when it ends.
using Hook = std::function<void(bool busy)>;

// Replaces the hook and returns the previous one.
Hook setHook(Hook hook);

// Installs a hook for its lifetime and then puts the previous one back.
class TScopedHook
{
public:
    explicit TScopedHook(Hook hook)
        : m_previous(setHook(std::move(hook)))
    { }
    ~TScopedHook() { setHook(std::move(m_previous)); }
    TScopedHook(const TScopedHook &) = delete;
    TScopedHook &operator=(const TScopedHook &) = delete;

private:
    Hook m_previous;
};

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
