#pragma once

#include "annotate/BiaoZhu.h"
#include "annotate/PertPicture.h"
#include "foundation/PertPosition.h"
#include "gantt/ExcelImport.h"
#include "gantt/GanttCell.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/DurInterval.h"
#include "model/GanttSet.h"
#include "model/GanttShowData.h"
#include "platform/WorkbookWriter.h"
#include "render/Pertgrid.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class TCacheMetaList;
class TGanttMeta;
class TGanttOrderEdits;
class TPertDrawMode;
class TPertgraSet;
class TPrjCalendar;
class TRecSource;
class Tedge;
class Tpertgra;

// The view settings of a Gantt chart as the property settings dialog exchanges them:
// its look as one value, read and replaced as a whole.
struct gantt
{
    QString title;
    std::int32_t titleGap = 0;
    std::int32_t secondLayoutValue = 0;
    std::int32_t tableLineWidth = 0;
    // Neither filled nor read by the view.
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t originX = 0; // screen pixels
    std::int32_t originY = 0;
    TPertgridSet frameSettings;
    bool titleUnderline = true;
    bool titleFrame = false;
    bool childRowBorders = true;
};

// The Gantt chart view of a document, held by the document by value: the table of
// the works with its columns, rows and header cells beside the time-scaled bar area,
// on a page with its own frame, time axis, title, annotations and pictures. Layout
// values are screen pixels at zoom 100; column widths millimetres. Rows, header
// cells and the selection are derived from the document and take no part in copies,
// comparisons or the file; neither do the page, the spreadsheet link and the
// sub-mode (7 the resource Gantt chart, else 0).
class Tgantt
{
public:
    Tgantt() { SetDefaults(); }
    Tgantt(const Tgantt &) = delete;
    Tgantt &operator=(const Tgantt &) = delete;

    // ---- view object (Gantt.cpp) ----
    // The columns of the catalogue appended, no selection, the layout values of a new view.
    void SetDefaults();
    // The layout values, the page frame and the time axis back to their reset values;
    // title, columns, settings, flags and the lists stay.
    void ResetView();
    // The stored state of the other view; this view keeps its page, selection, rows,
    // header cells and spreadsheet link.
    void Assign(const Tgantt &other);
    bool IsEqual(const Tgantt &other) const;
    void AssignAnnotations(const Tgantt &other);
    void AssignPictures(const Tgantt &other);
    bool AnnotationsEqual(const Tgantt &other) const;
    bool PicturesEqual(const Tgantt &other) const;
    // The first in list order whose box holds the point; the boxes follow the
    // document's anchors, placed at its last layout.
    TBiaoZhu *GetAnnotationAtPoint(const Tpertgra &document, const TPosition2D &point) const;
    TPertPicture *GetPictureAtPoint(const Tpertgra &document, const TPosition2D &point) const;
    // False, with nothing changed, for an object the view does not hold.
    bool DeleteAnnotation(const TBiaoZhu *annotation);
    bool DeletePicture(const TPertPicture *picture);
    // Largest right and bottom edge of the chart's annotations and pictures,
    // millimetres; 0 at least.
    double GetObjectsMaxX() const;
    double GetObjectsMaxY() const;
    // The merged and fixed cells over all rows; the rows are placed by the document.
    void BuildMergedAndFixedCells();
    // The cells, then each row's dependency links.
    void Relayout(const TGanttSet &ganttSettings);
    void ClearSelection();
    // The font, colours, fill and border of a new body cell of a row at the level.
    void SetCellStyle(const Tedge &work, const TGanttShowData &column, int level, TGanttCell &cell) const;
    // The index range of the rows of the current page; (-1, -1) for all rows.
    void GetPageRowRange(int &first, int &last) const;
    ::gantt GetViewSettings() const;
    // The document's SetGanttRecord is the way for a chart it holds.
    void SetViewSettings(const ::gantt &record);
    // The look, changed as a whole through SetViewSettings.
    const QString &GetTitle() const { return title; }
    std::int32_t GetTitleGap() const { return titleGap; }
    std::int32_t GetSecondLayoutValue() const { return secondLayoutValue; }
    std::int32_t GetTableLineWidth() const { return tableLineWidth; }
    std::int32_t GetOriginX() const { return originX; }
    std::int32_t GetOriginY() const { return originY; }
    bool IsTitleUnderlined() const { return titleUnderline; }
    bool IsTitleFramed() const { return titleFrame; }
    bool HasChildRowBorders() const { return childRowBorders; }

