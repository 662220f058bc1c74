#pragma once

#include "annotate/AnchorSource.h"
#include "annotate/BiaoZhu.h"
#include "annotate/PertPicture.h"
#include "foundation/LcFont.h"
#include "foundation/PertPosition.h"
#include "gantt/Gantt.h"
#include "gantt/ListGanttEdgeRow.h"
#include "model/CusDrawResList.h"
#include "model/DurInterval.h"
#include "model/PertReslist.h"
#include "model/PertTime_out.h"
#include "model/PertgraSet.h"
#include "model/PrjCalendar.h"
#include "model/RecSource.h"
#include "model/ResAllocateInf.h"
#include "model/ResourceUsageSource.h"
#include "model/WorkTimeData.h"
#include "network/AovPert.h"
#include "network/Displace.h"
#include "network/DisplacementSums.h"
#include "network/DrawEdgeList.h"
#include "network/EdgeGantt.h"
#include "network/EdgeGanttRows.h"
#include "network/Fenzu.h"
#include "network/Logicpert.h"
#include "network/NetworkRowServices.h"
#include "network/PointerIndex.h"
#include "network/ResourceChartUnit.h"
#include "network/ViewMode.h"
#include "render/Pertgrid.h"

#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class TCacheMeta;
class TCacheMetaList;
class TRectdb;
class TCalcView;
class TGanttOrderEdits;
class TGanttMeta;
class TGridLine;
class TPertMeta;
struct TTimeRule;
class TCusPertTuli;
class TCusDrawRes;
class TGanttShowData;
class TLcCanvas;
class TLcTime;
class TLcPrinter;
struct LcPrintDevMode;
class TPertThd;
class TTextMetrics;
struct TMeasuredWidths;
class TPassShares;
class TPertDrawMode;
class TProjectBodyIo;
class Tworkdata;
class TNetworkInsertServices;
class TRecSource_dt;
class TRowOccupancy;
class TLegCrossings;
class Trecsource;
struct TEdgeStoredLinks;
class TResListdt;
class Tedge;
class Tvertex;
namespace LccbDrawfunc {
class TCrtRgnmmLpToDp;
}

// The progress check line: whether it is drawn and the date it stands at.
struct TVanguardLine
{
    bool shown = false;
    double date = 0.0;

    bool operator==(const TVanguardLine &other) const { return shown == other.shown && date == other.date; }
};

// The look of the document as one value: the settings record of the network settings
// dialog, field by field the document members it mirrors. Read with GetPertgraRecord
// and replaced as a whole with SetPertgraRecord.
struct pertgra
{
    QString title;
    TLcFont titleFont;
    std::int32_t titleScreenColor = 0;
    std::int32_t titlePrintColor = 0;
    std::int32_t titleGap = 0;
    bool alwaysShowTitle = false;
    TLcFont workFont;
    std::int32_t workFontScreenColor = 0;
    std::int32_t workFontPrintColor = 0;
    TLcFont nodeFont;
    double projectStart = 0.0;
    TPertShowStyle showStyle;
    TPertShowStyle screenColorStyle;
    TPertShowStyle printColorStyle;
    bool durationsIncludeRestDays = false;
    bool criticalDoubleLine = false;
    // The rest of the look: the time scale's grid lines, the title's underline and
    // frame, the line colours of auxiliary, suspended and spare works.
    bool gridShown = true;
    bool titleUnderline = true;
    bool titleFrame = false;
    std::int32_t auxiliaryScreenColor = 0x808000;
    std::int32_t auxiliaryPrintColor = 0;
    std::int32_t suspendedScreenColor = 0xFFFF;
    std::int32_t suspendedPrintColor = 0;
    std::int32_t spareScreenColor = 0;
    std::int32_t sparePrintColor = 0;
    // Kept by the file for its older readers; nothing draws them.
    bool legacyNetworkView = true;
    std::int32_t spareViewValue = 0;
    std::int32_t spareOptionValue = 0;
};

