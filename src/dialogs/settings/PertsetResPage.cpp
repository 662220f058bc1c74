// The resource chart page "绘制资源图" of the property settings dialog.
#include "dialogs/settings/PertsetResPage.h"

#include "dialogs/settings/FmDrawStyleSet.h"
#include "dialogs/settings/FmPrjtitleSet.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "foundation/widgets/StringGridView.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

namespace {

// These two marks are the grids' only record of a flag until Store. The same constants fill the
// cells and the drop-down choices and are compared when reading back, so all three stay in step.
const QString Checked = QStringLiteral("√");
const QString Cleared = QStringLiteral("×");

QString CheckText(bool flag)
{
    return flag ? Checked : Cleared;
}

// Only the exact tick counts as set; the cross, an empty cell or any other text reads as false.
bool IsChecked(const QString &text)
{
    return text == Checked;
}

// Item index of the time-step box and the step it stands for: by day, by hour, by month.
constexpr int TimeSteps[] = {2, 3, 1};

QLabel *AddLabel(const QString &caption, QWidget *page)
{
    return new QLabel(caption, page);
}

// The column numbers are a fixed agreement: 1 is the name that rows are matched by, 2 the
// cumulative curve, 3 the imbalance coefficient. StoreShownResources, FindShownResourceRow and
// sgShowresSelectCell use them as plain numbers, so a moved column must be changed there too.
void SetUpShownResourcesGrid(TStringGrid &grid)
{
    grid.SetColCount(4);
    grid.SetRow(0, {QStringLiteral("编号"), QStringLiteral("资源名称及规格"), QStringLiteral("累加曲线"),
                       QStringLiteral("不均衡系数")});
    // Column 0 has no width but still carries the resource's number.
    const int widths[] = {0, 200, 70, 85};
    for (int col = 0; col < 4; ++col)
        grid.SetColWidth(col, widths[col]);
}

// The extra column 2 for drawing moves the two other flags to 3 and 4, one further than in the
// shown resources grid. Column 0 has no width, yet its number is the key by which flags are stored
// and entries removed.
void SetUpCustomDrawResGrid(TStringGrid &grid)
{
    grid.SetColCount(5);
    grid.SetRow(0, {QStringLiteral("编号"), QStringLiteral("资源名称及规格"), QStringLiteral("显示"),
                       QStringLiteral("累加曲线"), QStringLiteral("不均衡系数")});
    const int widths[] = {0, 150, 50, 70, 85};
    for (int col = 0; col < 5; ++col)
        grid.SetColWidth(col, widths[col]);
}

// Rebuilds the document's list of shown resources from the grid, in row order. The two flags
// belong to the library entry and not to that list, so each row updates the library as well. Row 0
// is the header and is skipped.
void StoreShownResources(const TStringGrid &grid, Tpertgra &document)
{
    std::vector<TRecSource> shown;
    for (int row = 1; row < grid.RowCount(); ++row) {
        TPertRes entry;
        // A row whose name is not in the library is left out of the new list. For a match, `entry`
        // comes back filled, so replacing it after setting two flags keeps its other fields.
        if (!document.GetResourceLibrary().FindByName(TRecSource(grid.Cell(1, row)), entry))
            continue;
        entry.cumulativeCurve = IsChecked(grid.Cell(2, row));
        entry.imbalanceCoefficient = IsChecked(grid.Cell(3, row));
        document.EditResourceLibrary([&entry](TPertReslist &library) { library.ReplaceEntry(entry); });
        shown.push_back(entry.resource);
    }
    document.SetResourceSources(shown);
}

// Changes flags only, with the entry found by its number in column 0. Entries are removed by
// delresbutClick, at once and not here.
void StoreCustomDrawResFlags(const TStringGrid &grid, Tpertgra &document)
{
    for (int row = 1; row < grid.RowCount(); ++row) {
        document.SetCustomDrawResourceFlags(grid.Cell(0, row), IsChecked(grid.Cell(2, row)),
            IsChecked(grid.Cell(3, row)), IsChecked(grid.Cell(4, row)));
    }
}

} // namespace

TPertsetResPage::TPertsetResPage(Tpertgra *document)
    : m_document(document)
{
    // The layout has to be built first, because the range rules are attached to boxes it creates.
    BuildLayout();
    KeepRange(resheightedit, 1, 1000, false);
    KeepRange(resnuminvedit, 1, 100, true);
}

