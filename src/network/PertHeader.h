#pragma once

#include "model/GanttSet.h"
#include "model/GanttShowData.h"
#include "network/ViewMode.h"

#include <QString>

#include <vector>

class ByteReader;
class TGanttEdgeRow;
class TListGanttEdgeRow;
class TPertDrawMode;
class TProjectBodyIo;
class TRectdb;
class TPosition2D;
class TWorkReslist;
class Tedge;
class Tgantt;
class Tpertgra;
class Tworkdata;

// The thin facade through which tools, dialogs and the project window reach a
// document. It points at the document and never owns it.
class TPertHeader
{
public:
    explicit TPertHeader(Tpertgra *document)
        : m_document(document)
    { }

    Tpertgra *GetDocument() const { return m_document; }

    // Document state and layout.
    void SetModified(bool modified);
    TViewMode GetViewMode() const;
    void Refresh();
    void Relayout();
    void RebuildGanttRows();
    void RebaseStart();
    void RecalculateAndLayout();
    // Zooms the current view's time axis and sets the top scale rows to suit the level.
    void ZoomTimeScale(double fromDate, double toDate, int level);
    void IncreaseChartHeight(double step);
    // A height that would not stay above 1.0 becomes 1.0 in every view.
    void DecreaseChartHeight(double step);
    bool NextGanttPage();
    bool PrevGanttPage();
    bool IsVanguardLineShown() const;
    void SetVanguardLineShown(bool shown);

    // Project file.
    // The message for a file that is damaged or not a project file.
    static QString DamagedFileMessage();
    // Path, opened-from-file and modified change only when the file was written;
    // a failed write keeps the old file and is reported.
    bool SaveToFile(const QString &path);
    // False without a message for a missing file; false after the damaged-file
    // message for a file that cannot be read, and the caller discards the document.
    // `keepPath` true leaves path and flags alone (templates, imports).
    bool LoadFromFile(const QString &path, bool keepPath);
    // Reads a whole file image; `keepPath` as above, `path` what it would set.
    bool LoadFromBytes(const QByteArray &data, const QString &path, bool keepPath);
    // True when the trailing int32 equals the size; false after the damaged-file
    // message. Reading goes on either way.
    static bool CheckFileLength(const ByteReader &in);
    // The text as a number with "." as decimal point whatever the locale: 0 below
    // 2, else truncated towards zero. `ok` false for a text that is no number.
    static int ParseFileVersion(const QString &text, bool &ok);
    // The version of a text below 2: its value when it is a plain decimal number, else 1.0.
    static double ParseOldVersion(const QString &text);
    bool LoadOldFormat(ByteReader &in, const QString &path, const QString &versionText, TProjectBodyIo &io);

    // Selection.
    void RemoveFromSelection(const std::vector<Tedge *> &works);

    // Gantt chart access.
    Tgantt &GetGantt() const;
    double GetGanttChartLeft() const;
    TGanttSet GetGanttSet() const;
    void SetGanttSet(const TGanttSet &settings);
    void SetRelationLinesShown(bool shown);
    void GetGanttColumns(std::vector<TGanttShowData> &columns) const;
    TListGanttEdgeRow &GetGanttRows() const;
    // None unless 0 <= index < row count.
    TGanttEdgeRow *GetRow(int index) const;
    Tedge *GetRowWork(int index) const;
    TGanttEdgeRow *FindRowOfWork(const Tedge *work) const;
    TGanttEdgeRow *GetParentRowAt(int index) const;
    // The document that holds the work: a sub-plan for a work of an expanded parent.
    Tpertgra *FindWorkDocument(const Tedge *work) const;
    // The top-level works of the Gantt settings' classes within the display range,
    // in order-number order.
    void GetSortedWorks(std::vector<Tedge *> &works) const;
    void CollectAllWorks(std::vector<Tedge *> &works) const;
    // FillGanttRows into the document's rows with the settings' actual-bar flag,
    // sub-plans expanded and the current columns.
    void BuildGanttRowsOfWorks(const std::vector<Tedge *> &works, int firstRow, int lastRow);
    // The rows of the works numbered from 0, kept from `firstRow` to `lastRow` (-1: no
    // limit), from the Gantt chart's origin below its top scale rows; then the chart's relayout.
    // The cells follow the Gantt chart's column list.
    void FillGanttRows(const std::vector<Tedge *> &works, int firstRow, int lastRow, bool actualBars, bool expand,
        TListGanttEdgeRow &rows);
    // As above with the cells of `columns`; the chart keeps its own columns.
    void FillGanttRows(const std::vector<Tedge *> &works, int firstRow, int lastRow, bool actualBars, bool expand,
        const std::vector<TGanttShowData> &columns, TListGanttEdgeRow &rows);

    // Hit tests and geometry of the Gantt chart, screen pixels. All answer none or
    // false for a bad row index or without the Gantt chart's operations.
    // A split work's bar ends where its last segment ends.
    bool GetGanttBarRange(int rowIndex, const Tedge &work, double &startX, double &endX) const;
    bool GetGanttRowRect(int rowIndex, TRectdb &rect) const;
    Tedge *GetWorkInRowAtX(double x, int rowIndex) const;
    Tedge *GetWorkAtPoint(const TPosition2D &point, int &rowIndex, const TPertDrawMode &mode) const;
    // The work only when the point lies less than 6.0 from the right end of its row rectangle.
    Tedge *GetBarAtPoint(const TPosition2D &point, int &rowIndex, const TPertDrawMode &mode) const;

    // The date under an x of the current view; `offset` the distance into a displaced stretch.
    double XToDate(double x, double &offset) const;

    // Work classes and resources.
    void GetWorkClassNames(std::vector<QString> &names) const;
    void SetWorkClassNames(const std::vector<QString> &names);
    static void GetAllWorkClassNames(std::vector<QString> &names);
    void AssignWorkResources(Tworkdata &record, const TWorkReslist &resources);

private:
    // The rows of FillGanttRows without the chart's relayout.
    void AddRowsOfWorks(const std::vector<Tedge *> &works, int firstRow, int lastRow, bool actualBars, bool expand,
        TListGanttEdgeRow &rows);

    Tpertgra *m_document;
};

