// The work-properties dialog's resources page: the work's resource lines, entered
// through the input group; new resources enter the library and the material
// dictionary as soon as they are saved.

#include "dialogs/work/Worktablefm.h"

#include "dialogs/ReportedStep.h"
#include "dialogs/resource/ResourceLinesInput.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/widgets/StringGridView.h"
#include "model/Workdata.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

void Tworktablefm::BuildResourcePage(QWidget *page, QHBoxLayout *nameRow)
{
    gridWorkRes = new TStringGridView(m_resGrid, page);
    gridWorkRes->setObjectName(QStringLiteral("gridWorkRes"));
    gridWorkRes->setMinimumSize(593, 170);
    gridWorkRes->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The callback paints through m_resLines, which is created a few lines below. That is in time,
    // because painting starts only once the page is shown.
    gridWorkRes->SetDrawCell([this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) {
        gridWorkResDrawCell(canvas, col, row, rect);
    });

    resInput = BuildResourceInputControls(page);
    // The helper works directly on the input controls, the grid and its view, so all three must
    // exist first, and they must stay in place for as long as it is used.
    m_resLines = std::make_unique<TResourceLinesInput>(resInput, m_resGrid, *gridWorkRes);
    // The name above the lines, the input below them with its buttons at its right,
    // never smaller than the page was drawn.
    resInput.grpInput->setMinimumSize(500, 110);
    for (QPushButton *button :
        {resInput.btnAdd, resInput.btnEdit, resInput.btnSave, resInput.btnCancelResEdit, resInput.btnDel})
        button->setMinimumSize(80, 26);
    auto *input = new QHBoxLayout;
    input->addWidget(resInput.grpInput);
    input->addWidget(resInput.buttons, 0, Qt::AlignTop);
    input->addStretch();
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(6, 8, 6, 6);
    column->addLayout(nameRow);
    column->addWidget(gridWorkRes, 1);
    column->addLayout(input);
    connect(resInput.btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(resInput.btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    // Save is the only button here whose handler goes through RunReportedStep; the others call
    // theirs directly.
    connect(resInput.btnSave, &QPushButton::clicked, this, [this] { RunReportedStep([this] { btnSaveClick(); }); });
    connect(resInput.btnCancelResEdit, &QPushButton::clicked, this, [this] { btnCancelResEditClick(); });
    connect(resInput.btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(resInput.btnSelres, &QToolButton::clicked, this, [this] { btnSelresClick(); });
    // This needs m_resLines, so it comes last; the page then shows the dialog's current list from
    // the start.
    FillResourceGrid();
}

void Tworktablefm::InitResourcePage()
{
    // This can run only after BuildResourcePage, which creates m_resLines. The name box is made
    // before the reset, so that the reset finds the input group complete.
    m_resLines->CreateNameBox(this, m_controller->facadeDocument);
    ResetResourceInput();
}

QLineEdit *Tworktablefm::ResNameBox() const
{
    return m_resLines->NameBox();
}

void Tworktablefm::ResetResourceInput()
{
    m_resLines->Reset();
}

void Tworktablefm::btnAddClick()
{
    m_resLines->OpenForAdding();
}

void Tworktablefm::btnEditClick()
{
    m_resLines->OpenForEditing();
}

void Tworktablefm::btnSaveClick()
{
    // The line goes into m_resList, the list that StoreLabourAndResources gives to the record on
    // OK. The document is passed along because a new resource enters the library at once.
    m_resLines->Save(m_resList, m_controller->facadeDocument);
}

void Tworktablefm::btnCancelResEditClick()
{
    ResetResourceInput();
    // The lines are drawn by m_resLines itself, so the viewport is repainted to match its state
    // after the reset.
    gridWorkRes->viewport()->update();
}

void Tworktablefm::btnDelClick()
{
    // The deletion acts on the dialog's list, so the record built on OK goes without the line.
    m_resLines->DeleteCurrent(m_resList);
}

void Tworktablefm::btnSelresClick()
{
    m_resLines->ChooseName(m_controller->facade);
}

void Tworktablefm::gridWorkResDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    m_resLines->DrawCell(canvas, col, row, rect, false);
}

void Tworktablefm::LoadResources(const Tworkdata &record)
{
    // The whole list is replaced, for a work and for a budget item alike, so lines entered before
    // are no longer in it. The grid is refilled right after, to keep the rows and the list in
    // step.
    m_resList = record.GetResList();
    FillResourceGrid();
}

void Tworktablefm::FillResourceGrid()
{
    m_resLines->Show(m_resList);
}
