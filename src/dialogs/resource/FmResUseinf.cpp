/*
 * Lets the user pick a resource by name from a table of finishing times. The full list is read
 * from the document into m_rows when the form is built; each search then puts a filtered copy into
 * the grid and leaves the list itself alone. The chosen name is read from the grid's current row,
 * so a search moves that row too. Closing drops the list but not the grid, which the caller may
 * still read.
 */
#include "dialogs/resource/FmResUseinf.h"

#include "foundation/LcGridHelpers.h"
#include "foundation/LcTexts.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/StringGridView.h"
#include "model/ResAllocateInf.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TfmResUseinf::TfmResUseinf(QWidget *owner, TPertHeader *header)
    : QDialog(owner, DialogFormFlags)
    , m_header(header)
{
    InitDialogForm(*this, QStringLiteral("fmResUseinf"), QStringLiteral("资源使用情况"));
    BuildControls();
    ResizeToContents(*this, QSize(684, 561));
    CentreOnScreen(*this);
    FormCreate();
}

TfmResUseinf::~TfmResUseinf() = default;

void TfmResUseinf::BuildControls()
{
    pgcMain = new QTabWidget(this);
    pgcMain->setObjectName(QStringLiteral("pgcMain"));
    tabResEnd = new QWidget;
    tabResEnd->setObjectName(QStringLiteral("tabResEnd"));
    pgcMain->addTab(tabResEnd, QStringLiteral("资源j结束时间表"));

    lbl1 = new QLabel(QStringLiteral("输入资源包含文字："), tabResEnd);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    edtResFind = new QLineEdit(tabResEnd);
    edtResFind->setObjectName(QStringLiteral("edtResFind"));
    btnResSort = new QPushButton(QStringLiteral("模糊查询"), tabResEnd);
    btnResSort->setObjectName(QStringLiteral("btnResSort"));
    gridRes = new TStringGridView(m_grid, tabResEnd);
    gridRes->setObjectName(QStringLiteral("gridRes"));
    gridRes->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *find = new QHBoxLayout;
    find->addWidget(lbl1);
    find->addWidget(edtResFind, 1);
    find->addWidget(btnResSort);
    auto *page = new QVBoxLayout(tabResEnd);
    page->addLayout(find);
    page->addWidget(gridRes, 1);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOk);
    bottom->addWidget(btnCancel);
    auto *form = new QVBoxLayout(this);
    form->addWidget(pgcMain, 1);
    form->addLayout(bottom);

    connect(edtResFind, &QLineEdit::textChanged, this, [this] { btnResSortClick(); });
    connect(btnResSort, &QPushButton::clicked, this, [this] { btnResSortClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

// The headings are set separately because ShowRows does not write them and returns at once for an
// empty list.
void TfmResUseinf::FormCreate()
{
    GetResUseTable(*m_header->GetDocument(), m_rows);
    FillHeader();
    ShowRows(m_rows, 1);
}

void TfmResUseinf::FillHeader()
{
    SetGridHeader(m_grid, {{QString(), 30}, {QStringLiteral("资源名称"), 300}, {QStringLiteral("结束时间"), 200}});
    gridRes->Sync();
}

// The column count comes from the first row, so all rows need the same length. One extra row is
// for the headings: three rows give a row count of 4 and, with firstRow 1, fill rows 1 to 3.
void TfmResUseinf::ShowRows(const std::vector<TLastUseRow> &rows, int firstRow)
{
    if (rows.empty())
        return;
    m_grid.SetColCount(int(rows.front().size()));
    m_grid.SetRowCount(int(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i)
        m_grid.SetRow(firstRow + int(i), QStringList(rows[i].begin(), rows[i].end()));
    gridRes->Sync();
}

// Element 1 is the name, and case counts: "pump" does not find "Pump".
std::vector<TLastUseRow> TfmResUseinf::FilterRows(const QString &text) const
{
    std::vector<TLastUseRow> found;
    for (const TLastUseRow &row : m_rows) {
        if (row[1].contains(text, Qt::CaseSensitive))
            found.push_back(row);
    }
    return found;
}

void TfmResUseinf::FreeRows()
{
    m_rows.clear();
}

// Runs on each change of the text as well as on the button. Text of blanks alone brings back the
// full list; otherwise row 1 becomes current, so that OK without a further click takes the top
// row.
void TfmResUseinf::btnResSortClick()
{
    const QString text = TrimBlanks(edtResFind->text());
    if (text.isEmpty()) {
        ShowRows(m_rows, 1);
        return;
    }
    ShowRows(FilterRows(text), 1);
    m_grid.SetCurrentCell(m_grid.CurrentCol(), 1);
    gridRes->Sync();
}

void TfmResUseinf::btnOkClick()
{
    accept();
}

void TfmResUseinf::btnCancelClick()
{
    reject();
}

QString TfmResUseinf::SelectedName() const
{
    return m_grid.Cell(1, m_grid.CurrentRow());
}

// QDialog's accept() and reject() both end here, Escape included, so the list is freed on each of
// these ways out. m_grid keeps its cells, which lets SelectedName() work after exec() has
// returned.
void TfmResUseinf::done(int result)
{
    FreeRows();
    QDialog::done(result);
}
