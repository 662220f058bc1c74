/*
 * Builds the controls that describe one resource of a work and drives them against the grid of its
 * lines. Which of btnAdd and btnEdit is still enabled is the state that Save reads to choose
 * between adding and replacing. The hidden edtSeqid carries the edited row's number from
 * OpenForEditing to Save and to DrawCell, which marks that row. A saved line goes from the
 * controls through TRecSource and TWorkRes into the TWorkReslist, and the grid is then refilled
 * from that list. CreateNameBox has to run before a name can be entered, and Reset brings the
 * input back to browsing.
 */
#include "dialogs/resource/ResourceLinesInput.h"

#include "dialogs/resource/CrtResbookAutoSch.h"
#include "dialogs/resource/FmResUseinf.h"
#include "dialogs/work/PertWordbook.h"
#include "dialogs/work/WordbookAutoSch.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/StringGridView.h"
#include "model/PertReslist.h"
#include "model/WorkReslist.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"
#include "platform/SystemColors.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The row number the buttons find a line by, in the grid's hidden last column.
constexpr int SeqIdColumn = 6;
// Fills the open input group and the row being edited. The first and last bytes are both C0, so
// the colour is the same whether red or blue comes first.
constexpr std::int32_t MoneyGreen = 0xC0DCC0;

// Pass editable as true where text outside the list must be shown, since setEditText has no effect
// on a box that cannot be edited.
QComboBox *ComboBox(const QStringList &items, bool editable, const char *name, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setEditable(editable);
    box->addItems(items);
    return box;
}

} // namespace

