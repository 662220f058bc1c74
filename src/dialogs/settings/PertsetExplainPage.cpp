// The explanation block page "图注说明" of the property settings dialog: the
// block's placement, size, notes, title fields and tables, fonts and legend.
#include "dialogs/settings/Pertsetfm.h"

#include "dialogs/settings/FontSetfm.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/PertsetExplainPage.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/LcNumbers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/StringGridView.h"
#include "network/Pertgra.h"
#include "platform/CodePage.h"
#include "platform/PainterCanvas.h"
#include "render/Pertgrid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The preview of the custom title grid: a plain widget that hands its painting on.
class TPaintBox : public QWidget
{
public:
    TPaintBox(std::function<void(TLcCanvas &, QWidget &)> paint, QWidget *parent)
        : QWidget(parent)
        , m_paint(std::move(paint))
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        TPainterCanvas canvas(this);
        m_paint(canvas, *this);
    }

private:
    std::function<void(TLcCanvas &, QWidget &)> m_paint;
};

// The lower title grid grows a row when Down is pressed on its last row.
class TDownKeyFilter : public QObject
{
public:
    TDownKeyFilter(std::function<void()> onDown, QObject *parent)
        : QObject(parent)
        , m_onDown(std::move(onDown))
    { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down)
            m_onDown();
        return false;
    }

private:
    std::function<void()> m_onDown;
};

constexpr int VirtualKeyDown = 40;

// One memo line is one stored line, however long: wrapping is off while the lines travel.
void SetMemoLines(QPlainTextEdit *memo, const QStringList &lines)
{
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->clear();
    for (const QString &line : lines)
        memo->appendPlainText(line);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QStringList MemoLines(QPlainTextEdit *memo)
{
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QString text = memo->toPlainText();
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void LoadTitleGrid(TStringGrid &grid, const TTitleBar &bar, QLineEdit *totalWidth, QCheckBox *shown)
{
    std::vector<QByteArray> left;
    std::vector<QByteArray> right;
    bar.GetColumns(left, right);
    double leftWidth = 0;
    double rightWidth = 0;
    bar.GetWidths(leftWidth, rightWidth);
    grid.SetColCount(bar.GetColumnCount() + 1);
    grid.SetRowCount(bar.GetRowCount() + 1);
    grid.SetColWidth(0, 10);
    grid.SetRowHeight(0, 10);
    grid.SetColWidth(1, int(std::trunc(leftWidth)));
    grid.SetColWidth(2, int(std::trunc(rightWidth)));
    totalWidth->setText(QString::number(leftWidth + rightWidth));
    for (int row = 1; row < grid.RowCount(); ++row) {
        const size_t cell = size_t(row - 1);
        grid.SetCell(1, row, cell < left.size() ? codepage::toUnicode(left[cell]) : QString());
        grid.SetCell(2, row, cell < right.size() ? codepage::toUnicode(right[cell]) : QString());
    }
    shown->setChecked(bar.Shown);
}

void StoreTitleGrid(const TStringGrid &grid, TTitleBar &bar, const QLineEdit *totalWidth, const QCheckBox *shown)
{
    const double leftWidth = grid.ColWidth(1);
    bar.SetWidths(leftWidth, TextToDoubleDef(totalWidth->text(), 0.0) - leftWidth);
    std::vector<QByteArray> left;
    std::vector<QByteArray> right;
    for (int row = 1; row < grid.RowCount(); ++row) {
        left.push_back(codepage::fromUnicode(grid.Cell(1, row)));
        right.push_back(codepage::fromUnicode(grid.Cell(2, row)));
    }
    bar.SetColumns(left, right);
    bar.Shown = shown->isChecked();
}

void AddGridRow(TStringGrid &grid, TStringGridView *view)
{
    grid.SetRowCount(grid.RowCount() + 1);
    grid.SetCurrentCell(std::max(grid.CurrentCol(), 1), grid.RowCount() - 1);
    view->Sync();
    view->setFocus();
}

void RemoveGridRow(TStringGrid &grid, TStringGridView *view)
{
    if (grid.RowCount() < 3)
        return;
    grid.SetRowCount(grid.RowCount() - 1);
    grid.SetCurrentCell(std::max(grid.CurrentCol(), 1), grid.RowCount() - 1);
    view->Sync();
    view->setFocus();
}

// The cells can be edited and the column widths dragged; both go into the model.
void MakeEditable(TStringGridView *view)
{
    view->SetCellsEditable();
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, view,
        [view](int col, int, int width) { view->Model().SetColWidth(col, width); });
}

} // namespace

