#pragma once

#include "annotate/LcTilanGrid.h"
#include "annotate/TilanGridPresenter.h"
#include "platform/LcCanvas.h"
#include "platform/PlatformFont.h"
#include "platform/StringGrid.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

// The modal dialog "表格编辑" that edits a working copy of a title grid: rows,
// columns, merged and split cells, the cells' texts, the row height, the column
// widths (dragged in the table's header), the placement and the shown flag. The
// caller copies TilanGrid back when the dialog ends with OK.
class TfmEditTilanGrid : public QDialog
{
    Q_OBJECT

public:
    // Lets the user pick a font, starting from the one given; false when cancelled.
    using TFontPicker = std::function<bool(TPlatformFont &font)>;

    explicit TfmEditTilanGrid(QWidget *owner);
    TfmEditTilanGrid(QWidget *owner, const TLcTilanGrid &grid);
    ~TfmEditTilanGrid() override;

    TLcTilanGrid TilanGrid;

    void LoadFromGrid();
    void LayoutStringGrid();
    void SaveToGrid();
    void StoreSizes();
    // The cell's rectangle in the table's viewport, its start held to the visible
    // part; empty without a cell.
    TIntRect GetCellScreenRect(const TLcTilanCell *cell) const;
    void DrawCellText(QPainter &painter, const TLcTilanCell &cell) const;
    void ShowCellEditor(const TLcTilanCell &cell);
    void LoadCellEditor(const TLcTilanCell &cell);
    void PlaceCellEditor(const TLcTilanCell &cell);
    void FitCellEditorHeight();
    double GetLinesHeight() const;

    // The font dialog of "字体"; tests put their own answer here.
    void SetFontPicker(TFontPicker picker) { m_fontPicker = std::move(picker); }
    // The table's model: counts, sizes in pixels and the current cell.
    const TStringGrid &StringGrid() const { return m_stringGrid; }

    // Paints one table cell (string grid column and row, 1-based behind the headers).
    void sgTilanDrawCell(QPainter &painter, int col, int row, const QRect &rect, bool selected) const;

    void FormCreate();
    void btnOkClick();
    void btnCancelClick();
    void btnAddRowClick();
    void btnAddColClick();
    void btnDelRowClick();
    void btnDelColClick();
    void btnHebingClick();
    void btnChaifenClick();
    void btnFontClick();
    void edtRowHeightChange();
    void sgTilanMouseUp();
    void sgTilanTopLeftChanged();
    void mmoEditcellChange();
    void mmoEditcellExit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    // Shows the model's counts, sizes and current cell in the table.
    void SyncTable();
    int LeftCol() const;
    int TopRow() const;
    TTilanGridPresenter::TCellRange Selection() const;
    TLcTilanCell *CurrentCell() const;
    int RowHeightBox() const;

    TStringGrid m_stringGrid;
    TTilanGridPresenter m_presenter;
    TPlatformFont m_memoFont;
    TFontPicker m_fontPicker;
    bool m_syncing = false;

    QWidget *pnlTop = nullptr;
    QCheckBox *chkShowTilan = nullptr;
    QLabel *lbl1 = nullptr;
    QSpinBox *udHeight = nullptr;
    QGroupBox *rgHplacemode = nullptr;
    QGroupBox *rgVplacemode = nullptr;
    QButtonGroup *hPlaceButtons = nullptr;
    QButtonGroup *vPlaceButtons = nullptr;
    QWidget *pnlRight = nullptr;
    QPushButton *btnAddRow = nullptr;
    QPushButton *btnAddCol = nullptr;
    QPushButton *btnDelRow = nullptr;
    QPushButton *btnDelCol = nullptr;
    QPushButton *btnHebing = nullptr;
    QPushButton *btnChaifen = nullptr;
    QPushButton *btnFont = nullptr;
    QWidget *pnlCenter = nullptr;
    QTableWidget *sgTilan = nullptr;
    QPlainTextEdit *mmoEditcell = nullptr;
    QWidget *pnlBot = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