// The struct holds plain pointers, and the widgets belong to `parent` through Qt's object tree. No
// signals are connected here.
TResourceInputControls BuildResourceInputControls(QWidget *parent)
{
    TResourceInputControls c;
    c.grpInput = new QGroupBox(parent);
    c.grpInput->setObjectName(QStringLiteral("grpInput"));
    QGroupBox *group = c.grpInput;
    auto *rows = new QGridLayout(group);
    rows->setHorizontalSpacing(8);
    c.lblResName = new QLabel(QStringLiteral("资源名称："), group);
    c.lblResName->setObjectName(QStringLiteral("lblResName"));
    rows->addWidget(c.lblResName, 0, 0, Qt::AlignVCenter);
    // The name box is laid over the room between the label and "选择" once it is made.
    c.btnSelres = new QToolButton(group);
    c.btnSelres->setObjectName(QStringLiteral("btnSelres"));
    c.btnSelres->setText(QStringLiteral("选择"));
    c.btnSelres->setMinimumWidth(50);
    // Columns 1 to 5 of this row stay free for the name box.
    rows->addWidget(c.btnSelres, 0, 6);
    rows->addWidget(new QLabel(QStringLiteral("数量："), group), 1, 0);
    c.edtResSL = new QLineEdit(QStringLiteral("0"), group);
    c.edtResSL->setObjectName(QStringLiteral("edtResSL"));
    rows->addWidget(c.edtResSL, 1, 1);
    rows->addWidget(new QLabel(QStringLiteral("类别："), group), 1, 2);
    c.cbbResLeibie
        = ComboBox({QStringLiteral("材料"), QStringLiteral("设备"), QStringLiteral("机具"), QStringLiteral("人力")},
            true, "cbbResLeibie", group);
    rows->addWidget(c.cbbResLeibie, 1, 3);
    rows->addWidget(new QLabel(QStringLiteral("单位："), group), 1, 4);
    c.cbbResUnit = ComboBox({QStringLiteral("套"), QStringLiteral("座"), QStringLiteral("个"), QStringLiteral("台次"),
                                QStringLiteral("台"), QStringLiteral("站"), QStringLiteral("米"), QStringLiteral("t"),
                                QStringLiteral("kg"), QStringLiteral("m"), QStringLiteral("㎡"), QStringLiteral("m³")},
        true, "cbbResUnit", group);
    // Spans columns 5 and 6 so that the box ends under the "选择" button.
    rows->addWidget(c.cbbResUnit, 1, 5, 1, 2);
    rows->addWidget(new QLabel(QStringLiteral("统计方式"), group), 2, 0);
    c.cbbResTjMode = ComboBox({QStringLiteral("总量"), QStringLiteral("每天用量"), QStringLiteral("每小时用量")}, false,
        "cbbResTjMode", group);
    rows->addWidget(c.cbbResTjMode, 2, 1, 1, 2);
    // The fields in columns 1, 3 and 5 share spare width, and the labels between them keep theirs.
    for (int column : {1, 3, 5})
        rows->setColumnStretch(column, 1);
    // Not added to the layout, as it serves as storage rather than as a field.
    c.edtSeqid = new QLineEdit(QStringLiteral("-1"), group);
    c.edtSeqid->setObjectName(QStringLiteral("edtSeqid"));
    c.edtSeqid->hide();

    c.buttons = new QWidget(parent);
    c.buttons->setObjectName(QStringLiteral("pnlResButtons"));
    auto *column = new QVBoxLayout(c.buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto button = [&](const QString &caption, const char *name) {
        auto *made = new QPushButton(caption, c.buttons);
        made->setObjectName(QLatin1String(name));
        // In a dialog a push button is auto-default unless told otherwise, and Enter in a field
        // could then press one of these.
        made->setAutoDefault(false);
        column->addWidget(made);
        return made;
    };
    c.btnAdd = button(QStringLiteral("添加"), "btnAdd");
    c.btnEdit = button(QStringLiteral("编辑"), "btnEdit");
    c.btnSave = button(QStringLiteral("保存(&S)"), "btnSave");
    c.btnCancelResEdit = button(QStringLiteral("退出"), "btnCancelResEdit");
    c.btnDel = button(QStringLiteral("删除"), "btnDel");
    column->addStretch();
    return c;
}

// Keeps references to the grid and its view, so both must outlive this object.
TResourceLinesInput::TResourceLinesInput(
    const TResourceInputControls &controls, TStringGrid &grid, TStringGridView &view)
    : c(controls)
    , m_grid(grid)
    , m_view(view)
{ }

// Defined here because the header only declares TCrtResbookAutoSch, and unique_ptr needs the
// complete type to delete it.
TResourceLinesInput::~TResourceLinesInput() = default;

void TResourceLinesInput::CreateNameBox(QWidget *form, const Tpertgra *library)
{
    m_nameHolder = std::make_unique<TCrtResbookAutoSch>();
    m_nameHolder->CreateBetween(form, c.lblResName, c.btnSelres);
    if (TWordbookAutoSch *box = m_nameHolder->Box()) {
        box->setObjectName(QStringLiteral("edtResName"));
        // The box offers the project's resources, not the dictionary's.
        QStringList names;
        // Without a library the box still gets a word list, an empty one.
        if (library)
            library->GetResourceLibrary().GetNames(names);
        box->SetWordList(std::vector<QString>(names.begin(), names.end()));
    }
}

// Callers test for null, since the holder appears in CreateNameBox and may itself have no box.
TWordbookAutoSch *TResourceLinesInput::NameBox() const
{
    return m_nameHolder ? m_nameHolder->Box() : nullptr;
}

// Disabling the group disables the fields in it as well. The group needs a parent widget, because
// the closed state borrows the parent's colour.
void TResourceLinesInput::SetOpen(bool open)
{
    c.grpInput->setEnabled(open);
    // Without this the Window colour set below would not be painted as the group's background.
    c.grpInput->setAutoFillBackground(open);
    QPalette palette = c.grpInput->palette();
    const QWidget *parent = c.grpInput->parentWidget();
    palette.setColor(QPalette::Window, open ? colors::toQColor(MoneyGreen) : parent->palette().color(QPalette::Window));
    c.grpInput->setPalette(palette);
    c.btnSave->setEnabled(open);
}

void TResourceLinesInput::Reset()
{
    // btnSave is left out because SetOpen(false) turns it off.
    for (QPushButton *button : {c.btnAdd, c.btnEdit, c.btnCancelResEdit, c.btnDel})
        button->setEnabled(true);
    SetOpen(false);
    if (QLineEdit *name = NameBox())
        name->clear();
    c.cbbResLeibie->setEditText(QString());
    c.cbbResUnit->setEditText(QString());
    // Entry 0 is "总量".
    c.cbbResTjMode->setCurrentIndex(0);
    c.edtSeqid->setText(QStringLiteral("-1"));
}

// The cell has to hold a whole number: " 3 " gives 3, while an empty cell or other text gives -1.
int TResourceLinesInput::CurrentNumber() const
{
    bool isNumber = false;
    const int number = m_grid.Cell(SeqIdColumn, m_grid.CurrentRow()).trimmed().toInt(&isNumber);
    return isNumber ? number : -1;
}

// Leaves btnAdd enabled and btnEdit disabled, the state in which Save adds a line. Fields keep
// what they held.
void TResourceLinesInput::OpenForAdding()
{
    c.btnEdit->setEnabled(false);
    c.btnDel->setEnabled(false);
    SetOpen(true);
    // Comes after SetOpen, because a disabled widget cannot take the focus.
    c.grpInput->setFocus();
    c.edtSeqid->setText(QStringLiteral("-1"));
}

void TResourceLinesInput::OpenForEditing()
{
    // Checked before anything is changed, so a row without a line leaves the input and the buttons
    // as they were.
    const int number = CurrentNumber();
    if (number < 0)
        return;
    c.btnAdd->setEnabled(false);
    c.btnDel->setEnabled(false);
    SetOpen(true);
    c.edtSeqid->setText(QString::number(number));
    const int row = m_grid.CurrentRow();
    // Grid columns 1 to 5 are category, name, unit, quantity and counting mode.
    c.cbbResLeibie->setEditText(m_grid.Cell(1, row));
    if (QLineEdit *name = NameBox())
        name->setText(m_grid.Cell(2, row));
    c.cbbResUnit->setEditText(m_grid.Cell(3, row));
    c.edtResSL->setText(m_grid.Cell(4, row));
    // findText gives -1 for a text that is not in the list, and the box then has no selection.
    c.cbbResTjMode->setCurrentIndex(c.cbbResTjMode->findText(m_grid.Cell(5, row)));
    c.edtResSL->setFocus();
    // The grid's cells did not change, but DrawCell compares them with edtSeqid, so the mark
    // appears only after a repaint.
    m_view.viewport()->update();
}

bool TResourceLinesInput::Save(TWorkReslist &lines, Tpertgra *library)
{
    TRecSource definition(NameBox() ? NameBox()->text() : QString());
    definition.category = c.cbbResLeibie->currentText();
    definition.unit = c.cbbResUnit->currentText();
    if (library) {
        TPertRes entry;
        // A name the library knows takes the library's definition in place of the typed category
        // and unit; an unknown one is added as typed.
        if (library->GetResourceLibrary().FindByName(definition, entry))
            definition.Assign(entry.resource);
        else
            library->AddLibraryResource(definition);
    }
    // Set after the library step, so Assign cannot overwrite the typed quantity and a new library
    // entry is added without it.
    definition.SetQuantity(TextToDoubleDef(c.edtResSL->text(), 0.0));
    TWorkRes line;
    line.Assign(definition, c.cbbResTjMode->currentIndex());
    const QString refused = QStringLiteral("提示");
    if (c.btnAdd->isEnabled()) {
        TWorkRes present;
        // A work holds a resource name once, so adding looks for the name first.
        if (lines.FindByName(present, definition)) {
            notify::show(QStringLiteral("该资源已添加！"), refused, notify::Icon::Warning);
            return false;
        }
        lines.Add(line);
        Show(lines);
    } else if (c.btnEdit->isEnabled()) {
        // Text that is not a number gives 0 and the resting value gives -1; both stop here.
        const int number = c.edtSeqid->text().trimmed().toInt();
        if (number < 1)
            return false;
        // Remembered because Show refills the grid. It is the row to return to, while `number` is
        // the row being edited.
        const int row = m_grid.CurrentRow();
        // The stored number serves as the grid row, so the hidden column must number lines by
        // their row. The old name is read from there because the name in the input may have been
        // changed.
        if (!lines.ReplaceByName(TRecSource(m_grid.Cell(2, number)), line)) {
            notify::show(QStringLiteral("资源修改重复！"), refused, notify::Icon::Warning);
            return false;
        }
        Show(lines);
        m_grid.SetCurrentCell(0, row);
        m_view.Sync();
    } else {
        return false;
    }
    // Refusals have returned by now, so the dictionary receives lines that were really added or
    // replaced.
    std::vector<TWordbookField> entries;
    line.AppendWordbookEntry(entries);
    AddMaterialsToWordbook(entries);
    return true;
}

bool TResourceLinesInput::DeleteCurrent(TWorkReslist &lines)
{
    if (CurrentNumber() <= 0)
        return false;
    // The row and name are read before Show refills the grid.
    const int row = m_grid.CurrentRow();
    const QString name = m_grid.Cell(2, row);
    if (notify::show(QStringLiteral("是否删除'") + name + QStringLiteral("'?"), QStringLiteral("警告"),
            notify::Icon::Question, notify::Buttons::YesNo)
        != notify::Answer::Yes)
        return false;
    if (!lines.RemoveByName(TRecSource(name)))
        return false;
    Show(lines);
    // Removing the last line leaves `row` past the end: with row 5 and 5 rows left, the current
    // row becomes 4.
    m_grid.SetCurrentCell(0, std::min(row, m_grid.RowCount() - 1));
    m_view.Sync();
    return true;
}

void TResourceLinesInput::ChooseName(TPertHeader *facade)
{
    TfmResUseinf chooser(nullptr, facade);
    const notify::Answer answer = notify::runModal(QStringLiteral("TfmResUseinf"),
        [&chooser] { return chooser.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel; });
    if (answer != notify::Answer::Ok)
        return;
    // The chooser is a local object, so its grid can still be read after it closes.
    if (TWordbookAutoSch *box = NameBox())
        box->SetHostText(chooser.Grid().Cell(1, chooser.Grid().CurrentRow()));
}

void TResourceLinesInput::TakeLibraryFields(const Tpertgra *library)
{
    TWordbookAutoSch *box = NameBox();
    if (!box)
        return;
    // Runs even when the library turns out not to know the name.
    box->SaveKeyboardLayout();
    TPertRes entry;
    if (!library || !library->GetResourceLibrary().FindByName(TRecSource(box->text()), entry))
        return;
    c.cbbResLeibie->setEditText(entry.resource.category);
    c.cbbResUnit->setEditText(entry.resource.unit);
}

// Refills the whole grid, so callers that need a certain current row set it afterwards and call
// Sync again.
void TResourceLinesInput::Show(const TWorkReslist &lines)
{
    lines.FillGrid(m_grid);
    m_view.Sync();
}

void TResourceLinesInput::DrawCell(TLcCanvas &canvas, int col, int row, const TIntRect &rect, bool striped) const
{
    if (m_grid.IsFixedRow(row)) {
        DrawGridFixedCell(canvas, m_grid, col, row, rect, colors::BtnFace);
        return;
    }
    // Compared as text, and tested before the stripes so that the edited row stays green in both
    // styles. While adding, the number is "-1" and matches no numbered line.
    if (m_grid.Cell(SeqIdColumn, row) == c.edtSeqid->text())
        DrawGridCell(canvas, m_grid, col, row, rect, MoneyGreen);
    else if (striped)
        DrawStripedGridCell(canvas, m_grid, col, row, rect);
    else
        DrawGridCellMarked(canvas, m_grid, col, row, rect, gridcolors::White, gridcolors::SkyBlue);
}