void Tpertsetfm::BuildExplainPage()
{
    m_explain = std::make_unique<TExplainControls>();
    TExplainControls &c = *m_explain;
    QWidget *page = m_pages[tuzhutab];
    const auto box = [page](const char *name) { return page->findChild<QLineEdit *>(QLatin1String(name)); };
    c.editexplainleft = box("editexplainleft");
    c.editexplainright = box("editexplainright");
    c.editexplainwidth = box("editexplainwidth");
    c.editexplainheight = box("editexplainheight");
    // Whole numbers, checked with the others on OK so that storing cannot stop half way.
    m_wholeNumberBoxes.insert(
        m_wholeNumberBoxes.end(), {c.editexplainleft, c.editexplainright, c.editexplainwidth, c.editexplainheight});

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    int index = 0;
    for (QLineEdit *number : {c.editexplainleft, c.editexplainright, c.editexplainwidth, c.editexplainheight}) {
        AddLabelledBox(*grid, number, index / 2, (index % 2) * 2);
        ++index;
    }
    auto *fontButton = Named(new QPushButton(QStringLiteral("说明字体"), page), "ShuomingFontSetBut");
    connect(fontButton, &QPushButton::clicked, this, &Tpertsetfm::ShuomingFontSetButClick);
    auto *titleFontButton = Named(new QPushButton(QStringLiteral("题栏字体"), page), "TitleFontSetbut");
    connect(titleFontButton, &QPushButton::clicked, this, &Tpertsetfm::TitleFontSetbutClick);
    grid->addWidget(fontButton, 0, 4);
    grid->addWidget(titleFontButton, 1, 4);

    auto *modeGroup = Named(new QGroupBox(QStringLiteral("显示方式"), page), "rgpshowmode");
    c.rgpshowmode = new QButtonGroup(modeGroup);
    auto *modes = new QVBoxLayout(modeGroup);
    modes->setSpacing(0);
    modes->setContentsMargins(8, 2, 8, 2);
    const QString modeCaptions[] = {QStringLiteral("不显示"), QStringLiteral("右边显示"), QStringLiteral("底部显示")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QRadioButton(modeCaptions[i], modeGroup);
        modes->addWidget(button);
        c.rgpshowmode->addButton(button, i);
    }
    c.shuomingmemo = Named(new QPlainTextEdit(page), "shuomingmemo");
    c.shuomingmemo->setMinimumSize(320, 64);
    c.shuomingmemo->setMaximumHeight(QWIDGETSIZE_MAX);
    auto *notes = new QHBoxLayout;
    notes->addWidget(modeGroup);
    notes->addWidget(c.shuomingmemo, 1);
    grid->addLayout(notes, 2, 0, 1, 4);

    auto *legend = new QGroupBox(QStringLiteral("图例设置"), page);
    auto *legendGrid = new QGridLayout(legend);
    const auto legendBox = [legend, legendGrid](const QString &caption, const char *name, int row) {
        legendGrid->addWidget(new QLabel(caption, legend), row, 0);
        auto *edit = Named(new QLineEdit(legend), name);
        edit->setMaximumWidth(90);
        legendGrid->addWidget(edit, row, 1);
        return edit;
    };
    c.edtTuliwidth = legendBox(QStringLiteral("图例宽："), "edtTuliwidth", 0);
    c.edtTuliheight = legendBox(QStringLiteral("图例高："), "edtTuliheight", 1);
    auto *legendButton = Named(new QPushButton(QStringLiteral("图例编辑"), legend), "btnTuliEdit");
    connect(legendButton, &QPushButton::clicked, this, &Tpertsetfm::btnTuliEditClick);
    c.chkShowTuli = Named(new QCheckBox(QStringLiteral("显示图例"), legend), "chkShowTuli");
    legendGrid->addWidget(legendButton, 2, 0, 1, 2, Qt::AlignLeft);
    legendGrid->addWidget(c.chkShowTuli, 3, 0, 1, 2);
    grid->addWidget(legend, 2, 4, 2, 1, Qt::AlignTop);

    c.Pagetitlebarstyle = Named(new QTabWidget(page), "Pagetitlebarstyle");
    grid->addWidget(c.Pagetitlebarstyle, 3, 0, 1, 4);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // "题栏样式一": the title texts, the free text beside them and the automatic items.
    auto *styleOne = new QWidget;
    c.Pagetitlebarstyle->addTab(styleOne, QStringLiteral("题栏样式一"));
    auto *oneGrid = new QGridLayout(styleOne);
    oneGrid->setContentsMargins(6, 6, 6, 6);
    oneGrid->setVerticalSpacing(4);
    // A title box as wide as its designed width or its text, sharing the row's room.
    const auto titleEdit = [styleOne](const char *name, const QString &designed, int width) {
        auto *edit = Named(new QLineEdit(designed, styleOne), name);
        edit->setMinimumWidth(std::max(width, edit->fontMetrics().horizontalAdvance(designed) + 12));
        edit->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        return edit;
    };
    c.titleTexts[0] = titleEdit("editdanwei", QString(), 0);
    oneGrid->addWidget(c.titleTexts[0], 0, 0, 1, 6);
    const QString designed[] = {QStringLiteral("总工程师"), QStringLiteral("绘图人"), QStringLiteral("审核人"),
        QStringLiteral("校对人"), QStringLiteral("软件制作"), QStringLiteral("文件名"), QStringLiteral("总工期")};
    // Nine label and value pairs, three to a row: 1-2 ... 13-14, then start and end time.
    std::vector<std::pair<int, int>> pairs;
    for (int label = 1; label <= 13; label += 2)
        pairs.emplace_back(label, label + 1);
    pairs.emplace_back(15, 17);
    pairs.emplace_back(16, 18);
    const char *valueNames[] = {"", "editas1", "editas2", "editas3", "editas4", "editas5", "editas6", "editas7",
        "editas8", "editas9", "editas10", "editas11", "editas12", "editas13", "editas14", "editstarttime",
        "editendtime", "starttimetext", "endtimetext"};
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [label, value] = pairs[i];
        const int col = int(i % 3) * 2;
        const int row = 1 + int(i / 3);
        const QString labelText = label <= 13 ? designed[(label - 1) / 2]
                                              : (label == 15 ? QStringLiteral("起始时间") : QStringLiteral("结束时间"));
        c.titleTexts[size_t(label)] = titleEdit(valueNames[label], labelText, 66);
        c.titleTexts[size_t(value)] = titleEdit(valueNames[value], QString(), 74);
        oneGrid->addWidget(c.titleTexts[size_t(label)], row, col);
        oneGrid->addWidget(c.titleTexts[size_t(value)], row, col + 1);
    }
    c.tilanmemo = Named(new QPlainTextEdit(styleOne), "tilanmemo");
    c.tilanmemo->setMinimumSize(300, 64);
    c.tilanmemo->setMaximumHeight(QWIDGETSIZE_MAX);
    oneGrid->addWidget(c.tilanmemo, 4, 0, 1, 4);
    auto *autoItems = new QGroupBox(QStringLiteral("自动生成项"), styleOne);
    auto *autoColumn = new QVBoxLayout(autoItems);
    autoColumn->setSpacing(0);
    autoColumn->setContentsMargins(8, 2, 8, 2);
    const auto autoBox = [autoItems, autoColumn](const QString &caption, const char *name) {
        auto *check = Named(new QCheckBox(caption, autoItems), name);
        autoColumn->addWidget(check);
        return check;
    };
    c.chkstarttime = autoBox(QStringLiteral("起始时间"), "chkstarttime");
    c.chkendtime = autoBox(QStringLiteral("结束时间"), "chkendtime");
    c.chkgongqi = autoBox(QStringLiteral("总工期"), "chkgongqi");
    oneGrid->addWidget(autoItems, 4, 4, 1, 2);
    oneGrid->setRowStretch(4, 1);

    // "题栏样式二": the two title tables.
    auto *styleTwo = new QWidget;
    c.Pagetitlebarstyle->addTab(styleTwo, QStringLiteral("题栏样式二"));
    auto *twoGrid = new QGridLayout(styleTwo);
    const auto tableRow
        = [this, styleTwo, twoGrid](TStringGrid &model, const char *gridName, const char *showName,
              const char *widthName, const char *addName, const char *lessName, int row, void (Tpertsetfm::*add)(),
              void (Tpertsetfm::*less)(), QCheckBox *&shown, QLineEdit *&width) {
              auto *view = Named(new TStringGridView(model, styleTwo), gridName);
              view->setMinimumSize(300, 96);
              MakeEditable(view);
              shown = Named(new QCheckBox(QStringLiteral("显示"), styleTwo), showName);
              auto *widthCaption = new QLabel(QStringLiteral("总宽度："), styleTwo);
              width = Named(new QLineEdit(styleTwo), widthName);
              width->setMaximumWidth(70);
              auto *addButton = Named(new QPushButton(QStringLiteral("加行"), styleTwo), addName);
              auto *lessButton = Named(new QPushButton(QStringLiteral("减行"), styleTwo), lessName);
              connect(addButton, &QPushButton::clicked, this, add);
              connect(lessButton, &QPushButton::clicked, this, less);
              twoGrid->addWidget(view, row, 0, 4, 1);
              twoGrid->addWidget(shown, row, 1, 1, 2);
              twoGrid->addWidget(widthCaption, row + 1, 1);
              twoGrid->addWidget(width, row + 1, 2);
              twoGrid->addWidget(addButton, row + 2, 1);
              twoGrid->addWidget(lessButton, row + 2, 2);
              twoGrid->setRowStretch(row + 3, 1);
              return view;
          };
    c.SGridTitlebar1 = tableRow(SGridTitlebar1, "SGridTitlebar1", "chkleftTitlebarShow", "edtTitlebarwidth1",
        "btnAddSGridTitlebar1", "btnLessSGridTitlebar1", 0, &Tpertsetfm::btnAddSGridTitlebar1Click,
        &Tpertsetfm::btnLessSGridTitlebar1Click, c.chkleftTitlebarShow, c.edtTitlebarwidth1);
    c.SGridTitlebar = tableRow(SGridTitlebar, "SGridTitlebar", "chkTitlebarright", "edtTitlebarwidth",
        "btnAddSGridTitlebar", "btnLessSGridTitlebar", 4, &Tpertsetfm::btnAddSGridTitlebarClick,
        &Tpertsetfm::btnLessSGridTitlebarClick, c.chkTitlebarright, c.edtTitlebarwidth);
    twoGrid->setColumnStretch(0, 1);
    c.SGridTitlebar->installEventFilter(
        new TDownKeyFilter([this] { SGridTitlebarKeyDown(VirtualKeyDown); }, c.SGridTitlebar));
    m_numberBoxes = {c.edtTuliwidth, c.edtTuliheight, c.edtTitlebarwidth1, c.edtTitlebarwidth};

    // "自定义题栏": the custom title grid's preview and its editor.
    auto *styleThree = new QWidget;
    c.Pagetitlebarstyle->addTab(styleThree, QStringLiteral("自定义题栏"));
    auto *scroll = new QScrollArea(styleThree);
    scroll->setMinimumSize(360, 200);
    c.pbTilanGrid = Named(new TPaintBox([this](TLcCanvas &canvas, QWidget &box) {
        m_controller->PaintTitleGridPreview(canvas, box);
    }, nullptr), "pbTilanGrid");
    // Any size to start with: the first paint fits it to the grid.
    c.pbTilanGrid->resize(10, 10);
    scroll->setWidget(c.pbTilanGrid);
    auto *editButton = Named(new QPushButton(QStringLiteral("编辑"), styleThree), "btnEditTlbgrid");
    auto *threeRow = new QHBoxLayout(styleThree);
    threeRow->addWidget(scroll, 1);
    threeRow->addWidget(editButton, 0, Qt::AlignTop);
    connect(editButton, &QPushButton::clicked, this, &Tpertsetfm::btnEditTlbgridClick);
}

