#pragma once

#include "app/DocumentDisposer.h"
#include "app/PertbakListCtr.h"
#include "app/PertfmCtr.h"
#include "dialogs/ProjectWindow.h"
#include "foundation/PertDrawMode.h"
#include "foundation/PertPosition.h"
#include "network/DrawEdgeList.h"
#include "network/PertHeader.h"
#include "platform/StringGrid.h"
#include "render/CacheMeta.h"
#include "render/Custombitmap.h"
#include "tools/PertCommand.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QLabel;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TStringGridView;
class QScrollBar;
class TBudgetTree;
class TImportProgress;
class Tworkdata;
class QTimer;
class TPainterCanvas;
class TPertfmHost;
class TPertfmPopup;
class Tedge;
class Tpertgra;

class Tpertfm;

// The scroll box of a project window. Its two scroll bars are the window's
// `Scrlbr_H` and `Scrlbr_V`; it never scrolls by itself, the window moves the
// paint box when a position changes.
class TPertScrollBox : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TPertScrollBox(Tpertfm *owner, QWidget *parent = nullptr);

protected:
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Tpertfm *m_owner;
};

// The paint box: the whole drawing at the current zoom. It shows the window's
// back buffer, which covers the part of the paint box inside the scroll box.
class TPertPaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit TPertPaintBox(Tpertfm *owner, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Tpertfm *m_owner;
};

// The MDI child window of one open project: it owns the document, routes the
// mouse to the tools, keeps the draw caches and paints the view from them, and
// holds the zoom, its own scroll bars and the status line texts.
class Tpertfm : public QWidget, public TProjectWindow
{
    Q_OBJECT
public:
    Tpertfm(TPertfmHost *mainWindow, std::unique_ptr<Tpertgra> document, QWidget *parent = nullptr);
    ~Tpertfm() override;

    void SetUp();
    void StartProgressTimer();
    // Re-imports the linked spreadsheet column; the timer is stopped meanwhile, so a
    // message shown by the import lets no second tick start another one.
    void tmrExcelImportTimer();
    // Whether the window may close now: not while budget data loads; a modified
    // project asks whether to save it first (Yes saves and closes unless the save
    // fails, No closes without saving, Cancel keeps the window).
    bool CloseQuery();

    Tpertgra *GetDocument() const { return m_document.get(); }
    // Drops the hover tool and resets the main window's tool first, so no gesture
    // keeps pointers into the document that goes. The old document is freed on a
    // thread of its own once its geometry pass has ended.
    void SetDocument(std::unique_ptr<Tpertgra> document);
    // Blocks until the documents replaced so far are freed.
    void WaitForReplacedDocuments() { m_replaced.WaitUntilIdle(); }
    // Hands the document to the caller (closing); the tools are dropped as above.
    std::unique_ptr<Tpertgra> TakeDocument();
    QWidget *GetWindowWidget() override { return this; }
    TPertHeader *GetHeader() override { return &m_header; }
    TPertHeader *GetPertHeader() { return &m_header; }
    TPertfmHost *GetMainWindow() const { return m_mainWindow; }

    // Coordinates: a world point is a paint-box pixel at zoom 100.
    TPosition2D ScreenToWorld(const TPosition2D &point) const;
    TPosition2D WorldToScreen(const TPosition2D &point) const;

    double GetZoom() const { return m_zoom; }
    // Kept between 0.00001 and 200; nothing else happens.
    void SetZoom(double percent);
    void ZoomTo100At(const TPosition2D &point);
    void ZoomInAt(const TPosition2D &point);
    void ZoomOutAt(const TPosition2D &point);

    void GetPageSizePixels(double &width, double &height) const;
    void SetPaintBoxSize(double width, double height);
    void UpdateScrollBars();
    // `document` is the one under the mouse; without a work panel 0 is emptied.
    void ShowStatusTexts(Tedge *work, Tpertgra *document);

    // Draw caches and painting.
    void RenderCaches(double width, double height);
    void PaintView();
    static bool UseMetafileLayers(double width, double height);
    // Whether the network's works and nodes are recorded into their tiles only when
    // painting first shows each tile (the default) or all at the refresh.
    void SetRecordTilesWhenShown(bool on) { m_recordTilesWhenShown = on; }
    void GetTopBandSize(int &width, int &height) const;
    void GetFixedColumnsSize(double &width, double &height) const;

