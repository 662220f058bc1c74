#pragma once

#include "foundation/PertPosition.h"
#include "platform/Notify.h"

#include <cstdint>

class Tedge;
class Tpertgra;
class Tvertex;

// What a tool hands the work-properties dialog: the mode (0-5 add, 6 add a child
// work, 7 edit), the document the work goes into, the window's document behind
// the facade, the work and the node the gesture was on, and its three points
// (start, route reference, end).
struct TWorkDialogRequest
{
    std::uint8_t mode = 0;
    Tpertgra *windowDocument = nullptr;
    Tpertgra *document = nullptr;
    Tedge *work = nullptr;
    Tvertex *node = nullptr;
    TPosition2D start;
    TPosition2D middle;
    TPosition2D end;
};

// How the dialog closed, and in an add mode the work it added (none when it was
// cancelled or one of its rules refused the work).
struct TWorkDialogResult
{
    notify::Answer answer = notify::Answer::Cancel;
    Tedge *addedWork = nullptr;
};

// What the resource tool hands the custom resource dialog: the document and the
// dragged range's two corners in whole world units.
struct TResourceInputRequest
{
    Tpertgra *document = nullptr;
    TPosition2D start;
    TPosition2D end;
};

// The dialogs the mouse tools open. The tools live below the windows, so the
// program hands its own dialogs in; this base opens each by name through the modal
// layer without a window of its own, so outside the program every dialog answers
// what the modal sink says (Cancel without one).
class TToolDialogs
{
public:
    virtual ~TToolDialogs() = default;

    // "Tworktablefm" over its controller.
    virtual TWorkDialogResult EditWorkProperties(const TWorkDialogRequest &request);

    // "Tzresourcefm": the resource usage of the dragged range of days.
    virtual notify::Answer EnterCustomResource(const TResourceInputRequest &request);

    // The dialogs of tools made outside a project window.
    static TToolDialogs &Windowless();
};