void Tpertsetfm::LoadExplainPage(Tpertgrid &grid)
{
    TExplainControls &c = *m_explain;
    const QStringList texts = grid.GetExplainTitleTexts();
    for (int i = 0; i < int(c.titleTexts.size()) && i < texts.size(); ++i)
        c.titleTexts[size_t(i)]->setText(texts[i]);
    const std::vector<bool> flags = grid.GetExplainFlags();
    c.chkstarttime->setChecked(flags.at(0));
    c.chkendtime->setChecked(flags.at(1));
    c.chkgongqi->setChecked(flags.at(2));
    LoadTitleTextMemo(grid.GetExplainSecondCell());

    const std::vector<std::int32_t> layout = grid.GetExplainLayout();
    if (QAbstractButton *mode = c.rgpshowmode->button(layout.at(0)))
        mode->setChecked(true);
    c.editexplainwidth->setText(QString::number(layout.at(1)));
    c.editexplainheight->setText(QString::number(layout.at(2)));
    c.editexplainleft->setText(QString::number(layout.at(3)));
    c.editexplainright->setText(QString::number(layout.at(4)));

    const std::vector<TPlatformFont> fonts = grid.GetExplainFonts();
    ShuomingFont = fonts.at(0);
    TilanFont = fonts.at(1);
    ExplainFontColors = grid.GetExplainColours();
    LoadNotesMemo(grid.GetExplainNotesCell());
    LoadTitleTablesAndLegend(grid);
}

