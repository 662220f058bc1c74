/*
 * Runs a dialog with the works in a grid on the left and the resource lines of the chosen work on
 * the right. Choosing another row, by the grid or by the previous and next buttons, leads to
 * SelectRow, which resets the input, makes the work the controller's currentWork and shows its
 * lines. Saving and deleting act on currentWork, so it has to match what is on screen. m_lines
 * handles the lines and their input controls, while this class supplies the work and the document.
 * A successful save or deletion marks the document as modified at once, without waiting for the
 * dialog to close.
 */
#include "dialogs/resource/WorkReseditfm.h"

#include "dialogs/ReportedStep.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/WorkgridCmd.h"
#include "model/PertReslist.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/SystemColors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The parent must already have a layout, because the button is added through parent->layout(); a
// null layout would be dereferenced here. pnlWorkname gets its layout before the first call.
QPushButton *StripButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    parent->layout()->addWidget(button);
    return button;
}

// A plain QWidget child does not fill its background by itself, so the palette colour would stay
// invisible without autoFillBackground.
void Paint(QWidget *widget, std::int32_t colour)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colors::toQColor(colour));
    widget->setPalette(palette);
}

} // namespace

TWorkReseditfm::TWorkReseditfm(QWidget *owner, TPertHeader *facade)
    : QDialog(owner, DialogFormFlags | Qt::WindowMaximizeButtonHint)
{
    InitDialogForm(*this, QStringLiteral("WorkReseditfm"), QStringLiteral("分配资源"));
    // The facade has to be in the controller before FormCreate, which loads the works and creates
    // the name box through it. FormCreate in turn needs the grids and m_lines from BuildControls.
    m_controller.Init(facade);
    BuildControls();
    ResizeToContents(*this, QSize(984, 515));
    CentreOnScreen(*this);
    FormCreate();
}

TWorkReseditfm::~TWorkReseditfm()
{
    // The name box goes with its holder; its exit handler must not reach a form being destroyed.
    if (TWordbookAutoSch *box = m_lines->NameBox())
        box->OnExit = {};
}