void TPertsetResPage::BuildLayout()
{
    QWidget *page = this;
    auto *column = new QVBoxLayout(page);
    respertckb = Named(new QCheckBox(QStringLiteral("网络图里含资源图"), page), "respertckb");
    resganttckb = Named(new QCheckBox(QStringLiteral("横道图里含资源图"), page), "resganttckb");
    chkDrawResvalue = Named(new QCheckBox(QStringLiteral("显示资源量"), page), "chkDrawResvalue");
    AddPageRow(column, {respertckb, resganttckb, chkDrawResvalue, nullptr});

    QLabel *heightCaption = AddLabel(QStringLiteral("资源图高度(mm)"), page);
    resheightedit = Named(new QLineEdit(page), "resheightedit");
    QLabel *ticksCaption = AddLabel(QStringLiteral("资源图刻度数"), page);
    resnuminvedit = Named(new QLineEdit(page), "resnuminvedit");
    for (QLineEdit *box : {resheightedit, resnuminvedit})
        box->setMaximumWidth(60);
    QLabel *modeCaption = AddLabel(QStringLiteral("方式："), page);
    Drawresmodecob = Named(new QComboBox(page), "Drawresmodecob");
    // The position in this list is the stored value: Load selects the item by the library's draw
    // mode and Store hands the index back. Reordering the items would change what existing
    // documents mean.
    Drawresmodecob->addItems({QStringLiteral("直线"), QStringLiteral("直方图"), QStringLiteral("折线")});
    cbbDrawresTimeprs = Named(new QComboBox(page), "cbbDrawresTimeprs");
    // The items must stay in the order of TimeSteps, which turns the index into the stored unit
    // and back.
    cbbDrawresTimeprs->addItems(
        {QStringLiteral("按日绘制资源量"), QStringLiteral("按小时绘制资源量"), QStringLiteral("按月绘制资源量")});
    AddPageRow(column,
        {heightCaption, resheightedit, ticksCaption, resnuminvedit, modeCaption, Drawresmodecob, cbbDrawresTimeprs,
            nullptr});

    QHBoxLayout *shapes = AddPageRow(column, {});
    // Pairs a button with a sample shape. The sample's brush also holds the chosen colour or style
    // from Load until Store, so it is more than a picture.
    const auto addShape = [page, shapes, this](const QString &caption, const char *button, const char *name,
                              void (TPertsetResPage::*handler)()) {
        QPushButton *press = AddPageButton(page, button, caption);
        connect(press, &QPushButton::clicked, this, handler);
        auto *shape = Named(new TLcShape(TLcShape::Kind::Rectangle, page), name);
        shape->setMinimumSize(60, 22);
        shapes->addWidget(press);
        shapes->addWidget(shape);
        return shape;
    };
    shpresshowbrushcl = addShape(
        QStringLiteral("显示填充色"), "btnResShowbsColor", "shpresshowbrushcl", &TPertsetResPage::btnResShowbsColorClick);
    shpresprintbrushcl = addShape(
        QStringLiteral("打印填充色"), "btnResPrtbsColor", "shpresprintbrushcl", &TPertsetResPage::btnResPrtbsColorClick);
    shpresbrushstyle
        = addShape(QStringLiteral("填充样式"), "Brushstylebtn", "shpresbrushstyle", &TPertsetResPage::BrushstylebtnClick);
    QPushButton *title = AddPageButton(page, "btnResTitle", QStringLiteral("标题"));
    connect(title, &QPushButton::clicked, this, &TPertsetResPage::btnResTitleClick);
    QPushButton *lines = AddPageButton(page, "btnResDrawStyle", QStringLiteral("线条样式"));
    connect(lines, &QPushButton::clicked, this, &TPertsetResPage::btnResDrawStyleClick);
    shapes->addWidget(title);
    shapes->addWidget(lines);
    shapes->addStretch();

    auto *lists = new QGridLayout;
    lists->addWidget(AddLabel(QStringLiteral("工作中分配的资源："), page), 0, 0);
    listvWorkRes = Named(new QTreeWidget(page), "listvWorkRes");
    listvWorkRes->setMinimumSize(190, 160);
    listvWorkRes->setRootIsDecorated(false);
    listvWorkRes->setHeaderLabels({QStringLiteral("编号"), QStringLiteral("资源名称及规格")});
    // The hidden column still carries the id, which addresbutClick reads and the sorting uses.
    listvWorkRes->setColumnHidden(0, true);
    listvWorkRes->setColumnWidth(1, 150);
    lists->addWidget(listvWorkRes, 1, 0);

    auto *addresbut = Named(new QPushButton(QStringLiteral("加入"), page), "addresbut");
    auto *delselectresbut = Named(new QPushButton(QStringLiteral("除去"), page), "delselectresbut");
    connect(addresbut, &QPushButton::clicked, this, &TPertsetResPage::addresbutClick);
    connect(delselectresbut, &QPushButton::clicked, this, &TPertsetResPage::delselectresbutClick);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(addresbut);
    moves->addWidget(delselectresbut);
    moves->addStretch();
    lists->addLayout(moves, 1, 1);

    lists->addWidget(AddLabel(QStringLiteral("绘制分配的资源："), page), 0, 2);
    // The view shows the page's own sgShowres model. The handlers change the model and then call
    // Sync on the view; the custom resources grid works the same way.
    sgShowresView = Named(new TStringGridView(sgShowres, page), "sgShowres");
    sgShowresView->setMinimumSize(300, 160);
    lists->addWidget(sgShowresView, 1, 2);
    lists->setColumnStretch(2, 1);
    column->addLayout(lists, 1);

    column->addWidget(AddLabel(QStringLiteral("自绘制资源："), page));
    sgCusDrawresView = Named(new TStringGridView(sgCusDrawres, page), "sgCusDrawres");
    sgCusDrawresView->setMinimumSize(400, 100);
    auto *custom = new QHBoxLayout;
    custom->addWidget(sgCusDrawresView, 1);
    column->addLayout(custom);
    // The check columns are chosen through a drop-down over the cell.
    const auto addCheckChoice = [page, this](TStringGridView *grid, const char *name, void (TPertsetResPage::*change)(),
                                    void (TPertsetResPage::*scrolled)()) {
        // One box serves the whole grid: it stays hidden and outside any layout until a check cell
        // is selected, and is then placed over that cell.
        auto *box = Named(new QComboBox(page), name);
        box->hide();
        // `activated` fires only when the user picks an item, so filling the box and setting its
        // index in ShowCheckChoiceBox does not write to a cell.
        connect(box, &QComboBox::activated, this, change);
        // Scrolling moves the cell away from under the box, so either scroll bar hides it. The
        // grid views must therefore exist before this is called.
        for (QScrollBar *bar : {grid->horizontalScrollBar(), grid->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, scrolled);
        return box;
    };
    cbbGridShowres = addCheckChoice(sgShowresView, "cbbGridShowres", &TPertsetResPage::cbbGridShowresChange,
        &TPertsetResPage::sgShowresTopLeftChanged);
    cbbCusDrawres = addCheckChoice(sgCusDrawresView, "cbbCusDrawres", &TPertsetResPage::cbbCusDrawresChange,
        &TPertsetResPage::sgCusDrawresTopLeftChanged);
    sgShowresView->OnSelectCell = [this](int col, int row) { sgShowresSelectCell(col, row); };
    sgCusDrawresView->OnSelectCell = [this](int col, int row) { sgCusDrawresSelectCell(col, row); };

    auto *delresbut = Named(new QPushButton(QStringLiteral("删除自绘制资源"), page), "delresbut");
    KeepFromEnter({delresbut});
    custom->addWidget(delresbut, 0, Qt::AlignBottom);
    connect(delresbut, &QPushButton::clicked, this, &TPertsetResPage::delresbutClick);
}

void TPertsetResPage::Load(Tpertgra &document)
{
    const TResgraSet settings = document.PertgraSetRef().Resgra;
    shpresshowbrushcl->Brush.color = settings.Fill.screenColor;
    shpresprintbrushcl->Brush.color = settings.Fill.printColor;
    shpresbrushstyle->Brush.style = settings.Fill.style;
    resnuminvedit->setText(QString::number(settings.ScaleCount));
    respertckb->setChecked(settings.UnderNetwork);
    resganttckb->setChecked(settings.UnderGantt);
    resheightedit->setText(QString::number(document.PertgraSetRef().GetResChartHeight()));

    chkDrawResvalue->setChecked(settings.ShowValues != 0);
    // The draw mode comes from the resource library, while most other values here come from the
    // chart settings.
    Drawresmodecob->setCurrentIndex(document.GetResourceLibrary().DrawMode());
    const int unit = int(document.GetResourceChartUnit());
    // Looks the stored unit up in reverse: unit 3 is found at index 1, by hour. A unit outside the
    // table gives -1, which leaves the box without a selection and makes Store keep the stored
    // unit.
    const auto *step = std::find(std::begin(TimeSteps), std::end(TimeSteps), unit);
    cbbDrawresTimeprs->setCurrentIndex(step == std::end(TimeSteps) ? -1 : int(step - std::begin(TimeSteps)));

    // Columns and headers are set before the fill methods write rows into them.
    SetUpShownResourcesGrid(sgShowres);
    SetUpCustomDrawResGrid(sgCusDrawres);
    FillResourceLists(document);
    FillShownResourcesGrid(document);
    FillCustomDrawResGrid(document);
}

void TPertsetResPage::FillResourceLists(Tpertgra &document)
{
    // The resources used by works are collected and handed to the library before it is read, and
    // the list is then filled from the library alone.
    std::vector<TRecSource> used;
    document.CollectWorkResources(used);
    document.AddLibraryResources(used);
    std::vector<TRecSource> library;
    document.GetResourceLibrary().GetRecSources(library);
    listvWorkRes->clear();
    // Giving the tree as parent both appends the item and hands over its ownership, so nothing is
    // deleted here.
    for (const TRecSource &resource : library)
        new QTreeWidgetItem(listvWorkRes, {QString::number(resource.id), resource.name});
    listvWorkRes->sortItems(0, Qt::AscendingOrder);
}

void TPertsetResPage::FillShownResourcesGrid(const Tpertgra &document)
{
    const std::vector<TRecSource> &shown = document.GetResourceSources();
    // One row more than there are resources, for the header: three resources give four rows, and
    // resource 0 stands in row 1.
    sgShowres.SetRowCount(int(shown.size()) + 1);
    for (int i = 0; i < int(shown.size()); ++i) {
        const int row = i + 1;
        // The row is cleared first because a resource missing from the library gets only its
        // number; cells left from an earlier fill would otherwise show beside it.
        sgShowres.ClearRow(row);
        sgShowres.SetCell(0, row, shown[size_t(i)].GetNumber());
        TPertRes entry;
        if (document.GetResourceLibrary().FindByName(shown[size_t(i)], entry))
            ShowShownResourceRow(row, entry);
    }
    sgShowresView->Sync();
}

void TPertsetResPage::FillCustomDrawResGrid(const Tpertgra &document)
{
    const TCusDrawResList &list = document.GetCustomDrawResources();
    sgCusDrawres.SetRowCount(list.Count() + 1);
    for (int i = 0; i < list.Count(); ++i)
        ShowCustomDrawResRow(i + 1, list[i]);
    sgCusDrawresView->Sync();
}

void TPertsetResPage::ShowShownResourceRow(int row, const TPertRes &entry)
{
    sgShowres.SetRow(row, {entry.resource.GetNumber(), entry.resource.name, CheckText(entry.cumulativeCurve),
                              CheckText(entry.imbalanceCoefficient)});
}

void TPertsetResPage::ShowCustomDrawResRow(int row, const TCusDrawRes &entry)
{
    const TRecSource resource = entry.GetResListdt().GetRecSource();
    sgCusDrawres.SetRow(row, {entry.GetNumber(), resource.name, CheckText(entry.draw), CheckText(entry.cumulativeCurve),
                                 CheckText(entry.imbalanceCoefficient)});
}

// Returns the grid row, or -1 when the resource is not shown. Since row 0 is the header, a hit is
// at least 1.
int TPertsetResPage::FindShownResourceRow(const TRecSource &resource) const
{
    for (int row = 1; row < sgShowres.RowCount(); ++row)
        if (resource.SameName(TRecSource(sgShowres.Cell(1, row))))
            return row;
    return -1;
}

// Refuses a resource whose name is already in the grid. Only the grid changes here; the document
// gets the new list in Store.
void TPertsetResPage::AddShownResource(const TRecSource &resource)
{
    if (FindShownResourceRow(resource) >= 1) {
        notify::show(QStringLiteral("该资源已加入！"), QStringLiteral("警告"), notify::Icon::Warning);
        return;
    }
    TPertRes entry;
    // The library is asked before the grid grows, so an unknown resource leaves no blank row
    // behind.
    if (!m_document->GetResourceLibrary().FindByName(resource, entry))
        return;
    // The old row count is the index of the new last row: with a header and two resources it is 3,
    // and the grid then has four rows.
    const int row = sgShowres.RowCount();
    sgShowres.SetRowCount(row + 1);
    ShowShownResourceRow(row, entry);
    sgShowresView->Sync();
}

void TPertsetResPage::addresbutClick()
{
    const QTreeWidgetItem *item = listvWorkRes->currentItem();
    // A tree can have a current item that is not selected, so both are tested before anything is
    // added.
    if (!item || !item->isSelected()) {
        notify::showTopmost(QStringLiteral("请选择要画的资源！"), QStringLiteral("提示"), notify::Icon::Information);
        return;
    }
    // The resource is rebuilt from the item's texts: the name from column 1 and the id from hidden
    // column 0.
    TRecSource resource(item->text(1));
    resource.SetId(item->text(0).toInt());
    AddShownResource(resource);
}

void TPertsetResPage::delselectresbutClick()
{
    const int row = sgShowres.CurrentRow();
    // Keeps the header from being deleted and covers a current row outside the grid.
    if (row < 1 || row >= sgShowres.RowCount())
        return;
    // Takes the row out of the grid only. The document's list becomes shorter in Store, and the
    // library entry stays.
    DeleteGridRow(sgShowres, row);
    sgShowresView->Sync();
}

// Unlike delselectresbutClick, this removes the entry from the document right away, so closing the
// dialog without storing does not bring it back. That is why it asks first and marks the document
// as modified itself.
void TPertsetResPage::delresbutClick()
{
    const int row = sgCusDrawres.CurrentRow();
    if (row < 1 || row >= sgCusDrawres.RowCount())
        return;
    if (notify::showTopmost(QStringLiteral("真的要删除吗?删除后不可恢复！"), QStringLiteral("警告"),
            notify::Icon::Warning, notify::Buttons::YesNo)
        != notify::Answer::Yes)
        return;
    // The number has to be read before the grid row goes, because afterwards the same index holds
    // the next row or none.
    m_document->RemoveCustomDrawResource(sgCusDrawres.Cell(0, row));
    DeleteGridRow(sgCusDrawres, row);
    m_document->SetModified(true);
    sgCusDrawresView->Sync();
}

void TPertsetResPage::btnResShowbsColorClick()
{
    RunColorDialog("dlgResShowbsColor", *shpresshowbrushcl);
}

void TPertsetResPage::btnResPrtbsColorClick()
{
    RunColorDialog("dlgResPrtbsColor", *shpresprintbrushcl);
}

// The dialog gets the window as parent but is deleted when this call ends, so repeated clicks do
// not pile up dialogs. The shape is repainted only when the call reports a change, and the colour
// waits in its brush until Store.
void TPertsetResPage::RunColorDialog(const char *name, TLcShape &shape)
{
    const std::unique_ptr<QColorDialog> dialog(CreateColorDialog(window(), name));
    if (ExecColorDialog(*dialog, shape.Brush.color))
        shape.update();
}

void TPertsetResPage::BrushstylebtnClick()
{
    EditBrushStyle(shpresbrushstyle->Brush, 0x000000);
    shpresbrushstyle->update();
}

void TPertsetResPage::btnResTitleClick()
{
    if (!m_document)
        return;
    // The dialog receives the address of the document's own title settings instead of a copy held
    // by the page. Store therefore has nothing to write for the title, and acceptance marks the
    // document as modified here.
    TfmPrjtitleSet dialog(window(), &m_document->PertgraSetRef().Resgra.Title);
    if (dialog.exec() == QDialog::Accepted)
        m_document->SetModified(true);
}

void TPertsetResPage::btnResDrawStyleClick()
{
    if (!m_document)
        return;
    // Works on the document's own line settings in the same way as the title dialog.
    TfmDrawStyleSet dialog(window(), &m_document->PertgraSetRef().Resgra.Line);
    if (dialog.exec() == QDialog::Accepted)
        m_document->SetModified(true);
}

void TPertsetResPage::sgShowresSelectCell(int col, int row)
{
    // Hidden first, so that moving to the header or to a column without a flag leaves no box over
    // the old cell.
    cbbGridShowres->hide();
    if (row >= 1 && (col == 2 || col == 3)) {
        ShowCheckChoiceBox(*sgShowresView, *cbbGridShowres, col, row);
        cbbGridShowres->show();
    }
}

void TPertsetResPage::sgCusDrawresSelectCell(int col, int row)
{
    cbbCusDrawres->hide();
    // Columns 2 to 4 are the three flags; the number and the name are not edited through the box.
    if (row >= 1 && col >= 2 && col <= 4) {
        ShowCheckChoiceBox(*sgCusDrawresView, *cbbCusDrawres, col, row);
        cbbCusDrawres->show();
    }
}

void TPertsetResPage::ShowCheckChoiceBox(TStringGridView &grid, QComboBox &box, int col, int row)
{
    box.clear();
    box.addItems({Checked, Cleared});
    // If the cell holds neither mark, findText gives -1 and the box opens with nothing selected.
    box.setCurrentIndex(box.findText(grid.Model().Cell(col, row)));
    PlaceOverCell(grid, box, col, row);
}

void TPertsetResPage::cbbGridShowresChange()
{
    // The choice goes to the grid's current cell; the box itself does not remember which cell it
    // was placed over.
    sgShowres.SetCell(sgShowres.CurrentCol(), sgShowres.CurrentRow(), cbbGridShowres->currentText());
    sgShowresView->Sync();
}

void TPertsetResPage::cbbCusDrawresChange()
{
    sgCusDrawres.SetCell(sgCusDrawres.CurrentCol(), sgCusDrawres.CurrentRow(), cbbCusDrawres->currentText());
    sgCusDrawresView->Sync();
}

void TPertsetResPage::sgShowresTopLeftChanged()
{
    cbbGridShowres->hide();
}

void TPertsetResPage::sgCusDrawresTopLeftChanged()
{
    cbbCusDrawres->hide();
}

void TPertsetResPage::Store(Tpertgra &document)
{
    // Both names are references, so each assignment changes the document directly and no
    // write-back follows.
    TPertgraSet &settings = document.PertgraSetRef();
    TResgraSet &chart = settings.Resgra;
    chart.Fill.screenColor = shpresshowbrushcl->Brush.color;
    chart.Fill.printColor = shpresprintbrushcl->Brush.color;
    chart.Fill.style = shpresbrushstyle->Brush.style;
    chart.UnderNetwork = respertckb->isChecked();
    chart.UnderGantt = resganttckb->isChecked();
    StoreShownResources(sgShowres, document);
    StoreCustomDrawResFlags(sgCusDrawres, document);

    // A text that is no number keeps the stored height without its fraction.
    const QString height = resheightedit->text();
    // With 45.5 stored, a text such as "abc" writes 45.
    settings.SetResChartHeight(
        IsNumberText(height) ? TextToDoubleDef(height, 0.0) : std::trunc(settings.GetResChartHeight()));
    bool whole = false;
    // Spaces around the number are accepted, so " 8 " gives 8. An empty text or "8.5" fails the
    // conversion, and the stored count stays.
    const int count = resnuminvedit->text().trimmed().toInt(&whole);
    if (whole)
        chart.ScaleCount = count;
    chart.ShowValues = chkDrawResvalue->isChecked() ? 1 : 0;
    const int step = cbbDrawresTimeprs->currentIndex();
    // The test covers the -1 that Load leaves for a unit outside the table. Otherwise the index
    // picks the unit: index 2, by month, stores 1.
    if (step >= 0 && step < int(std::size(TimeSteps)))
        chart.TimeUnit = TimeSteps[step];
    // The draw mode belongs to the library, so it goes through EditResourceLibrary like the flags
    // of the shown resources.
    document.EditResourceLibrary(
        [this](TPertReslist &library) { library.SetDrawMode(Drawresmodecob->currentIndex()); });
}

