#pragma once

#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"

#include <QString>

#include <cstdint>
#include <memory>

class CPertCommand;
class TBiaoZhu;
class TToolDialogs;
class TToolRegistry;
class Tpertgra;
struct TToolArgs;

// Chooses the tools: the current tool of the four view-dependent commands (select
// or edit, add, delete, float) by the document's view mode, and on every mouse move
// the project window's hover tool by what lies under the pointer. Tool classes come
// from the registry; a temporary chooser is made for each use.
class TSetpertCommand
{
public:
    // Tools of the program's registry with the windowless dialogs; a window hands
    // in its own dialogs so that its tools open real ones.
    TSetpertCommand();
    explicit TSetpertCommand(const TToolRegistry &registry);
    TSetpertCommand(const TToolRegistry &registry, TToolDialogs &dialogs);

    std::unique_ptr<CPertCommand> CreateEditTool(Tpertgra *document) const;
    std::unique_ptr<CPertCommand> CreateAddTool(Tpertgra *document) const;
    std::unique_ptr<CPertCommand> CreateDeleteTool(Tpertgra *document) const;
    std::unique_ptr<CPertCommand> CreateFloatTool(Tpertgra *document) const;
    // The tool of a tool-strip button: the view-dependent ones by the operations
    // above, the others from the registry by button name.
    std::unique_ptr<CPertCommand> CreateButtonTool(const QString &buttonName, Tpertgra *document) const;

    // A new expand tool when the Gantt table is scrolled so far that its pinned
    // columns float and the point lies on an expand marker of a pinned cell.
    std::unique_ptr<CPertCommand> PickGanttExpandTool(
        Tpertgra *document, const TPosition2D &point, int horizontalPosition, const TPertDrawMode &mode) const;
    // Keeps, replaces or deletes the window's hover tool for the spot under the point.
    void PickHoverTool(CPertCommand *currentTool, Tpertgra *document, std::unique_ptr<CPertCommand> &hoverTool,
        std::int32_t state, const TPertDrawMode &mode, const TPosition2D &point) const;

private:
    // Keeps a hover tool of the id, else puts a new one in its place (none when no
    // class has the id).
    void Ensure(std::unique_ptr<CPertCommand> &hoverTool, std::int32_t id, const TToolArgs &args) const;
    bool PickGanttHoverTool(CPertCommand *currentTool, Tpertgra &document, std::unique_ptr<CPertCommand> &hoverTool,
        const TPertDrawMode &mode, const TPosition2D &point) const;

    // The registry's tool of the id, given the chooser's dialogs.
    std::unique_ptr<CPertCommand> Create(std::int32_t id, const TToolArgs &args) const;
    std::unique_ptr<CPertCommand> WithDialogs(std::unique_ptr<CPertCommand> tool) const;

    const TToolRegistry &m_registry;
    TToolDialogs &m_dialogs;
};

// Opens the annotation properties dialog `TfmSetBiaoZhu` over the annotation.
class TSetPertShuxing
{
public:
    // True when the dialog was closed with OK.
    static bool EditBiaoZhu(TToolDialogs &dialogs, TBiaoZhu &annotation);
};
