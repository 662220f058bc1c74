/*
 * Edits how a Gantt chart is linked to an Excel sheet: one chart column and sheet column form the
 * key pair, another two form the import pair. FormCreate copies the chart's link into m_link and
 * fills the widgets from it. StoreSettings goes the other way, from widgets to m_link to the
 * chart, and both "导入" and OK call it before RunImport, because the import is started on the chart
 * and not on the widgets. The two combos and the two column vectors share one order, so a combo
 * index is also a vector index.
 */
#include "dialogs/resource/FmExceRelated.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Returns the pointer with its own type, so a control can be created, named and assigned to its
// typed member in one expression.
template <class Control> Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The last column of the list with the link's kind and index, else the first.
int indexOfColumn(const std::vector<TGanttShowData> &list, const TGanttShowData &column)
{
    // Starting from 0 means that a link whose column is no longer in the chart falls back to the
    // first entry. An empty list gives 0 as well, so the result must not be used to index the list
    // unchecked.
    int found = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].IsSameColumn(column))
            found = int(i);
    return found;
}

} // namespace

// The document is held by reference and must outlive the dialog.
TfmExceRelated::TfmExceRelated(QWidget *owner, Tpertgra &document)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmExceRelated"), QStringLiteral("关联Excel"));
    // The controls must exist before FormCreate, which writes to them through the member pointers.
    // Centring comes last, once the size is set.
    BuildControls();
    ResizeToContents(*this, QSize(632, 434));
    FormCreate();
    CentreOnScreen(*this);
}

TfmExceRelated::~TfmExceRelated() = default;