    // The refresh after a change: renders the caches, sizes the paint box, sets the
    // main window's tool state and refills the side panels; the caller repaints.
    virtual void Refresh();
    // The main window's 100 % button and view combo for this window.
    void UpdateMainToolState();
    // Records the document in the undo history and starts an auto-save when the
    // main window's throttle allows one.
    virtual void PushSnapshot();
    // Starts the auto-save that is due when the main window and the history's
    // once-a-minute limit allow it, and tells the main window how the last one
    // went; run by `tmrAutoSave` every second, so a held-back one is not lost.
    void AutoSaveIfDue();
    // The file the window saves to, and its time and size when it was opened or
    // last saved: the snapshots follow it and a later change on disk shows.
    void FollowFile(const QString &path);
    // True when the file has been changed on disk since it was opened or saved.
    bool IsFileChangedOnDisk() const;
    // The one way a change reaches the project: runs the command, then ends the edit.
    // A command that changed nothing leaves the modified mark as it found it, however
    // the command set it. The window may close during the command.
    void RunEdit(const std::function<void()> &command);
    // The end of every change: when the document differs from the step the history is
    // at, it is marked modified and recorded as a new step; true then. Inside an edit
    // nothing happens: the edit ends it.
    bool EndEdit();
    // Replace the document by a copy of the next older or newer snapshot, keeping
    // the view mode; nothing while the history holds fewer than two.
    void Undo();
    void Redo();
    TPertbakListCtr &GetHistory() { return m_history; }
    // Recalculates and lays out the document, refreshes and repaints.
    void RecalculateAndRefresh() override;
    void FocusChart() override;

    // A repaint: the view is painted again from the caches (wiping drag feedback).
    void RepaintPaintBox();
    // Shows the back buffer as it is, with the tools' feedback drawn into it.
    void ShowBackBuffer();

    // The platform events of the paint box and the scroll box.
    void paintboxMouseDown(Qt::MouseButton button, const TPCStateCmd::ShiftState &shift, const QPoint &position);
    void paintboxMouseMove(const TPCStateCmd::ShiftState &shift, const QPoint &position);
    void paintboxMouseUp(Qt::MouseButton button, const TPCStateCmd::ShiftState &shift, const QPoint &position);
    void paintboxDblClick();
    void paintboxMouseLeave();
    void scboxMouseWheel(int delta);
    void scboxMouseWheelDown(const TPCStateCmd::ShiftState &shift);
    void scboxMouseWheelUp(const TPCStateCmd::ShiftState &shift);
    void Scrlbr_HChange();
    void Scrlbr_VChange();

    // Controls and state that the other parts of the window and tests reach.
    QAbstractScrollArea *GetScrollBox() const { return scbox; }
    QWidget *GetPaintBox() const { return paintbox; }
    QScrollBar *GetHorizontalScrollBar() const;
    QScrollBar *GetVerticalScrollBar() const;
    QMenu *GetPopupMenu() const { return pertppmenu; }
    TPertfmPopup &GetPopup() const { return *m_popup; }
    TpertfmCtr &GetController() { return m_controller; }
    // The band description dialog in mode 'a' (add) or 'e' (edit) at the point;
    // 1 when it was closed with OK.
    int RunBandDialog(char mode, const QPoint &point);
    CPertCommand *GetHoverTool() const { return m_hoverTool.get(); }
    void SetHoverTool(std::unique_ptr<CPertCommand> tool);
    QPoint GetPopupPoint() const { return {m_popupX, m_popupY}; }
    TPosition2D GetLastMousePoint() const { return m_lastMousePoint; }
    std::int32_t GetWheelDelta() const { return m_wheelDelta; }
    bool IsBusy() const { return m_busy; }
    bool IsTopScaleShown() const { return m_showTopScale; }
    // The image the paint box shows.
    const QImage &GetBackBuffer() const { return m_backBuffer; }
    // The drawing context of the tools: the back buffer's canvas, kind 0, the zoom.
    TPertDrawMode MakeScreenMode();

    TCustombitmap &GetViewBitmap() { return m_viewBitmap; }
    TCustombitmap &GetTopBandBitmap() { return m_topBand; }
    TCustombitmap &GetBottomBandBitmap() { return m_bottomBand; }
    TCustombitmap &GetFixedColumnsBitmap() { return m_fixedColumns; }
    TCustombitmap &GetFixedCornerBitmap() { return m_fixedCorner; }
    TPertMeta &GetNetworkLayers() { return m_networkLayers; }
    TGanttMeta &GetGanttLayers() { return m_ganttLayers; }
    TCacheMeta &GetFixedColumnsTile() { return m_fixedColumnsTile; }

