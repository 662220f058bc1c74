#pragma once

#include "foundation/PertPosition.h"
#include "platform/Notify.h"
#include "tools/WorkDialogMode.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TBiaoZhu;
class TNetworkInsertServices;
class TPertHeader;
class TPrjCalendar;
class TTimeHintWindow;
class Tedge;
class Tpertgra;
class Tvertex;

// What a tool hands the work-properties dialog: the mode (`TWorkDialogMode`), the
// document the work goes into, the window's document behind the facade, the work
// and the node the gesture was on, and its three points (start, route reference,
// end).
struct TWorkDialogRequest
{
    std::uint8_t mode = TWorkDialogMode::AddAtPoint;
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

// The boxes of the delete dialog: the work itself, or its relations to the works
// before ("删除紧前逻辑关系") or after it ("删除紧后逻辑关系").
struct TDeleteChoice
{
    bool work = false;
    bool predecessors = false;
    bool successors = false;
};

// What a delete tool hands the delete dialog: the network tool its document; the
// Gantt tool the facade, the clicked row and the deletion of a row's work; the work
// and the boxes ticked beforehand.
struct TDeleteDialogRequest
{
    Tpertgra *document = nullptr;
    TPertHeader *header = nullptr;
    int ganttRow = -1;
    std::function<void(TPertHeader &header, int row, Tedge *work)> deleteRowWork;
    Tedge *work = nullptr;
    TDeleteChoice choice;
};

// What the segment tool hands the split dialog: mode 'a' cuts the work at the date,
// mode 'e' edits the split whose first segment the work is.
struct TSplitDialogRequest
{
    char mode = 'a';
    Tpertgra *document = nullptr;
    Tedge *work = nullptr;
    double date = 0.0;
};

// What the resource tool hands the custom resource dialog: the document and the
// dragged range's two corners in whole world units.
struct TResourceInputRequest
{
    Tpertgra *document = nullptr;
    TPosition2D start;
    TPosition2D end;
};

// What the insert tool hands the import dialog: the project calendar, the date it
// proposes (working-day form) and the source chosen beforehand (0 a project file,
// 1 the main window's clipboard).
struct TImportDialogRequest
{
    const TPrjCalendar *calendar = nullptr;
    double date = 0.0;
    int source = 0;
};

// What the import dialog was closed with: the source, the file name as entered and
// the import date (working-day form). Without a dialog, the request's source and date.
struct TImportDialogResult
{
    notify::Answer answer = notify::Answer::Cancel;
    int source = 0;
    QString fileName;
    double date = 0.0;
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

    // "TDeletefm": on OK the dialog has carried out the boxes' choice.
    virtual notify::Answer DeleteWork(const TDeleteDialogRequest &request);
    // "Tfenduanfm": on OK the dialog has cut, moved, joined or separated the segments.
    virtual notify::Answer SplitWork(const TSplitDialogRequest &request);
    // "Tliushuisetfm" over the document's selected chain; on OK the floors and
    // sections were built through `inserts`.
    virtual notify::Answer BuildFlow(Tpertgra &document, TNetworkInsertServices &inserts);
    // "Tworkfenzufm" for the selection alone: its page of custom information hidden,
    // the group name column shown; on OK the groups were applied.
    virtual notify::Answer GroupWorks(Tpertgra &document);
    // "TfmSetBiaoZhu" over the annotation; true when it was closed with OK.
    virtual bool EditAnnotation(TBiaoZhu &annotation);
    // "Tzresourcefm": the resource usage of the dragged range of days.
    virtual notify::Answer EnterCustomResource(const TResourceInputRequest &request);
    // "TfmImport": where the network to insert comes from and the date it starts at.
    virtual TImportDialogResult ChooseImportSource(const TImportDialogRequest &request);
    // The stay-on-top time hint of a bar drag, hidden until filled; none outside the
    // program, where a drag shows no hint.
    virtual std::unique_ptr<TTimeHintWindow> CreateTimeHint();
    // "Ttimedicfm" over the work and the plan holding it: on OK the work's new start
    // stays, on any other close the dialog has put its old start back.
    virtual notify::Answer AdjustFloat(Tpertgra &document, Tedge &work);

    // The dialogs of tools made outside a project window.
    static TToolDialogs &Windowless();
};
