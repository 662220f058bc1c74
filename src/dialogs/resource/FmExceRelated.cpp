#include "dialogs/resource/FmExceRelated.h"

#include "foundation/widgets/LcDialogForm.h"
#include "gantt/Gantt.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QLabel *addLabel(const QString &text, QWidget *parent, int x, int y, int width)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(x, y, width, 20);
    return label;
}

template<class Control>
Control *named(Control *control, const char *name, int x, int y, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(x, y, width, height);
    return control;
}

// The last column of the list with the link's kind and index, else the first.
int indexOfColumn(const std::vector<TGanttShowData> &list, const TGanttShowData &column)
{
    int found = 0;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].IsSameColumn(column))
            found = int(i);
    return found;
}

} // namespace

TfmExceRelated::TfmExceRelated(QWidget *owner, Tpertgra &document)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_document(document)
{
    InitDialogForm(*this, QStringLiteral("fmExceRelated"), QStringLiteral("关联Excel"));
    setFixedSize(632, 434);
    BuildControls();
    FormCreate();
    CentreOnScreen(*this);
}

TfmExceRelated::~TfmExceRelated() = default;

void TfmExceRelated::BuildControls()
{
    addLabel(QStringLiteral("Excel文件路径："), this, 24, 26, 100);
    edtFile = named(new QLineEdit(this), "edtFile", 124, 24, 384, 22);
    btnFilePath = named(new QPushButton(QStringLiteral("文件位置"), this), "btnFilePath", 520, 22, 88, 25);
    addLabel(QStringLiteral("表名"), this, 24, 64, 100);
    edtSheetname = named(new QLineEdit(QStringLiteral("Sheet1"), this), "edtSheetname", 124, 62, 200, 22);

    grpImport = named(new QGroupBox(this), "grpImport", 16, 100, 600, 120);
    addLabel(QStringLiteral("关联信息："), grpImport, 16, 28, 80);
    cbbRelateworkinf = named(new QComboBox(grpImport), "cbbRelateworkinf", 96, 26, 200, 22);
    addLabel(QStringLiteral("关联Excel列"), grpImport, 320, 28, 90);
    edtExcelRelatedCol = named(new QLineEdit(grpImport), "edtExcelRelatedCol", 410, 26, 170, 22);
    addLabel(QStringLiteral("导入信息："), grpImport, 16, 72, 80);
    cbbInWorkInf = named(new QComboBox(grpImport), "cbbInWorkInf", 96, 70, 200, 22);
    addLabel(QStringLiteral("导入Excel列"), grpImport, 320, 72, 90);
    edtInputExcelcol = named(new QLineEdit(grpImport), "edtInputExcelcol", 410, 70, 170, 22);

    btnInput = named(new QPushButton(QStringLiteral("导入"), this), "btnInput", 520, 232, 88, 25);

    grpInputMode = named(new QGroupBox(QStringLiteral("定时导入"), this), "grpInputMode", 16, 272, 600, 84);
    chkAutoInput = named(new QCheckBox(QStringLiteral("定时自动导入"), grpInputMode), "chkAutoInput", 16, 36, 120, 20);
    edtIntver = named(new QLineEdit(QStringLiteral("0"), grpInputMode), "edtIntver", 150, 34, 100, 22);
    edtIntver->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtIntver));
    addLabel(QStringLiteral("秒"), grpInputMode, 256, 36, 30);

    btnOK = named(new QPushButton(QStringLiteral("确定"), this), "btnOK", 424, 384, 88, 25);
    btnCancel = named(new QPushButton(QStringLiteral("取消"), this), "btnCancel", 520, 384, 88, 25);

    connect(btnFilePath, &QPushButton::clicked, this, [this] { btnFilePathClick(); });
    connect(btnInput, &QPushButton::clicked, this, [this] { btnInputClick(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmExceRelated::FormCreate()
{
    const Tgantt &chart = m_document.GetGantt();
    m_link = chart.excelImport;
    m_keyColumns = chart.GetColumns();
    m_targetColumns = m_keyColumns;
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
    if (const std::optional<QString> file = notify::chooseFile(request))
        edtFile->setText(*file);
}

void TfmExceRelated::StoreSettings()
{
    if (edtExcelRelatedCol->text().isEmpty() || edtInputExcelcol->text().isEmpty())
        return;
    if (cbbRelateworkinf->currentIndex() == cbbInWorkInf->currentIndex()) {
        notify::show(QStringLiteral("关联列不能与导入列相同！"), QStringLiteral("提示"), notify::Icon::Error);
        return;
    }
    const int key = cbbRelateworkinf->currentIndex();
    const int target = cbbInWorkInf->currentIndex();
    if (key < 0 || target < 0 || size_t(key) >= m_keyColumns.size() || size_t(target) >= m_targetColumns.size())
        return;
    m_link.workbookPath = edtFile->text().trimmed();
    m_link.sheetName = edtSheetname->text().trimmed();
    m_link.keyColumn = m_keyColumns[size_t(key)];
    m_link.targetColumn = m_targetColumns[size_t(target)];
    m_link.keySheetColumn = edtExcelRelatedCol->text().trimmed();
    m_link.importSheetColumn = edtInputExcelcol->text().trimmed();
    m_document.GetGantt().excelImport = m_link;
    m_document.SetModified(true);
}

bool TfmExceRelated::RunImport()
{
    const bool imported = m_document.GetGantt().UpdateFromExcelLink(m_document);
    if (imported)
        m_document.SetModified(true);
    return imported;
}

void TfmExceRelated::btnOKClick()
{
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
