#pragma once

#include "foundation/PertPosition.h"
#include "model/GanttgraStyle.h"
#include "model/PertLineStyle.h"
#include "tools/WorkDialogMode.h"

#include <QString>

#include <cstdint>

class TBudgetNodeMark;
class TPertHeader;
class TWordbookAutoSch;
class Tedge;
class Tpertgra;
class Tvertex;
class Tworkdata;
class Tworktablefm;

// The state of one run of the work-properties dialog: what the caller knew of the
// click, the proposed start and duration, the styles the style buttons edit, and
// the work an addition created. It lives on the caller's stack and owns none of
// the document objects it points to.
class TWorktablefmCtr
{
public:
    // The mode is one of `TWorkDialogMode`: the six additions, the addition of a
    // child work, or the edit.
    TWorktablefmCtr(int mode, TPertHeader *facade, Tpertgra *document, Tedge *work, Tvertex *node,
        const TPosition2D &start, const TPosition2D &middle, const TPosition2D &end);
    ~TWorktablefmCtr();
    TWorktablefmCtr(const TWorktablefmCtr &) = delete;
    TWorktablefmCtr &operator=(const TWorktablefmCtr &) = delete;

    // The letter of the mode: an addition, a child work's addition, an edit, and a
    // blank for any other mode.
    static constexpr char AddLetter = 'a';
    static constexpr char AddChildLetter = 'c';
    static constexpr char EditLetter = 'e';
    static constexpr char NoLetter = ' ';
    char GetModeChar() const;
    void InitTimes();

    void LoadForm(Tworktablefm &dialog);
    void ShowTimes(Tworktablefm &dialog);
    TWordbookAutoSch *CreateNameBox(Tworktablefm &dialog);
    void NameBoxExit(Tworktablefm &dialog);
    // "" when the dictionary is missing or holds no such name.
    QString GetUnitOfName(const QString &name) const;
    // Fills the kind list and selects the kind; a text that is no kind selects nothing.
    void ApplyWorkKind(Tworktablefm &dialog, const QString &kindText);
    void ApplyWorkKind(Tworktablefm &dialog, const Tworkdata &record);
    // False after the refusal's message.
    bool CanAddMilestone(Tworktablefm &dialog);
    void UpdatePage(Tworktablefm &dialog);
    void SaveOnClose(Tworktablefm &dialog);

    // Adds the record where the click was: the Gantt row in the Gantt and single-code
    // views, else by the nodes under the points. `startNode` and `endNode` are the
    // nodes the dialog found under the start and end points. The out flag is set
    // when the caller must not refresh.
    Tedge *AddWorkByMode(const Tworkdata &record, Tvertex *startNode, Tvertex *endNode, std::uint8_t &outFlag);
    // Before, beside or after the milestone the dialog was opened on, by the third
    // of it under the end point; a milestone is refused.
    Tedge *AddAtMilestone(const Tworkdata &record, std::uint8_t &outFlag);

    // The fields, which the dialog reads and writes directly.
    double proposedStart = -1.0;
    double proposedDuration = 10.0;
    TPertHeader *facade = nullptr;
    Tpertgra *facadeDocument = nullptr;
    Tpertgra *document = nullptr;
    Tedge *work = nullptr;
    Tvertex *node = nullptr;
    int mode = -1;
    TPosition2D startPoint;
    TPosition2D endPoint;
    TPosition2D middlePoint;
    TGanttgraStyle ganttStyle;
    TPertLineStyle slopeLineStyle;
    bool customSlopeLine = false;
    TWordbookAutoSch *nameBox = nullptr;
    int activePage = 0;
    Tedge *addedWork = nullptr;
    // The main window's marked budget node; none outside the program (tests of the
    // dialog alone).
    TBudgetNodeMark *budgetMark = nullptr;

private:
    void LoadMainPage(Tworktablefm &dialog);
    void LoadResourcePage(Tworktablefm &dialog);
    void LoadCustomInfoPage(Tworktablefm &dialog);
    void LoadWorkSettingsPage(Tworktablefm &dialog);
    void LoadActualPage(Tworktablefm &dialog);
    void LoadLabourPage(Tworktablefm &dialog);
};
