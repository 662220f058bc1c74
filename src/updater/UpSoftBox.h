#pragma once

#include <QString>

#include <functional>

// The updater's message boxes: each has only an OK button. By default a real box
// is shown; tests install a hook that records the box instead (and may act on the
// window, as a user would, before it returns).
namespace upsoft {

enum class BoxIcon { Information, Warning, Error };

struct Box
{
    QString text;
    QString caption;
    BoxIcon icon = BoxIcon::Information;
    // Without owner and above every other window.
    bool topmost = true;
};

using BoxHook = std::function<void(const Box &)>;

void showBox(const Box &box);

// Replaces the hook and returns the previous one; an empty hook shows real boxes again.
BoxHook setBoxHook(BoxHook hook);

} // namespace upsoft