void TWorkReseditfm::BuildControls()
{
    spl1 = new QSplitter(Qt::Horizontal, this);
    spl1->setObjectName(QStringLiteral("spl1"));
    spl1->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(spl1);

    pnlLeft = new QWidget(spl1);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setMinimumWidth(120);
    auto *left = new QHBoxLayout(pnlLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    // The cells live in m_workGrid and the view displays them. Code that changes such a grid
    // directly calls Sync() on its view afterwards, as MoveToRow does.
    GridWorktbl = new TStringGridView(m_workGrid, pnlLeft);
    GridWorktbl->setObjectName(QStringLiteral("GridWorktbl"));
    QFont listFont(QStringLiteral("宋体"));
    listFont.setPixelSize(12);
    GridWorktbl->setFont(listFont);
    GridWorktbl->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridWorktbl->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        GridWorktblDrawCell(canvas, col, row, rect);
    });
    GridWorktbl->OnSelectCell = [this](int col, int row) { GridWorktblSelectCell(col, row); };
    left->addWidget(GridWorktbl);
    pnlArrow = new QWidget(pnlLeft);
    pnlArrow->setObjectName(QStringLiteral("pnlArrow"));
    // The arrow points at the shown work's row, so it is placed by pixel beside the grid.
    pnlArrow->setFixedWidth(20);
    left->addWidget(pnlArrow);
    // pnlArrow has no layout, so nothing overrides the position that MoveArrowTo gives the button.
    btnArrow = new QToolButton(pnlArrow);
    btnArrow->setObjectName(QStringLiteral("btnArrow"));
    btnArrow->setArrowType(Qt::LeftArrow);
    btnArrow->setAutoRaise(true);
    btnArrow->setGeometry(1, 0, 18, 18);

    grpResedit = new QGroupBox(QStringLiteral("当前工作的资源表"), spl1);
    grpResedit->setObjectName(QStringLiteral("grpResedit"));
    auto *centre = new QVBoxLayout(grpResedit);
    centre->setContentsMargins(4, 4, 4, 4);
    pnlWorkname = new QWidget(grpResedit);
    pnlWorkname->setObjectName(QStringLiteral("pnlWorkname"));
    Paint(pnlWorkname, gridcolors::SkyBlue);
    auto *strip = new QHBoxLayout(pnlWorkname);
    strip->setContentsMargins(8, 5, 8, 5);
    strip->addWidget(new QLabel(QStringLiteral("工作名称："), pnlWorkname));
    edtWorkname = new QLineEdit(pnlWorkname);
    edtWorkname->setObjectName(QStringLiteral("edtWorkname"));
    edtWorkname->setReadOnly(true);
    edtWorkname->setStyleSheet(QStringLiteral("color: red"));
    edtWorkname->setMinimumWidth(300);
    strip->addWidget(edtWorkname);
    btnPrevwork = StripButton(QStringLiteral("上一个"), "btnPrevwork", pnlWorkname);
    btnNextwork = StripButton(QStringLiteral("下一个"), "btnNextwork", pnlWorkname);
    btnFirstSect = StripButton(QStringLiteral("第一段"), "btnFirstSect", pnlWorkname);
    btnNextSect = StripButton(QStringLiteral("下一段"), "btnNextSect", pnlWorkname);
    strip->addStretch();
    centre->addWidget(pnlWorkname);

    gridWorkRes = new TStringGridView(m_resGrid, grpResedit);
    gridWorkRes->setObjectName(QStringLiteral("gridWorkRes"));
    gridWorkRes->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridWorkRes->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        gridWorkResDrawCell(canvas, col, row, rect);
    });
    centre->addWidget(gridWorkRes, 1);

    pnlResEdit = new QWidget(grpResedit);
    pnlResEdit->setObjectName(QStringLiteral("pnlResEdit"));
    m_input = BuildResourceInputControls(pnlResEdit);
    btnClose = new QPushButton(QStringLiteral("关闭"), pnlResEdit);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    auto *edit = new QHBoxLayout(pnlResEdit);
    edit->setContentsMargins(0, 2, 0, 0);
    edit->addWidget(m_input.grpInput, 1);
    edit->addWidget(m_input.buttons);
    edit->addWidget(btnClose, 0, Qt::AlignBottom);
    centre->addWidget(pnlResEdit);
    // Both panes already have the splitter as parent; adding them in this order puts the list
    // first, which the sizes below rely on.
    spl1->addWidget(pnlLeft);
    spl1->addWidget(grpResedit);
    // The list gets 303 and the editor 681, together the 984 given to ResizeToContents. QSplitter
    // shares out its real width in that proportion.
    spl1->setSizes({303, 984 - 303});
    // Created only now because it is handed the input controls and gridWorkRes, and before
    // FormCreate, whose first step already uses it.
    m_lines = std::make_unique<TResourceLinesInput>(m_input, m_resGrid, *gridWorkRes);
    // No work is selected yet, so the grid is first filled from a default-constructed list.
    TWorkReslist().FillGrid(m_resGrid);
    gridWorkRes->Sync();

    connect(btnPrevwork, &QPushButton::clicked, this, [this] { btnPrevworkClick(); });
    connect(btnNextwork, &QPushButton::clicked, this, [this] { btnNextworkClick(); });
    connect(btnFirstSect, &QPushButton::clicked, this, [this] { btnFirstSectClick(); });
    connect(btnNextSect, &QPushButton::clicked, this, [this] { btnNextSectClick(); });
    connect(m_input.btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(m_input.btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(m_input.btnSave, &QPushButton::clicked, this, [this] { RunReportedStep([this] { btnSaveClick(); }); });
    connect(m_input.btnCancelResEdit, &QPushButton::clicked, this, [this] { btnCancelResEditClick(); });
    connect(m_input.btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(m_input.btnSelres, &QToolButton::clicked, this, [this] { btnSelresClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
}

// The name box is set up before the first SelectRow, which resets the input. SelectRow is called
// outright, so the first work appears without waiting for a selection from the grid.
void TWorkReseditfm::FormCreate()
{
    SetupResourceInput();
    SelectRow(m_controller.LoadAndSelectWork(*this));
}

void TWorkReseditfm::SetupResourceInput()
{
    m_lines->CreateNameBox(this, m_controller.GetDocument());
    if (TWordbookAutoSch *box = m_lines->NameBox())
        box->OnExit = [this] { NameBoxExit(); };
    ResetInput();
}

void TWorkReseditfm::ResetInput()
{
    m_lines->Reset();
}

// Moving to another column of the shown row must not reset an entry in progress, so only a
// different row goes on to SelectRow.
void TWorkReseditfm::GridWorktblSelectCell(int, int row)
{
    if (row != m_shownRow)
        SelectRow(row);
}

// `row` counts the header as row 0, so the first work is row 1 and is looked up with index 0.
// m_shownRow is set before the rest, so a selection report for the same row stops in
// GridWorktblSelectCell. A newly selected row starts at its first segment.
void TWorkReseditfm::SelectRow(int row)
{
    m_shownRow = row;
    m_segment = 1;
    ResetInput();
    SelectWorkSegment(row - 1, m_segment);
    ShowWorkResources();
    MoveArrowTo(row);
}

// Takes the row's work and steps along its segments to number `segment`, counted from 1: 1 takes
// no step, 3 takes two. The section buttons are hidden first and come back only for a work with a
// further segment. Without a facade, or when no work is found, currentWork becomes null, which the
// other methods test for.
void TWorkReseditfm::SelectWorkSegment(int rowIndex, int segment)
{
    btnFirstSect->hide();
    btnNextSect->hide();
    Tedge *work = m_controller.facade ? TWorkgridCmd().GetWorkAtRow(rowIndex, *m_controller.facade) : nullptr;
    if (work && work->GetNextSegment()) {
        btnFirstSect->show();
        btnNextSect->show();
        for (int n = 1; n < segment && work->GetNextSegment(); ++n)
            work = work->GetNextSegment();
    }
    m_controller.currentWork = work;
}

void TWorkReseditfm::ShowWorkResources()
{
    const Tedge *work = m_controller.currentWork;
    if (!work || !work->GetWorkData())
        return;
    edtWorkname->setText(work->GetWorkData()->GetName());
    // Showing reads through GetResList, while the save and delete handlers ask for AccessResList.
    m_lines->Show(work->GetWorkData()->GetResList());
}

// Lines up the arrow's lower edge with that of the row. The cell rectangle is relative to the
// viewport, so the offsets of grid and viewport are added, and QRect::bottom() is the last pixel
// inside, hence the + 1. With offsets 0 and 1, a cell bottom of 59 and an arrow 18 high, the arrow
// goes to 61 - 18 = 43. The height of row 0 is the upper limit, so a row scrolled out at the top
// does not pull the arrow up beside the header.
void TWorkReseditfm::MoveArrowTo(int row)
{
    const QRect cell = GridWorktbl->CellRect(0, row);
    const int bottom = GridWorktbl->y() + GridWorktbl->viewport()->y() + cell.bottom() + 1;
    btnArrow->move(btnArrow->x(), std::max(bottom - btnArrow->height(), m_workGrid.RowHeight(0)));
}

// Used by the previous and next buttons, which change the row in code: the grid is updated, then
// its view, then the right-hand side. A negative current column is taken as 0.
void TWorkReseditfm::MoveToRow(int row)
{
    m_workGrid.SetCurrentCell(std::max(0, m_workGrid.CurrentCol()), row);
    GridWorktbl->Sync();
    SelectRow(row);
}

void TWorkReseditfm::btnPrevworkClick()
{
    // Row 0 is the header, so stepping back ends at row 1.
    if (m_workGrid.CurrentRow() > 1)
        MoveToRow(m_workGrid.CurrentRow() - 1);
}

void TWorkReseditfm::btnNextworkClick()
{
    // Rows run to RowCount() - 1: with 5 rows, stepping forward ends at row 4.
    if (m_workGrid.CurrentRow() < m_workGrid.RowCount() - 1)
        MoveToRow(m_workGrid.CurrentRow() + 1);
}

// The row stays the same, so this does the work of SelectRow without setting m_shownRow or moving
// the arrow.
void TWorkReseditfm::btnFirstSectClick()
{
    m_segment = 1;
    ResetInput();
    SelectWorkSegment(m_workGrid.CurrentRow() - 1, m_segment);
    ShowWorkResources();
}

void TWorkReseditfm::btnNextSectClick()
{
    // The number may pass the last segment: in a work of three, 4 still ends at the third, because
    // the walk in SelectWorkSegment stops where no next segment follows.
    ++m_segment;
    ResetInput();
    SelectWorkSegment(m_workGrid.CurrentRow() - 1, m_segment);
    ShowWorkResources();
}

void TWorkReseditfm::btnAddClick()
{
    m_lines->OpenForAdding();
}

void TWorkReseditfm::btnEditClick()
{
    m_lines->OpenForEditing();
}

void TWorkReseditfm::btnSaveClick()
{
    Tedge *work = m_controller.currentWork;
    Tpertgra *document = m_controller.GetDocument();
    if (!work || !work->GetWorkData())
        return;
    // Compared with the count after the save to notice a name that was added although Save
    // returned false: 12 before and 13 after counts as a change. Without a document the comparison
    // is skipped.
    const int libraryBefore = document ? document->GetResourceLibrary().Count() : 0;
    const bool saved = m_lines->Save(work->GetWorkData()->AccessResList(), document);
    // A name new to the library stays there even when the line is refused.
    if (saved || (document && document->GetResourceLibrary().Count() != libraryBefore))
        NoteChange();
}

void TWorkReseditfm::btnCancelResEditClick()
{
    ResetInput();
    // The cells of this grid are drawn by m_lines, so it is repainted once m_lines has been reset.
    gridWorkRes->viewport()->update();
}

void TWorkReseditfm::btnDelClick()
{
    Tedge *work = m_controller.currentWork;
    // The order of the conditions matters: the deletion runs only when there is work data, and a
    // change is noted only when it returns true.
    if (work && work->GetWorkData() && m_lines->DeleteCurrent(work->GetWorkData()->AccessResList()))
        NoteChange();
}

void TWorkReseditfm::btnSelresClick()
{
    m_lines->ChooseName(m_controller.facade);
}

void TWorkReseditfm::btnCloseClick()
{
    close();
}

void TWorkReseditfm::NameBoxExit()
{
    m_lines->TakeLibraryFields(m_controller.GetDocument());
}

// To be called after the work's list or the resource library has really changed; selecting,
// cancelling and a refused entry do not come here.
void TWorkReseditfm::NoteChange()
{
    m_changed = true;
    if (Tpertgra *document = m_controller.GetDocument())
        document->SetModified(true);
}

void TWorkReseditfm::GridWorktblDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    // A fixed row is left out of the highlight, so the header keeps its normal look even if it is
    // the current row.
    if (row == m_workGrid.CurrentRow() && !m_workGrid.IsFixedRow(row))
        DrawGridCell(canvas, m_workGrid, col, row, rect, gridcolors::SkyBlue);
    else
        DrawStripedGridCell(canvas, m_workGrid, col, row, rect);
}

void TWorkReseditfm::gridWorkResDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    m_lines->DrawCell(canvas, col, row, rect, true);
}