// The project document of one project window: the double-code network of nodes and
// works with its calculation, the chart settings, the Gantt chart, the derived
// networks, bands, resources, annotations, pictures, rest days and the calendar.
// It owns its nodes (and through each node's outgoing chain its works), the page
// frame, the displacement table, the annotations and the pictures; every other
// pointer it holds refers to objects owned elsewhere.
// It is itself the services its nodes and works ask of their document.
class Tpertgra : public TResourceUsageSource,
                 public TNetworkRowServices,
                 public TAnchorSource,
                 public TGanttRowServices,
                 public TGanttBarServices
{
public:
    Tpertgra();
    // A document made of copies of the works (and their nodes) of another document.
    explicit Tpertgra(const std::vector<Tedge *> &works);
    ~Tpertgra() override;
    Tpertgra(const Tpertgra &) = delete;
    Tpertgra &operator=(const Tpertgra &) = delete;

    // A copy that equals the source: its nodes with their numbers and shifts, its works
    // in their chains, its calculation, orders and displacement table as they stand.
    static std::unique_ptr<Tpertgra> Clone(const Tpertgra &source);
    void CopyFrom(const Tpertgra &source);
    // Copies every member but the graph (snapshots, sub-networks, the clipboard).
    void AssignMembers(const Tpertgra &source);
    bool IsEqual(const Tpertgra *other) const;
    void ClearGraph();
    void BuildGraphFromWorks(const std::vector<Tedge *> &works);
    void LinkSubNetworks(Tedge *ownerWork);

    // Defaults.
    void SetDefaults();
    void ResetDrawColors();
    void SetDefaultFonts();

    // View mode (TViewMode::ResourceGantt is held as the Gantt chart with its sub-mode 7).
    TViewMode GetViewMode() const override { return viewMode; }
    TViewMode SetViewMode(TViewMode mode);
    bool IsResourceGanttMode() const;

    // File state.
    bool IsOpenedFromFile() const { return openedFromFile; }
    void SetOpenedFromFile(bool flag) { openedFromFile = flag; }
    bool IsModified() const { return modified; }
    void SetModified(bool flag) { modified = flag; }
    QString GetFileName() const { return fileName; }
    void SetFileName(const QString &name) { fileName = name; }
    bool IsEndMarkerShown() const { return endMarkerShown; }
    void SetEndMarkerShown(bool flag) { endMarkerShown = flag; }

    // Vanguard line.
    double GetVanguardDate() const { return vanguardLine.date; }
    void SetVanguardDate(double date) { vanguardLine.date = date; }
    bool IsVanguardLineShown() const { return vanguardLine.shown; }
    void SetVanguardLineShown(bool flag) { vanguardLine.shown = flag; }

    // Calendar: GetCalendar carries the document's rest days (rebuilt with each
    // change); CalendarRef is the member with its own rest periods.
    const TPrjCalendar &GetCalendar() const override { return m_calendarWithRest; }
    const TPrjCalendar &CalendarRef() const { return calendar; }
    void SetCalendar(const TPrjCalendar &source);
    // The shown part of the time axis; -1.0 at both ends unsets it. The rest periods stay.
    void SetDisplayDateRange(double first, double last)
    {
        const auto change = ChangePassInputs();
        calendar.SetDateRange(first, last);
    }
    double GetStartDate() const;
    void SetStartDate(const TLcTime &time);
    void SetCalendarStartDate(double date);
    void SetStartDate(double date) { SetCalendarStartDate(date); }
    // Day to date through GetCalendar.
    double ProjectDayToDate(double day, int restMode) const;
    // The node time as a date by the start rule.
    double GetVertexDate(const Tvertex &vertex) const;

    // Settings shortcuts.
    const TPertgraSet &Settings() const { return settings; }
    TPertShowStyle GetShowStyle() const override;
    void SetShowStyle(const TPertShowStyle &style);
    double GetRowHeight() const override;
    double GetNodeSpacing() const override;
    void GetNodeRadius(double &radiusX, double &radiusY) const;
    void GetNodeRadiusMm(double &radiusX, double &radiusY) const;
    bool IsPrintColorDisplay() const;
    // Top y of the chart area in screen pixels; the origin point of the bands.
    double GetTopOrigin() const override;

    // Dates and the time scale.
    // The date moved on by `days` project days, turned back with the rest mode.
    double DateAfterDuration(double date, double days, int restMode) const;
    double GetFinishDate() const;
    // True when the calendar's display range gave the dates.
    bool GetScaleDateRange(double &first, double &last) const;
    // The same for a project that finishes at the date.
    bool ScaleDateRangeUpTo(double finishDate, double &first, double &last) const;
    double GetScaleStartDate() const;

    // Coordinates, screen pixels unless the name ends in Mm. A displacement entry
    // before the offset adds its largest shift; one at the offset adds it only to
    // the inclusive form. View mode 0 takes the Gantt chart's own axis.
    double DayOffsetToX(double originX, double offset) const override;
    double DayOffsetToXInclusive(double originX, double offset) const;
    double DayOffsetToScaleX(double offset) const override;
    double DayOffsetToScaleXInclusive(double offset) const override;
    double DateToXMmStrict(double originXMm, double date) const;
    double AddRestDaysForFinish(double day) const;
    TPosition2D GetOriginForView(TViewMode mode) const;
    TPosition2D GetOrigin() const { return GetOriginForView(viewMode); }
    // Where the chart starts in the current view.
    double GetLeftOrigin() const override;
    double GetLeftOriginMm() const;
    // The origin (mm) that puts the time scale's first date at x (mm).
    double AlignToScaleStart(double xMm) const;
    // The origin (mm) that puts the date at x (mm).
    double AlignToDate(double xMm, double date) const;
    // x of the time scale's first date.
    double GetScaleOriginX() const;
    // The band column width; 0 in view mode 0.
    double GetViewBandColumnWidth() const;
    // The largest node x of the topological order, truncated; 0 at least.
    double GetMaxVertexX() const;

    // Page frames.
    Tpertgrid *GetNetworkGrid() const { return networkGrid.get(); }
    Tpertgrid *GetGanttGrid();
    Tpertgrid *GetCurrentGrid();
    void SetNetworkOrigin(const TPosition2D &point);
    void SetNetworkOrigin(double x, double y) { SetNetworkOrigin(TPosition2D(x, y)); }
    // The origin of the time-scaled logic network, the chart offsets of the settings dialog.
    TPosition2D GetNetworkOrigin() const { return GetOriginForView(TViewMode::TimeScaledLogicNetwork); }

    // ---- View composition (render/PertgraView.cpp, render/PertgraViewObjects.cpp) ----
    // The current view into the layer sets; only the set of the view is filled.
    void DrawView(TPertMeta &network, TGanttMeta &ganttSet);
    // Records the view into the tiles of both sets at the zoom.
    void DrawViewToCache(TPertMeta &network, TGanttMeta &ganttSet, double zoomX, double zoomY);
    // Straight onto the context's canvas (printing, preview, export, the bitmap).
    void DrawViewDirect(TPertDrawMode mode);
    // Every layer of both sets becomes one tile bound to the context, which must outlive the sets.
    static void PrepareDirectTiles(
        TPertMeta &network, TGanttMeta &ganttSet, TPertDrawMode *mode, double zoomX, double zoomY);
    void DrawTimeScaledNetwork(TPertMeta &network);
    // `height` in screen pixels.
    void DrawNetworkFrame(double height, TPertMeta &network, TCacheMetaList &frame, TCacheMetaList &gridLines);
    // What the frame layer holds besides the scale rows and grid lines: title, bottom
    // rows, bands, resource chart, vanguard line, annotations and pictures.
    void DrawNetworkFurniture(double height, const TPertDrawMode &mode);
    // The top scale rows into the first tile of the set's first layer.
    void DrawScaleRowsLayer(double originY, TGridLine &lines, TPertMeta &set) const;
    void DrawScaleRowsLayer(double originY, TGridLine &lines, TGanttMeta &set) const;
    // `heightMm` is the network height.
    void DrawWorks(double heightMm, TCacheMetaList &works) const;
    // The boxes of a complete list's works, kept with the list until what they were
    // measured from changes; under the draw lists' lock.
    const TBoxIndex &GetWorkBoxIndex(const TDrawEdgeList &list) const;
    // Runs `step(first, last, mode)` over [0, count) for a drawing at 100 % on the
    // screen: in shares at once while no geometry pass runs, a helper's share measuring
    // on metrics of its own, which measure like `mode`'s canvas there; else in one.
    void RunDrawingShares(std::size_t count, const TPertDrawMode &mode,
        const std::function<void(std::size_t, std::size_t, const TPertDrawMode &)> &step) const;
    // The tile a work lands in when each tile of a layer in turn takes the works
    // touching its cell that no earlier tile took: the first tile one of its touch
    // rectangles meets, found on the layer's grid; -1 for none.
    int FindFirstTileTouched(const Tedge &work, const TCacheMetaList &layer) const;
    TDrawIndexStamp GetDrawIndexStamp() const;
    void DrawNodes(TCacheMetaList &nodes) const;
    // The grid lines of the Gantt chart's or the network's grid into a layer, tile by
    // tile, now; a frame recorded when shown records them with it.
    void DrawGridLinesLayer(bool ganttGrid, const TGridLine &lines, TCacheMetaList &layer) const;
    // Runs `draw` with the scale figures taken once for all its conversions.
    void DrawWithScaleFiguresHeld(const std::function<void()> &draw) const;
    // Each tile of the layer runs `draw` on its own context, clipped to its cell, when
    // first shown; nothing after a relayout.
    void DeferTileDrawing(TCacheMetaList &layer, std::function<void(const TPertDrawMode &)> draw) const;
    // The tile runs `draw` on its own context when first shown, unclipped, with the
    // scale figures held; nothing after a relayout.
    void DeferTileRecording(TCacheMeta &tile, std::function<void(const TPertDrawMode &)> draw) const;
    // The top scale rows and the grid lines of the Gantt chart's or the network's grid
    // into layers recorded tile by tile when shown. `left` and `originY` in screen
    // pixels, `heightMm` the chart's height.
    void DeferScaleRowsAndGridLines(bool ganttGrid, const TPosition2D &left, double heightMm, double originY,
        TCacheMetaList &scaleRows, TCacheMetaList &gridLines) const;
    // With `shown` (screen pixels), what lies wholly outside it is left out: the mode
    // draws straight onto a canvas that shows only that rectangle.
    void DrawSingleCodeNetwork(const TPertDrawMode &mode, const TIntRect *shown = nullptr) const;
    void DrawResourceChartView(const TPertDrawMode &mode);
    void DrawLogicNetworkItems(const TPertDrawMode &mode, const TIntRect *shown = nullptr) const;
    void DrawLogicNetworkWorksAndNodes(const TPertDrawMode &mode, const TIntRect *shown) const;
    // `origin` in screen pixels.
    void DrawNetworkTitle(const TPosition2D &origin, const TPertDrawMode &mode) const;
    void DrawAnnotationsAndPictures(const TPertDrawMode &mode) const;
    void DrawAnnotations(const TPertDrawMode &mode) const;
    void DrawPictures(const TPertDrawMode &mode) const;
    void DrawEndMarker(const TPertDrawMode &mode) const;

    // Annotations and pictures: extents in mm (0.0 for none), hit tests and deletion.
    double GetAnnotationsMaxX() const;
    double GetAnnotationsMaxY() const;
    double GetPicturesMaxX() const;
    TBiaoZhu *GetAnnotationAtPoint(const TPosition2D &point) const;
    TPertPicture *GetPictureAtPoint(const TPosition2D &point) const;
    // Asks before deleting the object under the point; true when the click is handled.
    bool DeleteObjectAtPoint(const TPosition2D &point, bool &deleted);
    // False when the object is not in the document's list.
    bool RemoveAnnotation(const TBiaoZhu *annotation);
    bool RemovePicture(const TPertPicture *picture);
    // Planned quantity of every work, sub-plans included.
    double GetTotalQuantity() const;
    std::int32_t GetTitleColor(std::int32_t outputKind) const;
    std::int32_t GetGanttTitleColor(const TPertDrawMode &mode) const;
    int GetDaysBetweenX(const TPosition2D &p1, const TPosition2D &p2) const;
    // ---- end of view composition ----

    // The Gantt chart's view settings for the property dialog.
    void GetGanttRecord(::gantt &record) const;
    void SetGanttRecord(const ::gantt &record);

    // Graph access.
    bool IsEmpty() const { return vertices.empty(); }
    int GetVertexCount() const { return static_cast<int>(vertices.size()); }
    const std::vector<std::unique_ptr<Tvertex>> &GetVertices() const { return vertices; }
    Tvertex *GetVertex(int index) const;
    Tvertex *AddVertex(std::unique_ptr<Tvertex> node);
    // Takes the work into the start node's chain (at its head) and returns it.
    Tedge *LinkEdge(Tvertex *start, Tvertex *end, std::unique_ptr<Tedge> work);
    // Hands a work that was unlinked from its chain back to the caller.
    std::unique_ptr<Tedge> TakeEdge(Tedge *work);
    void CollectEdges(std::vector<Tedge *> &out) const;
    int GetWorkCount() const;
    void CollectAllEdges(std::vector<Tedge *> &out) const;

    // Linking after reading or copying.
    void LinkOutEdgesToVertex(Tvertex *node);
    void ResolveEndVertices();
    void RelinkSegments();
    void CountInDegrees();
    void CountOutDegrees();

    // The project file body (PertgraFile.cpp). Every reader returns false, or leaves
    // the reader's past-end flag set, for damaged data; the caller then discards the
    // document. `io` frames nested sub-plans and reaches the records of other parts.
    void SaveBody(ByteWriter &out, const TProjectBodyIo &io) const;
    bool LoadBody(ByteReader &in, TProjectBodyIo &io);
    bool LoadOldBody(ByteReader &in, std::uint32_t blockVersion, TProjectBodyIo &io);
    // Version above 1.54: a current body; else the oldest layout.
    bool OpenFromFile(ByteReader &in, const QString &path, double version, TProjectBodyIo &io);
    void SaveSettingsPart(ByteWriter &out, const TProjectBodyIo &io) const;
    void LoadSettingsPart(ByteReader &in, TProjectBodyIo &io);
    void SaveViewInts(ByteWriter &out) const;
    void LoadViewInts(ByteReader &in);
    void SaveReservedReals(ByteWriter &out) const;
    void LoadReservedReals(ByteReader &in);
    void SaveFlagBits(ByteWriter &out) const;
    void LoadFlagBits(ByteReader &in);
    void SaveDocumentInts(ByteWriter &out) const;
    void LoadDocumentInts(ByteReader &in);
    void SaveTitle(ByteWriter &out) const;
    void LoadTitle(ByteReader &in);
    void LoadStartDates(ByteReader &in);
    void SaveMembers(ByteWriter &out, const TProjectBodyIo &io) const;
    void LoadMembers(ByteReader &in, TProjectBodyIo &io);
    void SaveAnnotations(ByteWriter &out) const;
    void LoadAnnotations(ByteReader &in);
    void SaveCustomDrawResources(ByteWriter &out) const;
    void LoadCustomDrawResources(ByteReader &in);
    void SaveResourceSources(ByteWriter &out) const;
    void LoadResourceSources(ByteReader &in);
    // Appends the library definition of every listed number; unknown numbers add nothing.
    void ResolveResourceNumbers(const std::vector<QString> &numbers);
    void SaveDisplacements(ByteWriter &out) const;
    void LoadDisplacements(ByteReader &in);
    void SavePictures(ByteWriter &out) const;
    void LoadPictures(ByteReader &in);
    static void SaveVanguardLine(const TVanguardLine &line, ByteWriter &out);
    static void LoadVanguardLine(TVanguardLine &line, ByteReader &in);
    void SaveGraph(ByteWriter &out, const TProjectBodyIo &io) const;
    bool LoadGraph(ByteReader &in, TProjectBodyIo &io);
    // The first work, in node and chain order, whose work record is that very object.
    Tedge *FindEdgeByWorkData(const Tworkdata *record) const;
    // Deletes the nodes no work touches; true when any went.
    bool RemoveRedundantVertices();

    // ---- Older project files (PertgraOldBody.cpp, PertgraLegacyFile.cpp,
    // PertgraLegacyResources.cpp): nothing is written in these layouts. ----
    // One entry per project day: the first legacy resource record of the day's chain,
    // or none for a day without resources.
    using TLegacyDayChains = std::vector<std::unique_ptr<Trecsource>>;
    // The three 152-byte show-style images: general, print-colour, screen-colour.
    using TShowStyleImages = std::array<TPertShowStyle, 3>;
    void LoadSettingsV2(ByteReader &in, TProjectBodyIo &io);
    bool LoadGraphV2(ByteReader &in, TProjectBodyIo &io);
    void LoadMembersUpTo6(ByteReader &in, std::uint32_t version, TProjectBodyIo &io);
    void LoadMembersV7(ByteReader &in, TProjectBodyIo &io);
    // int32 flag, then (flag not 0) the images; true when they were read.
    bool LoadRawShowStyles(ByteReader &in, TShowStyleImages &images);
    void ApplyShowStyleImages(const TShowStyleImages &images);
    // The legacy format of the files whose version text is a number up to 1.54.
    void LoadLegacySettings(ByteReader &in, double version);
    bool LoadLegacyGraph(ByteReader &in, double version);
    void LoadLegacyAnnotations(ByteReader &in);
    void LoadLegacyRestDays(ByteReader &in);
    // Resource data of the older layouts.
    static void ReadLegacyDayResources(ByteReader &in, TLegacyDayChains &chains);
    static void ReadOldestDayResources(ByteReader &in, TLegacyDayChains &chains);
    static void ReadResourceNumbers(ByteReader &in, std::vector<QString> &numbers);
    static void ReadOldestResourceNumbers(ByteReader &in, std::vector<QString> &numbers);
    void BuildLegacyUsageSeries(const TLegacyDayChains &chains, std::vector<TResListdt> &seriesList) const;
    void ListLegacySegments(const TLegacyDayChains &chains, std::vector<TRecSource_dt> &segments) const;
    static void CollectLegacyNumbers(const TLegacyDayChains &chains, std::vector<QString> &numbers);
    // The day chains become the custom chart list; the chains are freed.
    void TakeLegacyDayResources(TLegacyDayChains &chains);
    // Two brush records: the first gives style and screen colour, the second the print colour.
    void LoadResourceChartFill(ByteReader &in);
    void SetResourceChartFill(const TLcBrush &first, const TLcBrush &second);
    // What ends every body read: redundant nodes go (the user is told), then the
    // network is recalculated. Always true.
    bool FinishBodyRead();

    // The six colours of auxiliary, suspended and spare works, two line widths, the
    // reserved integer and the vanguard date (a second count).
    void LoadOldLineValues(ByteReader &in);
    // What members blocks up to version 7 hold before their resource records.
    struct TOldMembersHead
    {
        TLcFont settingsFont;
        TShowStyleImages images;
        bool imagesRead = false;
    };

private:
    // Fields 1 to 5 of the members blocks up to version 7, and fields 8 to 12.
    void LoadOldMembersHead(ByteReader &in, TOldMembersHead &head);
    void LoadOldMembersMiddle(ByteReader &in);
    // After the chart settings record: the images, then the settings font.
    void ApplyOldMembersHead(const TOldMembersHead &head);
    // Node count, identities and the nodes with their works, linked to each other;
    // the node count, or -1 when the data ended inside them.
    qsizetype ReadLinkedGraph(ByteReader &in, TProjectBodyIo &io);
    // `count` nodes, each followed by the records of its outgoing works, appended to
    // the node list; false when the data ended inside them.
    bool ReadNodesWithWorks(ByteReader &in, qsizetype count, const std::function<void(Tvertex &, ByteReader &)> &readNode,
        const std::function<TEdgeStoredLinks(Tedge &, ByteReader &)> &readWork);

public:

    // Derived values.
    double GetTotalDuration(bool inCalendarDays) const;
    double GetProjectDuration() const { return GetTotalDuration(durationsIncludeRestDays); }
    double GetLatestVertexTime() const;
    bool GetWorkDateRange(double &start, double &finish) const;
    int GetMaxRow() const;
    // x of the project end in the current view: the latest node time on the view's
    // time axis, the largest node x in the logic network, else 0.
    double GetProjectEndX() const;
    // A drawn node in the row at x, or a work other than `skip` whose line on the row spans x.
    bool IsPointOnNodeOrWork(double xMm, int row, const Tedge *skip) const override;
    void GetRowsOnNodeOrWork(double xMm, std::int32_t first, std::int32_t stop, const Tedge *work,
        std::vector<std::int32_t> &rows) const override;
    static double GetEarliestStartTime(const std::vector<Tvertex *> &nodes);
    double GetEarliestStartTimeOfAll() const;

    // Time moves.
    // Keeps the earliest start node at day 0 by moving the calendar's start date instead.
    void RebaseStart();
    // Moves the node and every node after it, then rebases and renumbers.
    void MoveVertexTime(Tvertex *vertex, double day);
    void MoveVertexToDate(Tvertex *vertex, double date);
    // Every work entering or leaving a node of the works belongs to them.
    bool IsWorkSetClosed(const std::vector<Tedge *> &edges) const;
    void MoveWorkSetToDate(const std::vector<Tedge *> &edges, double day);
    // Whether `to` lies after `from` along outgoing works; `excluded` is no direct
    // answer from `from` (what lies behind it still counts). Every node entered is
    // added to `visited` and never entered twice.
    bool IsReachable(Tvertex *from, Tvertex *to, const Tedge *excluded, std::vector<Tvertex *> &visited) const;

    // Sub-plans.
    void SetParent(Tpertgra *document, Tedge *work);
    Tpertgra *GetParentDocument() const { return parentDocument; }
    Tedge *GetParentWork() const { return parentWork; }
    // Gives the parent work this plan's span and start; true without a parent.
    bool UpdateParentWork();
    // False without a parent work or when its duration is already the given one.
    bool SetParentWorkDuration(double duration);

    // Table columns.
    // The distinct trimmed texts of one column over the works of the Gantt chart's work classes.
    void CollectColumnValues(QStringList &values, int fieldNumber) const;
    void DeleteCustomField(int index);

    // The calculation.
    bool SortTopologically();
    std::vector<Tvertex *> GetTopologicalOrder() const override { return topoOrder; }
    const TNodeNeighbours *GetNodeNeighbours() const override { return m_nodeNeighbours; }
    void ComputeEventTimes();
    void ComputeNodeTimes();
    void NumberVertices();
    std::vector<Tvertex *> SortVertices();
    void NumberVerticesPerStart();
    // The times pass over a list, by the event rule or the per-start rule.
    void ComputeTimesPass(const std::vector<Tvertex *> &nodes, bool rebuildInEdges, const TTimeRule &rule);
    // False (list unchanged) unless no node of the list has an incoming work from outside it.
    bool SortSubset(std::vector<Tvertex *> &nodes) const;
    void CollectReachableVertices(Tvertex *start, std::vector<Tvertex *> &out) const;
    static void CollectSourceVertices(const std::vector<Tvertex *> &nodes, std::vector<Tvertex *> &out);
    void AssignNumbers(const std::vector<Tvertex *> &nodes) const;
    // The order the node comparator's insertion sort gives.
    static void SortByComparator(std::vector<Tvertex *> &nodes);

    // Start and end nodes.
    std::vector<Tvertex *> CollectStartVertices() const;
    std::vector<Tvertex *> CollectEndVertices() const;
    // Merge every start (end) node into the leftmost (rightmost) one and recalculate.
    void MergeStartVertices();
    void MergeEndVertices();
    Tvertex *FindEndVertex() const;

    // Node joins.
    // a's works move to b and a is deleted; b when it still has a work, else it is
    // deleted too and none is returned. Nothing for a == b or a node not drawn.
    Tvertex *JoinVertexInto(Tvertex *a, Tvertex *b);
    // Deletes a node of the document; a node it does not hold is left alone.
    void DeleteVertex(Tvertex *node);
    // The node time for a node without incoming works; else the latest finish of the
    // incoming works other than `skipped` and the auxiliary works, from 0. Never negative.
    double GetLatestNonAuxFinish(const Tvertex &node, const Tedge *skipped) const;
    // Each listed node but segment joints joins the target, which is then re-timed.
    void JoinVerticesInto(const std::vector<Tvertex *> &nodes, Tvertex *target);
    // a joins b and the surviving node is re-timed; false for a segment joint a or
    // when no node survives.
    bool JoinVertexAndRetime(Tvertex *a, Tvertex *b);
    // Takes the work out of the node's outgoing chain; false when the chain lacks it.
    bool UnlinkOutEdge(Tvertex *node, Tedge *work);

    // ---- Relation adjustment (tools/PertgraRelations.cpp): another node becomes one
    // end of a work, or every work of a node moves to another. The user is asked
    // whether start times may change; without Yes a change that leaves a work outside
    // its float is undone. True when the change was kept. The callers test for loops.
    bool ReattachWorkStart(Tedge *work, Tvertex *node);
    bool ReattachWorkEnd(Tedge *work, Tvertex *node);
    bool MergeVertices(Tvertex *dragged, Tvertex *target);
    // ---- end of relation adjustment ----

    // ---- Deleting works and cutting their relations (tools/PertgraDelete.cpp). A
    // deleted work or node must not be used by the caller afterwards. ----
    // The work's member works, then the work itself; the nodes it leaves behind are
    // cleaned up and the times recomputed.
    void DeleteWork(Tedge *work);
    // Each listed work this document holds, members of other listed works through
    // their container; the rows left empty go.
    void DeleteWorks(const std::vector<Tedge *> &works);
    void DeleteSegmentChain(Tedge *first);
    // The work gets a start (end) node of its own; nothing when its node carries no other work.
    void DetachWorkStart(Tedge *work);
    void DetachWorkEnd(Tedge *work);
    // The work's start (end) moves to the node, a new one when none is given; the old
    // node when it still has works, else it is deleted and none is returned.
    Tvertex *MoveWorkStartToVertex(Tedge *work, Tvertex *node);
    Tvertex *MoveWorkEndToVertex(Tedge *work, Tvertex *node);
    // Sorts, puts the first node at day 0 and numbers the nodes start node by start node.
    void RecalculateFromFirstVertex();
    // Opens a row above each listed work whose row is blocked, leaving the listed
    // nodes and works where they are.
    void ResolveRowClashes(const std::vector<Tvertex *> &nodes, const std::vector<Tedge *> &works);
    // Works whose finish ratio is 1 or more, nodes in list order; appended to the list.
    std::vector<Tedge *> &CollectFinishedWorks(std::vector<Tedge *> &out) const;
    // Finished works go, works in progress keep their unfinished part and the plan
    // starts at the progress check date.
    void RenewPlan();
    // The first steps of RenewPlan, also run on a sub-plan: finished works go, works in
    // progress keep their unfinished part, the event times follow.
    void KeepUnfinishedWorks();
    // The distinct rows of the works, in the order met, appended to `rows`.
    static void CollectWorkRows(const std::vector<Tedge *> &works, std::vector<int> &rows);
    // After a work's end left the node: the works ending there are pulled back to
    // their latest start, and the node follows a work that now starts at it.
    void PullInWorksToLatestStart(Tvertex *node);
    // ---- end of deleting ----

    // ---- Work orders (tools/PertgraWorkOrder.cpp). Numbering gives 1, 2, 3 … in list
    // order; every ordering keeps the collection order (nodes in list order, each
    // outgoing chain in order) among equals. ----
    // The works without a container but `leftOut`, by order number, added to `out`.
    void GetOrderedWorks(std::vector<Tedge *> &out, const Tedge *leftOut) const;
    // The works of the nodes without incoming works, by order number, added to `out`.
    void CollectStartWorksByOrder(std::vector<Tedge *> &out) const;
    // By planned start; starts within 1e-8 days are equal and keep their order.
    static std::vector<Tedge *> SortWorksByStart(const std::vector<Tedge *> &works);
    static void NumberWorksByStart(const std::vector<Tedge *> &works);
    // This plan by start, and each sub-plan on its own.
    void RenumberWorks();
    // By ascending group number, each group in input order.
    static std::vector<Tedge *> OrderWorksByGroup(const std::vector<Tedge *> &works);
    static void NumberWorksByGroup(const std::vector<Tedge *> &works);
    // In order of first appearance.
    static std::vector<std::int32_t> GetDistinctGroupNumbers(const std::vector<Tedge *> &works);
    // One group text per group number of all works, sub-plans included, by number.
    std::vector<QString> GetGroupNamesInOrder() const;
    // A work whose trimmed custom cell equals the i-th trimmed value (from 1) joins
    // group i with an empty group text; other works keep their group.
    void SetWorkGroupsByColumnValues(int columnNumber, const std::vector<QString> &values, bool recursive);
    // Order numbers along the network breadth first: the works leaving the start
    // nodes by order number, then what leaves each numbered work's end node, each
    // work once at its first reach; top-level works only.
    void NumberWorksByLogic();
    // ---- end of work orders ----

    // ---- Adding works (tools/PertgraAddWork.cpp). Each makes the nodes the new work
    // needs, links it with its record, recalculates and gives it its place in the work
    // order. Out flag 0: the caller still refreshes the document; 1: it does not
    // (nothing added, or refreshed here). Rows are chosen with the overlap modes of
    // IsRowSpanOccupied. ----
    Tedge *CreateWork(Tvertex *start, Tvertex *end, const Tworkdata &record);
    // The work goes next to the works before it in the network; all are renumbered.
    void InsertWorkIntoOrder(Tedge *work);
    // Two new nodes at the record's start and finish on the row at the point's y; in
    // the Gantt view on the first free row from the default row.
    Tedge *AddWorkAtPoint(const TPosition2D &point, const Tworkdata &record);
    Tedge *AddFirstWork(const Tworkdata &record, std::uint8_t &outFlag);
    Tedge *AddWorkOnRow(int row, const Tworkdata &record);
    // As AddWorkAtPoint, then placed in the Gantt order after the row under the point
    // (first above the chart body).
    Tedge *AddWorkAtGanttRow(
        const TPosition2D &point, const Tworkdata &record, std::uint8_t &outFlag, TGanttOrderEdits &edits);
    Tedge *AddWorkFromVertex(Tvertex *start, const Tworkdata &record, double y, std::uint8_t &outFlag);
    Tedge *AddWorkToVertex(Tvertex *end, const Tworkdata &record, const TPosition2D &point, std::uint8_t &outFlag);
    // The start is kept within the nodes' times; refreshes the document (flag 1).
    Tedge *AddWorkBetweenVertices(
        Tvertex *start, Tvertex *end, const Tworkdata &record, const TPosition2D &point, std::uint8_t &outFlag);
    // The start node's row, the end node's row, then the rows between from the start
    // side; all taken: a row inserted below the upper one.
    int ChooseRowBetweenVertices(Tvertex *start, Tvertex *end, Tedge *work, const TPosition2D &point);
    // Between the work's nodes, just above it.
    Tedge *AddWorkParallel(Tedge *work, const Tworkdata &record, std::uint8_t &outFlag);
    // A flow section's dummy: clamps the caller's record, relayouts without a refresh.
    void AddConnectingWork(Tvertex *start, Tvertex *end, Tworkdata &record, const TPosition2D &point);
    // A new node takes over the node's outgoing works; none for a segment joint (the
    // flag left alone).
    Tedge *InsertWorkAtVertex(Tvertex *node, const Tworkdata &record, std::uint8_t &outFlag);
    // The new work follows the work (inside its segment chain when one follows).
    Tedge *InsertWorkAfter(Tedge *work, const Tworkdata &record, std::uint8_t &outFlag);
    // The new work precedes the work; none when a continuing piece has no previous one.
    Tedge *InsertWorkBefore(Tedge *work, const Tworkdata &record, std::uint8_t &outFlag);
    Tedge *InsertWorkBeforeAt(Tvertex *joint, Tedge *work, const Tworkdata &record);
    // A copy from day 0 of a work of any document with its segment chain and sub-plans.
    Tedge *CopyWorkWithSegments(const Tedge *work);
    // Order numbers along the network: each start work, then depth first what follows.
    void RenumberWorksAlongNetwork();
    // ---- end of adding works ----

    // ---- The network selection (tools/PertgraSelection.cpp) ----
    // Both the network and the Gantt selection.
    void ClearSelection();
    // Views 1, 2 and 5: the works whose horizontal segment the rectangle meets, by row.
    void SelectWorksInRect(const TPosition2D &corner, const TPosition2D &opposite);
    // The network selection; in the Gantt view the selected rows' works with their
    // following segments.
    std::vector<Tedge *> GetSelectedWorks() const;
    void GetSelectedWorksList(std::vector<Tedge *> &out) const;
    // View 0: the Gantt selection becomes the list; other views: the network selection.
    void SetSelection(const std::vector<Tedge *> &works);
    // Appended to the network selection, also when it is there already.
    void AddToSelection(Tedge *work);
    // The first occurrence of each work leaves the network selection; the works leave
    // the Gantt selection too.
    void RemoveFromSelection(const std::vector<Tedge *> &works);
    bool IsSelected(const Tedge *work) const;
    // The first selected work, else the first Gantt row's work; raised to its row's
    // parent work unless it has a sub-plan with nodes or member works.
    Tedge *GetCurrentSummaryWork() const;
    // The Gantt selection in view 0, the focus frames of the selected works in views
    // 1, 2 and 5.
    void DrawSelection(const TPertDrawMode &mode) const;
    // The smallest row y of the works; 0.0 for none.
    double GetTopRowYOfWorks(const std::vector<Tedge *> &works) const;
    double GetSelectionTopRowY() const;
    // The row line at or below y, not above the first row number.
    int RowAtY(double y) const;
    // (y - top origin) / row height; a y on a row line gives that row's whole number.
    double RowsBelowTop(double y) const;
    // ---- end of the selection ----

    // ---- Checks of the network (tools/PertgraChecks.cpp); they change nothing. ----
    // The first work, in node order, whose line overlaps another work's on its row
    // (works meeting at a node do not) or lies on a row with a band divider.
    Tedge *FindOverlappingWork() const;
    // The dummy works whose precedence is implied otherwise, or that are their start
    // node's only outgoing or their end node's only incoming work; in node order.
    std::vector<Tedge *> FindRedundantDummyWorks() const;

    // ---- Drags in the network views (tools/PertgraDrag.cpp). Each answers true
    // when the document changed. ----
    // A node dropped on a node merges them; a grabbed work's start or end part
    // dropped on a node relinks that end; its middle moves it (or the selection
    // holding it) to another row.
    bool ApplyDrag(Tedge *work, const TPosition2D &start, const TPosition2D &end);
    bool DragWorkEnd(Tedge *work, const TPosition2D &drop);
    bool DragWorkStart(Tedge *work, const TPosition2D &drop);
    bool DragWorkToRow(Tedge *work, double dropY);
    // The row a work (or the span) dropped at y takes: the nearer row line, the next
    // one when that is taken by others over the span.
    int ChooseRowForWorkAtY(Tedge *work, double y);
    int ChooseRowForSpanAtY(double xFrom, double xTo, double y, const std::vector<Tedge *> &ignored);
    // The block of works, with every segment of their chains, with its top row at y.
    bool MoveSelectionToY(std::vector<Tedge *> works, double y);
    // The block with its top at the row; the rows it left empty go.
    bool MoveWorksToRow(std::vector<Tedge *> works, int row);
    // The block with its top at the row, rows inserted where others are in the way;
    // the number of rows inserted.
    int PlaceWorksAtRow(std::vector<Tedge *> works, int row);
    // The works with every segment of their chains, each once.
    static std::vector<Tedge *> CollectWorksWithSegments(const std::vector<Tedge *> &works);
    // ---- end of drags ----

    // ---- Inserting another network (tools/PertgraInsertNetwork.cpp) ----
    // A copy of the source at the date, its start nodes joined into `node` (when
    // given), placed from the row at y; the inserted works by their new order numbers.
    std::vector<Tedge *> InsertNetwork(double date, Tvertex *node, double y, const Tpertgra &source);
    // The copy's nodes and works become this document's, dated from `date`; the
    // works taken over are appended to `works`.
    void MergeNetworkAt(double date, Tpertgra &copy, std::vector<Tedge *> &works);
    // View 0 only (else 0): the inserted works are selected and follow the work under
    // the point of `pointDocument` in the work order.
    int InsertNetworkInGantt(double date, const TPosition2D &point, const Tpertgra &source, Tpertgra *pointDocument);
    // A copy of the source in the work's place; 0 without a work.
    int ReplaceWorkWithNetwork(Tedge *work, const Tpertgra &source);
    // Every node and work of the other document moves here, appended in its order;
    // the other document keeps no graph. The nodes taken over.
    std::vector<Tvertex *> TakeOverGraph(Tpertgra &other);
    // ---- end of inserting ----

    // ---- The settings record and small accessors (PertgraRecord.cpp) ----
    ::pertgra GetPertgraRecord() const;
    // Writes every field back; neither recalculates nor refreshes.
    void SetPertgraRecord(const ::pertgra &record);
    TLcFont GetChartFont() const;
    double GetRowYOfWork(const Tedge &work) const;
    QString GetTitle() const { return title; }
    void SetTitle(const QString &text) { title = text; }
    QString GetGanttTitle() const { return gantt.title; }
    void SetGanttTitle(const QString &text) { gantt.title = text; }
    void SetCriticalDoubleLine(bool flag) { criticalDoubleLine = flag; }
    void SetTimeParameterSwitch(std::int32_t value) { showTimeParameters = value; }
    // ---- end of the settings record ----

    // Settings records. The document owns them; callers get copies except through
    // PertgraSetRef.
    const TPertgraSet &GetPertgraSet() const override { return settings; }
    void SetPertgraSet(const TPertgraSet &source);
    TPertgraSet &PertgraSetRef() { return settings; }
    const TPertgraSet &PertgraSetRef() const { return settings; }
    TPertShowStyle GetScreenColorStyle() const { return settings.ScreenStyle; }
    void SetScreenColorStyle(const TPertShowStyle &style)
    {
        const auto change = ChangePassInputs();
        settings.ScreenStyle = style;
    }
    TPertShowStyle GetPrintColorStyle() const { return settings.PrintStyle; }
    void SetPrintColorStyle(const TPertShowStyle &style)
    {
        const auto change = ChangePassInputs();
        settings.PrintStyle = style;
    }
    const TGanttSet &GetGanttSet() const override { return gantt.settings; }
    void SetGanttSet(const TGanttSet &source);
    bool IsRelationLinesShown() const;
    // Any value but 0 stores 1.
    void SetRelationLinesShown(int on);
    // Hands the document's time-parameter show mode to every work's label box.
    void ApplyTimeDataShowMode();

    // Legend rows of the slope chart (one per work, node by node along each node's
    // outgoing chain) and of the management curve (plan, early-late, actual).
    void CollectWorkLineStyles(std::vector<TCusPertTuli> &items, const TPertDrawMode &mode) const;
    void CollectCurveLegendEntries(std::vector<TCusPertTuli> &items) const;

    // Colours by output kind: kind 0 takes the screen colours (the print colours of
    // the five block colours and the background while print-colour display is on),
    // kinds 6 to 9 the print colours, the others black or blue.
    std::int32_t GetCriticalWorkColor(const TPertDrawMode &mode) const override;
    std::int32_t GetNormalWorkColor(const TPertDrawMode &mode) const override;
    std::int32_t GetFloatLineColor(const TPertDrawMode &mode) const override;
    std::int32_t GetMilestoneColor(const TPertDrawMode &mode) const override;
    std::int32_t GetNodeNumberColor(const TPertDrawMode &mode) const override;
    std::int32_t GetBackgroundColor(int outputKind) const override;
    std::int32_t GetBackgroundColor(const TPertDrawMode &mode) const;
    std::int32_t GetAuxiliaryWorkColor(const TPertDrawMode &mode) const;
    std::int32_t GetSuspendedWorkColor(const TPertDrawMode &mode) const;
    std::int32_t GetResourceCurveColor(const TPertDrawMode &mode) const;
    std::int32_t GetGridLineColor(const TPertDrawMode &mode) const;
    std::int32_t GetFrameLineColor(const TPertDrawMode &mode) const override;
    // The network frame's border colour in every view mode.
    std::int32_t GetBorderColor(const TPertDrawMode &mode) const;
    const Tpertgrid *GetCurrentGrid() const;

    // ---- The document as its works' and nodes' services (PertgraServices.cpp) ----
    TLcFont GetSmallFont() const override { return nodeFont; }
    std::int32_t GetWorkFontColor(const TPertDrawMode &mode) const override;
    std::int32_t GetTimeParameterSwitch() const override { return showTimeParameters; }
    TTimeDataShowMode GetTimeDataShowMode() const override { return timeDataShowMode; }
    void SetTimeDataShowMode(const TTimeDataShowMode &mode)
    {
        const auto change = ChangePassInputs();
        timeDataShowMode.Assign(mode);
    }
    std::int32_t GetAuxiliaryLineWidth() const override { return auxiliaryLineWidth; }
    std::int32_t GetSuspendedLineWidth() const override { return suspendedLineWidth; }
    void SetAuxiliaryLineWidth(std::int32_t width) { auxiliaryLineWidth = width; }
    void SetSuspendedLineWidth(std::int32_t width) { suspendedLineWidth = width; }
    // The calling thread's own: the geometry worker's while it runs, else the window thread's.
    TLcCanvas *GetTextMetrics() const override;
    std::int32_t GetAuxiliaryWorkColor(int outputKind) const override;
    std::int32_t GetSuspendedWorkColor(int outputKind) const override;
    void GetRestPeriodSpans(std::vector<TRestPeriodSpan> &spans) const override;
    bool IsCriticalDoubleLine() const override { return criticalDoubleLine; }
    bool IsRowSpanOccupied(double fromX, double toX, double row, int mode, const Tedge *excluded) const override;
    const Tlistdurinterval_x &GetTimeAxis() const override { return timeAxis; }
    // The network views' axis whatever the view (ApplyIntervalList sets the current view's).
    void SetNetworkTimeAxis(const Tlistdurinterval_x &axis)
    {
        const auto change = ChangePassInputs();
        timeAxis.Assign(axis);
    }
    void SetVertexDisplacement(Tvertex &node, double displacement) override;
    void RecordVertexDisplacement(double nodeTime, double displacement) override;
    std::optional<std::uint64_t> GetDayOffsetMapping() const override { return m_dayOffsetMapping; }
    void PlaceQueuedVertices(std::list<Tvertex *> &group) override;
    // ---- end of services ----

    // ---- The document as its Gantt rows' and bars' services (PertgraGanttServices.cpp) ----
    void SetCellStyle(const Tedge &work, const TGanttShowData &column, int level, TGanttCell &cell) const override;
    // The plan's top-level works of the kinds within the display range, in
    // order-number order, renumbered 1 to n.
    std::vector<Tedge *> CollectOrderedWorks(Tpertgra &plan, const std::vector<QString> &kindTexts) const override;
    std::vector<std::pair<TPosition2D, TPosition2D>> GetRestPeriodSpans() const override;
    // Null while no resource is chosen.
    const TRecSource *GetCurrentResource() const override;
    // On the Gantt chart's time axis.
    double DateToX(double x, double dayOffset, const TPrjCalendar &calendar) const override;
    double DateToXMillimetres(double xMm, double date, const TPrjCalendar &calendar) const override;
    std::vector<TGanttShowData> GetGanttColumns() const override { return gantt.columns; }
    // ---- end of Gantt services ----

    // Day-to-x variants, calendar conversions and x-to-day, screen pixels unless the
    // name ends in Mm. A displacement entry at the offset adds its smallest shift in
    // the AtDate form.
    double DayOffsetToXAtDate(double originX, double offset) const;
    double DayOffsetToShiftedX(double originX, double shift, double offset) const;
    double ProjectDayToX(double day) const;
    double DateToX(double originX, double date) const;
    double DateToXAtDate(double originX, double date) const;
    double DateToXMm(double originXMm, double date) const;
    double DateToXMmAtDate(double originXMm, double date) const;
    double DateToScaleXMm(double date) const override;
    double DateToDayOffset(double date) const;
    double AddRestDaysForStart(double day) const;
    // The table with each entry's day as a calendar-day offset (finish rule), in table order.
    std::vector<Tdisplace> BuildDayOffsetDisplacements() const;
    // The displacements by day offset fixed for a relayout or kept while nodes are
    // spaced, or null outside both.
    const TDisplacementSums *GetDisplacementSums() const;
    std::vector<Tdisplace *> GetDisplacementTable() const;
    // The calendar-day offset under the point's x in a network view; `zone` receives
    // the distance into a displaced stretch, else 0.
    double XToDayOffset(const TPosition2D &point, double &zone) const;
    // The day offset under the point on the current view's axis (the Gantt axis in view 0).
    double GetDayOffsetAtPoint(const TPosition2D &point, double &zone) const;
    double XToDate(double x, double &zone, int restMode) const;
    // A node's date (finish rule) when one is under the point, else the date under x.
    double GetDateAtPoint(const TPosition2D &point) const;
    // The first drawn node less than 8 from the point in x and y; none in view mode 4
    // or when y is not within 8 of a row line.
    Tvertex *FindVertexAtPoint(const TPosition2D &point) const;
    // y closer than the tolerance to of a row line (top origin plus whole rows).
    bool IsNearRowLine(double y, double tolerance) const;

    // ---- what lies under the mouse, for the tools and the window (tools/PertgraHitTest.cpp) ----
    // They read the works' geometry: callers wait for a running geometry pass first.
    // The document a point edits: a child row's sub-plan in the Gantt view, none in
    // the single-code view, else this one.
    Tpertgra *GetDocumentAtPoint(const TPosition2D &point);
    // The work under the point in the current view; in the networks only within 6.0
    // of a row line.
    Tedge *GetWorkAtPoint(const TPosition2D &point) const;
    // The first work, critical ones first, whose front or back leg the point hits:
    // `token` becomes "front" or "back" and the point's x moves onto that leg.
    Tedge *GetWorkEndLineAtPoint(TPosition2D &point, QString &token) const;
    // The first selected work whose name label holds the point, `code` 43; none and
    // -1 otherwise (always in the Gantt and single-code views).
    Tedge *GetNameLabelWorkAtPoint(int &code, const TPosition2D &point, const TPertDrawMode &mode) const;
    // "", "node", "f", "m", "b", "fenzu", "fenzuline" or "AovNode".
    std::string GetHitToken(const TPosition2D &point) const;
    // The screen cursor of the token under the point; returns the token.
    std::string SetHitCursor(const TPosition2D &point) const;

    // Origins and sizes of the current view.
    TPosition2D GetOriginMm() const;
    double GetDrawingWidth() const;
    double GetDrawingRight() const;
    double GetDrawingRightMm() const;
    double GetDrawingRightDevice(const TPertDrawMode &mode) const;
    // The single-code network's extent widened by 10 mm on every side.
    void GetAovExtent(double &left, double &top, double &right, double &bottom) const;
    double GetTopScaleHeight() const;
    double GetBottomScaleHeight() const;
    double GetResourceChartRowHeight() const;
    double GetResourceBarHeight() const;
    double GetResourceChartHeight() const;
    double GetCurveChartHeight() const;
    double GetSlopeChartHeight() const override;
    int GetSlopeChartDivisions() const;
    double GetNetworkHeight() const;
    double GetDrawingBottom() const;
    TPosition2D OffsetBelowTopScale(const TPosition2D &point, double extra) const;
    double AddChartFrameHeights(double height) const;
    double AddPageFrameHeights(double height) const;
    double ToPageY(double height) const;
    double ToPageYMm(double heightMm) const;
    double GetPageBottom() const;
    double GetPageWidthMm() const;
    double GetPageHeightMm() const;
    double GetPageRight() const;
    double GetExplainBlockWidth(const TPertDrawMode &mode) const;
    double GetBorderWidth() const;
    double GetHalfBorderWidth() const { return GetBorderWidth() / 2.0; }
    double GetFrameLineWidth() const;
    std::int32_t GetGridTopMargin() const;
    std::int32_t GetGridBottomMargin() const;
    // ---- Printed pages (render/PertgraPrint.cpp), millimetres ----
    // (first, last) Gantt row of each page row that holds table rows.
    using TPageRowRanges = std::vector<std::pair<int, int>>;
    void GetPrintMargins(double &left, double &top, double &right, double &bottom) const;
    void GetPrintMarginsPixels(const TLcCanvas *canvas, double &left, double &top, double &right, double &bottom) const;
    void SetPrintSetup(double left, double top, double right, double bottom, std::int32_t orientation,
        std::int32_t paperSize, const QString &formName);
    void GetPrintDevMode(LcPrintDevMode &mode) const;
    void SetPrintDevMode(const LcPrintDevMode &mode);
    // Left and top margin, and the paper less the four margins.
    void GetPrintableArea(const TLcPrinter &printer, double &left, double &top, double &width, double &height) const;
    // The current view's page times the print scale.
    void GetScaledDrawingSize(double &width, double &height) const;
    // The scaled drawing with the margins around it: the paper one page would need.
    void GetPaperSize(double &width, double &height) const;
    // The page grid; the Gantt view cuts its pages between whole rows. False, with no
    // page, when the printable area or the print scale is not positive.
    bool GetPageCounts(const TLcPrinter &printer, double scaledWidth, double scaledHeight, int &across, int &down,
        TPageRowRanges &ranges) const;
    // The page's window of the scaled drawing.
    void GetPageRect(const TLcPrinter &printer, const TPageRowRanges &ranges, int row, int column, double &x, double &y,
        double &width, double &height) const;
    void GetGanttPageOrigin(
        const TPageRowRanges &ranges, int row, double printableHeight, double &y, double &height) const;
    // Maps the page window (x, y, width, height) of the drawing onto the paper at (left, top).
    void SetPageViewport(
        double left, double top, double x, double y, double width, double height, TPertDrawMode &mode) const;
    QString GetPrintTitle() const;
    // One page: the Gantt header, footer and right-hand block, then the page window
    // of the view itself for the page output kinds (7, 8 and 9).
    void DrawPage(const TPageRowRanges &ranges, int row, double x, double y, double width, double height,
        TPertDrawMode mode);
    void DrawGanttPageHeader(double left, double top, double x, double width, double headerHeight,
        const TPertDrawMode &mode) const;
    void DrawGanttPageFooter(double left, double contentTop, double x, double width, double height,
        const TPertDrawMode &mode) const;
    // The block at the right of a Gantt page, clipped to the page's paper from
    // (left, top) to (left + width, bottom).
    void DrawPageExplainBlock(const TPageRowRanges &ranges, int row, double left, double top, double x,
        double width, double bottom, const TPertDrawMode &mode) const;
    // Page rows first to last (-1 for all) after the print dialog; false when nothing
    // was printed (cancelled, no page to print, or the job failed).
    bool Print(TLcPrinter &printer, int firstRow = -1, int lastRow = -1);
    // The page loop of a begun job on `canvas`; returns the pages printed.
    int PrintPages(TLcPrinter &printer, TLcCanvas &canvas, int across, int firstRow, int lastRow,
        const TPageRowRanges &ranges);
    // The whole page at `width` by `height` mm into a picture chosen by the file's
    // extension; false, with nothing left behind, when no file was written.
    bool SaveAsPicture(double width, double height, const QString &fileName);
    // ---- end of printed pages ----
    void IncreasePrintScale(int step);
    // Only a step smaller than both percentages changes them.
    void DecreasePrintScale(int step);

    // Dates and x of the time scale, millimetres where said.
    QString GetFinishDateText() const;
    double GetWorkStartDate(const Tedge &work) const;
    double GetWorkFinishDate(const Tedge &work) const;
    double WorkDaysBetween(double from, double to, bool noRestDays) const;
    void SetHoursPerDay(int hours);
    void SetTimeUnit(int unit);
    void SetDateStyle(int style);
    bool GetScaleStartDate(double &first) const;
    double DateToScaleX(double date) const;
    double GetFinishX() const;
    double GetRightEdge(double xMm) const;
    double GetFinishXDevice(double xMm) const;
    double GetDateXWithMargin(double xMm, double date) const;
    double GetScaleOriginXMm() const;
    // Clips the canvas to the chart's width between two y values (mm) until the
    // returned guard is deleted, which restores the previous clip region.
    std::unique_ptr<LccbDrawfunc::TCrtRgnmmLpToDp> CreateChartClip(
        TLcCanvas *canvas, double topMm, double bottomMm) const;
    static constexpr double GetMinRightRoom() { return 37.0; }

    // Scale and rows.
    void SetScaleAt(double from, double to, double scaleMm);
    void ZoomToLevel(double from, double to, int level);
    static double GetZoomLevelScale(int level);
    // Both leave the axis alone while the latest node time is not positive.
    void ZoomIn(double from, double to, double amount);
    void ZoomOut(double from, double to, double amount);
    void IncreaseRowHeight(int step);
    void DecreaseRowHeight(int step);
    int RowAtYRoundedUp(const TPosition2D &point) const;
    int RowAtYNearest(const TPosition2D &point) const;
    // ---- Refresh, relayout and the geometry pass (PertgraRefresh.cpp) ----
    // Sub-networks linked, Gantt rows built, conflict series refreshed, relayout.
    void Refresh();
    // The layout steps of the current view mode, under the hourglass cursor.
    void Relayout();
    // Places the nodes, empties the draw lists and starts the geometry pass: on the
    // window thread in the logic network view, else on a worker of its own.
    void UpdateEdgePositions(double topY) override;
    void UpdateVertexPositions(double topY);
    // The geometry pass: every work's lines and name label into allDrawList, then
    // the legs cut at their crossings and the other two lists filled; the works are
    // laid out in shares at once.
    void ComputeEdgePositions(double topY);
    void UpdateEdgeGeometry(const std::vector<Tedge *> &works, double topY);
    void BuildGanttRows();
    // The rows built; in a network view only the steps of the build that change the
    // document (the works' order numbers, the header cells and columns), the rows
    // left out of date.
    void RefreshGanttRows();
    void BuildResourceGanttRows();
    // The Gantt chart's row list, built here first when the last refresh left it
    // out of date (a network view shows no rows). Window thread only.
    TListGanttEdgeRow &GetGanttRows()
    {
        EnsureGanttRows();
        return gantt.rows;
    }
    const TListGanttEdgeRow &GetGanttRows() const
    {
        EnsureGanttRows();
        return gantt.rows;
    }
    // The rows a refresh in the current view leaves out of date instead of building.
    bool AreGanttRowsOutOfDate() const { return m_ganttRowsOutOfDate; }
    void LayoutAovPert();
    void LayoutSlopeChart();
    void RepositionAnnotations();
    void RepositionPictures();
    // Blocks until the running geometry pass of this document has ended; false when
    // that pass failed (GetGeometryPassError says why). Every change of the network
    // calls it first; inside a pass it returns at once.
    bool WaitForGeometryPass();
    // Blocks until the running pass has ended, for readers of the works' geometry
    // such as the hit tests; at once without a pass.
    void WaitForLaidOutWorks() const;
    bool IsGeometryPassRunning() const { return m_pass != nullptr; }
    QString GetGeometryPassError() const { return m_passError; }
    // Run by each later worker before its pass (tests hold a pass back with it).
    void SetGeometryPassHook(std::function<void()> hook) { m_passHook = std::move(hook); }
    // Takes over the measuring of the document this one replaces (an undo step, a
    // file opened in its window): its pass's helpers and the text widths that they,
    // its passes and its window thread remember, which measure the same texts again.
    // Waits for the passes of both; the predecessor gets this one's fresh helpers.
    void TakeMeasuringOf(Tpertgra &predecessor);
    // The lock of the draw lists: held for each append by the pass and for each read
    // by a painter on another thread.
    std::unique_lock<std::mutex> LockDrawLists() const { return std::unique_lock<std::mutex>(m_drawListMutex); }
    // The works of a list from `first` on, read under the lock; the list's last index.
    std::int32_t CopyDrawList(const TDrawEdgeList &list, std::int32_t first, std::vector<Tedge *> &out) const;
    // Blocks, without holding the lock, until the list holds more than `count` works or
    // is complete; false when no pass is filling the lists any more and it is neither.
    bool WaitForDrawList(const TDrawEdgeList &list, std::int32_t count) const;
    // ---- end of refresh ----
    void AddAnnotation(std::unique_ptr<TBiaoZhu> annotation);
    void AddPicture(std::unique_ptr<TPertPicture> picture);
    // ---- Annotation anchors (PertgraAnchors.cpp) ----
    // An anchor is a day offset of the time scale (x) and a row (y), each with an
    // offset in screen pixels, or a code for an area around the chart: x -1 left of
    // the scale, -2 right of the project end, -3 in the explanation block below the
    // chart; y -1 above the chart, -2 below the page frame, -3 in the resource chart.
    // A point sets the x pair, then the y pair; in views that place no y (4, and
    // between the rows and the resource chart of views 1 and 5) the y pair stays.
    void GetAnchorAtPoint(
        const TPosition2D &point, double &xKey, double &xOffset, double &yKey, double &yOffset) const override;
    TPosition2D GetPointOfAnchor(double xKey, double xOffset, double yKey, double yOffset) const override;
    // Only views 1 and 0 place their explanation block below the chart.
    bool IsPointInExplainBlock(const TPosition2D &point) const;
    // ---- end of anchors ----

    // Time-axis intervals of the zoom commands; a refused interval is ignored.
    void AddNetworkScaleInterval(double from, double to, double pixelsPerDay);
    void AddGanttScaleInterval(double from, double to, double pixelsPerDay);
    // Screen pixels per day at the date on the current view's axis.
    double GetScaleAt(double date) const;

    // Bands of the network views.
    bool IsInBandArea(const TPosition2D &point) const;
    int GetBandAtPoint(const TPosition2D &point) const;
    int GetBandDividerAtPoint(const TPosition2D &point) const;
    void InsertBand(int index, const Tfenzu &band)
    {
        const auto change = ChangePassInputs();
        bands.InsertBand(index, band);
    }
    const Tfenzu &GetBand(int index) const { return bands.GetBand(index); }
    void SetBand(int index, const Tfenzu &band)
    {
        const auto change = ChangePassInputs();
        bands.SetBand(index, band);
    }
    void AddBand(const Tfenzu &band)
    {
        const auto change = ChangePassInputs();
        bands.AddBand(band);
    }
    double GetBandColumnWidth() const { return bands.GetColumnWidth(); }
    void SetBandColumnWidth(double width)
    {
        const auto change = ChangePassInputs();
        bands.SetColumnWidth(width);
    }
    // Moves the lower edge of the band under the grab point to the row at the drop point.
    bool MoveBandDivider(const TPosition2D &grab, const TPosition2D &drop);
    int GetBandDividerOnRow(int row) const;
    void GrowBandAtRow(int row, int count);
    void ShrinkBandAtRow(int row, int count);

    // Rest periods and the time axes.
    void SetRestPeriods(const TPertTime_out &periods);
    void CopyRestPeriodsFrom(const Tpertgra &other);
    std::vector<Ttimeintval> GetRestPeriods() const { return restDays.GetIntervals(); }
    const TPertTime_out &GetRestDays() const { return restDays; }
    Tlistdurinterval_x GetIntervalList() const;
    void ApplyIntervalList(const Tlistdurinterval_x &axis);
    // A range overlapping one held is refused with a warning.
    bool CompressTimeInterval(double from, double to, std::int32_t id);
    void SetRestPeriodsExpanded(bool expand);
    void ExpandRestPeriods();
    // Spans (left x, 0) to (right x, 0) of the ranges within the project.
    void BuildPeriodSpans(const std::vector<std::pair<double, double>> &ranges, double originX,
        std::vector<std::pair<TPosition2D, TPosition2D>> &spans) const;
    void GetRestPeriodSpans(std::vector<std::pair<TPosition2D, TPosition2D>> &spans) const;
    // The spans of the conflict view's over-limit segments.
    void GetResourcePeriodSpans(std::vector<std::pair<TPosition2D, TPosition2D>> &spans) const;

    // Row queries of the time-scaled views. Overlap mode 0 closed, 1 open at x1, 2
    // open at x2, 3 open at both ends.
    bool IsRowSpanOccupied(double x1, double x2, int row, int mode, const Tedge *skip) const;
    bool IsRowSpanOccupiedByOthers(double x1, double x2, int row, int mode, const std::vector<Tedge *> &works) const;
    bool IsRowOccupied(int row, const Tedge *work) const override;
    bool IsRowBlockedForWork(const Tedge &work, int row) const;
    bool IsRowBlockedForWorkMove(const Tedge &work, int row) const;
    void MarkRowsInRect(double x1, double x2, double topRow, double bottomRow, const std::vector<Tedge *> &skip,
        int mode, std::set<int> &rows) const;
    std::vector<Tvertex *> GetVerticesInRowSpan(double x1Mm, double x2Mm, int row) const override;
    std::vector<Tvertex *> GetVerticesAtRowX(double xaMm, double xbMm, int row) const override;
    Tvertex *FindVertexInDayRange(double from, double to, int row) const;
    Tvertex *FindVertexOnWork(const Tedge &work, int row) const;
    double GetWorkRowY(double yOffset, const Tedge &work) const;
    Tedge *GetLatestInWork(const Tvertex &node) const;
    // Row times the row height plus the top origin.
    double RowToY(double row) const override;

    // Row choice and row changes.
    int FindFreeRow(double x1, double x2, int mode, const Tedge *skip) const;
    int ChooseRowAtY(double x1, double x2, double y, int mode, const Tedge *skip);
    void InsertRows(int row, int count) override;
    void InsertRowsExcept(int row, int count, const std::vector<Tvertex *> &nodes, const std::vector<Tedge *> &works);
    void DeleteRows(int row, int count, const Tedge *skip) override;
    int InsertRowAtY(int y);
    bool DeleteRowAtY(int y);
    void RemoveEmptyRows(int first, int last);
    void RemoveEmptyRowsOf(std::vector<int> rows);
    void MoveWorkToRow(Tedge *work, int row);
    void PlaceWorkOnRow(Tedge *work, int row);
    bool FixWorkNodeRows(Tedge *work);

    // Node displacements.
    void SetVertexDisplacement(Tvertex *node, double shift);
    void AddDisplacement(double day, double largest, double smallest);
    Tdisplace *FindDisplacement(double day) const;
    void RemoveDisplacementAt(double day);
    void ResetVertexDisplacement(Tvertex *node);
    void ResetQueuedDisplacements(const std::vector<Tvertex *> &queue);
    void ClearDisplacements();
    void ResetDisplacements();
    void SetAllVertexX(double x);
    void ComputeNodeDisplacements();
    void PlaceQueuedVertices(std::vector<Tvertex *> queue);
    // Resource use and quantities of every work, in work order (PertgraWorkUsage.cpp).
    void CollectSourceUsage(const TPrjCalendar &calendar, TResListdt &series, const TRecSource_dt &key) const;
    void CollectPlannedQuantities(const TPrjCalendar &calendar, int dateMode, TResListdt &series) const;
    void CollectActualQuantities(const TPrjCalendar &calendar, TResListdt &series) const;
    // On the document's own calendar; `excluded` adds nothing itself, its sub-plan still counts.
    double SumResourceUsage(const TRecSource &resource, double fromDate, double toDate, const Tedge *excluded);
    // Whether a work, in node order and through the sub-plans, uses the segment's
    // resource during the segment; `date` gets the first such work's start date.
    bool IsResourceUsed(const TRecSource_dt &segment, double &date) const;
    // The resources of all works' lines, each name once, first met first, sub-plans included.
    void CollectWorkResources(std::vector<TRecSource> &resources) const;
    // Each work's planned quantity becomes the order quantity through its own formula
    // and goes on down to its sub-plan.
    void SetQuantitiesFromOrder(double orderQuantity);

    // ---- Moves (PertgraMoves.cpp, PertgraTimes.cpp), element lists and migration
    // (PertgraEquality.cpp, PertgraRecord.cpp, PertgraResourceMigration.cpp), progress,
    // flow sections and bulk work updates (PertgraBulk.cpp) ----
    // One node to the time (negative: day 0): a later time takes along the outgoing
    // works that start at or before it, an earlier one moves every outgoing work back
    // by the difference. Nothing is recalculated.
    void SetVertexTime(Tvertex *vertex, double day);
    // The work's start and duration (negatives become 0). Its end node follows when the
    // duration changes, and always for an auxiliary work; dummies and milestones keep
    // duration 0.
    void MoveWorkStart(Tedge *work, double start, double duration);
    // Every node time and work start by the days, then the event times.
    void ShiftAllTimes(double days);
    // For a work that continues a split work, the segment before it; none otherwise.
    Tedge *FindPrecedingSegment(const Tedge &work) const;
    // Pairwise equal and of one count, in list order.
    bool AnnotationsEqual(const Tpertgra &other) const;
    bool PicturesEqual(const Tpertgra &other) const;
    bool NodesEqual(const Tpertgra &other) const;
    // Node by node in list order (the same number of nodes on both sides).
    bool NodesEqualInOrder(const Tpertgra &other) const;
    // Own elements deleted, then a clone of each of the other's in order.
    void AssignAnnotations(const Tpertgra &source);
    void AssignPictures(const Tpertgra &source);
    // Legacy resource records of every work, sub-plans included, become resource lines
    // of the works and entries of `library` (the top document's), once per name.
    void MigrateWorkResources(TPertReslist &library);
    // The works whose finish ratio is at least 0 and below 1, by row, walking order
    // kept within a row; appended to `out`.
    void CollectWorksInProgress(std::vector<Tedge *> &out) const;
    // The work takes the ratio; below 1 the works before it become complete and those
    // after it not started.
    void SetProgressFrom(Tedge *work, double ratio);
    // A new node at the work's finish becomes its end node, and a new work with a copy
    // of the record runs from there to the old end node; none for an unlinked work.
    Tedge *InsertWorkAtFinish(Tedge *work, const Tworkdata &record);
    // One plain chain: no dummy, milestone or auxiliary work, no branch, no segment,
    // one start node and one end node.
    bool IsSimpleWorkChain() const;
    void AppendToWorkNames(const std::vector<Tedge *> &works, const QString &text);
    // A dummy work after every listed work but the last.
    void InsertDummiesAfterWorks(const std::vector<Tedge *> &works);
    // Copies of the chain as the section after `previous`, on the row; returns its works.
    std::vector<Tedge *> AddFlowSection(const std::vector<Tedge *> &previous, const std::vector<Tedge *> &chain,
        int row, bool withDummies, TNetworkInsertServices &edits);
    // Dummy works from the inner works of one section to those of the next.
    void LinkFlowSections(const std::vector<Tedge *> &previous, const std::vector<Tedge *> &section);
    // Every duration from its quantity and labour record, sub-plans included.
    void ComputeDurationsFromQuantities();
    // Every work's outline state in the Gantt chart, sub-plans included.
    void SetAllWorksExpanded(std::int32_t flag);
    // ---- end of bulk updates ----

    // Usage series of the resources (PertgraResources.cpp). Every usage, chart and
    // quantity series begins with a zero segment over the project period; `work`
    // limits a series to that work and its sub-plan.
    TResourceChartUnit GetResourceChartUnit() const;
    void BuildUsageSeries(TResListdt &series, const TRecSource &resource, const Tedge *work) const;
    // Materials cut into the chart unit, time-based resources uncut; `unit` is left
    // alone when the chart has no unit of its own.
    void BuildChartSeries(
        TResListdt &series, TResourceChartUnit &unit, const Tedge *work, const TRecSource &resource) const;
    void BuildResourceUsageLists(std::vector<TResListdt> &lists) const override;
    void BuildQuantitySeries(TResListdt &series, int dateMode) const;
    void BuildActualYieldSeries(TResListdt &series) const;
    // Appends the chart segments above the library's limit; false without a limit or excess.
    bool BuildOverLimitSeries(TResListdt &series, const TRecSource &resource, const Tedge *work) const;
    void CollectOverLimitSeries(std::vector<TResListdt> &list) const;
    void GetConflictResources(std::vector<TRecSource> &resources) const;
    Tedge *FindOverLimitWork(const TRecSource &resource) const;
    // Resource levelling in row order (PertgraLevelling.cpp). Works move, the last of
    // the list first, past the earliest over-limit period until none is left; true
    // when a work moved. The caller recalculates and refreshes.
    bool LevelResources(std::vector<Tedge *> works);
    // The work (or its sub-plan) uses the segment's resource during the segment and
    // was moved so that the user's start falls on the segment's end.
    bool ShiftWorkPastSegment(Tedge *work, const TRecSource_dt &segment);
    // The conflict view: the chosen resource and its over-limit segments.
    void SetCurrentResource(const TRecSource &resource);
    void ClearCurrentResource();
    void RefreshCurrentResource();
    void SetResourceSources(const std::vector<TRecSource> &sources);
    void CollectResourceSourceList(std::vector<TRecSource> &sources) const;
    void UpdateDrawResourceSource(const TRecSource &resource);
    void AddDrawResourceSegment(const TRecSource_dt &segment);
    // The Gantt table's columns, then a total (-2) and a daily (-3) usage column per work resource.
    void AddResourceUsageColumns(std::vector<TGanttShowData> &columns) const;

    // Resource chart rows and their point lists (PertgraResourceRows.cpp). Points are
    // (x, value) pairs: x in screen pixels from the origin given, values unscaled.
    int GetResourceChartRowCount() const;
    // `position` is the chart's top-left corner in screen pixels.
    void DrawResourceChart(const TPosition2D &position, const TPertDrawMode &mode) const;
    // Rows stand at `row` (millimetres).
    void DrawLibraryResource(const TPosition2D &row, const TRecSource &resource, const TPertDrawMode &mode) const;
    void DrawCustomResource(const TPosition2D &row, const TCusDrawRes &entry, const TPertDrawMode &mode) const;
    void DrawCurrentResource(const TPosition2D &row, const TPertDrawMode &mode) const;
    // Millimetres; y rises upwards from the origin by each segment's quantity.
    void BuildResourceCurvePoints(const TResListdt &series, const TPosition2D &origin, double largest, double height,
        std::vector<TPosition2D> &points) const;
    void BuildResourceAreaPolygon(
        const TResListdt &series, const TPosition2D &origin, std::vector<TPosition2D> &points) const;
    void BuildResourceStepOutline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
        std::vector<TPosition2D> &points) const;
    void BuildResourceStepPolyline(const TResListdt &series, const TPosition2D &origin, TResourceChartUnit unit,
        std::vector<TPosition2D> &points) const;
    std::pair<TPosition2D, TPosition2D> SegmentStepPoints(
        const TRecSource_dt &segment, const TPosition2D &origin, TResourceChartUnit unit) const;
    void SegmentTimeStepPoints(const TRecSource_dt &segment, const TPosition2D &origin,
        std::vector<TPosition2D> &points, TResourceChartUnit unit) const;
    TPosition2D SegmentEndPoint(const TRecSource_dt &segment, double originX) const;
    double SegmentEndX(const TRecSource_dt &segment, double originXMm) const;
    // The rest-period hatch of the current view's frame.
    void SelectRestBrush(TLcCanvas *canvas, const TPertDrawMode &mode) const;
    TLcFont GetScaleFont() const;
    std::int32_t GetFrameTextColor(const TPertDrawMode &mode) const override;

    // The chart with its rows up to date. Window thread only.
    Tgantt &GetGantt()
    {
        EnsureGanttRows();
        return gantt;
    }
    // The chart as it is: in a network view its rows may be out of date (empty);
    // row readers go through GetGanttRows() or the non-const chart.
    const Tgantt &GetGantt() const override { return gantt; }

    // What the geometry pass and the relayout leave behind; only they write it. A
    // painter on another thread reads the draw lists under LockDrawLists.
    const TDrawEdgeList &GetAllDrawList() const { return allDrawList; }
    const TDrawEdgeList &GetNormalDrawList() const { return normalDrawList; }
    const TDrawEdgeList &GetCriticalDrawList() const { return criticalDrawList; }
    const Tlogicpert &GetLogicLayout() const { return logicLayout; }
    const TAovPert &GetAovPert() const { return aovPert; }
    // The displacement table as it stands (GetDisplacementTable hands out a copy).
    const std::vector<std::unique_ptr<Tdisplace>> &GetDisplacementEntries() const { return displacements; }

    // The look beyond the accessors above; it changes as a whole through SetPertgraRecord.
    const TLcFont &GetTitleFont() const { return titleFont; }
    bool IsGridShown() const { return gridShown; }
    bool IsTitleUnderlined() const { return titleUnderline; }
    bool IsTitleFramed() const { return titleFrame; }

    // The network selection as it stands (GetSelectedWorks answers for the view).
    const std::vector<Tedge *> &GetNetworkSelection() const { return selection; }
    void SetNetworkSelection(const std::vector<Tedge *> &works) { selection = works; }
    // The first occurrence of each work leaves the network selection; the Gantt one stays.
    void RemoveFromNetworkSelection(const std::vector<Tedge *> &works);

    // The collections of the document. Each mutator opens the guard of the pass.
    const TPertReslist &GetResourceLibrary() const { return resourceLibrary; }
    void SetResourceLibrary(const TPertReslist &library)
    {
        const auto change = ChangePassInputs();
        resourceLibrary.Assign(library);
    }
    void AddLibraryResource(const TRecSource &resource)
    {
        const auto change = ChangePassInputs();
        resourceLibrary.AddRecSource(resource);
    }
    void AddLibraryResources(const std::vector<TRecSource> &resources)
    {
        const auto change = ChangePassInputs();
        resourceLibrary.AddRecSources(resources);
    }
    // False, with the library unchanged, for a name it holds already.
    bool AddLibraryEntry(const TRecSource &resource, double maxAvailable)
    {
        const auto change = ChangePassInputs();
        return resourceLibrary.AddEntry(resource, maxAvailable);
    }
    // Runs `edit` on the library, for the library's own editor; hands back its answer.
    template <typename Edit> decltype(auto) EditResourceLibrary(Edit &&edit)
    {
        const auto change = ChangePassInputs();
        return std::forward<Edit>(edit)(resourceLibrary);
    }
    // The legacy resource records of the works into the library (MigrateWorkResources).
    void MigrateWorkResourcesToLibrary();
    const std::vector<TRecSource> &GetResourceSources() const { return resourceSources; }
    const TCusDrawResList &GetCustomDrawResources() const { return customDrawResources; }
    // One entry with the default flags per series, replacing every entry.
    void SetCustomDrawSeries(const std::vector<TResListdt> &seriesList);
    void RemoveCustomDrawResource(const QString &number);
    // The flags of the entry of that number; nothing without one.
    void SetCustomDrawResourceFlags(const QString &number, bool draw, bool cumulativeCurve, bool imbalanceCoefficient);
    const TResAllocateInf &GetAllocation() const { return allocation; }
    // The conflict grid's list from the library, in its order of states.
    void RebuildAllocationList(const std::vector<TRecSource> &allocated, const std::vector<TRecSource> &conflicts);
    const Tfenzuarray &GetBands() const { return bands; }
    void RemoveBand(int index);
    const std::vector<std::unique_ptr<TBiaoZhu>> &GetAnnotations() const { return annotations; }
    const std::vector<std::unique_ptr<TPertPicture>> &GetPictures() const { return pictures; }
    // Onto the network views' list as they are, whatever the view (AddAnnotation and
    // AddPicture place them in the current view's).
    void AppendNetworkAnnotation(std::unique_ptr<TBiaoZhu> annotation);
    void AppendNetworkPicture(std::unique_ptr<TPertPicture> picture);

