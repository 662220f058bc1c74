// The explanation block page "图注说明" of the property settings dialog: the
// block's placement, size, notes, title fields and tables, fonts and legend.
#include "dialogs/settings/PertsetExplainPage.h"

#include "dialogs/settings/FontSetfm.h"
#include "dialogs/settings/PertSetfmCtr.h"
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
    // The callback is kept for the widget's whole life, so what it captures has to live at least
    // as long as the box.
    TPaintBox(std::function<void(TLcCanvas &, QWidget &)> paint, QWidget *parent)
        : QWidget(parent)
        , m_paint(std::move(paint))
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The canvas is made anew for each paint event, since a widget can be painted on only
        // while it handles one.
        TPainterCanvas canvas(this);
        m_paint(canvas, *this);
    }

private:
    std::function<void(TLcCanvas &, QWidget &)> m_paint;
};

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
    // An empty memo gives an empty list and not a list with one empty line. Otherwise storing an
    // untouched memo would add a line.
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
        // The two lists may be shorter than the row count; the rows beyond their end stay empty.
        grid.SetCell(1, row, cell < left.size() ? codepage::toUnicode(left[cell]) : QString());
        grid.SetCell(2, row, cell < right.size() ? codepage::toUnicode(right[cell]) : QString());
    }
    shown->setChecked(bar.Shown);
}

// The left width is that of the grid column, and the right one is what remains of the total: with
// a left column of 100 and a total of 250 it becomes 150. Dragging the right column therefore has
// no effect on what is stored.
void StoreTitleGrid(const TStringGrid &grid, TTitleBar &bar, const QLineEdit *totalWidth, const QCheckBox *shown)
{
    const double leftWidth = grid.ColWidth(1);
    bar.SetWidths(leftWidth, TextToDoubleDef(totalWidth->text(), 0.0) - leftWidth);
    std::vector<QByteArray> left;
    std::vector<QByteArray> right;
    // Blank rows are stored too, so a row added with the button is kept even if nothing was typed
    // into it.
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
    // The new row becomes current and the focus returns to the table, so typing can go on there.
    // Column 0 is the narrow strip, hence at least column 1.
    grid.SetCurrentCell(std::max(grid.CurrentCol(), 1), grid.RowCount() - 1);
    view->Sync();
    view->setFocus();
}

void RemoveGridRow(TStringGrid &grid, TStringGridView *view)
{
    // With two rows there is just the strip and one title row, and that last title row is kept.
    if (grid.RowCount() < 3)
        return;
    // The last row goes, whichever row is current. The selection is set afterwards, so it points
    // into the shortened grid.
    grid.SetRowCount(grid.RowCount() - 1);
    grid.SetCurrentCell(std::max(grid.CurrentCol(), 1), grid.RowCount() - 1);
    view->Sync();
    view->setFocus();
}

// The cells can be edited and the column widths dragged; both go into the model.
void MakeEditable(TStringGridView *view)
{
    view->SetCellsEditable();
    // StoreTitleGrid takes the left width from the model, so without this connection a dragged
    // column would be stored with its old width.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, view,
        [view](int col, int, int width) { view->Model().SetColWidth(col, width); });
}

// One title table of "题栏样式二" with its check, total width and row buttons.
struct TTitleTable
{
    // The widgets belong to the page they were built on; this struct just carries the pointers
    // back to BuildLayout.
    TStringGridView *view;
    QCheckBox *shown;
    QLineEdit *width;
};

struct TTitleTableNames
{
    // Object names for the widgets of one table, so that the two tables can be told apart.
    const char *grid;
    const char *shown;
    const char *width;
    const char *add;
    const char *less;
};