    TPosition2D GetOrigin() const;
    // Where the table body and the bars start: below the top time-scale rows.
    TPosition2D GetBodyOrigin() const;
    // The printed page's header and footer: 0 without the scale on every page.
    double GetHeaderBottom() const;
    double GetFooterHeight() const;
    double GetFrameHeight() const;
    // Where the bar area begins.
    double GetChartLeft() const;
    // x of a calendar-day offset on this chart's time axis, day 0 at `x`.
    double DateToX(double x, double offset, const TPrjCalendar &calendar) const;
    // x of a date, millimetres, day 0 at `xMm`.
    double DateToXMillimetres(double xMm, double date, const TPrjCalendar &calendar) const;
    // Screen pixels per day of this chart's axis at a date.
    double GetDayWidthAt(double date, const TPrjCalendar &calendar) const;
    // x of the document's latest node time, millimetres.
    double GetProjectEndX(const Tpertgra &document) const;
    double GetRowsHeight() const;
    // y of the middle of the row headed by the work, the rows stacked from `yOffset`
    // plus the top time-scale rows; 0 when no row is headed by it.
    double GetRowCentreY(double yOffset, const Tedge &work) const;
    std::int32_t GetBorderColor(const TPertDrawMode &mode) const;
    double GetBorderWidth() const;
    // ---- end of view object ----

    // ---- table columns (GanttColumns.cpp) ----
    // The 40 columns of a new view; five of them shown.
    void AddDefaultColumns();
    std::vector<TGanttShowData> GetColumns() const { return columns; }
    void SetColumns(const std::vector<TGanttShowData> &list);
    // Removes the first custom information column of that number.
    bool RemoveCustomColumn(int index);
    // Gives every resource usage column the form that fits the resource; true when a kind changed.
    bool UpdateResourceColumns(const TRecSource &resource);
    void SetColumnsAlignment(int alignment);
    // The shown flag of the first column of the kind; false when there is none.
    bool IsColumnKindShown(int kind) const;
    // The shown columns' widths, millimetres and screen pixels.
    double GetTableWidth() const;
    double GetTableWidthPixels() const;
    double GetFixedColumnsWidth() const;
    // Where the first shown fixed column starts when the table starts at x.
    double GetFixedColumnsLeft(double x) const;
    void BuildHeaderCells(const TPertgraSet &chartSettings, const Tpertgra &document);
    void BuildHeaderCellsAt(TPosition2D position, std::vector<TGanttCell> &cells, bool fixedOnly,
        const TPertgraSet &chartSettings, const Tpertgra &document) const;
    // Index of the shown column whose right edge lies within the tolerance of the
    // point, header and body rows counted; -1 when none.
    int GetColumnEdgeAtPoint(const Tpertgra &document, const TPosition2D &point, double tolerance) const;
    // Index of the shown column strictly holding the point, its left edge and width
    // truncated; -1, with the out values untouched, when none.
    int GetColumnAtPoint(int &left, int &width, const Tpertgra &document, const TPosition2D &point) const;
    // Whole millimetres that put the column's right edge at x, at least 2 screen
    // pixels; the rows' cells are placed and merged again.
    void ResizeColumn(int index, double x);
    // ---- end of table columns ----

    // ---- file section (GanttFile.cpp) ----
    // The view's section of the project file, always version 9; only reads the view,
    // so the auto-save worker may run it on a snapshot.
    void SaveToFile(ByteWriter &out) const;
    // One section of any version. What an older version lacks keeps the view's value;
    // a count or list that the data cannot hold ends the read with the reader past its end.
    void LoadFromFile(ByteReader &in);
    // The Gantt part of the old project format (real version 1.1 and above).
    void LoadFromOldFile(ByteReader &in, double version);
    void SaveColumns(ByteWriter &out) const;
    // The file's columns in their order, then the view's columns the file does not name.
    void LoadColumns(ByteReader &in);
    void SaveAnnotations(ByteWriter &out) const;
    // Appends to the annotations held; the list is not emptied first.
    void LoadAnnotations(ByteReader &in);
    void SavePictures(ByteWriter &out) const;
    void LoadPictures(ByteReader &in);
    // The bodies of the older versions, after the version word.
    void LoadVersion6To7(ByteReader &in);
    void LoadVersion4To5(ByteReader &in, std::uint32_t version);
    void LoadVersion2To3(ByteReader &in, std::uint32_t version);
    // ---- end of file section ----

