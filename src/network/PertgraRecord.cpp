// The settings record of the network settings dialog, the copy of every member but
// the network from another document, and the small accessors of titles, fonts and rows.

#include "network/Pertgra.h"

#include "annotate/ObjectList.h"
#include "network/Edge.h"

// Copies settings, styles, charts and attached objects from another document. The nodes and works
// are left alone, and so are the positions laid out for them, so the caller has to see to the
// layout.
void Tpertgra::AssignMembers(const Tpertgra &source)
{
    // Waits for a running geometry pass, which reads members replaced below. When the function
    // ends, the guard rebuilds the calendar with rest days from the new calendar and rest periods,
    // which is why that derived calendar is not copied here.
    const auto change = ChangePassInputs();
    // From itself the lists would be freed before they are cloned, and everything
    // else is already in place.
    if (&source == this)
        return;
    // Only a network view may leave its rows out of date.
    if (!IsNetworkView(source.viewMode))
        EnsureGanttRows();
    title = source.title;
    gantt.title = source.gantt.title;
    // The file name and the opened and modified flags come along too, so this document then counts
    // as saved or unsaved just as the source does.
    fileName = source.fileName;
    openedFromFile = source.openedFromFile;
    modified = source.modified;

    titleFont = source.titleFont;
    titlePrintColor = source.titlePrintColor;
    titleScreenColor = source.titleScreenColor;
    titleGap = source.titleGap;
    gantt.titleGap = source.gantt.titleGap;
    alwaysShowTitle = source.alwaysShowTitle;
    titleFrame = source.titleFrame;
    titleUnderline = source.titleUnderline;

    settings = source.settings;
    // The contents are copied, not the pointer, so each document keeps a grid of its own. If
    // either has none, the grid stays as it was.
    if (networkGrid && source.networkGrid)
        *networkGrid = *source.networkGrid;
    gridShown = source.gridShown;
    gantt.Assign(source.gantt);
    // The view mode below names the resource Gantt chart through the chart's sub-mode.
    gantt.subMode = source.gantt.subMode;
    legacyNetworkView = source.legacyNetworkView;
    workFontPrintColor = source.workFontPrintColor;
    workFontScreenColor = source.workFontScreenColor;
    nodeFont = source.nodeFont;

    customDrawResources = source.customDrawResources;
    resourceSources = source.resourceSources;

    endMarkerShown = source.endMarkerShown;
    viewMode = source.viewMode;
    bands = source.bands;
    showTimeParameters = source.showTimeParameters;
    auxiliaryScreenColor = source.auxiliaryScreenColor;
    auxiliaryPrintColor = source.auxiliaryPrintColor;
    suspendedScreenColor = source.suspendedScreenColor;
    suspendedPrintColor = source.suspendedPrintColor;
    spareScreenColor = source.spareScreenColor;
    sparePrintColor = source.sparePrintColor;
    auxiliaryLineWidth = source.auxiliaryLineWidth;
    suspendedLineWidth = source.suspendedLineWidth;
    spareViewValue = source.spareViewValue;

    timeAxis.Assign(source.timeAxis);
    timeDataShowMode.Assign(source.timeDataShowMode);
    // Annotations and pictures are cloned, so the two documents share no objects and either can
    // change or drop its own.
    AssignAnnotations(source);
    AssignPictures(source);
    CopyRestPeriodsFrom(source);

    durationsIncludeRestDays = source.durationsIncludeRestDays;
    spareOptionValue = source.spareOptionValue;
    criticalDoubleLine = source.criticalDoubleLine;
    resourceLibrary.Assign(source.resourceLibrary);
    calendar.Assign(source.calendar);
    vanguardLine.date = source.vanguardLine.date;
    vanguardLine.shown = source.vanguardLine.shown;
}

// The old annotations are freed before the cloning, so the source must be a different document;
// AssignMembers makes sure of that by returning early.
void Tpertgra::AssignAnnotations(const Tpertgra &source)
{
    objectlist::CloneInto(annotations, source.annotations);
}

void Tpertgra::AssignPictures(const Tpertgra &source)
{
    objectlist::CloneInto(pictures, source.pictures);
}

::pertgra Tpertgra::GetPertgraRecord() const
{
    ::pertgra record;
    // The record is a detached snapshot: edits to it reach the document through SetPertgraRecord,
    // which reads back the same set of fields. A field added here has to be added there as well,
    // or its edits are lost.
    record.title = title;
    record.titleFont = titleFont;
    record.titleScreenColor = titleScreenColor;
    record.titlePrintColor = titlePrintColor;
    record.titleGap = titleGap;
    record.alwaysShowTitle = alwaysShowTitle;
    // The work font lives in the chart settings, not in a member of its own; SetPertgraRecord
    // writes it back to the same place.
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
    record.gridShown = gridShown;
    record.titleUnderline = titleUnderline;
    record.titleFrame = titleFrame;
    record.auxiliaryScreenColor = auxiliaryScreenColor;
    record.auxiliaryPrintColor = auxiliaryPrintColor;
    record.suspendedScreenColor = suspendedScreenColor;
    record.suspendedPrintColor = suspendedPrintColor;
    record.spareScreenColor = spareScreenColor;
    record.sparePrintColor = sparePrintColor;
    record.legacyNetworkView = legacyNetworkView;
    record.spareViewValue = spareViewValue;
    record.spareOptionValue = spareOptionValue;
    return record;
}

// Takes over the fields of an edited record without checking their values. There is no Relayout
// call in here, so positions that depend on the new settings need one afterwards.
void Tpertgra::SetPertgraRecord(const ::pertgra &record)
{
    // Keeps the geometry pass from reading half-changed fonts and styles, and has the calendar
    // with rest days rebuilt at the end, once the new start date is set.
    const auto change = ChangePassInputs();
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
    gridShown = record.gridShown;
    titleUnderline = record.titleUnderline;
    titleFrame = record.titleFrame;
    auxiliaryScreenColor = record.auxiliaryScreenColor;
    auxiliaryPrintColor = record.auxiliaryPrintColor;
    suspendedScreenColor = record.suspendedScreenColor;
    suspendedPrintColor = record.suspendedPrintColor;
    spareScreenColor = record.spareScreenColor;
    sparePrintColor = record.sparePrintColor;
    legacyNetworkView = record.legacyNetworkView;
    spareViewValue = record.spareViewValue;
    spareOptionValue = record.spareOptionValue;
}

TLcFont Tpertgra::GetChartFont() const
{
    return settings.WorkNameFont;
}

// Rows count from 0 at the top origin, in screen pixels: with origin 100 and row height 40, a work
// in row 3 lies at 220.
double Tpertgra::GetRowYOfWork(const Tedge &work) const
{
    return GetTopOrigin() + work.GetRow() * GetRowHeight();
}
