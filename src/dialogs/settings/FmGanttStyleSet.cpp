/*
 * Builds and runs one tabbed dialog that edits a bar style, a work style or a slope line style,
 * depending on the constructor used and the view mode. The controls are built first, then the
 * style pointer is set, and only then does FormCreate show the pages of the mode and load the
 * style into them. Edits mostly gather in the controls, in m_texts and in m_pertWorkFont, and
 * OkbutClick copies them into the style. The text page keeps its cells in m_textGrid, whose column
 * 0 and row 0 are headers, and mirrors them in a table widget counted from 0. A combo box laid
 * over the current cell picks the column shown there.
 */
#include "dialogs/settings/FmGanttStyleSet.h"

#include "dialogs/settings/FontSetfm.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcGridHelpers.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcDialogForm.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/GanttColumnList.h"
#include "model/GanttgraStyle.h"
#include "model/PertLineStyle.h"
#include "model/Workdata.h"
#include "platform/FloatText.h"
#include "platform/Notify.h"
#include "platform/SystemColors.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// A panel that shows one colour; the colour buttons lie on it.
class TColorPanel : public QFrame
{
public:
    explicit TColorPanel(QWidget *parent)
        : QFrame(parent)
    {
        setFrameShape(QFrame::StyledPanel);
        // Without the filled background the palette's Window colour set in SetColor would not be
        // painted.
        setAutoFillBackground(true);
        SetColor(0);
    }
    std::int32_t Color() const { return m_color; }
    // Keeps the number beside the palette, so Color gives back exactly the value that was set
    // without converting it from a QColor.
    void SetColor(std::int32_t color)
    {
        m_color = color;
        QPalette colours = palette();
        colours.setColor(QPalette::Window, colors::toQColor(color));
        setPalette(colours);
    }

private:
    std::int32_t m_color = 0;
};

namespace {

// Grid row r shows the bar's list RowLists[r]: right, top, left, bottom, inside.
constexpr std::array<int, TfmGanttStyleSet::TextGridRowCount> RowLists {-1,
    TfmGanttStyleSet::RightTexts, TfmGanttStyleSet::TopTexts, TfmGanttStyleSet::LeftTexts,
    TfmGanttStyleSet::BottomTexts, TfmGanttStyleSet::InsideTexts};

// The order matters: the bar style and the slope line style store the position in this list, while
// the work style stores the name itself. Reordering would change the meaning of the first two,
// renaming that of the third.
const QStringList &LineStyleNames()
{
    static const QStringList names {QStringLiteral("实线"), QStringLiteral("虚线"), QStringLiteral("破折线"),
        QStringLiteral("破折线+点"), QStringLiteral("破折线+点+点"), QStringLiteral("不绘制")};
    return names;
}

// The widths "1" to "9"; width w stands at position w - 1, which the load and store methods rely
// on. Width 5, for example, is position 4.
const QStringList &WidthItems()
{
    static const QStringList items = [] {
        QStringList list;
        for (int i = 1; i <= 9; ++i)
            list << QString::number(i);
        return list;
    }();
    return items;
}

// Position `index` of the list, or no item when it lies outside.
void SelectPosition(QComboBox *list, int index)
{
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

// The whole number a text holds, or the default.
int WholeNumberOr(const QString &text, int defaultValue)
{
    // toInt fails on an empty text or a fraction such as "6.5", and the flag tells that failure
    // apart from a real 0.
    bool whole = false;
    const int value = text.toInt(&whole);
    return whole ? value : defaultValue;
}

TPlatformFont FormFont(std::int32_t color)
{
    TPlatformFont font;
    font.setName(QStringLiteral("宋体"));
    font.setHeight(-13);
    font.setColor(color);
    return font;
}

QLabel *MakeLabel(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QLabel(caption, parent), name);
}

QComboBox *MakeList(QWidget *parent, const char *name, const QStringList &items, int minimumWidth)
{
    auto *list = Named(new QComboBox(parent), name);
    list->addItems(items);
    list->setMinimumWidth(minimumWidth);
    return list;
}

QCheckBox *MakeCheckBox(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QCheckBox(caption, parent), name);
}

// A flat button over the whole panel, which is at least `size`.
QToolButton *MakeFlatButton(QWidget *panel, const char *name, QSize size)
{
    panel->setMinimumSize(size);
    auto *button = Named(new QToolButton(panel), name);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The panel must not have a layout yet, since a widget takes only one. With no margins the
    // button covers the whole panel, so a click anywhere on the colour reaches it.
    auto *fill = new QVBoxLayout(panel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(button);
    return button;
}

} // namespace

TfmGanttStyleSet::TfmGanttStyleSet(QWidget *owner, TViewMode viewMode)
    : QDialog(owner)
    , m_viewMode(viewMode)
    , m_pertWorkFont(FormFont(0x00FFFF))
{
    // Only the controls are made here. The public constructors set their style pointer afterwards
    // and then call FormCreate, because loading reads that pointer and fills these controls.
    BuildControls();
}

// No style is attached, so the load and store methods return at once; the bar pages still appear,
// with an empty text grid.
TfmGanttStyleSet::TfmGanttStyleSet(QWidget *owner)
    : TfmGanttStyleSet(owner, TViewMode::Gantt)
{
    FormCreate();
}