private:
    void EnsureGanttRows() const;
    // The rows from the page's first row, or none kept when `keepRows` is false.
    void FillGanttRowsOfWorks(bool keepRows);

    // What the geometry pass, the calculation and the relayouts leave behind.
    TDrawEdgeList criticalDrawList;
    TDrawEdgeList normalDrawList;
    TDrawEdgeList allDrawList;
    Tlogicpert logicLayout;
    TAovPert aovPert;
    std::vector<Tvertex *> topoOrder;
    std::vector<std::unique_ptr<Tdisplace>> displacements;
    // The look, read and replaced as a whole through GetPertgraRecord / SetPertgraRecord.
    TLcFont titleFont;
    std::int32_t titlePrintColor = 0;
    std::int32_t titleScreenColor = 0xFF00FF;
    std::int32_t titleGap = 20;
    bool alwaysShowTitle = false;
    bool gridShown = true;
    bool legacyNetworkView = true;
    std::int32_t workFontPrintColor = 0;
    std::int32_t workFontScreenColor = 0xFFFF;
    std::int32_t auxiliaryScreenColor = 0x808000;
    std::int32_t suspendedScreenColor = 0xFFFF;
    std::int32_t spareScreenColor = 0;
    std::int32_t auxiliaryPrintColor = 0;
    std::int32_t suspendedPrintColor = 0;
    std::int32_t sparePrintColor = 0;
    std::int32_t spareViewValue = 0;
    bool durationsIncludeRestDays = false;
    std::int32_t spareOptionValue = 0;
    bool titleUnderline = true;
    bool titleFrame = false;
    // The collections, changed through their named mutators.
    std::vector<Tedge *> selection;
    TPertReslist resourceLibrary;
    std::vector<TRecSource> resourceSources;
    TCusDrawResList customDrawResources;
    TResAllocateInf allocation;
    Tfenzuarray bands;
    Tlistdurinterval_x timeAxis;
    std::vector<std::unique_ptr<TBiaoZhu>> annotations;
    std::vector<std::unique_ptr<TPertPicture>> pictures;

    struct TAnchorFrame;
    TAnchorFrame GetAnchorFrame() const;
    // The listed nodes that reach a work's start node and those its end node reaches
    // along the works' out-lists, each with its own node.
    struct TProgressReach
    {
        TPointerIndex<Tvertex> place;
        std::vector<char> before;
        std::vector<char> after;
        bool Before(const Tvertex *node) const;
        bool After(const Tvertex *node) const;
    };
    // False when the start or end node, or a work's end node, is not listed.
    bool FindProgressReach(const Tvertex *start, const Tvertex *end, TProgressReach &reach) const;
    // The network of the source copied link for link; false, and nothing changed,
    // when a work's end node, next segment or an incoming list lies outside it.
    bool CopyNetworkFrom(const Tpertgra &source);
    void ShowCycleMessage() const;
    // Takes a work read from a file into the document's store, links untouched.
    Tedge *AdoptEdge(std::unique_ptr<Tedge> work);
    void MergeVerticesIntoOne(const std::vector<Tvertex *> &nodes, bool keepRightmost);
    // The steps of DeleteWork (tools/PertgraDelete.cpp).
    bool HoldsWork(const Tedge *work) const;
    void DeleteSegmentPiece(Tedge *work);
    void RemoveWorkFromGraph(Tedge *work);
    void ReleaseWorkVertices(Tedge *work);
    void RemoveWorkWithStartVertex(Tedge *work);
    void RemoveWorkKeepVertices(Tedge *work);
    void RemoveWorkWithEndVertex(Tedge *work);
    // The steps of adding works (tools/PertgraAddWork.cpp).
    Tvertex *AddVertexAt(double time, int row);
    static void ClampStartBetween(const Tvertex &start, const Tvertex &end, Tworkdata &record);
    // Lowers both degrees, drops the work from its end node and the selections and frees it.
    void DestroyWork(Tedge *work);
    Tvertex *MoveWorkSideToVertex(Tedge *work, Tvertex *node, bool start);
    // ReattachWorkStart (start true) and ReattachWorkEnd.
    bool ReattachWorkSide(Tedge *work, Tvertex *node, bool start);
    // The node takes the latest finish of its incoming works (tools/PertgraRelations.cpp).
    void RetimeJoinedVertex(Tvertex *node);
    // Asks the start-time question of a relation adjustment.
    static bool AllowsStartChange(const QString &question);

    // The works of the network; each belongs to its start node's chain, and the
    // document keeps them here so that they are freed with the graph. A work knows
    // its place in the store, so taking one out is a swap with the last.
    std::vector<std::unique_ptr<Tedge>> m_edgeStore;
    Tedge *StoreEdge(std::unique_ptr<Tedge> work);
    // The calculation's flat view, kept from one operation to the next while no link changes.
    std::unique_ptr<TCalcView> m_calcView;
    TCalcView &CalcView();
    // Runs `step(first, last)` over [0, count) for a sweep of the calculation: in
    // shares at once on the pass's helpers while no geometry pass runs, else in one.
    void RunCalculationShares(std::size_t count, const std::function<void(std::size_t, std::size_t)> &step) const;

    // The geometry pass (PertgraRefresh.cpp).
    // The one entry of every change of what the pass reads (time axes, rows, node and
    // work times, settings, calendar, rest days, origin, view mode): opening it waits
    // for a running pass, closing it rebuilds the calendar GetCalendar hands out.
    // Each such mutator opens it first (`const auto change = ChangePassInputs();`).
    class TPassInputChange
    {
    public:
        explicit TPassInputChange(Tpertgra &document);
        ~TPassInputChange();
        TPassInputChange(const TPassInputChange &) = delete;
        TPassInputChange &operator=(const TPassInputChange &) = delete;

    private:
        Tpertgra &m_document;
    };
    [[nodiscard]] TPassInputChange ChangePassInputs() { return TPassInputChange(*this); }
    void StartGeometryPass(double topY);
    // Adds the works to the list and marks it complete, in one step.
    void PublishDrawList(TDrawEdgeList &list, const std::vector<Tedge *> &works);
    void ClearDrawList(TDrawEdgeList &list);
    void MarkDrawListReady(TDrawEdgeList &list);
    friend class TPertThd;
    // The tests' stand-in for a pass: they fill the draw lists and run the layouts.
    friend class TPertgraTestAccess;
    mutable std::mutex m_drawListMutex;
    mutable std::condition_variable m_drawListChanged;
    std::unique_ptr<TPertThd> m_pass;
    std::function<void()> m_passHook;
    QString m_passError;
    // The time scale's origin x, the top of the rows, the scale's date range and the
    // displacements by calendar-day offset, taken once for a relayout of the nodes and
    // works: each conversion would otherwise walk the network for the finish date,
    // and each row's y measure the scale's rows above it. Read on the pass's thread
    // and while UpdateEdgePositions runs; every other conversion computes them afresh.
    struct TScaleFigures
    {
        double originX = 0.0;
        double topOrigin = 0.0;
        TDisplacementSums dayOffsets;
        double firstDate = 0.0;
        double lastDate = 0.0;
        bool dateRangeSet = false;
        double finishDate = 0.0;
    };
    // Computed afresh; only where no figures are fixed.
    TScaleFigures ComputeScaleFigures() const;
    const TScaleFigures *FixedScaleFigures() const;
    std::optional<TScaleFigures> m_scaleFigures;
    // The same figures held by the window thread for one drawing of the time-scaled
    // network, which converts every scale cell and work (never read by a pass).
    mutable std::optional<TScaleFigures> m_drawingScaleFigures;
    // Gives each tile of a layer that records when shown the works it will draw and
    // their bounds; false, drawing nothing, while a list is still being filled.
    bool DeferWorks(const TRectdb &clipMm, TCacheMetaList &layer) const;
    // For a layer drawn straight onto a canvas at 100 % on the screen, the screen rows
    // beyond which no node's drawing reaches what the canvas shows; none for others.
    std::optional<std::pair<int, int>> NodeRowsReached(const TCacheMetaList &nodes) const;
    // The live table by day offset while PlaceQueuedVertices spaces the nodes.
    std::optional<TDisplacementSums> m_spacingSums;
    // Counts the displacement entries' changes, which move the days after them.
    std::uint64_t m_dayOffsetMapping = 0;
    bool m_edgeLayoutRunning = false;
    // While the pass cuts the legs, the index of the rows they ask (owned by the pass).
    const TRowOccupancy *m_passOccupancy = nullptr;
    // And the rows every leg of the pass crosses, looked up before the first is cut.
    const TLegCrossings *m_passCrossings = nullptr;
    // The helpers of the pass and of the drawings, which start no thread before a
    // run needs one; a drawing runs them while no pass does.
    std::unique_ptr<TPassShares> m_shares;
    // Opened ChangePassInputs so far: a kept drawing index is measured again after one.
    std::atomic<std::uint64_t> m_passInputChanges {0};
    // Set by a refresh in a network view: the rows are built when first read.
    bool m_ganttRowsOutOfDate = false;
    // While PlaceWorksAtRow pulls the nodes to their works' rows (owned by it).
    const TNodeNeighbours *m_nodeNeighbours = nullptr;
    mutable std::unique_ptr<TTextMetrics> m_windowMetrics;
    // The text widths the last geometry pass measured, which the next one takes up.
    std::mutex m_passWidthsMutex;
    std::vector<TMeasuredWidths> m_passWidths;

    // Read through the accessors above.
    TPertgraSet settings;
    QString title;
    std::vector<std::unique_ptr<Tvertex>> vertices;
    std::unique_ptr<Tpertgrid> networkGrid;
    Tgantt gantt;
    TLcFont nodeFont;
    bool endMarkerShown = true;
    TViewMode viewMode = TViewMode::Gantt;
    std::int32_t showTimeParameters = 0;
    std::int32_t auxiliaryLineWidth = 1;
    std::int32_t suspendedLineWidth = 1;
    TVanguardLine vanguardLine;
    TTimeDataShowMode timeDataShowMode;
    bool criticalDoubleLine = false;
    Tpertgra *parentDocument = nullptr;
    Tedge *parentWork = nullptr;
    TPrjCalendar calendar;
    TPertTime_out restDays;
    // The calendar with the rest days above, the one every conversion reads.
    TPrjCalendar m_calendarWithRest;
    void RebuildCalendar();
    QString fileName;
    bool openedFromFile = false;
    bool modified = false;
};

// The node comparator of the numbering: true when a stays before b.
bool VertexBefore(const Tvertex *a, const Tvertex *b);
// a's sequence index is smaller than b's.
bool VertexSequenceLess(const Tvertex *a, const Tvertex *b);
// The node with the smallest (largest) node time, the first of equal ones; none for an empty list.
Tvertex *GetEarliestVertex(const std::vector<Tvertex *> &nodes);
Tvertex *GetLatestVertex(const std::vector<Tvertex *> &nodes);

// Every listed work whose group text is `group` takes the number (the text); with
// `recursive` the works of its sub-plan too. The list's length.
int SetGroupIndexInWorks(const std::vector<Tedge *> &works, const QString &group, std::int32_t number, bool recursive);
int RenameGroupInWorks(const std::vector<Tedge *> &works, const QString &group, const QString &text, bool recursive);