// The table on `grid`'s rows from `row` on, four rows tall.
TTitleTable AddTitleTable(QGridLayout &grid, TStringGrid &model, const TTitleTableNames &names, int row)
{
    // The layout must already sit on its page, since the page is taken from it as the parent of
    // the new widgets.
    QWidget *page = grid.parentWidget();
    auto *view = Named(new TStringGridView(model, page), names.grid);
    view->setMinimumSize(300, 96);
    MakeEditable(view);
    auto *shown = Named(new QCheckBox(QStringLiteral("显示"), page), names.shown);
    auto *widthCaption = new QLabel(QStringLiteral("总宽度："), page);
    auto *width = Named(new QLineEdit(page), names.width);
    width->setMaximumWidth(70);
    auto *addButton = Named(new QPushButton(QStringLiteral("加行"), page), names.add);
    auto *lessButton = Named(new QPushButton(QStringLiteral("减行"), page), names.less);
    // The model is captured by reference and must outlive the buttons. Both callers pass a grid
    // that is a member of the page.
    QObject::connect(addButton, &QPushButton::clicked, view, [&model, view] { AddGridRow(model, view); });
    QObject::connect(lessButton, &QPushButton::clicked, view, [&model, view] { RemoveGridRow(model, view); });
    // The table spans four rows, the controls beside it use three, and the fourth takes up spare
    // height. The next table has to start at least four rows further down.
    grid.addWidget(view, row, 0, 4, 1);
    grid.addWidget(shown, row, 1, 1, 2);
    grid.addWidget(widthCaption, row + 1, 1);
    grid.addWidget(width, row + 1, 2);
    grid.addWidget(addButton, row + 2, 1);
    grid.addWidget(lessButton, row + 2, 2);
    grid.setRowStretch(row + 3, 1);
    return {view, shown, width};
}

} // namespace

// The page keeps a reference to the dialog's working data, which must outlive it. The four
// placement boxes are made first because BuildLayout puts them into the grid, and the ranges for
// legend and title widths come last because BuildLayout creates those boxes.
TPertsetExplainPage::TPertsetExplainPage(TPertSetfmCtr &working, Tpertgra *document, TRunStep runStep)
    : m_working(working)
    , m_document(document)
    , m_runStep(std::move(runStep))
{
    editexplainleft = AddCaptionedBox(this, "editexplainleft", QStringLiteral("左边距"), QStringLiteral("20"));
    editexplainright = AddCaptionedBox(this, "editexplainright", QStringLiteral("右边距"), QStringLiteral("20"));
    editexplainwidth = AddCaptionedBox(this, "editexplainwidth", QStringLiteral("宽"), QStringLiteral("300"));
    editexplainheight = AddCaptionedBox(this, "editexplainheight", QStringLiteral("高"), QStringLiteral("150"));
    BuildLayout();
    KeepRange(editexplainleft, 0, 1000, true);
    KeepRange(editexplainright, 0, 1000, true);
    // The block's width and height start at 1, unlike the margins, for which 0 is allowed.
    KeepRange(editexplainwidth, 1, 2000, true);
    KeepRange(editexplainheight, 1, 2000, true);
    for (QLineEdit *size : {edtTuliwidth, edtTuliheight, edtTitlebarwidth1, edtTitlebarwidth})
        KeepRange(size, 0, 2000, false);
}