// The style is linked, not copied, and must outlive the dialog, while the columns are copied. The
// view mode has to fit the style given: ShowPages loads by mode, but OkbutClick stores through
// whichever pointer is set. The same holds for the two constructors below.
TfmGanttStyleSet::TfmGanttStyleSet(
    QWidget *owner, TGanttgraStyle *barStyle, const std::vector<TGanttShowData> &columns, TViewMode viewMode)
    : TfmGanttStyleSet(owner, viewMode)
{
    m_barStyle = barStyle;
    m_columns = columns;
    FormCreate();
}

TfmGanttStyleSet::TfmGanttStyleSet(QWidget *owner, TPertWorkStyle *workStyle, TViewMode viewMode)
    : TfmGanttStyleSet(owner, viewMode)
{
    m_workStyle = workStyle;
    FormCreate();
}

TfmGanttStyleSet::TfmGanttStyleSet(QWidget *owner, TPertLineStyle *slopeLineStyle, TViewMode viewMode)
    : TfmGanttStyleSet(owner, viewMode)
{
    m_slopeLineStyle = slopeLineStyle;
    FormCreate();
}

TfmGanttStyleSet::~TfmGanttStyleSet()
{
    // The edit reports its focus loss while it goes; the form must not hear it.
    edtCustomNameWidth->removeEventFilter(this);
}

void TfmGanttStyleSet::BuildControls()
{
    setObjectName(QStringLiteral("fmGanttStyleSet"));
    setWindowTitle(QStringLiteral("样式设置"));
    setFont(ToDialogFont(FormFont(0)));

    pgcGanttset = Named(new QTabWidget(this), "pgcGanttset");
    // The order must follow the Page values, because a Page serves both as index into `built` and
    // as tab index in SetTabVisible and setCurrentIndex.
    const std::array<std::pair<const char *, QString>, 4> pages {{
        {"tabGanttstyle", QStringLiteral("条形图样式")},
        {"tabGanttText", QStringLiteral("条形图文本")},
        {"tabPertWorkStyle", QStringLiteral("网络图工作样式")},
        {"tabXielv", QStringLiteral("斜率图样式")},
    }};
    std::array<QWidget *, 4> built {};
    for (size_t i = 0; i < pages.size(); ++i) {
        // The page needs no parent here, as addTab hands it to the tab widget, which then owns it.
        built[i] = Named(new QWidget, pages[i].first);
        pgcGanttset->addTab(built[i], pages[i].second);
    }
    BuildBarStylePage(built[tabGanttstyle]);
    BuildBarTextPage(built[tabGanttText]);
    BuildWorkStylePage(built[tabPertWorkStyle]);
    BuildSlopePage(built[tabXielv]);

    chkCusganttstyle = Named(new QCheckBox(QStringLiteral("使用自定义样式")), "chkCusganttstyle");
    chkCusganttstyle->hide();
    const TOkCancelButtons buttons = LayOutWithOkCancel(this, pgcGanttset, "Okbut", "Cancelbut", chkCusganttstyle);
    Okbut = buttons.ok;
    Cancelbut = buttons.cancel;

    colordlg = CreateColorDialog(this, "colordlg");
    worklinecldlg = CreateColorDialog(this, "worklinecldlg");
    dlgFontPertWork = CreateFontDialog(this, "dlgFontPertWork");

    connect(Okbut, &QPushButton::clicked, this, &TfmGanttStyleSet::OkbutClick);
    connect(Cancelbut, &QPushButton::clicked, this, &TfmGanttStyleSet::CancelbutClick);
    ResizeToContents(*this, QSize(405, 330));
}