void TfmExceRelated::BuildControls()
{
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(16, 16, 16, 16);
    auto *file = new QGridLayout;
    file->addWidget(new QLabel(QStringLiteral("Excel文件路径："), this), 0, 0);
    edtFile = named(new QLineEdit(this), "edtFile");
    edtFile->setMinimumWidth(384);
    file->addWidget(edtFile, 0, 1, 1, 2);
    btnFilePath = named(new QPushButton(QStringLiteral("文件位置"), this), "btnFilePath");
    // A push button in a dialog is auto-default unless told otherwise, so Enter in one of the line
    // edits could press it. The "导入" button is treated the same way, which keeps Enter from
    // starting an import.
    btnFilePath->setAutoDefault(false);
    file->addWidget(btnFilePath, 0, 3);
    file->addWidget(new QLabel(QStringLiteral("表名"), this), 1, 0);
    edtSheetname = named(new QLineEdit(QStringLiteral("Sheet1"), this), "edtSheetname");
    edtSheetname->setMinimumWidth(200);
    file->addWidget(edtSheetname, 1, 1);
    file->setColumnStretch(2, 1);
    form->addLayout(file);

    auto *columns = new QGridLayout;
    grpImport = Group(this, QString(), "grpImport", columns);
    columns->addWidget(new QLabel(QStringLiteral("关联信息："), grpImport), 0, 0);
    cbbRelateworkinf = named(new QComboBox(grpImport), "cbbRelateworkinf");
    cbbRelateworkinf->setMinimumWidth(200);
    columns->addWidget(cbbRelateworkinf, 0, 1);
    columns->addWidget(new QLabel(QStringLiteral("关联Excel列"), grpImport), 0, 2);
    edtExcelRelatedCol = named(new QLineEdit(grpImport), "edtExcelRelatedCol");
    edtExcelRelatedCol->setMinimumWidth(170);
    columns->addWidget(edtExcelRelatedCol, 0, 3);
    columns->addWidget(new QLabel(QStringLiteral("导入信息："), grpImport), 1, 0);
    cbbInWorkInf = named(new QComboBox(grpImport), "cbbInWorkInf");
    cbbInWorkInf->setMinimumWidth(200);
    columns->addWidget(cbbInWorkInf, 1, 1);
    columns->addWidget(new QLabel(QStringLiteral("导入Excel列"), grpImport), 1, 2);
    edtInputExcelcol = named(new QLineEdit(grpImport), "edtInputExcelcol");
    edtInputExcelcol->setMinimumWidth(170);
    columns->addWidget(edtInputExcelcol, 1, 3);
    columns->setColumnStretch(1, 1);
    columns->setColumnStretch(3, 1);
    columns->setVerticalSpacing(16);
    form->addWidget(grpImport);

    btnInput = named(new QPushButton(QStringLiteral("导入"), this), "btnInput");
    btnInput->setAutoDefault(false);
    form->addWidget(btnInput, 0, Qt::AlignRight);

    auto *timed = new QHBoxLayout;
    grpInputMode = Group(this, QStringLiteral("定时导入"), "grpInputMode", timed);
    chkAutoInput = named(new QCheckBox(QStringLiteral("定时自动导入"), grpInputMode), "chkAutoInput");
    timed->addWidget(chkAutoInput);
    edtIntver = named(new QLineEdit(QStringLiteral("0"), grpInputMode), "edtIntver");
    // Lets digits of any length through, and an empty text too, so whoever reads the interval has
    // to handle both an empty and a very large value.
    edtIntver->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtIntver));
    edtIntver->setMinimumWidth(100);
    timed->addWidget(edtIntver);
    timed->addWidget(new QLabel(QStringLiteral("秒"), grpInputMode));
    timed->addStretch();
    form->addWidget(grpInputMode);
    form->addStretch();

    const TDialogButtons buttons = DialogButtons(this, "btnOK", "btnCancel");
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;
    form->addWidget(buttons.box);

    connect(btnFilePath, &QPushButton::clicked, this, [this] { btnFilePathClick(); });
    connect(btnInput, &QPushButton::clicked, this, [this] { btnInputClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Cancelling drops edits still in the widgets, but a link already stored by "导入" stays in the
    // chart.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmExceRelated::FormCreate()
{
    const Tgantt &chart = m_document.GetGantt();
    // Working on a whole copy means that link fields without a control here go back unchanged when
    // StoreSettings assigns m_link to the chart.
    m_link = chart.excelImport;
    m_keyColumns = chart.GetColumns();
    m_targetColumns = m_keyColumns;
    // Both combos are filled in the same pass, which is what lets StoreSettings compare their
    // indexes and use them on the vectors.
    for (const TGanttShowData &column : m_keyColumns) {
        cbbRelateworkinf->addItem(column.GetText());
        cbbInWorkInf->addItem(column.GetText());
    }
    cbbRelateworkinf->setCurrentIndex(indexOfColumn(m_keyColumns, m_link.keyColumn));
    cbbInWorkInf->setCurrentIndex(indexOfColumn(m_targetColumns, m_link.targetColumn));
    edtFile->setText(m_link.workbookPath);
    edtSheetname->setText(m_link.sheetName);
    edtExcelRelatedCol->setText(m_link.keySheetColumn);
    edtInputExcelcol->setText(m_link.importSheetColumn);
}

void TfmExceRelated::btnFilePathClick()
{
    notify::FileRequest request;
    request.name = QStringLiteral("OpenDlg");
    request.filter = QStringLiteral("xls;xlsx|*.xls;*.xlsx");
    // A cancelled file dialog returns no value and leaves the path as it was.
    if (const std::optional<QString> file = notify::chooseFile(request))
        edtFile->setText(*file);
}

void TfmExceRelated::StoreSettings()
{
    if (edtExcelRelatedCol->text().isEmpty() || edtInputExcelcol->text().isEmpty())
        return;
    // Equal indexes mean the same chart column, since both combos list the same columns in the
    // same order. If entry 3 is chosen in both, the link is refused with the message and the chart
    // keeps its former one.
    if (cbbRelateworkinf->currentIndex() == cbbInWorkInf->currentIndex()) {
        notify::show(QStringLiteral("关联列不能与导入列相同！"), QStringLiteral("提示"), notify::Icon::Error);
        return;
    }
    const int key = cbbRelateworkinf->currentIndex();
    const int target = cbbInWorkInf->currentIndex();
    // A combo without a selection reports -1. The sign is tested before the cast, because -1 as
    // size_t would become a huge number.
    if (key < 0 || target < 0 || size_t(key) >= m_keyColumns.size() || size_t(target) >= m_targetColumns.size())
        return;
    m_link.workbookPath = edtFile->text().trimmed();
    m_link.sheetName = edtSheetname->text().trimmed();
    m_link.keyColumn = m_keyColumns[size_t(key)];
    m_link.targetColumn = m_targetColumns[size_t(target)];
    m_link.keySheetColumn = edtExcelRelatedCol->text().trimmed();
    m_link.importSheetColumn = edtInputExcelcol->text().trimmed();
    // Reached when every check has passed, so the chart receives a complete link or none at all.
    m_document.GetGantt().excelImport = m_link;
    m_document.SetModified(true);
}

bool TfmExceRelated::RunImport()
{
    // The document is marked modified here for the imported data; StoreSettings has marked it
    // separately for the link, so a failed import can still leave a modified document.
    const bool imported = m_document.GetGantt().UpdateFromExcelLink(m_document);
    if (imported)
        m_document.SetModified(true);
    return imported;
}

void TfmExceRelated::btnOKClick()
{
    // Storing comes first so that the import sees the edits just made. The dialog then closes
    // whether or not the import ran, and no completion message is shown.
    StoreSettings();
    RunImport();
    accept();
}

void TfmExceRelated::btnInputClick()
{
    StoreSettings();
    if (RunImport())
        notify::show(QStringLiteral("导入完成！"), QStringLiteral("提示"), notify::Icon::Warning);
}