void Tpertsetfm::LoadTitleTextMemo(const QStringList &lines)
{
    SetMemoLines(m_explain->tilanmemo, lines);
}

void Tpertsetfm::LoadNotesMemo(const QStringList &lines)
{
    SetMemoLines(m_explain->shuomingmemo, lines);
}

QStringList Tpertsetfm::StoreTitleTextMemo() const
{
    return MemoLines(m_explain->tilanmemo);
}

QStringList Tpertsetfm::StoreNotesMemo() const
{
    return MemoLines(m_explain->shuomingmemo);
}

void Tpertsetfm::LoadTitleTablesAndLegend(const Tpertgrid &grid)
{
    TExplainControls &c = *m_explain;
    const Tpertexplain &block = grid.GetExplain();
    c.chkShowTuli->setChecked(block.ShowTuli != 0);
    c.edtTuliwidth->setText(QString::number(int(std::trunc(block.Tuli.Width))));
    c.edtTuliheight->setText(QString::number(int(std::trunc(block.Tuli.Height))));
    c.Pagetitlebarstyle->setCurrentIndex(block.TitleStyle);
    ShowTitleGridFonts();
    LoadTitleGrid(SGridTitlebar, block.RightTitleBar, c.edtTitlebarwidth, c.chkTitlebarright);
    LoadTitleGrid(SGridTitlebar1, block.LeftTitleBar, c.edtTitlebarwidth1, c.chkleftTitlebarShow);
    c.SGridTitlebar->Sync();
    c.SGridTitlebar1->Sync();
}

