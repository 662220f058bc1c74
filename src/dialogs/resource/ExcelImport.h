#pragma once

#include "model/GanttShowData.h"
#include "platform/Bytes.h"

#include <QString>

// The spreadsheet link of one Gantt chart: which work column's text is looked up in
// which sheet column, and which sheet column's value goes into which work column.
// A plain value, copied field by field; the chart holds one and stores it last in
// its file section.
class TExcelImport
{
public:
    // Version 0: the two columns, then the four texts as a string list.
    void SaveToFile(ByteWriter &out) const;
    // The version word is read and not looked at; texts beyond the fourth are dropped,
    // missing ones stay empty.
    void LoadFromFile(ByteReader &in);

    QString workbookPath;
    // Without the trailing "$".
    QString sheetName;
    TGanttShowData keyColumn;
    TGanttShowData targetColumn;
    QString keySheetColumn;
    QString importSheetColumn;
};