void TfmGanttStyleSet::BuildBarStylePage(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    lbTuli = MakeLabel(page, "lbTuli", QStringLiteral("图例名："));
    lbTuli->hide();
    edtTuliname = Named(new QLineEdit(page), "edtTuliname");
    edtTuliname->setMinimumWidth(200);
    edtTuliname->hide();
    auto *name = new QHBoxLayout;
    name->addWidget(lbTuli);
    name->addWidget(edtTuliname);
    name->addStretch();
    column->addLayout(name);

    auto *group = Named(new QGroupBox(QStringLiteral("条形图样式"), page), "GroupBox1");
    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(12);
    grid->addWidget(MakeLabel(group, "Label1", QStringLiteral("显示色")), 0, 0);
    Ganttshowclpnl = Named(new TColorPanel(group), "Ganttshowclpnl");
    Ganttshowclbut = MakeFlatButton(Ganttshowclpnl, "Ganttshowclbut", {60, 21});
    grid->addWidget(Ganttshowclpnl, 0, 1);
    grid->addWidget(MakeLabel(group, "Label2", QStringLiteral("打印色")), 0, 2);
    Ganttprintclpnl = Named(new TColorPanel(group), "Ganttprintclpnl");
    Ganttprintclbut = MakeFlatButton(Ganttprintclpnl, "Ganttprintclbut", {60, 21});
    grid->addWidget(Ganttprintclpnl, 0, 3);

    grid->addWidget(MakeLabel(group, "Label3", QStringLiteral("高度")), 1, 0);
    Ganttheightedt = Named(new QLineEdit(QStringLiteral("8"), group), "Ganttheightedt");
    Ganttheightedt->setMaximumWidth(60);
    // Keeps the typed height to digits; a text set by LoadBarStyle does not pass through the
    // keyboard and may still hold a fraction.
    TDigitKeyFilter::Install(Ganttheightedt);
    grid->addWidget(Ganttheightedt, 1, 1);

    grid->addWidget(MakeLabel(group, "Label4", QStringLiteral("填充样式")), 1, 2);
    auto *fillPanel = Named(new QFrame(group), "Ganttbspnl");
    fillPanel->setMinimumSize(60, 25);
    // The sample lies two pixels inside its panel, the flat button over both.
    Ganttbsshp = Named(new TLcShape(TLcShape::Kind::RoundRect, fillPanel), "Ganttbsshp");
    Ganttbsshp->Brush.color = 0x000000;
    Ganttbsshp->Brush.style = brushstyle::bsDiagCross;
    // Both items go into cell 0, 0 and so overlap. The button is created after the sample, which
    // puts it on top where it receives the clicks.
    auto *fill = new QGridLayout(fillPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    auto *sample = new QVBoxLayout;
    sample->setContentsMargins(2, 2, 2, 2);
    sample->addWidget(Ganttbsshp);
    fill->addLayout(sample, 0, 0);
    Ganttbsbut = Named(new QToolButton(fillPanel), "Ganttbsbut");
    Ganttbsbut->setAutoRaise(true);
    Ganttbsbut->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    fill->addWidget(Ganttbsbut, 0, 0);
    grid->addWidget(fillPanel, 1, 3);

    btnCusfont = Named(new QToolButton(group), "btnCusfont");
    btnCusfont->setText(QStringLiteral("自定义文本字体"));
    grid->addWidget(btnCusfont, 2, 0, 1, 2);

    lbl2 = MakeLabel(group, "lbl2", QStringLiteral("线条样式"));
    lbl2->hide();
    cbbGanttpenStyle = MakeList(group, "cbbGanttpenStyle", LineStyleNames(), 100);
    cbbGanttpenStyle->hide();
    grid->addWidget(lbl2, 2, 2);
    grid->addWidget(cbbGanttpenStyle, 2, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(4, 1);
    column->addWidget(group, 1);

    // Both colour buttons share one handler, which tells them apart by the button passed in.
    connect(Ganttshowclbut, &QToolButton::clicked, this, [this] { GanttshowclbutClick(Ganttshowclbut); });
    connect(Ganttprintclbut, &QToolButton::clicked, this, [this] { GanttshowclbutClick(Ganttprintclbut); });
    connect(Ganttbsbut, &QToolButton::clicked, this, &TfmGanttStyleSet::GanttbsbutClick);
    connect(btnCusfont, &QToolButton::clicked, this, &TfmGanttStyleSet::btnCusfontClick);
}

void TfmGanttStyleSet::BuildBarTextPage(QWidget *page)
{
    sgGanttText = Named(new QTableWidget(page), "sgGanttText");
    sgGanttText->setMinimumSize(360, 180);
    // The table never edits a cell itself; clicking one opens cbbGanttdata over it instead.
    sgGanttText->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgGanttText->setSelectionMode(QAbstractItemView::SingleSelection);
    sgGanttText->setCornerButtonEnabled(false);
    for (QHeaderView *header : {sgGanttText->horizontalHeader(), sgGanttText->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setHighlightSections(false);
        header->setSectionsClickable(false);
        // Lets sections be as narrow as the text grid asks, without the style's own minimum
        // widening them.
        header->setMinimumSectionSize(0);
    }
    // The list is a child of the page, like the table, but is left out of the layout, so that
    // PlaceColumnList can set its geometry freely.
    cbbGanttdata = Named(new QComboBox(page), "cbbGanttdata");
    cbbGanttdata->setEditable(true);
    cbbGanttdata->hide();
    butDel = Named(new QPushButton(QStringLiteral("删除"), page), "butDel");
    KeepFromEnter({butDel});
    butDel->setMinimumSize(75, 25);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(sgGanttText, 1);
    column->addWidget(butDel, 0, Qt::AlignRight);

    // The table counts from 0 without headers and the text grid from 1 behind them, so table cell
    // (0, 2) is text grid column 3, row 1. Qt reports -1 when there is no current cell, which must
    // not move the model's position.
    connect(sgGanttText, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (!m_syncing && row >= 0 && col >= 0)
            m_textGrid.SetCurrentCell(col + 1, row + 1);
    });
    // The current cell changes on the mouse press and the click is reported on release, so
    // m_textGrid already holds the clicked cell when the list is placed. A click on the cell that
    // is already current opens the list too.
    connect(sgGanttText, &QTableWidget::cellClicked, this,
        [this](int row, int col) { sgGanttTextGetEditText(col + 1, row + 1); });
    connect(sgGanttText->horizontalScrollBar(), &QScrollBar::valueChanged, this,
        &TfmGanttStyleSet::sgGanttTextTopLeftChanged);
    connect(sgGanttText->verticalScrollBar(), &QScrollBar::valueChanged, this,
        &TfmGanttStyleSet::sgGanttTextTopLeftChanged);
    // A dragged width has to reach the model, or the next SyncTextGrid would put the old one back.
    // FillTextGrid still resets the text columns to 105. The guard ignores the widths that
    // SyncTextGrid sets itself.
    connect(sgGanttText->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_syncing)
            m_textGrid.SetColWidth(logical + 1, size);
    });
    connect(sgGanttText->verticalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (!m_syncing)
            m_textGrid.SetRowHeight(logical + 1, size);
    });
    // activated reports only the user's choice, so filling the list in FillColumnList does not
    // trigger a change of the texts.
    connect(cbbGanttdata, &QComboBox::activated, this, &TfmGanttStyleSet::cbbGanttdataChange);
    connect(butDel, &QPushButton::clicked, this, &TfmGanttStyleSet::butDelClick);
}

