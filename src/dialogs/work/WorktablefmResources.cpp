// The work-properties dialog's resources page: the work's resource lines, entered
// through the input group; new resources enter the library and the material
// dictionary as soon as they are saved.

#include "dialogs/work/Worktablefm.h"

#include "dialogs/resource/CrtResbookAutoSch.h"
#include "dialogs/ReportedStep.h"
#include "dialogs/resource/FmResUseinf.h"
#include "dialogs/settings/DialogControls.h"
#include "dialogs/work/PertWordbook.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/StringGridView.h"
#include "model/PertReslist.h"
#include "model/Workdata.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/SystemColors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// The row number the buttons find a line by, in the grid's hidden last column.
constexpr int SeqIdColumn = 6;
constexpr std::int32_t MoneyGreen = 0xC0DCC0;

QPushButton *ToolButton(const QString &caption, const char *name, QWidget *parent, int left, int top)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, 80, 26);
    button->setAutoDefault(false);
    return button;
}

QLabel *PlacedLabel(const QString &text, QWidget *parent, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(left, top + 3, int(text.size()) * 14 + 6, 18);
    return label;
}

} // namespace

void Tworktablefm::BuildResourcePage(QWidget *page)
{
    gridWorkRes = new TStringGridView(m_resGrid, page);
    gridWorkRes->setObjectName(QStringLiteral("gridWorkRes"));
    gridWorkRes->setGeometry(6, 32, 593, 170);
    gridWorkRes->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridWorkRes->SetDrawCell(
        [this](TLcCanvas &canvas, int col, int row, const TIntRect &rect) { gridWorkResDrawCell(canvas, col, row, rect); });

    grpInput = new QGroupBox(page);
    grpInput->setObjectName(QStringLiteral("grpInput"));
    grpInput->setGeometry(6, 206, 500, 110);
    lblResName = PlacedLabel(QStringLiteral("资源名称："), grpInput, 8, 10);
    lblResName->setObjectName(QStringLiteral("lblResName"));
    btnSelres = new QToolButton(grpInput);
    btnSelres->setObjectName(QStringLiteral("btnSelres"));
    btnSelres->setText(QStringLiteral("选择"));
    btnSelres->setGeometry(440, 10, 50, 24);
    PlacedLabel(QStringLiteral("数量："), grpInput, 8, 42);
    edtResSL = new QLineEdit(QStringLiteral("0"), grpInput);
    edtResSL->setObjectName(QStringLiteral("edtResSL"));
    edtResSL->setGeometry(60, 42, 100, 22);
    PlacedLabel(QStringLiteral("类别："), grpInput, 176, 42);
    cbbResLeibie = new QComboBox(grpInput);
    cbbResLeibie->setObjectName(QStringLiteral("cbbResLeibie"));
    cbbResLeibie->setEditable(true);
    cbbResLeibie->addItems({QStringLiteral("材料"), QStringLiteral("设备"), QStringLiteral("机具"), QStringLiteral("人力")});
    cbbResLeibie->setGeometry(224, 42, 100, 22);
    PlacedLabel(QStringLiteral("单位："), grpInput, 336, 42);
    cbbResUnit = new QComboBox(grpInput);
    cbbResUnit->setObjectName(QStringLiteral("cbbResUnit"));
    cbbResUnit->setEditable(true);
    cbbResUnit->addItems({QStringLiteral("套"), QStringLiteral("座"), QStringLiteral("个"), QStringLiteral("台次"),
        QStringLiteral("台"), QStringLiteral("站"), QStringLiteral("米"), QStringLiteral("t"), QStringLiteral("kg"),
        QStringLiteral("m"), QStringLiteral("㎡"), QStringLiteral("m³")});
    cbbResUnit->setGeometry(384, 42, 106, 22);
    PlacedLabel(QStringLiteral("统计方式"), grpInput, 8, 74);
    cbbResTjMode = new QComboBox(grpInput);
    cbbResTjMode->setObjectName(QStringLiteral("cbbResTjMode"));
    cbbResTjMode->addItems({QStringLiteral("总量"), QStringLiteral("每天用量"), QStringLiteral("每小时用量")});
    cbbResTjMode->setGeometry(76, 74, 120, 22);
    edtSeqid = new QLineEdit(QStringLiteral("-1"), grpInput);
    edtSeqid->setObjectName(QStringLiteral("edtSeqid"));
    edtSeqid->hide();

    btnAdd = ToolButton(QStringLiteral("添加"), "btnAdd", page, 514, 206);
    btnEdit = ToolButton(QStringLiteral("编辑"), "btnEdit", page, 514, 232);
    btnSave = ToolButton(QStringLiteral("保存(&S)"), "btnSave", page, 514, 258);
    btnCancelResEdit = ToolButton(QStringLiteral("退出"), "btnCancelResEdit", page, 514, 284);
    btnDel = ToolButton(QStringLiteral("删除"), "btnDel", page, 514, 310);
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAddClick(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { RunReportedStep([this] { btnSaveClick(); }); });
    connect(btnCancelResEdit, &QPushButton::clicked, this, [this] { btnCancelResEditClick(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { btnDelClick(); });
    connect(btnSelres, &QToolButton::clicked, this, [this] { btnSelresClick(); });
    FillResourceGrid();
}

void Tworktablefm::InitResourcePage()
{
    m_resNameHolder = std::make_unique<TCrtResbookAutoSch>();
    const int width = btnSelres->x() - lblResName->x() - lblResName->width() - 4;
    m_resNameHolder->CreateBeside(this, lblResName, width);
    if (TWordbookAutoSch *box = m_resNameHolder->Box()) {
        box->setObjectName(QStringLiteral("edtResName"));
        QStringList names;
        if (m_controller->facadeDocument)
            m_controller->facadeDocument->resourceLibrary.GetNames(names);
        box->SetWordList(std::vector<QString>(names.begin(), names.end()));
    }
    ResetResourceInput();
}

QLineEdit *Tworktablefm::ResNameBox() const
{
    return m_resNameHolder ? m_resNameHolder->Box() : nullptr;
}

void Tworktablefm::SetInputOpen(bool open)
{
    grpInput->setEnabled(open);
    grpInput->setAutoFillBackground(open);
    QPalette palette = grpInput->palette();
    palette.setColor(QPalette::Window, open ? colors::toQColor(MoneyGreen) : tabWorkres->palette().color(QPalette::Window));
    grpInput->setPalette(palette);
    btnSave->setEnabled(open);
}

void Tworktablefm::ResetResourceInput()
{
    for (QPushButton *button : {btnAdd, btnEdit, btnCancelResEdit, btnDel})
        button->setEnabled(true);
    SetInputOpen(false);
    if (QLineEdit *name = ResNameBox())
        name->clear();
    cbbResLeibie->setEditText(QString());
    cbbResUnit->setEditText(QString());
    cbbResTjMode->setCurrentIndex(0);
    edtSeqid->setText(QStringLiteral("-1"));
}

int Tworktablefm::CurrentResourceNumber() const
{
    bool isNumber = false;
    const int number = m_resGrid.Cell(SeqIdColumn, m_resGrid.CurrentRow()).trimmed().toInt(&isNumber);
    return isNumber ? number : -1;
}

void Tworktablefm::btnAddClick()
{
    btnEdit->setEnabled(false);
    btnDel->setEnabled(false);
    SetInputOpen(true);
    grpInput->setFocus();
    edtSeqid->setText(QStringLiteral("-1"));
}

void Tworktablefm::btnEditClick()
{
    const int number = CurrentResourceNumber();
    if (number < 0)
        return;
    btnAdd->setEnabled(false);
    btnDel->setEnabled(false);
    SetInputOpen(true);
    edtSeqid->setText(QString::number(number));
    const int row = m_resGrid.CurrentRow();
    cbbResLeibie->setEditText(m_resGrid.Cell(1, row));
    if (QLineEdit *name = ResNameBox())
        name->setText(m_resGrid.Cell(2, row));
    cbbResUnit->setEditText(m_resGrid.Cell(3, row));
    edtResSL->setText(m_resGrid.Cell(4, row));
    cbbResTjMode->setCurrentIndex(cbbResTjMode->findText(m_resGrid.Cell(5, row)));
    edtResSL->setFocus();
    gridWorkRes->viewport()->update();
}

void Tworktablefm::btnSaveClick()
{
    TRecSource definition(ResNameBox() ? ResNameBox()->text() : QString());
    definition.category = cbbResLeibie->currentText();
    definition.unit = cbbResUnit->currentText();
    if (Tpertgra *library = m_controller->facadeDocument) {
        TPertRes entry;
        if (library->resourceLibrary.FindByName(definition, entry))
            definition.Assign(entry.resource);
        else
            library->resourceLibrary.AddRecSource(definition);
    }
    definition.SetQuantity(TextToDoubleDef(edtResSL->text(), 0.0));
    TWorkRes line;
    line.Assign(definition, cbbResTjMode->currentIndex());
    const QString duplicate = QStringLiteral("提示");
    if (btnAdd->isEnabled()) {
        TWorkRes present;
        if (m_resList.FindByName(present, definition)) {
            notify::show(QStringLiteral("该资源已添加！"), duplicate, notify::Icon::Warning);
            return;
        }
        m_resList.Add(line);
        FillResourceGrid();
    } else if (btnEdit->isEnabled()) {
        const int number = edtSeqid->text().trimmed().toInt();
        if (number < 1)
            return;
        const int row = m_resGrid.CurrentRow();
        if (!m_resList.ReplaceByName(TRecSource(m_resGrid.Cell(2, number)), line)) {
            notify::show(QStringLiteral("资源修改重复！"), duplicate, notify::Icon::Warning);
            return;
        }
        FillResourceGrid();
        m_resGrid.SetCurrentCell(0, row);
        gridWorkRes->Sync();
    } else {
        return;
    }
    std::vector<TWordbookField> entries;
    line.AppendWordbookEntry(entries);
    AddMaterialsToWordbook(entries);
}

void Tworktablefm::btnCancelResEditClick()
{
    ResetResourceInput();
    gridWorkRes->viewport()->update();
}

void Tworktablefm::btnDelClick()
{
    const int number = CurrentResourceNumber();
    if (number <= 0)
        return;
    const int row = m_resGrid.CurrentRow();
    const QString name = m_resGrid.Cell(2, row);
    if (notify::show(QStringLiteral("是否删除'") + name + QStringLiteral("'?"), QStringLiteral("警告"),
            notify::Icon::Question, notify::Buttons::YesNo)
        != notify::Answer::Yes)
        return;
    if (!m_resList.RemoveByName(TRecSource(name)))
        return;
    FillResourceGrid();
    m_resGrid.SetCurrentCell(0, std::min(row, m_resGrid.RowCount() - 1));
    gridWorkRes->Sync();
}

void Tworktablefm::btnSelresClick()
{
    TfmResUseinf chooser(nullptr, m_controller->facade);
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmResUseinf"), [&chooser] {
        return chooser.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    if (answer != notify::Answer::Ok)
        return;
    const QString chosen = chooser.Grid().Cell(1, chooser.Grid().CurrentRow());
    if (TWordbookAutoSch *box = m_resNameHolder ? m_resNameHolder->Box() : nullptr)
        box->SetHostText(chosen);
}

void Tworktablefm::gridWorkResDrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect) const
{
    if (m_resGrid.IsFixedRow(row)) {
        DrawGridFixedCell(canvas, m_resGrid, col, row, rect, colors::BtnFace);
        return;
    }
    std::int32_t colour = gridcolors::White;
    if (m_resGrid.Cell(SeqIdColumn, row) == edtSeqid->text())
        colour = MoneyGreen;
    else if (col == 0 && row == m_resGrid.CurrentRow())
        colour = gridcolors::SkyBlue;
    DrawGridCell(canvas, m_resGrid, col, row, rect, colour);
}

void Tworktablefm::LoadResources(const Tworkdata &record)
{
    m_resList = record.GetResList();
    FillResourceGrid();
}

void Tworktablefm::FillResourceGrid()
{
    m_resList.FillGrid(m_resGrid);
    gridWorkRes->Sync();
}