void TPertsetExplainPage::BuildLayout()
{
    QWidget *page = this;
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(4);
    int index = 0;
    for (QLineEdit *number : {editexplainleft, editexplainright, editexplainwidth, editexplainheight}) {
        // Two boxes go into a row, each taking a label column and a box column. Index 3 lands in
        // row 1, column 2.
        AddLabelledBox(*grid, number, index / 2, (index % 2) * 2);
        ++index;
    }
    auto *fontButton = Named(new QPushButton(QStringLiteral("说明字体"), page), "ShuomingFontSetBut");
    connect(fontButton, &QPushButton::clicked, this, &TPertsetExplainPage::ShuomingFontSetButClick);
    auto *titleFontButton = Named(new QPushButton(QStringLiteral("题栏字体"), page), "TitleFontSetbut");
    connect(titleFontButton, &QPushButton::clicked, this, &TPertsetExplainPage::TitleFontSetbutClick);
    grid->addWidget(fontButton, 0, 4);
    grid->addWidget(titleFontButton, 1, 4);

    auto *modeGroup = Named(new QGroupBox(QStringLiteral("显示方式"), page), "rgpshowmode");
    rgpshowmode = new QButtonGroup(modeGroup);
    auto *modes = new QVBoxLayout(modeGroup);
    modes->setSpacing(0);
    modes->setContentsMargins(8, 2, 8, 2);
    const QString modeCaptions[] = {QStringLiteral("不显示"), QStringLiteral("右边显示"), QStringLiteral("底部显示")};
    for (int i = 0; i < 3; ++i) {
        auto *button = new QRadioButton(modeCaptions[i], modeGroup);
        modes->addWidget(button);
        // The button's id is the display mode stored in the layout numbers, so the order of the
        // captions must not change.
        rgpshowmode->addButton(button, i);
    }
    shuomingmemo = Named(new QPlainTextEdit(page), "shuomingmemo");
    shuomingmemo->setMinimumSize(320, 64);
    shuomingmemo->setMaximumHeight(QWIDGETSIZE_MAX);
    auto *notes = new QHBoxLayout;
    notes->addWidget(modeGroup);
    notes->addWidget(shuomingmemo, 1);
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
    edtTuliwidth = legendBox(QStringLiteral("图例宽："), "edtTuliwidth", 0);
    edtTuliheight = legendBox(QStringLiteral("图例高："), "edtTuliheight", 1);
    auto *legendButton = Named(new QPushButton(QStringLiteral("图例编辑"), legend), "btnTuliEdit");
    connect(legendButton, &QPushButton::clicked, this, [this] {
        // Legends are edited against the document; without one the button does nothing.
        if (m_document)
            m_working.EditLegends(*m_document);
    });
    chkShowTuli = Named(new QCheckBox(QStringLiteral("显示图例"), legend), "chkShowTuli");
    legendGrid->addWidget(legendButton, 2, 0, 1, 2, Qt::AlignLeft);
    legendGrid->addWidget(chkShowTuli, 3, 0, 1, 2);
    grid->addWidget(legend, 2, 4, 2, 1, Qt::AlignTop);

    // The index of the current tab is stored as the block's title style, so the three tabs must
    // keep their order.
    Pagetitlebarstyle = Named(new QTabWidget(page), "Pagetitlebarstyle");
    grid->addWidget(Pagetitlebarstyle, 3, 0, 1, 4);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    // "题栏样式一": the title texts, the free text beside them and the automatic items.
    auto *styleOne = new QWidget;
    Pagetitlebarstyle->addTab(styleOne, QStringLiteral("题栏样式一"));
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
    // The position in titleTexts is also the position in the list exchanged with the frame. Entry
    // 0 has no label and fills the first row.
    titleTexts[0] = titleEdit("editdanwei", QString(), 0);
    oneGrid->addWidget(titleTexts[0], 0, 0, 1, 6);
    const QString designed[] = {QStringLiteral("总工程师"), QStringLiteral("绘图人"), QStringLiteral("审核人"),
        QStringLiteral("校对人"), QStringLiteral("软件制作"), QStringLiteral("文件名"), QStringLiteral("总工期")};
    // Nine label and value pairs, three to a row: 1-2 ... 13-14, then start and end time.
    std::vector<std::pair<int, int>> pairs;
    // This gives seven pairs, 1-2 to 13-14. The two time pairs are numbered differently, with both
    // labels before both values, and so are added by hand.
    for (int label = 1; label <= 13; label += 2)
        pairs.emplace_back(label, label + 1);
    pairs.emplace_back(15, 17);
    pairs.emplace_back(16, 18);
    const char *valueNames[] = {"", "editas1", "editas2", "editas3", "editas4", "editas5", "editas6", "editas7",
        "editas8", "editas9", "editas10", "editas11", "editas12", "editas13", "editas14", "editstarttime",
        "editendtime", "starttimetext", "endtimetext"};
    // For i = 7 the pair is 15 and 17. It goes to column 2 of row 3, with the label "起始时间".
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto [label, value] = pairs[i];
        const int col = int(i % 3) * 2;
        const int row = 1 + int(i / 3);
        // Odd labels from 1 to 13 map to designed entries 0 to 6, so label 13 takes the last one,
        // "总工期".
        const QString labelText = label <= 13 ? designed[(label - 1) / 2]
                                              : (label == 15 ? QStringLiteral("起始时间") : QStringLiteral("结束时间"));
        titleTexts[size_t(label)] = titleEdit(valueNames[label], labelText, 66);
        titleTexts[size_t(value)] = titleEdit(valueNames[value], QString(), 74);
        oneGrid->addWidget(titleTexts[size_t(label)], row, col);
        oneGrid->addWidget(titleTexts[size_t(value)], row, col + 1);
    }
    tilanmemo = Named(new QPlainTextEdit(styleOne), "tilanmemo");
    tilanmemo->setMinimumSize(300, 64);
    tilanmemo->setMaximumHeight(QWIDGETSIZE_MAX);
    oneGrid->addWidget(tilanmemo, 4, 0, 1, 4);
    auto *autoItems = new QGroupBox(QStringLiteral("自动生成项"), styleOne);
    auto *autoColumn = new QVBoxLayout(autoItems);
    autoColumn->setSpacing(0);
    autoColumn->setContentsMargins(8, 2, 8, 2);
    const auto autoBox = [autoItems, autoColumn](const QString &caption, const char *name) {
        auto *check = Named(new QCheckBox(caption, autoItems), name);
        autoColumn->addWidget(check);
        return check;
    };
    chkstarttime = autoBox(QStringLiteral("起始时间"), "chkstarttime");
    chkendtime = autoBox(QStringLiteral("结束时间"), "chkendtime");
    chkgongqi = autoBox(QStringLiteral("总工期"), "chkgongqi");
    oneGrid->addWidget(autoItems, 4, 4, 1, 2);
    oneGrid->setRowStretch(4, 1);

    // "题栏样式二": the two title tables.
    auto *styleTwo = new QWidget;
    Pagetitlebarstyle->addTab(styleTwo, QStringLiteral("题栏样式二"));
    auto *twoGrid = new QGridLayout(styleTwo);
    // The upper table edits the block's left title bar and the lower one its right title bar, as
    // the load and store methods pair them.
    const TTitleTable upper = AddTitleTable(*twoGrid, SGridTitlebar1,
        {"SGridTitlebar1", "chkleftTitlebarShow", "edtTitlebarwidth1", "btnAddSGridTitlebar1", "btnLessSGridTitlebar1"},
        0);
    const TTitleTable lower = AddTitleTable(*twoGrid, SGridTitlebar,
        {"SGridTitlebar", "chkTitlebarright", "edtTitlebarwidth", "btnAddSGridTitlebar", "btnLessSGridTitlebar"}, 4);
    twoGrid->setColumnStretch(0, 1);
    SGridTitlebar1View = upper.view;
    chkleftTitlebarShow = upper.shown;
    edtTitlebarwidth1 = upper.width;
    SGridTitlebarView = lower.view;
    chkTitlebarright = lower.shown;
    edtTitlebarwidth = lower.width;
    // The lower table alone is watched, for the Down key that adds a row.
    SGridTitlebarView->installEventFilter(this);

    // "自定义题栏": the custom title grid's preview and its editor.
    auto *styleThree = new QWidget;
    Pagetitlebarstyle->addTab(styleThree, QStringLiteral("自定义题栏"));
    auto *scroll = new QScrollArea(styleThree);
    scroll->setMinimumSize(360, 200);
    // Created without a parent, because the scroll area takes ownership when the box is set as its
    // widget.
    pbTilanGrid = Named(new TPaintBox([this](TLcCanvas &canvas, QWidget &box) {
        m_working.PaintTitleGridPreview(canvas, box);
    }, nullptr), "pbTilanGrid");
    // Any size to start with: the first paint fits it to the grid.
    pbTilanGrid->resize(10, 10);
    scroll->setWidget(pbTilanGrid);
    auto *editButton = Named(new QPushButton(QStringLiteral("编辑"), styleThree), "btnEditTlbgrid");
    auto *threeRow = new QHBoxLayout(styleThree);
    threeRow->addWidget(scroll, 1);
    threeRow->addWidget(editButton, 0, Qt::AlignTop);
    connect(editButton, &QPushButton::clicked, this, [this] {
        m_working.EditTitleGrid();
        // The custom grid is changed in the working data, which does not notify the preview, so a
        // repaint is requested here.
        pbTilanGrid->update();
    });
}