void TfmGanttStyleSet::BuildWorkStylePage(QWidget *page)
{
    auto *group = Named(new QGroupBox(QStringLiteral("自定义工作样式"), page), "GroupBox3");
    auto *grid = new QGridLayout(group);
    worklinewidthckb = MakeCheckBox(group, "worklinewidthckb", QStringLiteral("工作线宽度"));
    worklinewidthcob = MakeList(group, "worklinewidthcob", WidthItems(), 100);
    worklinestyleckb = MakeCheckBox(group, "worklinestyleckb", QStringLiteral("工作线样式"));
    worklinestylecob = MakeList(group, "worklinestylecob", LineStyleNames(), 100);
    worklineclckb = MakeCheckBox(group, "worklineclckb", QStringLiteral("工作线颜色"));
    auto *samplePanel = Named(new QFrame(group), "pnlworkpencl");
    samplePanel->setFrameShape(QFrame::StyledPanel);
    samplePanel->setMinimumSize(100, 22);
    shpWorkpencl = Named(new TLcShape(TLcShape::Kind::Line, samplePanel), "shpWorkpencl");
    shpWorkpencl->PenColor = 0x00FFFF;
    auto *sample = new QVBoxLayout(samplePanel);
    sample->setContentsMargins(4, 2, 4, 2);
    sample->addWidget(shpWorkpencl);
    btnLineColor = Named(new QPushButton(QStringLiteral("..."), group), "btnLineColor");
    btnLineColor->setMaximumWidth(btnLineColor->fontMetrics().horizontalAdvance(btnLineColor->text()) + 16);
    chkCusFont = MakeCheckBox(group, "chkCusFont", QStringLiteral("自定义工作字体"));
    fontsetbtn = Named(new QPushButton(QStringLiteral("字体"), group), "fontsetbtn");
    grid->addWidget(worklinewidthckb, 0, 0);
    grid->addWidget(worklinewidthcob, 0, 1);
    grid->addWidget(worklinestyleckb, 1, 0);
    grid->addWidget(worklinestylecob, 1, 1);
    grid->addWidget(worklineclckb, 2, 0);
    grid->addWidget(samplePanel, 2, 1);
    grid->addWidget(btnLineColor, 2, 2);
    grid->addWidget(chkCusFont, 3, 0);
    grid->addWidget(fontsetbtn, 3, 1, Qt::AlignLeft);

    auto *milestone = Named(new QWidget(group), "pnlMileSet");
    chkCustomNameWidth = MakeCheckBox(milestone, "chkCustomNameWidth", QStringLiteral("里程碑宽度"));
    // This edit gets no digit filter, since the label beside it allows negative numbers and the
    // filter would keep out the minus sign.
    edtCustomNameWidth = Named(new QLineEdit(QStringLiteral("100"), milestone), "edtCustomNameWidth");
    edtCustomNameWidth->setMaximumWidth(100);
    auto *milestoneRow = new QHBoxLayout(milestone);
    milestoneRow->setContentsMargins(0, 0, 0, 0);
    milestoneRow->addWidget(chkCustomNameWidth);
    milestoneRow->addWidget(edtCustomNameWidth);
    milestoneRow->addWidget(MakeLabel(milestone, "lbl1", QStringLiteral("负数为向左")));
    milestoneRow->addStretch();
    grid->addWidget(milestone, 4, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    (new QVBoxLayout(page))->addWidget(group);

    connect(btnLineColor, &QPushButton::clicked, this, &TfmGanttStyleSet::btnLineColorClick);
    connect(fontsetbtn, &QPushButton::clicked, this, &TfmGanttStyleSet::fontsetbtnClick);
    // The focus loss of this edit is caught in eventFilter, which calls edtCustomNameWidthExit.
    edtCustomNameWidth->installEventFilter(this);
}

void TfmGanttStyleSet::BuildSlopePage(QWidget *page)
{
    auto *column = new QVBoxLayout(page);
    auto *style = new QHBoxLayout;
    style->addWidget(MakeLabel(page, "lbl5", QStringLiteral("线条样式")));
    cbbXielvlineStyle = MakeList(page, "cbbXielvlineStyle", LineStyleNames(), 120);
    style->addWidget(cbbXielvlineStyle);
    style->addStretch();
    column->addLayout(style);
    auto *group = Named(new QGroupBox(QStringLiteral("自定义"), page), "GroupBox2");
    auto *grid = new QGridLayout(group);
    chkCusXielv = MakeCheckBox(group, "chkCusXielv", QStringLiteral("自定义线宽与颜色"));
    grid->addWidget(chkCusXielv, 0, 0, 1, 2);
    grid->addWidget(MakeLabel(group, "lbl6", QStringLiteral("线宽")), 1, 0);
    cbbXlineWidth = MakeList(group, "cbbXlineWidth", WidthItems(), 120);
    grid->addWidget(cbbXlineWidth, 1, 1);
    grid->addWidget(MakeLabel(group, "lbl3", QStringLiteral("显示色")), 2, 0);
    clboxS = Named(new TLcColorBox(group), "clboxS");
    clboxS->setMinimumWidth(140);
    grid->addWidget(clboxS, 2, 1);
    grid->addWidget(MakeLabel(group, "lbl4", QStringLiteral("打印色")), 3, 0);
    clboxP = Named(new TLcColorBox(group), "clboxP");
    clboxP->setMinimumWidth(140);
    grid->addWidget(clboxP, 3, 1);
    grid->setColumnStretch(2, 1);
    column->addWidget(group);
    column->addStretch();
}

bool TfmGanttStyleSet::eventFilter(QObject *watched, QEvent *event)
{
    // The text is checked before the edit handles its own focus loss, and the event is then passed
    // on, so the edit still gets it.
    if (watched == edtCustomNameWidth && event->type() == QEvent::FocusOut)
        edtCustomNameWidthExit();
    return QDialog::eventFilter(watched, event);
}

void TfmGanttStyleSet::SetTabVisible(Page page, bool visible)
{
    pgcGanttset->setTabVisible(page, visible);
}

bool TfmGanttStyleSet::IsTabVisible(Page page) const
{
    return pgcGanttset->isTabVisible(page);
}

void TfmGanttStyleSet::FormCreate()
{
    ShowPages();
}

void TfmGanttStyleSet::ShowPages()
{
    // Sets every tab's visibility first and the active one last, because hiding the current tab
    // makes the tab widget move to another by itself.
    const auto show = [this](std::initializer_list<Page> shown, Page active) {
        for (const Page page : {tabGanttstyle, tabGanttText, tabPertWorkStyle, tabXielv})
            SetTabVisible(page, std::find(shown.begin(), shown.end(), page) != shown.end());
        pgcGanttset->setCurrentIndex(active);
    };
    // LoadBarStyle has to come before FillTextGrid, which shows the lists that it copies into
    // m_texts. A mode that is neither Gantt nor SlopeChart ends at the work style page.
    if (m_viewMode == TViewMode::Gantt) {
        show({tabGanttstyle, tabGanttText}, tabGanttstyle);
        LoadBarStyle();
        FillColumnList();
        FillTextGrid();
    } else if (m_viewMode == TViewMode::SlopeChart) {
        show({tabXielv}, tabXielv);
        LoadSlopeLineStyle();
    } else {
        show({tabPertWorkStyle}, tabPertWorkStyle);
        LoadWorkStyle();
    }
}

void TfmGanttStyleSet::LoadBarStyle()
{
    if (!m_barStyle)
        return;
    // A pen style outside the list leaves no item selected, and StoreBarStyle reads that as a sign
    // to keep the stored one.
    SelectPosition(cbbGanttpenStyle, m_barStyle->penStyle);
    Ganttheightedt->setText(FloatToStr(m_barStyle->height));
    Ganttbsshp->Brush.style = m_barStyle->brushStyle;
    Ganttbsshp->update();
    Ganttshowclpnl->SetColor(m_barStyle->screenColor);
    Ganttprintclpnl->SetColor(m_barStyle->printColor);
    // The order here has to match LeftTexts, TopTexts, RightTexts, BottomTexts and InsideTexts, by
    // which RowTexts and StoreBarStyle index the array. These are copies, so changed or deleted
    // texts reach the style only on OK.
    m_texts = {m_barStyle->leftTexts, m_barStyle->aboveTexts, m_barStyle->rightTexts, m_barStyle->belowTexts,
        m_barStyle->insideTexts};
}

void TfmGanttStyleSet::FillColumnList()
{
    // Item i must stay m_columns[i], as cbbGanttdataChange turns the position back into a column.
    // Sorting or filtering the items would break that.
    cbbGanttdata->clear();
    for (const TGanttShowData &column : m_columns)
        cbbGanttdata->addItem(column.GetText());
}

// Rebuilds the whole text grid from m_texts and then shows it. It runs on loading and after each
// change of the lists, so the cells are never the source of the data.
void TfmGanttStyleSet::FillTextGrid()
{
    m_textGrid.SetColCount(TextGridColCount);
    m_textGrid.SetRowCount(TextGridRowCount);
    // The old texts must go first, because the search below takes the first empty cell of a row as
    // the next free one.
    for (int row = 0; row < TextGridRowCount; ++row)
        m_textGrid.ClearRow(row);
    m_textGrid.SetColWidth(0, 40);
    for (int col = 1; col < TextGridColCount; ++col) {
        m_textGrid.SetColWidth(col, 105);
        m_textGrid.SetCell(col, 0, QStringLiteral("文本%1").arg(col));
    }
    const QStringList labels {QString(), QStringLiteral("右侧"), QStringLiteral("上方"), QStringLiteral("左侧"),
        QStringLiteral("下方"), QStringLiteral("内部")};
    for (int row = 1; row < TextGridRowCount; ++row) {
        m_textGrid.SetCell(0, row, labels[row]);
        QStringList titles;
        // RowTexts cannot return null here, since the loop stays between 1 and TextGridRowCount -
        // 1.
        AddColumnTexts(titles, *RowTexts(row));
        for (const QString &title : titles) {
            // Titles fill the row from the left: the first goes to column 1, the second finds that
            // taken and goes to column 2.
            int col = 1;
            while (col < TextGridColCount && !m_textGrid.Cell(col, row).isEmpty())
                ++col;
            // Titles beyond the last column are not shown, but their entries stay in the list and
            // are stored on OK.
            if (col == TextGridColCount)
                break;
            // An empty title is written as a blank so that its cell counts as taken. With titles
            // "A", "" and "C", C lands in column 3; without the blank it would slip into column 2,
            // and column n would no longer stand for list entry n - 1, which changing and deleting
            // rely on.
            m_textGrid.SetCell(col, row, title.isEmpty() ? QStringLiteral(" ") : title);
        }
    }
    SyncTextGrid();
}

void TfmGanttStyleSet::SyncTextGrid()
{
    // While this is set, the table's signals do not write back into m_textGrid. Changing counts,
    // sizes or the current cell below would otherwise overwrite the model that is being shown. It
    // is cleared at the end, so an early return added in between would leave the table deaf to the
    // user.
    m_syncing = true;
    const int cols = m_textGrid.ColCount();
    const int rows = m_textGrid.RowCount();
    // The header column and row are not table cells, so the table has one less of each; an empty
    // model gives 0 rather than -1.
    sgGanttText->setColumnCount(std::max(cols - 1, 0));
    sgGanttText->setRowCount(std::max(rows - 1, 0));
    QStringList headers;
    for (int col = 1; col < cols; ++col)
        headers << m_textGrid.Cell(col, 0);
    sgGanttText->setHorizontalHeaderLabels(headers);
    QStringList labels;
    for (int row = 1; row < rows; ++row)
        labels << m_textGrid.Cell(0, row);
    sgGanttText->setVerticalHeaderLabels(labels);
    // The headers are the text grid's first column and row, as wide and high as the grid
    // holds them, so that the cell editor lies over the cell it edits.
    sgGanttText->verticalHeader()->setFixedWidth(m_textGrid.ColWidth(0));
    sgGanttText->horizontalHeader()->setFixedHeight(m_textGrid.RowHeight(0));
    for (int col = 1; col < cols; ++col)
        sgGanttText->setColumnWidth(col - 1, m_textGrid.ColWidth(col));
    for (int row = 1; row < rows; ++row) {
        sgGanttText->setRowHeight(row - 1, m_textGrid.RowHeight(row));
        for (int col = 1; col < cols; ++col) {
            QTableWidgetItem *item = sgGanttText->item(row - 1, col - 1);
            // Items are created once per cell and reused on later calls; the table owns them and
            // deletes those it loses when it shrinks.
            if (!item) {
                item = new QTableWidgetItem;
                sgGanttText->setItem(row - 1, col - 1, item);
            }
            item->setText(m_textGrid.Cell(col, row));
        }
    }
    // A current position in the header column or row has no table cell, so the table's own
    // selection is then left alone.
    if (m_textGrid.CurrentCol() >= 1 && m_textGrid.CurrentRow() >= 1)
        sgGanttText->setCurrentCell(m_textGrid.CurrentRow() - 1, m_textGrid.CurrentCol() - 1);
    m_syncing = false;
}

void TfmGanttStyleSet::SetCurrentTextCell(int col, int row)
{
    // Takes text grid positions, counted from 1 behind the headers. The model is set first and the
    // table follows it, as the table's own signal is ignored during the sync.
    m_textGrid.SetCurrentCell(col, row);
    SyncTextGrid();
}

std::vector<TGanttShowData> *TfmGanttStyleSet::RowTexts(int row)
{
    // Row 0 is the header, whose RowLists entry is -1, so it must be turned away before that value
    // is used as an index. Row 1 gives the right-hand texts and row 5 the inside ones. The pointer
    // leads into m_texts, not into the style.
    if (row < 1 || row >= TextGridRowCount)
        return nullptr;
    return &m_texts[size_t(RowLists[size_t(row)])];
}

void TfmGanttStyleSet::PlaceColumnList()
{
    const int col = m_textGrid.CurrentCol();
    const int row = m_textGrid.CurrentRow();
    if (col < 1 || row < 1)
        return;
    // The rectangle is relative to the table's viewport, while the list is placed relative to the
    // page, so the positions of the table and of its viewport are added. With the table at x 4,
    // the viewport at 40 inside it and the cell at 105, the list starts at x 150.
    const QRect cell = sgGanttText->visualRect(sgGanttText->model()->index(row - 1, col - 1));
    const QPoint origin = sgGanttText->pos() + sgGanttText->viewport()->pos();
    // The list lies on the cell itself, so it takes the cell's pixels.
    cbbGanttdata->setGeometry(origin.x() + cell.left() + 1, origin.y() + cell.top() + 1,
        sgGanttText->columnWidth(col - 1), sgGanttText->rowHeight(row - 1));
}

void TfmGanttStyleSet::sgGanttTextGetEditText(int col, int row)
{
    if (col <= 0 || row <= 0)
        return;
    // Only the text in the edit line changes; the list's current position stays as it was until
    // the user chooses an item.
    cbbGanttdata->setEditText(m_textGrid.Cell(col, row));
    PlaceColumnList();
    cbbGanttdata->show();
    // The list and the table are siblings that overlap, so the list has to be raised to lie above
    // the table.
    cbbGanttdata->raise();
    cbbGanttdata->setFocus();
}

void TfmGanttStyleSet::sgGanttTextTopLeftChanged()
{
    // Scrolling moves the cell away from under the list, so the list is hidden and put at the
    // cell's new place; it appears again at the next click on a cell.
    cbbGanttdata->hide();
    PlaceColumnList();
}

void TfmGanttStyleSet::cbbGanttdataChange()
{
    const int col = m_textGrid.CurrentCol();
    const int row = m_textGrid.CurrentRow();
    if (row <= 0 || col <= 0)
        return;
    const int item = cbbGanttdata->currentIndex();
    // An editable combo box adds a typed text as a new item at its end by default. With 10 columns
    // such an item has position 10, which lies outside m_columns, so the lists stay unchanged.
    if (std::vector<TGanttShowData> *texts = RowTexts(row); texts && item >= 0 && item < int(m_columns.size()))
        SetColumnAt(*texts, col - 1, m_columns[size_t(item)]);
    // Rebuilding from the lists also replaces the cell's text by the title of the column actually
    // held there.
    FillTextGrid();
    cbbGanttdata->hide();
}

void TfmGanttStyleSet::butDelClick()
{
    const int col = m_textGrid.CurrentCol();
    const int row = m_textGrid.CurrentRow();
    if (row <= 0 || col <= 0)
        return;
    cbbGanttdata->hide();
    std::vector<TGanttShowData> *texts = RowTexts(row);
    // A cell behind the row's last entry has nothing to delete, so the question is not asked. With
    // two entries, columns 1 and 2 can be deleted and column 3 cannot.
    if (texts && col <= int(texts->size())) {
        if (notify::show(QStringLiteral("真的要删除吗?"), QStringLiteral("警告"), notify::Icon::Question,
                notify::Buttons::YesNo)
            == notify::Answer::No)
            return;
        // Later entries move one place to the left: deleting column 2 erases entry 1, and what
        // stood in column 3 is shown in column 2 after the refill.
        texts->erase(texts->begin() + (col - 1));
    }
    FillTextGrid();
}

void TfmGanttStyleSet::GanttshowclbutClick(QToolButton *button)
{
    auto *panel = button == Ganttprintclbut ? Ganttprintclpnl : Ganttshowclpnl;
    std::int32_t color = panel->Color();
    // The dialog works on a local copy, and the panel takes it only when the choice was confirmed.
    if (ExecColorDialog(*colordlg, color))
        panel->SetColor(color);
}

void TfmGanttStyleSet::GanttbsbutClick()
{
    // The sample's brush is itself the working value: it is edited in place, and StoreBarStyle
    // reads the style from it.
    EditBrushStyle(Ganttbsshp->Brush, 0x000000);
    Ganttbsshp->update();
}

void TfmGanttStyleSet::btnCusfontClick()
{
    if (!m_barStyle)
        return;
    // The font window gets pointers to these local copies. They are written to the style as soon
    // as that window closes and do not wait for OkbutClick, unlike the other bar settings.
    std::int32_t screenColor = m_barStyle->thirdColor;
    std::int32_t printColor = m_barStyle->fourthValue;
    TLcFont font = m_barStyle->font;
    {
        TFontSetfm fontWindow(this, &screenColor, &printColor, &font);
        fontWindow.exec();
    }
    m_barStyle->thirdColor = screenColor;
    m_barStyle->fourthValue = printColor;
    m_barStyle->font = font;
}

void TfmGanttStyleSet::LoadWorkStyle()
{
    if (!m_workStyle)
        return;
    worklinewidthckb->setChecked(m_workStyle->customWidth);
    worklinestyleckb->setChecked(m_workStyle->customLineStyle);
    worklineclckb->setChecked(m_workStyle->customColor);
    chkCustomNameWidth->setChecked(m_workStyle->customMilestoneWidth);
    chkCusFont->setChecked(m_workStyle->customFont);
    // Width w is item w - 1. A width outside the list falls back to the first item, so 12 gives
    // position 11, beyond the last position 8, and "1" is selected. Some item is thus always
    // selected for StoreWorkStyle to read.
    const int width = m_workStyle->width - 1;
    worklinewidthcob->setCurrentIndex(width >= 0 && width < worklinewidthcob->count() ? width : 0);
    SelectLineStyleItem(m_workStyle->lineStyle);
    shpWorkpencl->PenColor = m_workStyle->color;
    shpWorkpencl->update();
    edtCustomNameWidth->setText(FloatToStr(m_workStyle->milestoneWidth));
    // A working copy that fontsetbtnClick edits and StoreWorkStyle assigns back.
    m_pertWorkFont = m_workStyle->font.Font();
}

void TfmGanttStyleSet::SelectLineStyleItem(const QString &name)
{
    const int index = worklinestylecob->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name that is not in the list keeps the current item, which after filling the combo box is
    // its first one.
    if (index >= 0)
        worklinestylecob->setCurrentIndex(index);
}

void TfmGanttStyleSet::LoadSlopeLineStyle()
{
    if (!m_slopeLineStyle)
        return;
    SelectPosition(cbbXielvlineStyle, m_slopeLineStyle->lineStyle);
    // Width 3 selects position 2; StoreSlopeLineStyle adds the 1 again.
    SelectPosition(cbbXlineWidth, m_slopeLineStyle->width - 1);
    clboxS->SetSelected(m_slopeLineStyle->screenColor);
    clboxP->SetSelected(m_slopeLineStyle->printColor);
}

void TfmGanttStyleSet::OkbutClick()
{
    // All three can be called whatever the mode, because each returns at once when its style
    // pointer is null.
    StoreBarStyle();
    StoreWorkStyle();
    StoreSlopeLineStyle();
    done(QDialog::Accepted);
}

void TfmGanttStyleSet::CancelbutClick()
{
    // Nothing has to be undone for the values held in the controls, m_texts and m_pertWorkFont, as
    // they have not been copied to a style.
    reject();
}

void TfmGanttStyleSet::StoreBarStyle()
{
    if (!m_barStyle)
        return;
    // The edit takes digits only, but a stored height such as 6.5 is shown with its
    // fraction; a text that is not a whole number keeps the height.
    const QString height = Ganttheightedt->text().trimmed();
    bool whole = false;
    const int value = height.toInt(&whole);
    if (whole)
        m_barStyle->height = value;
    // A stored pen style outside the list selects no item and is kept.
    if (cbbGanttpenStyle->currentIndex() >= 0)
        m_barStyle->penStyle = cbbGanttpenStyle->currentIndex();
    // The brush style and the two colours come from the sample and the panels, which hold the
    // chosen values themselves.
    m_barStyle->brushStyle = Ganttbsshp->Brush.style;
    m_barStyle->screenColor = Ganttshowclpnl->Color();
    m_barStyle->printColor = Ganttprintclpnl->Color();
    m_barStyle->leftTexts = m_texts[LeftTexts];
    m_barStyle->aboveTexts = m_texts[TopTexts];
    m_barStyle->rightTexts = m_texts[RightTexts];
    m_barStyle->belowTexts = m_texts[BottomTexts];
    m_barStyle->insideTexts = m_texts[InsideTexts];
}

void TfmGanttStyleSet::StoreWorkStyle()
{
    if (!m_workStyle)
        return;
    m_workStyle->customWidth = worklinewidthckb->isChecked();
    m_workStyle->customLineStyle = worklinestyleckb->isChecked();
    m_workStyle->customColor = worklineclckb->isChecked();
    m_workStyle->customMilestoneWidth = chkCustomNameWidth->isChecked();
    m_workStyle->customFont = chkCusFont->isChecked();
    // The work style keeps the width as the number in the item's text, so no shift by one is
    // needed here, unlike in LoadWorkStyle.
    m_workStyle->width = WholeNumberOr(worklinewidthcob->currentText(), 1);
    m_workStyle->lineStyle = worklinestylecob->currentText();
    m_workStyle->color = shpWorkpencl->PenColor;
    // A leading minus sign is accepted, so "-50" is stored as -50; a text that is not a whole
    // number stores 100.
    m_workStyle->milestoneWidth = WholeNumberOr(edtCustomNameWidth->text(), 100);
    m_workStyle->font.Assign(m_pertWorkFont);
}

void TfmGanttStyleSet::StoreSlopeLineStyle()
{
    if (!m_slopeLineStyle)
        return;
    m_slopeLineStyle->lineStyle = cbbXielvlineStyle->currentIndex();
    m_slopeLineStyle->width = cbbXlineWidth->currentIndex() + 1;
    m_slopeLineStyle->screenColor = clboxS->Selected();
    m_slopeLineStyle->printColor = clboxP->Selected();
}

void TfmGanttStyleSet::btnLineColorClick()
{
    // The sample line's pen colour is the working value until OK, and a cancelled colour dialog
    // leaves it as it was.
    std::int32_t color = shpWorkpencl->PenColor;
    if (ExecColorDialog(*worklinecldlg, color)) {
        shpWorkpencl->PenColor = color;
        shpWorkpencl->update();
    }
}

void TfmGanttStyleSet::fontsetbtnClick()
{
    ExecFontDialog(*dlgFontPertWork, m_pertWorkFont);
}

void TfmGanttStyleSet::edtCustomNameWidthExit()
{
    // Runs on focus loss and not on each key, so a number still being typed, such as a lone minus
    // sign, is left alone until the user moves on.
    TLineEditText text(edtCustomNameWidth);
    EnsureNumberText(text, 0);
}