    // ---- painting (GanttDraw.cpp) ----
    // Layout values in screen pixels, time-scale edges in millimetres. Painting reads
    // the view, its rows and the document and changes none of them.
    // The six layers: 0 the top scale rows, 1 the page furniture, 2 the grid lines,
    // 3 the table cells, 4 the bars, 5 the links.
    void Draw(TGanttMeta &cache, const Tpertgra &document) const;
    void DrawFrame(const TPosition2D &origin, double rowsHeight, const Tpertgra &document, TGanttMeta &cache) const;
    // The frame layer's drawing: bottom rows, border, title, resource chart, vanguard
    // line and annotations.
    void DrawFurniture(
        const TPosition2D &origin, double rowsHeight, const Tpertgra &document, const TPertDrawMode &mode) const;
    void DrawRows(const Tpertgra &document, TGanttMeta &cache) const;
    void DrawBorder(const TPosition2D &origin, double right, double rowsHeight, const Tpertgra &document,
        const TPertDrawMode &mode) const;
    // The title stacked upwards from above the border, its frame and underline.
    void DrawTitle(const TPosition2D &origin, double right, const Tpertgra &document, const TPertDrawMode &mode) const;
    void DrawVanguardLine(
        double rowsHeight, const TPosition2D &origin, const Tpertgra &document, const TPertDrawMode &mode) const;
    void DrawAnnotations(const Tpertgra &document, const TPertDrawMode &mode) const;
    // Every tile gets the cells of the rows and columns that meet it.
    void DrawRowCells(const TListGanttEdgeRow &list, TCacheMetaList &layer) const;
    TIntRect DrawRowCellsInClip(const TListGanttEdgeRow &list, const TPertDrawMode &mode) const;
    // Visits the rows meeting the clip, with the table's columns in it (none when the
    // table misses it); returns the bounds of their cells. `visit` may be empty.
    TIntRect VisitRowCellsInClip(const TListGanttEdgeRow &list, TIntRect clip,
        const std::function<void(const TGanttEdgeRow &, int, int)> &visit) const;
    // The cells, bars and links layers recorded tile by tile when first shown, each
    // tile given now what it will draw and its bounds, placed as the drawings above
    // place them.
    void DeferCells(const Tpertgra &document, TCacheMetaList &layer) const;
    void DeferBars(double right, const Tpertgra &document, TCacheMetaList &layer) const;
    void DeferLinks(const Tpertgra &document, TCacheMetaList &layer) const;
    // Widens the clip to whole columns; false when the table misses it.
    bool GetVisibleColumns(TIntRect &clip, int &first, int &last) const;
    // Each merged cell into the first tile it meets.
    void DrawMergedCells(const TListGanttEdgeRow &list, TCacheMetaList &layer) const;
    // The merged cells each tile takes, each in the first tile it meets, which it bounds.
    std::vector<std::vector<TGanttCell>> PlaceMergedCells(const TListGanttEdgeRow &list, TCacheMetaList &layer) const;
    void DrawCells(
        const std::vector<TGanttCell> &cells, bool drawTopEdges, bool drawRightEdges, const TPertDrawMode &mode) const;
    void DrawCell(const TGanttCell &cell, bool drawTopEdges, bool drawRightEdges, const TPertDrawMode &mode) const;
    void DrawHeader(const TPosition2D &position, const Tpertgra &document, const TPertDrawMode &mode) const;
    void DrawFixedHeader(const TPosition2D &position, const Tpertgra &document, const TPertDrawMode &mode) const;
    void DrawFixedCells(double x, const TPertDrawMode &mode) const;
    // One column's cells over all rows at x, for page output.
    void DrawColumnCells(double x, const TGanttShowData &column, const TPertDrawMode &mode) const;
    // Each row's bar area into the first tile it meets; `right` in millimetres.
    void DrawBars(const TListGanttEdgeRow &list, double right, const Tpertgra &document, TCacheMetaList &layer) const;
    TIntRect DrawBarsInTile(
        std::list<TGanttEdgeRow *> &pending, double right, const Tpertgra &document, const TPertDrawMode &mode) const;
    void DrawRowChart(const TGanttEdgeRow &row, double leftMm, double rightMm, const Tpertgra &document,
        const TPertDrawMode &mode) const;
    // `x0` is the x of day 0 of the time axis and `p` the row's left point, millimetres.
    void DrawRowBars(const Tpertgra &document, const TGanttEdgeRow &row, double x0, const TPosition2D &p,
        double rightMm, const TPertDrawMode &mode) const;
    // The highlight pass over the selected rows, on a context of its own.
    void DrawSelection(const Tpertgra &document, const TPertDrawMode &mode) const;
    void SetWorkClassNames(const std::vector<QString> &names);
    // ---- end of painting ----

