#pragma once

class TPertHeader;
class TWorkReseditfm;
class Tedge;
class Tpertgra;

// The state of the resource assignment dialog: the document facade it works on and
// the work (or segment of a split work) whose resources it shows. Owns nothing.
class TWorkReseditfmCtr
{
public:
    void Init(TPertHeader *facade);
    // The Gantt table's columns and one row per Gantt row into the form's work list.
    void FillWorkGrid(TWorkReseditfm &form) const;
    // Fills the work list and makes current the first selected Gantt row's row, or
    // row 1 when nothing is selected; returns that row.
    int LoadAndSelectWork(TWorkReseditfm &form) const;
    // None without a facade.
    Tpertgra *GetDocument() const;

    TPertHeader *facade = nullptr;
    Tedge *currentWork = nullptr;
};