    // ---- The side panels, the timers and closing (PertfmPanels.cpp) ----
    // Scrolls so that the work is visible; nothing for none.
    void ScrollWorkIntoView(Tedge *work);
    // The next Gantt row from `startRow` on whose work holds the text becomes the
    // selection and is scrolled to; its index, -1 when none.
    int FindAndSelectWork(const QString &text, int startRow) override;
    void ShowWorkPanel();
    void HideWorkPanel();
    bool IsWorkPanelShown() const;
    // True while the work panel's first page, the work list, is the current one.
    bool IsWorkTableActive() const;
    // Writes the Gantt rows into the work list and trims rows no Gantt row fills.
    void FillWorkGrid();
    void ShowResourceConflicts();
    bool IsResourcePanelShown() const;
    // Steps of the refresh: the shown panels are filled again.
    void RefreshSidePanels();
    void gridWorktableClick();
    void gridWorktableDblClick();
    void btnShowResConflictClick();
    void btnCloseResConflictClick();
    void tmrProgfreshTimer();
    // The budget import page: the open button, the tree's selection and double
    // click, and its mouse buttons, between which the tree's nodes do not repaint.
    void opengcxxbutClick();
    void TreegcChange();
    void TreegcDblClick();
    void TreegcMouseDown();
    void TreegcMouseUp();
    // Run when the window becomes the active one.
    void FormActivate();
    // What a window that may close does before it goes: waits for the auto-save,
    // drops the document and the tools, and empties the main window's status line.
    virtual void FormClose();
    TStringGrid &GetWorkGrid() { return m_workGrid; }
    TStringGrid &GetResourceGrid() { return m_resourceGrid; }
    TStringGridView *GetWorkGridView() const { return gridWorktable; }
    TStringGridView *GetResourceGridView() const { return gridResConflict; }
    QLabel *GetConflictCountLabel() const { return lblConflicResCount; }
    QTabWidget *GetWorkPanel() const { return pgcWorkInf; }
    QTreeWidget *GetBudgetTree() const { return Treegc; }
    QTreeWidget *GetBudgetQuantityList() const { return listgc; }
    QTreeWidget *GetBudgetResourceList() const { return listzy; }
    // The image index a budget node was given by marking: 1 marked, 0 no longer
    // marked, -1 never marked.
    static int BudgetNodeImageIndex(const QTreeWidgetItem &node);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Opens `pertppmenu` at the screen point.
    virtual void OpenPopupMenu(const QPoint &globalPosition);
    // Edits the work of the work list in its own document.
    virtual TToolResult EditWork(Tpertgra &workDocument, Tedge &work);
    // The pauses between the steps of the progress refresh, on the window thread.
    virtual void PauseForProgress(int milliseconds);
    // Activation of the window, also as the child of a multiple-document area.
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TPertPaintBox;
    friend class TPertScrollBox;

    void HandleDoubleClick();
    // The splitter with the work panel, the scroll box and the resource panel.
    void BuildSidePanels(QBoxLayout &layout);
    void DrawWorkGridCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const;
    void DrawResourceGridCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const;
    // Set-up: the budget tree from a hand-off file, the work list, both panels hidden.
    void SetUpSidePanels();
    // The budget tree from the hand-off file the program was started with.
    void LoadBudgetHandOff();
    // Runs an import into the budget tree with the busy flag raised; a failure ends it quietly.
    void ImportBudget(const std::function<void(TBudgetTree &tree, TImportProgress &progress)> &import);
    void FillBudgetResourceList(const Tworkdata &record);
    void SetBudgetNodeImage(QTreeWidgetItem &node, int index) const;
    // Follows the activation of the sub-window that holds the window.
    void FollowSubWindowActivation();
    void ApplyZoomStep(const TPosition2D &point, double zoom);
    void WheelStep(const TPCStateCmd::ShiftState &shift, bool up);
    void AutoScroll(int x, int y);
    void DropTools();
    // Ends a tool's answer: a change refreshes and records.
    void AfterToolResult(TToolResult result);
    void ReplaceDocumentBy(std::unique_ptr<Tpertgra> copy);
    CPertCommand *GetActiveTool() const;
    CPertCommand *GetCurrentTool() const;
    bool HasToolView() const;
    // Sized to the scroll box's viewport; offset so that it takes paint-box pixels.
    void PrepareBackBuffer();
    void ShowBackBufferOnWidget(QPainter &painter);

