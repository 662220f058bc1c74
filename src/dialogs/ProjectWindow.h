#pragma once

class QString;
class QWidget;
class TPertHeader;

// What the dialogs that work on one project window ask of it: the window itself
// (a dialog that outlives it watches it go), its document's facade, a recalculation
// and redraw, the focus for its chart and the search of its works by name. The
// project window implements it; the dialogs never see the class behind it.
class TProjectWindow
{
public:
    virtual ~TProjectWindow() = default;

    virtual QWidget *GetWindowWidget() = 0;
    virtual TPertHeader *GetHeader() = 0;
    virtual void RecalculateAndRefresh() = 0;
    // Gives the keyboard focus to the chart's scroll box.
    virtual void FocusChart() = 0;
    // The next Gantt row from `startRow` on whose work holds the text becomes the
    // selection and is scrolled to; its index, -1 when none.
    virtual int FindAndSelectWork(const QString &text, int startRow) = 0;
};