void Tpertsetfm::ShowTitleGridFonts()
{
    TPlatformFont font = TilanFont;
    font.setColor(0x000000);
    SGridTitlebar.SetFont(font);
    SGridTitlebar1.SetFont(font);
}

void Tpertsetfm::StoreExplainPage(Tpertgrid &grid)
{
    TExplainControls &c = *m_explain;
    QStringList texts;
    for (const QLineEdit *edit : c.titleTexts)
        texts << edit->text();
    grid.SetExplainTitleTexts(texts);
    grid.SetExplainFlags({c.chkstarttime->isChecked(), c.chkendtime->isChecked(), c.chkgongqi->isChecked()});
    grid.SetExplainSecondCell(StoreTitleTextMemo());
    StoreTitleTablesAndLegend(grid);
    grid.SetExplainLayout({c.rgpshowmode->checkedId() < 0 ? 0 : c.rgpshowmode->checkedId(),
        c.editexplainwidth->text().trimmed().toInt(), c.editexplainheight->text().trimmed().toInt(),
        c.editexplainleft->text().trimmed().toInt(), c.editexplainright->text().trimmed().toInt()});
    grid.GetExplain().NotesFont.Assign(ShuomingFont);
    grid.SetExplainColours(ExplainFontColors);
    grid.SetExplainNotesCell(StoreNotesMemo());
}