    // ---- hit tests and selection (GanttHitTest.cpp) ----
    // Points are screen pixels of the chart; rows stack from the first row's top.
    // Null or -1 where nothing answers.
    TGanttEdgeRow *GetRow(int index) const { return rows.GetRow(index); }
    int GetRowCount() const { return rows.GetCount(); }
    Tedge *GetRowWork(int index) const;
    // -1.0 without rows.
    double GetRowsBottom() const;
    // A y on the boundary of two rows belongs to the upper one.
    int GetRowIndexAtY(double y) const;
    // From origin x to the end of the time scale; the table counts.
    int GetRowIndexAtPoint(const Tpertgra &document, const TPosition2D &point) const;
    // The row and the y's offset below its top; -1 above the rows, -2 below them.
    int HitRowAtY(double y, double &offset) const;
    // 0 on the row's top edge, 1 on its bottom edge, else -1.
    int GetRowEdgeAtPoint(int index, const TPosition2D &point, double tolerance) const;
    // The first row whose chain holds the work.
    int GetRowIndexOfEdge(const Tedge *work) const;
    int GetRowIndexAtColumnKind(const Tpertgra &document, int kind, const TPosition2D &point) const;
    // The sub-plan of a child row's parent work; else the given document.
    Tpertgra &GetOwnerDocumentOfRow(Tpertgra &document, int index) const;
    Tpertgra &GetOwnerDocumentAtPoint(Tpertgra &document, const TPosition2D &point) const;
    // The segment of the row whose bar spans x (or holds the point); a bar narrower
    // or lower than 4 pixels is hit within 2 pixels of its centre.
    Tedge *GetWorkInRowAtX(const Tpertgra &document, double x, int index) const;
    Tedge *GetWorkInRowAtPoint(
        const TPertDrawMode &mode, const Tpertgra &document, const TPosition2D &point, int index) const;
    // `index` becomes the row under the point in every case.
    Tedge *GetWorkAtPoint(
        const Tpertgra &document, const TPosition2D &point, int &index, const TPertDrawMode &mode) const;
    Tedge *GetRowWorkAtPoint(const Tpertgra &document, const TPosition2D &point) const;
    // The row's work when the point hits the tree marker of its cell in a column of
    // the kind; the pinned form tests the pinned cells drawn from the window's left
    // edge and answers the work of the row at the point's y.
    Tedge *GetWorkAtCell(int kind, const Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode) const;
    Tedge *GetWorkAtPinnedCell(
        int kind, const Tpertgra &document, const TPosition2D &point, const TPertDrawMode &mode) const;
    // The rows a rubber band covers, ascending.
    std::vector<int> GetRowsInRect(
        const Tpertgra &document, const TPosition2D &corner, const TPosition2D &opposite) const;
    // Unless the selection holds it already.
    void AddToSelection(Tedge *work);
    void RemoveFromSelection(const std::vector<Tedge *> &works);
    // Each row's work and the following segments of its chain; null rows and
    // indexes without a row are skipped.
    void AddRowsToSelection(const std::vector<TGanttEdgeRow *> &chosen, Tedge *current);
    void AddRowsByIndexToSelection(const std::vector<int> &indexes, Tedge *current);
    void SetSelectedRows(const std::vector<TGanttEdgeRow *> &chosen, Tedge *current);
    void SelectRowsByIndex(const std::vector<int> &indexes, Tedge *current);
    // The rows headed by selected works, in selection order.
    std::vector<int> GetSelectedRowIndexes() const;
    // The row before (placement 1) or after (0) which rows dropped on the index go;
    // -1 stands above the first row.
    TGanttEdgeRow *GetMoveTarget(int index, int &placement) const;
    // Refused (0, nothing changed) for a target below -1, no index, a target among
    // the moved rows or inside the subtree of one of them.
    int MoveRowsTo(Tpertgra &document, const std::vector<int> &indexes, int target, std::vector<Tedge *> &movedWorks,
        TGanttOrderEdits &edits);
    // The document's ordered works of the settings' work classes: the work goes first,
    // or directly after the target (1 when done).
    void MoveWorkToFront(Tpertgra &document, Tedge *work, TGanttOrderEdits &edits) const;
    int MoveWorkAfter(Tpertgra &document, Tedge *work, Tedge *target, TGanttOrderEdits &edits) const;
    // ---- end of hit tests and selection ----

