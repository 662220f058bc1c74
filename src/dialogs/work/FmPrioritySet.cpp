/*
 * Shows the works beside a set of buttons that change the document behind m_facade directly. The
 * list panel keeps the current row: the previous, next, expand and collapse handlers just pass on
 * to it, and its row callback comes back here to fill the name and priority boxes. Scheduling
 * hands the works in sorted order to the document's levelling, then checks which resources are
 * still overloaded and reports the outcome.
 */
#include "dialogs/work/FmPrioritySet.h"

#include "dialogs/IntegerText.h"
#include "dialogs/work/Paixufm.h"
#include "dialogs/work/WorkGrid.h"
#include "dialogs/work/WorkRowsPanel.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/widgets/LcDialogForm.h"
#include "model/PrjCalendar.h"
#include "model/ResListdt.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/PertHeader.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/SystemColors.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStringList>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One line per resource still used beyond its maximum: its name and the first day.
QString OverloadsLeft(const Tpertgra &document)
{
    // Two resources over their limit give two lines, none gives an empty string, and btnSkdClick
    // takes the empty string as success.
    std::vector<TResListdt> overLimit;
    document.CollectOverLimitSeries(overLimit);
    QStringList lines;
    for (const TResListdt &series : overLimit)
        lines << series.GetRecSource().name + QStringLiteral("：自 ")
                + document.GetCalendar().FormatDate(series.GetEarliestSegment().GetStart()) + QStringLiteral(" 起");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TfmPrioritySet::TfmPrioritySet(QWidget *owner, TPertHeader *facade)
    : QDialog(owner, DialogFormFlags)
    , m_facade(facade)
{
    InitDialogForm(*this, QStringLiteral("fmPrioritySet"), QStringLiteral("排程设置"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    setFont(font);
    // The splitter gives the work side its width out of the form's.
    resize(1084, 611);
    BuildControls();
    CentreOnScreen(*this);
    // Comes last because it selects a row, and the selection writes into edtWorkname and
    // edtPriority, which BuildControls has to have made by then.
    FormCreate();
}

TfmPrioritySet::~TfmPrioritySet() = default;

void TfmPrioritySet::BuildControls()
{
    m_workRows = new TWorkRowsPanel(m_facade,
        {WorkGridColumn(2, QStringLiteral("编号"), 12, 0), WorkGridColumn(3, QStringLiteral("工作名称"), 60, 0)}, this);
    // Set before FormCreate selects the first row, so that this selection already reaches the
    // boxes. The handler ignores its column, hence the fixed 0.
    m_workRows->OnSelectRow = [this](int row) { GridWorktblSelectCell(0, row); };
    splDur = SplitBesideWorkRows(*this, m_workRows, BuildCentre());
}

QWidget *TfmPrioritySet::BuildCentre()
{
    pnlCenter = new QWidget(this);
    pnlCenter->setObjectName(QStringLiteral("pnlCenter"));

    // The work panel is built hidden and kept in step with the current row.
    pnlWorkname = new QWidget(pnlCenter);
    pnlWorkname->setObjectName(QStringLiteral("pnlWorkname"));
    pnlWorkname->setAutoFillBackground(true);
    QPalette skyBlue = pnlWorkname->palette();
    skyBlue.setColor(QPalette::Window, colors::toQColor(gridcolors::SkyBlue));
    pnlWorkname->setPalette(skyBlue);
    edtWorkname = new QLineEdit(pnlWorkname);
    edtWorkname->setObjectName(QStringLiteral("edtWorkname"));
    edtWorkname->setReadOnly(true);
    edtPriority = new QLineEdit(pnlWorkname);
    edtPriority->setObjectName(QStringLiteral("edtPriority"));
    // Only digits can be typed, so no negative priority can be entered. The pattern also lets the
    // box be empty, a case btnSaveClick settles with its fallback of 0.
    edtPriority->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtPriority));
    btnSave = FlatButton("btnSave", QStringLiteral("保存"), pnlWorkname);
    btnPrevwork = FlatButton("btnPrevwork", QStringLiteral("上一个"), pnlWorkname);
    btnNextwork = FlatButton("btnNextwork", QStringLiteral("下一个"), pnlWorkname);
    auto *work = new QGridLayout(pnlWorkname);
    work->addWidget(new QLabel(QStringLiteral("工作名称："), pnlWorkname), 0, 0);
    work->addWidget(edtWorkname, 0, 1, 1, 3);
    work->addWidget(new QLabel(QStringLiteral("工作优先级："), pnlWorkname), 1, 0);
    work->addWidget(edtPriority, 1, 1);
    work->addWidget(new QLabel(QStringLiteral("提示：0为最高级"), pnlWorkname), 1, 2, 1, 2);
    work->addWidget(btnSave, 2, 1);
    work->addWidget(btnPrevwork, 2, 2);
    work->addWidget(btnNextwork, 2, 3);
    pnlWorkname->hide();

    btnPaixu = FlatButton("btnPaixu", QStringLiteral("排序"), pnlCenter);
    btnPaixu->setMinimumSize(116, 65);
    btnSkd = FlatButton("btnSkd", QStringLiteral("按行顺序排程"), pnlCenter);
    btnSkd->setMinimumSize(116, 65);
    auto *centre = new QVBoxLayout(pnlCenter);
    centre->addWidget(pnlWorkname);
    centre->addWidget(btnPaixu);
    centre->addWidget(btnSkd);
    centre->addStretch();

    connect(btnPaixu, &QToolButton::clicked, this, [this] { btnPaixuClick(); });
    connect(btnSkd, &QToolButton::clicked, this, [this] { btnSkdClick(); });
    connect(btnSave, &QToolButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnPrevwork, &QToolButton::clicked, this, [this] { btnPrevworkClick(); });
    connect(btnNextwork, &QToolButton::clicked, this, [this] { btnNextworkClick(); });
    return pnlCenter;
}

void TfmPrioritySet::FormCreate()
{
    // The first listing holds the top-level works only.
    m_workRows->FillRows(false);
    // Selected after the filling, since the row has to exist first.
    m_workRows->SelectRow(1);
}

void TfmPrioritySet::GridWorktblSelectCell(int, int row)
{
    // A row without a work leaves the boxes as they were, still showing the work selected before.
    const Tedge *work = m_workRows->WorkAtRow(row);
    if (!work)
        return;
    edtWorkname->setText(work->GetWorkName());
    // Shows the stored priority over whatever was typed. If 3 is typed and another row is selected
    // before saving, the 3 is lost.
    edtPriority->setText(QString::number(work->GetWorkData()->Extras().priority));
}

void TfmPrioritySet::GridWorktblDblClick()
{
    m_workRows->ToggleCurrentRow();
}

void TfmPrioritySet::btnExpandClick()
{
    m_workRows->ExpandAll();
}

void TfmPrioritySet::btnNoExpandClick()
{
    m_workRows->CollapseAll();
}

void TfmPrioritySet::btnPaixuClick()
{
    if (!m_facade)
        return;
    // The sort dialog is given the same facade, so its answer is not needed here and is dropped.
    notify::runModal(QStringLiteral("Tpaixufm"), [this] {
        Tpaixufm dialog(m_facade);
        return dialog.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void TfmPrioritySet::btnSkdClick()
{
    if (!m_facade || !m_facade->GetDocument())
        return;
    Tpertgra &document = *m_facade->GetDocument();
    std::vector<Tedge *> works;
    // The sequence of this list is the input of the levelling: sorting the works differently
    // before pressing the button can give a different schedule.
    m_facade->GetSortedWorks(works);
    // Waited for before the works are changed, as in btnSaveClick.
    document.WaitForGeometryPass();
    // Only a true result marks the document modified. The check for overloads below runs in both
    // cases, so a run that returns false can still end in the warning.
    if (document.LevelResources(works))
        m_facade->SetModified(true);
    // Overloads the levelling could not take away are no success.
    const QString left = OverloadsLeft(document);
    if (left.isEmpty())
        notify::show(QStringLiteral("排程完成！"), QStringLiteral("提示"), notify::Icon::Information);
    else
        notify::show(QStringLiteral("排程后仍有资源超过最大可用量：\n") + left, QStringLiteral("警告"),
            notify::Icon::Warning);
}

void TfmPrioritySet::btnSaveClick()
{
    // Without a facade nothing is listed and there is no current work, so this test also covers
    // the uses of m_facade below.
    Tedge *work = m_workRows->CurrentWork();
    if (!work)
        return;
    m_facade->GetDocument()->WaitForGeometryPass();
    // The text "7" stores 7; an empty box stores 0, which the form's hint calls the highest
    // priority. The value goes into the work's extras, where GridWorktblSelectCell reads it again.
    work->GetWorkData()->EditExtras().priority = IntegerOfTextOr(edtPriority->text(), 0);
    m_facade->SetModified(true);
}

void TfmPrioritySet::btnPrevworkClick()
{
    m_workRows->SelectPreviousRow();
}

void TfmPrioritySet::btnNextworkClick()
{
    m_workRows->SelectNextRow();
}