// Down on the last row of the lower table adds a row. The event is then passed on, so the table
// can move into the new row with the same key press.
bool TPertsetExplainPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SGridTitlebarView && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down
        && SGridTitlebar.CurrentRow() == SGridTitlebar.RowCount() - 1) {
        SGridTitlebar.SetRowCount(SGridTitlebar.RowCount() + 1);
        SGridTitlebarView->Sync();
    }
    return TPertsetPage::eventFilter(watched, event);
}

// The page shows the current frame's block. Without a frame, the boxes keep the values they were
// built with.
void TPertsetExplainPage::Load(Tpertgra &document)
{
    Tpertgrid *frame = document.GetCurrentGrid();
    if (!frame)
        return;
    m_runStep(QStringLiteral("LoadExplainPage"), [&] { LoadFrame(*frame); });
    // The working copy takes over the whole block, including parts without a box on this page,
    // such as the custom title grid. Store starts from this copy.
    m_working.Explain.Assign(frame->GetExplain());
}

// Both the network and the Gantt frame get the page's values, whichever of them was loaded, so
// their explanation blocks agree afterwards.
void TPertsetExplainPage::Store(Tpertgra &document)
{
    const std::pair<QString, Tpertgrid *> frames[] = {
        {QStringLiteral("StoreExplainPage network"), document.GetNetworkGrid()},
        {QStringLiteral("StoreExplainPage gantt"), document.GetGanttGrid()},
    };
    for (const auto &[name, frame] : frames) {
        if (!frame)
            continue;
        // The working block must go in first, as it replaces the frame's block. StoreFrame then
        // lays the page's own values over it; in the reverse order they would be lost.
        frame->SetExplain(m_working.Explain);
        // The loop's frame is a structured binding, which a lambda cannot capture directly before
        // C++20, hence the copy under the same name.
        m_runStep(name, [this, frame = frame] { StoreFrame(*frame); });
    }
}