    // ---- dependency links (GanttLinks.cpp) ----
    // x0 is the x of day 0 of the time axis, millimetres unless said.
    void DrawLinks(const TListGanttEdgeRow &list, const Tpertgra &document, const TCacheMetaList &layer) const;
    // The rows whose links each tile draws: every tile their box meets (a lone tile,
    // the window drawn straight, only when the box meets its cell). The layer has a tile.
    std::vector<std::vector<int>> PlaceRowLinks(
        const TListGanttEdgeRow &list, double x0, const Tpertgra &document, const TCacheMetaList &layer) const;
    void DrawRowLinks(const TGanttEdgeRow &row, double x0, const Tpertgra &document, const TPertDrawMode &mode) const;
    TIntRect GetRowLinksRect(
        const TGanttEdgeRow &row, double x0, const Tpertgra &document, const TPertDrawMode &mode) const;
    // From the end of the predecessor's bar at `startY` to the successor's bar; the
    // result is the box, arrowhead and pen included, of the tiles to record it into.
    // `x0` in screen pixels.
    TIntRect GetLinkPoints(const TGanttlogPos &link, const Tpertgra &document, double x0, const TGanttEdgeRow &row,
        double startY, TPosition2D &start, TPosition2D &end, const TPertDrawMode &mode) const;
    // The middle from the top of the row's bar to the bottom of its last segment's bar.
    double GetLinkStartY(
        const Tpertgra &document, const TGanttEdgeRow &row, double x0, const TPertDrawMode &mode) const;
    static void SetCriticalLinkPen(const TGanttSet &ganttSettings, int level, const TPertDrawMode &mode);
    static void SetLinkPen(const TGanttSet &ganttSettings, int level, const TPertDrawMode &mode);
    // ---- end of dependency links ----

    // ---- spreadsheet export and link (GanttExcel.cpp) ----
    // The exported sheet: the shown table columns, a day scale from the project
    // start with month labels in row 1 and a label every `step` days in row 2 (a
    // step below 1 is 1), and from row 3 one row per Gantt row with its bar. The
    // day scale and the rows each run under a progress window whose cancel ends
    // that stage only.
    workbook::Sheet BuildExcelSheet(int step, const Tpertgra &document) const;
    // Writes the sheet into a new workbook in the temporary folder and hands its
    // address to the opener; the file stays when the opener fails. A failed write
    // is reported.
    void ExportToExcel(int step, const Tpertgra &document, const std::function<bool(const QString &address)> &open) const;
    // Imports the linked sheet column into the works; true when the sheet could be
    // opened and the import ran.
    bool UpdateFromExcelLink(Tpertgra &document);
    // One document level, then the sub-plans with this chart's link.
    void ImportExcelColumn(TExcelSheetTable *table, Tpertgra &document);
    // ---- end of spreadsheet export and link ----

    std::vector<Tedge *> selection;
    Tedge *currentWork = nullptr;
    std::vector<TGanttCell> headerCells;
    TListGanttEdgeRow rows;
    TGanttSet settings;
    std::vector<TGanttShowData> columns;
    Tlistdurinterval_x timeAxis;
    Tpertgrid grid;
    std::vector<std::unique_ptr<TBiaoZhu>> annotations;
    std::vector<std::unique_ptr<TPertPicture>> pictures;
    std::int32_t page = 1;
    TExcelImport excelImport;
    std::int32_t subMode = 0;

private:
    // The document that holds the chart writes its look under its own guard.
    friend class Tpertgra;
    QString title;
    std::int32_t titleGap = 20;
    std::int32_t secondLayoutValue = 28;
    std::int32_t tableLineWidth = 1;
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    bool titleUnderline = true;
    bool titleFrame = false;
    bool childRowBorders = true;

    // Under the last row in the frame-line colour and the table line width.
    void DrawLastRowLine(double x, double right, const TPertDrawMode &mode) const;
};