void Tpertsetfm::StoreTitleTablesAndLegend(Tpertgrid &grid)
{
    TExplainControls &c = *m_explain;
    Tpertexplain &block = grid.GetExplain();
    block.ShowTuli = c.chkShowTuli->isChecked() ? 1 : 0;
    block.Tuli.Width = TextToDoubleDef(c.edtTuliwidth->text(), block.Tuli.Width);
    block.Tuli.Height = TextToDoubleDef(c.edtTuliheight->text(), block.Tuli.Height);
    block.TitleStyle = c.Pagetitlebarstyle->currentIndex();
    StoreTitleGrid(SGridTitlebar, block.RightTitleBar, c.edtTitlebarwidth, c.chkTitlebarright);
    StoreTitleGrid(SGridTitlebar1, block.LeftTitleBar, c.edtTitlebarwidth1, c.chkleftTitlebarShow);
}

void Tpertsetfm::ShuomingFontSetButClick()
{
    if (ExplainFontColors.size() < 4)
        return;
    TLcFont font;
    font.Assign(ShuomingFont);
    std::int32_t screen = ExplainFontColors[0];
    std::int32_t print = ExplainFontColors[1];
    {
        TFontSetfm dialog(this, &screen, &print, &font);
        dialog.exec();
    }
    ShuomingFont = font.Font();
    ExplainFontColors[0] = screen;
    ExplainFontColors[1] = print;
}

void Tpertsetfm::TitleFontSetbutClick()
{
    if (ExplainFontColors.size() < 4)
        return;
    TLcFont font = m_controller->Explain.TitleFont;
    std::int32_t screen = ExplainFontColors[2];
    std::int32_t print = ExplainFontColors[3];
    {
        TFontSetfm dialog(this, &screen, &print, &font);
        dialog.exec();
    }
    m_controller->Explain.TitleFont = font;
    ExplainFontColors[2] = screen;
    ExplainFontColors[3] = print;
    TilanFont = font.Font();
    ShowTitleGridFonts();
    m_explain->pbTilanGrid->update();
}

void Tpertsetfm::btnAddSGridTitlebar1Click()
{
    AddGridRow(SGridTitlebar1, m_explain->SGridTitlebar1);
}

void Tpertsetfm::btnAddSGridTitlebarClick()
{
    AddGridRow(SGridTitlebar, m_explain->SGridTitlebar);
}

void Tpertsetfm::btnLessSGridTitlebar1Click()
{
    RemoveGridRow(SGridTitlebar1, m_explain->SGridTitlebar1);
}

void Tpertsetfm::btnLessSGridTitlebarClick()
{
    RemoveGridRow(SGridTitlebar, m_explain->SGridTitlebar);
}

bool Tpertsetfm::SGridTitlebarKeyDown(int key)
{
    if (key != VirtualKeyDown || SGridTitlebar.CurrentRow() != SGridTitlebar.RowCount() - 1)
        return false;
    SGridTitlebar.SetRowCount(SGridTitlebar.RowCount() + 1);
    m_explain->SGridTitlebar->Sync();
    return true;
}

void Tpertsetfm::btnTuliEditClick()
{
    if (m_document)
        m_controller->EditLegends(*m_document);
}

void Tpertsetfm::btnEditTlbgridClick()
{
    m_controller->EditTitleGrid();
    m_explain->pbTilanGrid->update();
}
