// The settings record of the network settings dialog and the document's small
// accessors of titles, fonts and rows.

#include "network/Pertgra.h"

#include "network/Edge.h"

::pertgra Tpertgra::GetPertgraRecord() const
{
    ::pertgra record;
    record.title = title;
    record.titleFont = titleFont;
    record.titleScreenColor = titleScreenColor;
    record.titlePrintColor = titlePrintColor;
    record.titleGap = titleGap;
    record.alwaysShowTitle = alwaysShowTitle;
    record.workFont = GetChartFont();
    record.workFontScreenColor = workFontScreenColor;
    record.workFontPrintColor = workFontPrintColor;
    record.nodeFont = nodeFont;
    record.projectStart = GetStartDate();
    record.showStyle = GetShowStyle();
    record.screenColorStyle = GetScreenColorStyle();
    record.printColorStyle = GetPrintColorStyle();
    record.durationsIncludeRestDays = durationsIncludeRestDays;
    record.criticalDoubleLine = criticalDoubleLine;
    return record;
}

void Tpertgra::SetPertgraRecord(const ::pertgra &record)
{
    alwaysShowTitle = record.alwaysShowTitle;
    title = record.title;
    titleFont = record.titleFont;
    titlePrintColor = record.titlePrintColor;
    titleScreenColor = record.titleScreenColor;
    titleGap = record.titleGap;
    workFontPrintColor = record.workFontPrintColor;
    workFontScreenColor = record.workFontScreenColor;
    SetStartDate(record.projectStart);
    nodeFont = record.nodeFont;
    SetShowStyle(record.showStyle);
    SetScreenColorStyle(record.screenColorStyle);
    SetPrintColorStyle(record.printColorStyle);
    settings.WorkNameFont = record.workFont;
    durationsIncludeRestDays = record.durationsIncludeRestDays;
    criticalDoubleLine = record.criticalDoubleLine;
}

TLcFont Tpertgra::GetChartFont() const
{
    return settings.WorkNameFont;
}

double Tpertgra::GetRowYOfWork(const Tedge &work) const
{
    return GetTopOrigin() + work.GetRow() * GetRowHeight();
}