    // Cache rendering steps.
    int GetRenderKind() const;
    void RenderViewBitmap(double width, double height, int kind);
    void BuildLayerTiles(double width, double height, int kind);
    void RenderBands(double width, double height, int kind);
    void RenderBottomBand(double width, int kind);
    void SizeBottomBand(double width);
    void RenderTopBand(double width, int kind, bool metafile);
    void SizeTopBand(double width);
    void RenderFixedColumns(int kind, bool metafile);
    void DrawFixedColumns(const TPertDrawMode &mode, double width, double height);
    void RenderFixedCorner(int kind);
    double GetTopBandHeight() const;
    void DrawSeparator(TLcCanvas *canvas, int x1, int y1, int x2, int y2) const;
    // Painting steps.
    void PaintLayer(TCacheMetaList &layer, TLcCanvas *canvas);
    void RenderStaleTiles();
    // Tiles still waiting to draw from the document that is being replaced.
    void DropDeferredTiles();
    void PaintSelection(TLcCanvas *canvas);
    void PaintTopBand(TLcCanvas *canvas);
    void PaintTopBandTiles(TLcCanvas *canvas, TCacheMetaList &layer0);
    void FillTopBandBackground(TLcCanvas *canvas);
    void PaintFixedColumns(TLcCanvas *canvas);
    void PaintBottomBand(TLcCanvas *canvas);

    // Members in the window's order.
    TPertfmHost *m_mainWindow;
    std::int32_t m_wheelDelta = 0;
    bool m_busy = false;
    bool m_showTopScale = false;
    std::int32_t m_popupX = 0;
    std::int32_t m_popupY = 0;
    TPosition2D m_lastMousePoint;
    TPertHeader m_header;
    // Frees the documents an undo or a redo replaces.
    TDocumentDisposer m_replaced;
    std::unique_ptr<Tpertgra> m_document;
    Tedge *m_hoveredWork = nullptr;
    TMoveScbox m_pan;
    TpertfmCtr m_controller;
    TPertMeta m_networkLayers;
    TGanttMeta m_ganttLayers;
    bool m_recordTilesWhenShown = true;
    // The document's layout the waiting tiles were placed from.
    TDrawIndexStamp m_tilesStamp;
    TCacheMeta m_selectionTile;
    TCacheMeta m_fixedColumnsTile;
    TCustombitmap m_viewBitmap;
    TCustombitmap m_topBand;
    TCustombitmap m_bottomBand;
    TCustombitmap m_fixedColumns;
    TCustombitmap m_fixedCorner;
    std::unique_ptr<CPertCommand> m_hoverTool;
    double m_zoom = 100.0;
    // The page the paint box was last sized for, in pixels at 100 %.
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
    TPertbakListCtr m_history;
    // Counts the moves of the history (records, undos, redos), so that an edit can
    // tell whether a command inside it moved it.
    std::uint64_t m_historyMoves = 0;
    // How many edits are running, one inside the other.
    int m_editDepth = 0;

    // Controls.
    TPertScrollBox *scbox = nullptr;
    TPertPaintBox *paintbox = nullptr;
    QMenu *pertppmenu = nullptr;
    std::unique_ptr<TPertfmPopup> m_popup;
    QTimer *tmrProgfresh = nullptr;
    QTimer *tmrExcelImport = nullptr;
    QTimer *tmrAutoSave = nullptr;
    // The size and time of the file when it was opened or last saved; none for a
    // project that has no file yet.
    struct TFileStamp
    {
        qint64 size = -1;
        qint64 modifiedMs = -1;
        bool operator==(const TFileStamp &) const = default;
    };
    static std::optional<TFileStamp> StampOf(const QString &path);
    std::optional<TFileStamp> m_fileStamp;
    QSplitter *splPanels = nullptr;
    QTabWidget *pgcWorkInf = nullptr;
    TStringGridView *gridWorktable = nullptr;
    QTreeWidget *Treegc = nullptr;
    QTreeWidget *listgc = nullptr;
    QTreeWidget *listzy = nullptr;
    QToolButton *opengcxxbut = nullptr;
    QWidget *pnlRight = nullptr;
    QTabWidget *pgcResInf = nullptr;
    TStringGridView *gridResConflict = nullptr;
    QToolButton *btnShowResConflict = nullptr;
    QToolButton *btnCloseResConflict = nullptr;
    QLabel *lblConflicResCount = nullptr;
    TStringGrid m_workGrid;
    TStringGrid m_resourceGrid;
    QMetaObject::Connection m_subWindowActivation;
    // The work panel's width while it is hidden.
    int m_workPanelWidth = 0;

    // The back buffer and the canvas the view and the tools draw on.
    QImage m_backBuffer;
    std::unique_ptr<TPainterCanvas> m_backCanvas;
    bool m_paintPending = true;
    QPoint m_backOrigin;
};