void TPertsetExplainPage::LoadFrame(const Tpertgrid &grid)
{
    const QStringList texts = grid.GetExplainTitleTexts();
    // The shorter of the two lists sets the limit, so boxes without a text keep what they show.
    for (int i = 0; i < int(titleTexts.size()) && i < texts.size(); ++i)
        titleTexts[size_t(i)]->setText(texts[i]);
    // The order is start time, end time, total duration, as in StoreFrame. A list that is too
    // short throws at the at call instead of being read past its end.
    const std::vector<bool> flags = grid.GetExplainFlags();
    chkstarttime->setChecked(flags.at(0));
    chkendtime->setChecked(flags.at(1));
    chkgongqi->setChecked(flags.at(2));
    SetMemoLines(tilanmemo, grid.GetExplainSecondCell());

    // The numbers are display mode, width, height, left margin and right margin, and StoreFrame
    // must write them in the same order.
    const std::vector<std::int32_t> layout = grid.GetExplainLayout();
    // A mode without a button gives null and leaves the selection alone.
    if (QAbstractButton *mode = rgpshowmode->button(layout.at(0)))
        mode->setChecked(true);
    editexplainwidth->setText(QString::number(layout.at(1)));
    editexplainheight->setText(QString::number(layout.at(2)));
    editexplainleft->setText(QString::number(layout.at(3)));
    editexplainright->setText(QString::number(layout.at(4)));

    // Font 0 is for the notes and font 1 for the title block. Both must be set before the title
    // tables are loaded, because those take their cell font from TilanFont.
    const std::vector<TPlatformFont> fonts = grid.GetExplainFonts();
    ShuomingFont = fonts.at(0);
    TilanFont = fonts.at(1);
    ExplainFontColors = grid.GetExplainColours();
    SetMemoLines(shuomingmemo, grid.GetExplainNotesCell());
    LoadTitleTablesAndLegend(grid);
}

void TPertsetExplainPage::LoadTitleTablesAndLegend(const Tpertgrid &grid)
{
    const Tpertexplain &block = grid.GetExplain();
    chkShowTuli->setChecked(block.ShowTuli != 0);
    // The legend size is shown in whole units. A width of 35.7 appears as 35, and storing the page
    // writes 35 back.
    edtTuliwidth->setText(QString::number(int(std::trunc(block.Tuli.Width))));
    edtTuliheight->setText(QString::number(int(std::trunc(block.Tuli.Height))));
    Pagetitlebarstyle->setCurrentIndex(block.TitleStyle);
    ShowTitleGridFonts();
    LoadTitleGrid(SGridTitlebar, block.RightTitleBar, edtTitlebarwidth, chkTitlebarright);
    LoadTitleGrid(SGridTitlebar1, block.LeftTitleBar, edtTitlebarwidth1, chkleftTitlebarShow);
    // The views are synchronised last, once the fonts, sizes and texts of both models are
    // complete.
    SGridTitlebarView->Sync();
    SGridTitlebar1View->Sync();
}

