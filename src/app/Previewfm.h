#pragma once

#include "network/Pertgra.h"
#include "render/CacheMeta.h"

#include <QDialog>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class QScrollBar;
class QWidget;
class TLcCanvas;
class TLcPrinter;
class TPertDrawMode;
class TfmPertMain;

// The print preview of a project document: every page of the current view, as it
// will be cut for printing, recorded once into its own tile and replayed at the
// chosen display ratio on a grey background. The user pages through the page rows,
// changes the print scale, time scale and chart height, prints and exports. The
// document belongs to the project window behind the modal preview.
class Tpreviewfm : public QDialog
{
public:
    Tpreviewfm(TfmPertMain &mainWindow, Tpertgra &document);
    ~Tpreviewfm() override;
    Tpreviewfm(const Tpreviewfm &) = delete;
    Tpreviewfm &operator=(const Tpreviewfm &) = delete;

    using TPreviewTiles = std::vector<std::unique_ptr<TCatchMetaPrv>>;

    int GetPageColumns() const { return m_pageColumns; }
    int GetPageRows() const { return m_pageRows; }
    int GetShownGroup() const { return m_shownGroup; }
    int GetRowsPerGroup() const { return m_rowsPerGroup; }
    double GetDisplayRatio() const { return m_displayRatio; }
    double GetLeftOffset() const { return m_leftOffset; }
    double GetTopOffset() const { return m_topOffset; }
    double GetGap() const { return m_gap; }
    double GetPageWidthMm() const { return m_pageWidth; }
    double GetPageHeightMm() const { return m_pageHeight; }
    const TPreviewTiles &GetPageTiles() const { return m_pageTiles; }
    const TPreviewTiles &GetStripTiles() const { return m_stripTiles; }
    QWidget *GetPaintBox() const { return m_prePaintbox; }

    // The whole paint area at ratio 1, screen pixels.
    QSizeF GetPreviewExtent() const;
    // Replays the tiles that meet the visible region onto `canvas`, in the paint
    // box's pixels, with the first page column at (x0, y0) before the ratio.
    void DrawTiles(const TPreviewTiles &tiles, double x0, double y0, TLcCanvas &canvas) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page sizes of the two scroll bars: the least maximum each keeps.
    static constexpr int HorizontalPageSize = 5;
    static constexpr int VerticalPageSize = 30;

    void BuildControls();
    void ConnectControls();

    // Opening and rebuilding.
    void FormCreate();
    void InitPreview();
    void LayoutPages(const TLcPrinter &printer);
    void RebuildPages();
    void BuildPageCaches();
    void RenderPage(TCatchMetaPrv &tile, const TLcPrinter &printer);
    void DrawPaper(TLcCanvas &canvas) const;
    void RenderRowNumberStrip(TCatchMetaPrv &tile, const TLcPrinter &printer);
    void DrawRowNumberStrip(int row, double pageY, double height, TPertDrawMode &mode) const;
    void SizePaintBox();
    void UpdateScrollBars();
    // LayoutPages, RebuildPages, SizePaintBox and a repaint.
    void Relayout();

    // Event handlers.
    void prePaintboxPaint();
    void preScboxResize();
    void preScboxMouseWheel(bool down);
    void cbbviewbiliChange();
    void chkPageingYClick();
    void cbbPageNumYDropDown();
    void cbbPageNumYChange();
    void btnNextPageClick();
    void btnPrePageClick();
    void btnPrtCurPageClick();
    void printerbutClick();
    void PrintadjbutClick();
    void btnSaveToPicClick();
    void btnNormaScaleClick();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void StretchButtonMouseUp(QToolButton *button, Qt::KeyboardModifiers shift, QPoint point);
    void cbbScalestepCloseUp();
    void closebutClick();

    // Runs a command as an edit of the project window whose document is shown; what
    // it raises goes to the application's exception box.
    void Run(const std::function<void()> &command);

    TfmPertMain &m_mainWindow;
    Tpertgra &m_document;
    double m_pageWidth = 0.0;
    double m_pageHeight = 0.0;
    double m_leftOffset = 50.0;
    double m_topOffset = 20.0;
    double m_gap = 10.0;
    int m_pageColumns = 0;
    int m_pageRows = 0;
    Tpertgra::TPageRowRanges m_pageRowRanges;
    double m_displayRatio = 1.0;
    TPreviewTiles m_pageTiles;
    TPreviewTiles m_stripTiles;
    int m_shownGroup = 0;
    int m_rowsPerGroup = 1;
    // Set while the pages are recorded: pending messages are served meanwhile, and
    // no command starts another rebuild.
    bool m_building = false;

    QToolButton *m_Addxbut = nullptr;
    QToolButton *m_Lessxbut = nullptr;
    QToolButton *m_Addybut = nullptr;
    QToolButton *m_Lessy = nullptr;
    QComboBox *m_cbbScalestep = nullptr;
    QCheckBox *m_chkPageingY = nullptr;
    QComboBox *m_cbbPageNumY = nullptr;
    QToolButton *m_btnNextPage = nullptr;
    QToolButton *m_btnPrePage = nullptr;
    QToolButton *m_btnPrtCurPage = nullptr;
    QComboBox *m_cbbviewbili = nullptr;
    QLabel *m_lblPageCount = nullptr;
    QWidget *m_preScbox = nullptr;
    QWidget *m_prePaintbox = nullptr;
    QScrollBar *m_Scrlbr_H = nullptr;
    QScrollBar *m_Scrlbr_V = nullptr;
};