// The tables use the title font in black, whatever colour it carries. The change is made on a
// copy, so TilanFont keeps its colour.
void TPertsetExplainPage::ShowTitleGridFonts()
{
    TPlatformFont font = TilanFont;
    font.setColor(0x000000);
    SGridTitlebar.SetFont(font);
    SGridTitlebar1.SetFont(font);
}

// The counterpart of LoadFrame, run once per frame after the working block was copied in. It reads
// the page without changing it, so both frames receive the same values.
void TPertsetExplainPage::StoreFrame(Tpertgrid &grid)
{
    QStringList texts;
    for (const QLineEdit *edit : titleTexts)
        texts << edit->text();
    grid.SetExplainTitleTexts(texts);
    grid.SetExplainFlags({chkstarttime->isChecked(), chkendtime->isChecked(), chkgongqi->isChecked()});
    grid.SetExplainSecondCell(MemoLines(tilanmemo));
    StoreTitleTablesAndLegend(grid);
    // No chosen button gives -1, which is stored as mode 0. A box whose text is not a whole number
    // gives 0.
    grid.SetExplainLayout({rgpshowmode->checkedId() < 0 ? 0 : rgpshowmode->checkedId(),
        editexplainwidth->text().trimmed().toInt(), editexplainheight->text().trimmed().toInt(),
        editexplainleft->text().trimmed().toInt(), editexplainright->text().trimmed().toInt()});
    // Only the notes font is set here. The title font came in with the working block, where
    // TitleFontSetbutClick had put it.
    grid.GetExplain().NotesFont.Assign(ShuomingFont);
    grid.SetExplainColours(ExplainFontColors);
    grid.SetExplainNotesCell(MemoLines(shuomingmemo));
}

void TPertsetExplainPage::StoreTitleTablesAndLegend(Tpertgrid &grid)
{
    // The block is taken by reference, so the assignments below change the frame itself.
    Tpertexplain &block = grid.GetExplain();
    block.ShowTuli = chkShowTuli->isChecked() ? 1 : 0;
    // The present size serves as the fallback, so a text that cannot be read as a number leaves it
    // unchanged.
    block.Tuli.Width = TextToDoubleDef(edtTuliwidth->text(), block.Tuli.Width);
    block.Tuli.Height = TextToDoubleDef(edtTuliheight->text(), block.Tuli.Height);
    block.TitleStyle = Pagetitlebarstyle->currentIndex();
    StoreTitleGrid(SGridTitlebar, block.RightTitleBar, edtTitlebarwidth, chkTitlebarright);
    StoreTitleGrid(SGridTitlebar1, block.LeftTitleBar, edtTitlebarwidth1, chkleftTitlebarShow);
}

void TPertsetExplainPage::ShuomingFontSetButClick()
{
    // The colours are notes for screen and print, then title for screen and print. Until a frame
    // has been loaded the list may be shorter, and the button then does nothing.
    if (ExplainFontColors.size() < 4)
        return;
    TLcFont font;
    font.Assign(ShuomingFont);
    std::int32_t screen = ExplainFontColors[0];
    std::int32_t print = ExplainFontColors[1];
    {
        // The dialog works on local copies through pointers. It is destroyed at the end of the
        // block, before the copies are read back, and the result of exec plays no part in what is
        // taken over.
        TFontSetfm dialog(window(), &screen, &print, &font);
        dialog.exec();
    }
    ShuomingFont = font.Font();
    ExplainFontColors[0] = screen;
    ExplainFontColors[1] = print;
}

void TPertsetExplainPage::TitleFontSetbutClick()
{
    if (ExplainFontColors.size() < 4)
        return;
    // This font lives in the working block and not just on the page, because the preview is
    // painted from the working data and Store copies that block into the frames.
    TLcFont font = m_working.Explain.TitleFont;
    std::int32_t screen = ExplainFontColors[2];
    std::int32_t print = ExplainFontColors[3];
    {
        TFontSetfm dialog(window(), &screen, &print, &font);
        dialog.exec();
    }
    m_working.Explain.TitleFont = font;
    ExplainFontColors[2] = screen;
    ExplainFontColors[3] = print;
    // TilanFont is the page's copy for the two title tables. It is renewed before they are given
    // their font, and the preview is repainted with the new one.
    TilanFont = font.Font();
    ShowTitleGridFonts();
    pbTilanGrid->update();
}
