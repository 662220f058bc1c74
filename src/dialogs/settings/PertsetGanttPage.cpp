// The page "横道图属性" of the property settings dialog.
#include "dialogs/settings/FmGanttStyleSet.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "dialogs/settings/Pertsetfm.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/GanttSet.h"
#include "network/Pertgra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t Red = 0x0000FF;

void ShowFill(TLcShape *shape, std::int32_t brushStyle)
{
    shape->Brush = {brushStyle, Black};
    shape->update();
}

void ShowBar(const TGanttBarControls &bar, const TGanttgraStyle &style)
{
    bar.height->setText(QString::number(style.height));
    bar.screenColor->SetSelected(style.screenColor);
    bar.printColor->SetSelected(style.printColor);
    ShowFill(bar.fill, style.brushStyle);
}

// Height only when the box holds one; an empty box keeps the style's.
void ReadBar(const TGanttBarControls &bar, TGanttgraStyle &style)
{
    if (!bar.height->text().trimmed().isEmpty())
        style.height = BoxWholeNumber(bar.height, std::int32_t(style.height));
    style.brushStyle = bar.fill->Brush.style;
    style.screenColor = bar.screenColor->Selected();
    style.printColor = bar.printColor->Selected();
}

} // namespace

void Tpertsetfm::BuildGanttPage()
{
    QWidget *page = PageControl()->widget(hdttab);
    TPertsetGanttPage &p = GanttPage;
    p.ganttnametoscaleinvedit = page->findChild<QLineEdit *>(QStringLiteral("ganttnametoscaleinvedit"));
    p.ganttrightframeedit = page->findChild<QLineEdit *>(QStringLiteral("ganttrightframeedit"));
    const auto caption = [page](const QString &text) { return new QLabel(text, page); };

    auto *column = new QVBoxLayout(page);
    auto *gaps = new QGridLayout;
    AddLabelledBox(*gaps, p.ganttnametoscaleinvedit, 0, 0);
    AddLabelledBox(*gaps, p.ganttrightframeedit, 0, 3);
    gaps->setColumnStretch(2, 1);
    gaps->setColumnStretch(5, 1);
    column->addLayout(gaps);

    QLabel *titleCaption = caption(QStringLiteral("横道图标题名称  名称："));
    p.ganttnameedit = AddPageMemo(page, "ganttnameedit");
    // Two lines of the title, as designed, at any font.
    p.ganttnameedit->setMinimumHeight(46);
    p.ganttnameedit->setMaximumHeight(std::max(46, 2 * p.ganttnameedit->fontMetrics().lineSpacing() + 16));
    p.chkgTitleUnderline = AddPageCheck(page, "chkgTitleUnderline", QStringLiteral("绘制标题下划线"));
    p.chkgTitleFrame = AddPageCheck(page, "chkgTitleFrame", QStringLiteral("绘制标题边框"));
    p.ganttnamefontbtn = AddPageButton(page, "ganttnamefontbtn", QStringLiteral("字体"));
    p.ganttnamefontdlg = CreateFontDialog(this, "ganttnamefontdlg");
    QLabel *titleScreen = caption(QStringLiteral("显示色："));
    p.clboxTitleganttShow = AddPageColorBox(page, "clboxTitleganttShow");
    QLabel *titlePrint = caption(QStringLiteral("打印色："));
    p.clboxTitleganttPrint = AddPageColorBox(page, "clboxTitleganttPrint");
    auto *title = new QHBoxLayout;
    title->addWidget(titleCaption, 0, Qt::AlignTop);
    title->addWidget(p.ganttnameedit, 1);
    auto *titleStyle = new QVBoxLayout;
    AddPageRow(titleStyle, {p.chkgTitleUnderline, p.chkgTitleFrame, p.ganttnamefontbtn});
    AddPageRow(titleStyle, {titleScreen, p.clboxTitleganttShow, titlePrint, p.clboxTitleganttPrint});
    title->addLayout(titleStyle);
    column->addLayout(title);

    QGroupBox *mode = Named(new QGroupBox(QStringLiteral("横道条设置"), page), "rgSetGanttMode");
    p.rgSetGanttMode[0] = new QRadioButton(QStringLiteral("整体设置"), mode);
    p.rgSetGanttMode[1] = new QRadioButton(QStringLiteral("按层设置"), mode);
    p.cbbSelganttlevel = Named(new QComboBox(mode), "cbbSelganttlevel");
    p.cbbSelganttlevel->setMinimumWidth(100);
    auto *modeRow = new QHBoxLayout(mode);
    modeRow->addWidget(p.rgSetGanttMode[0]);
    modeRow->addWidget(p.rgSetGanttMode[1]);
    modeRow->addWidget(p.cbbSelganttlevel);
    auto *modeLine = AddPageRow(column, {mode});

    // Caption, height, screen colour, print colour and fill sample of each bar style.
    auto *bars = new QGridLayout;
    int headerColumn = 1;
    for (const QString &text :
        {QStringLiteral("高度"), QStringLiteral("显示色"), QStringLiteral("打印色"), QStringLiteral("填充样式")})
        bars->addWidget(caption(text), 0, headerColumn++);
    struct TBarRow
    {
        const char *caption;
        const char *height;
        const char *screen;
        const char *print;
        const char *fill;
    };
    static constexpr std::array<TBarRow, TPertsetGanttPage::ShownBarStyles + 1> rows {{
        {"关键工作：", "Criganttheightedt", "CriganttShowcl", "Criganttprintcl", "Criganttbsshp"},
        {"一般工作：", "Genganttheightedt", "Genganttshowcl", "Genganttprintcl", "Genganttbsshp"},
        {"里程碑：", "Milganttheightedt", "Milganttshowcl", "Milganttprintcl", "Milganttbsshp"},
        {"挂起工作：", "Guaqiganttheightedt", "Guaqishowcl", "Guaqiprtcl", "Guaqibsshp"},
        {"实际工作：", "Actualganttheightedt", "Actualganttshowcl", "Actualganttprtcl", "Actualganttbsshp"},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = int(i) + 1;
        bars->addWidget(caption(QString::fromUtf8(rows[i].caption)), row, 0);
        TGanttBarControls &bar = i < p.bars.size() ? p.bars[i] : p.actual;
        bar.height = AddDigitBox(page, rows[i].height, QStringLiteral("0"));
        bar.height->setMaximumWidth(50);
        bar.screenColor = AddPageColorBox(page, rows[i].screen);
        bar.printColor = AddPageColorBox(page, rows[i].print);
        bar.fill = Named(new TLcShape(TLcShape::Kind::Rectangle, page), rows[i].fill);
        bar.fill->setMinimumSize(60, 18);
        bars->addWidget(bar.height, row, 1);
        bars->addWidget(bar.screenColor, row, 2);
        bars->addWidget(bar.printColor, row, 3);
        bars->addWidget(bar.fill, row, 4);
    }

    p.Textganttfontbtn = AddPageButton(page, "Textganttfontbtn", QStringLiteral("正文字体"));
    p.ganttworkfontdlg = CreateFontDialog(this, "ganttworkfontdlg");
    QLabel *textScreen = caption(QStringLiteral("显示色："));
    p.clboxTextganttShow = AddPageColorBox(page, "clboxTextganttShow");
    QLabel *textPrint = caption(QStringLiteral("打印色："));
    p.clboxTextganttPrint = AddPageColorBox(page, "clboxTextganttPrint");
    QGroupBox *texts = new QGroupBox(QStringLiteral("条形图文本"), page);
    p.butSetGanttText = AddPageButton(texts, "butSetGanttText", QStringLiteral("设置"));
    (new QVBoxLayout(texts))->addWidget(p.butSetGanttText);
    auto *textStyle = new QGridLayout;
    textStyle->addWidget(p.Textganttfontbtn, 0, 0, 1, 2);
    textStyle->addWidget(textScreen, 1, 0);
    textStyle->addWidget(p.clboxTextganttShow, 1, 1);
    textStyle->addWidget(textPrint, 2, 0);
    textStyle->addWidget(p.clboxTextganttPrint, 2, 1);
    textStyle->addWidget(texts, 3, 0, 1, 2);
    textStyle->setRowStretch(4, 1);
    auto *barLine = new QHBoxLayout;
    barLine->addLayout(bars);
    barLine->addSpacing(16);
    barLine->addLayout(textStyle);
    barLine->addStretch();
    column->addLayout(barLine);

    p.chkShowGanttBarFrm = AddPageCheck(page, "chkShowGanttBarFrm", QStringLiteral("显示条形图边框"));
    p.chkGanttPaging = AddPageCheck(page, "chkGanttPaging", QStringLiteral("横道图分页显示"));
    p.edtmaxShowRows = AddDigitBox(page, "edtmaxShowRows", QStringLiteral("0"));
    p.edtmaxShowRows->setMaximumWidth(50);
    QLabel *rowsCaption = caption(QStringLiteral("行"));
    p.chkShowChildFrm = AddPageCheck(page, "chkShowChildFrm", QStringLiteral("显示子工作边框"));
    p.chkActualGantt = AddPageCheck(page, "chkActualGantt", QStringLiteral("计划与实际工作时间对比"));
    p.chkWorknamePrtFix = AddPageCheck(page, "chkWorknamePrtFix", QStringLiteral("打印输出显示工作名称前缀"));
    AddPageRow(
        column, {p.chkShowGanttBarFrm, p.chkGanttPaging, p.edtmaxShowRows, rowsCaption, p.chkShowChildFrm, nullptr});
    AddPageRow(column, {p.chkActualGantt, p.chkWorknamePrtFix, nullptr});
    column->addStretch();

    connect(p.ganttnamefontbtn, &QPushButton::clicked, this, &Tpertsetfm::ganttnamefontbtnClick);
    connect(p.Textganttfontbtn, &QPushButton::clicked, this, &Tpertsetfm::TextganttfontbtnClick);
    QLabel *backCaption = caption(QStringLiteral("屏幕背景色"));
    p.clboxGanttBack = AddPageColorBox(page, "clboxGanttBack");
    p.chkShowprtcl = AddPageCheck(page, "chkShowprtcl", QStringLiteral("按打印色显示"));
    modeLine->addSpacing(16);
    modeLine->addWidget(backCaption);
    modeLine->addWidget(p.clboxGanttBack);
    modeLine->addWidget(p.chkShowprtcl);
    modeLine->addStretch();

    connect(p.butSetGanttText, &QPushButton::clicked, this, &Tpertsetfm::butSetGanttTextClick);
    for (QRadioButton *item : p.rgSetGanttMode)
        connect(item, &QRadioButton::clicked, this, &Tpertsetfm::rgSetGanttModeClick);
    connect(p.cbbSelganttlevel, &QComboBox::activated, this, &Tpertsetfm::cbbSelganttlevelSelect);
    connect(p.chkShowprtcl, &QCheckBox::clicked, this, &Tpertsetfm::chkShowprtclClick);
    connect(p.clboxGanttBack, &QComboBox::activated, this, &Tpertsetfm::clboxGanttBackChange);
    for (TGanttBarControls *bar : {&p.bars[0], &p.bars[1], &p.bars[2], &p.bars[3], &p.actual}) {
        TLcShape *shape = bar->fill;
        shape->setToolTip(QStringLiteral("设置填充样式"));
        shape->setMouseTracking(true);
        shape->installEventFilter(this);
        connect(shape, &TLcShape::MousePressed, this, [this, shape] { CriganttbsshpMouseDown(*shape); });
    }
}

void Tpertsetfm::rgSetGanttModeClick()
{
    SetWholeBarSetting(IsWholeBarSetting());
}

void Tpertsetfm::cbbSelganttlevelSelect(int level)
{
    // The bars shown so far go into their level (every level when set as a whole) first.
    m_controller->ReadGanttRowStyle(*this);
    m_controller->ShownLevel = level;
    m_controller->ShowGanttRowStyle(*this, level);
}

void Tpertsetfm::butSetGanttTextClick()
{
    if (m_document)
        m_controller->EditWorkStyle(*this, *m_document);
}

void Tpertsetfm::CriganttbsshpMouseDown(TLcShape &shape)
{
    EditBrushOf(shape);
}

void Tpertsetfm::CriganttbsshpMouseMove(TLcShape &shape)
{
    shape.PenWidth = 2;
    shape.PenColor = Red;
    shape.update();
}

void Tpertsetfm::CriganttbsshpMouseLeave(TLcShape &shape)
{
    shape.PenWidth = 1;
    shape.PenColor = Black;
    shape.update();
}

void Tpertsetfm::EditBrushOf(TLcShape &shape)
{
    EditBrushStyle(shape.Brush, Black);
    shape.update();
}

bool Tpertsetfm::IsWholeBarSetting() const
{
    return GanttPage.rgSetGanttMode[0]->isChecked();
}

void Tpertsetfm::SetWholeBarSetting(bool whole)
{
    GanttPage.rgSetGanttMode[whole ? 0 : 1]->setChecked(true);
    GanttPage.cbbSelganttlevel->setEnabled(!whole);
}

void Tpertsetfm::ganttnamefontbtnClick()
{
    ExecFontDialog(*GanttPage.ganttnamefontdlg, GanttPage.titleFont);
}

void Tpertsetfm::TextganttfontbtnClick()
{
    ExecFontDialog(*GanttPage.ganttworkfontdlg, GanttPage.workFont);
}

void Tpertsetfm::LoadGanttTitleAndColumns()
{
    ::gantt record;
    m_document->GetGanttRecord(record);
    GanttPage.ganttnameedit->setPlainText(record.title);
    GanttPage.ganttnametoscaleinvedit->setText(QString::number(record.titleGap));
    GanttPage.ganttrightframeedit->setText(QString::number(record.secondLayoutValue));
    ColumnList = m_document->GetGantt().GetColumns();
    ColumnsPage.cbbSeldatacol->setCurrentIndex(TPertsetColumnsPage::WorkInfo);
    FillShownColumnsGrid(ColumnList);
    FillHiddenColumnsList(ColumnList, ColumnsPage.cbbSeldatacol->currentIndex());
}

void Tpertsetfm::StoreGanttTitleAndColumns()
{
    StoreGanttTitle();
    ReadShownColumnsGrid();
    m_document->GetGantt().SetColumns(ColumnList);
}

void Tpertsetfm::StoreGanttTitle()
{
    // The fields this page does not show (the frame, the origin, the table line) stay.
    ::gantt record;
    m_document->GetGanttRecord(record);
    record.title = GanttPage.ganttnameedit->toPlainText().trimmed();
    record.titleGap = BoxWholeNumber(GanttPage.ganttnametoscaleinvedit, record.titleGap);
    record.secondLayoutValue = BoxWholeNumber(GanttPage.ganttrightframeedit, record.secondLayoutValue);
    m_document->SetGanttRecord(record);
}

void TPertSetfmCtr::LoadGanttPaging(Tpertsetfm &form, Tpertgra &document)
{
    LoadGanttPage(form, document);
    const TGanttSet &settings = document.GetGanttSet();
    form.GanttPage.chkGanttPaging->setChecked(settings.PagedDisplay);
    form.GanttPage.edtmaxShowRows->setText(QString::number(settings.MaxRowsPerPage));
}

void TPertSetfmCtr::StoreGanttPaging(Tpertsetfm &form, Tpertgra &document)
{
    StoreGanttPage(form, document);
    TGanttSet settings = document.GetGanttSet();
    settings.PagedDisplay = form.GanttPage.chkGanttPaging->isChecked();
    settings.MaxRowsPerPage = BoxWholeNumber(form.GanttPage.edtmaxShowRows, settings.MaxRowsPerPage);
    document.SetGanttSet(settings);
}

void TPertSetfmCtr::LoadGanttPage(Tpertsetfm &form, Tpertgra &document)
{
    TPertsetGanttPage &p = form.GanttPage;
    const Tgantt &chart = document.GetGantt();
    const TGanttSet &settings = document.GetGanttSet();
    p.titleFont = settings.TitleFont.Font();
    p.clboxTitleganttShow->SetSelected(settings.TitleScreenColor);
    p.clboxTitleganttPrint->SetSelected(settings.TitlePrintColor);
    p.chkgTitleUnderline->setChecked(chart.IsTitleUnderlined());
    p.chkgTitleFrame->setChecked(chart.IsTitleFramed());
    form.SetWholeBarSetting(settings.WholeBarSetting);

    RowStyles = settings.RowStyles;
    p.cbbSelganttlevel->clear();
    for (size_t level = 0; level < RowStyles.size(); ++level)
        p.cbbSelganttlevel->addItem(QStringLiteral("第%1层").arg(level + 1));
    p.cbbSelganttlevel->setCurrentIndex(0);
    ShownLevel = 0;
    ShowGanttRowStyle(form, 0);

    p.chkShowChildFrm->setChecked(chart.HasChildRowBorders());
    p.chkActualGantt->setChecked(settings.GetActualGantt());
    p.actual.height->setText(QString::number(settings.ActualBarStyle.height));
    p.actual.screenColor->SetSelected(settings.ActualBarStyle.screenColor);
    p.actual.printColor->SetSelected(settings.ActualBarStyle.printColor);
    ShowFill(p.actual.fill, settings.ActualBarStyle.brushStyle);
    p.chkWorknamePrtFix->setChecked(settings.PrintNamePrefix);
    p.chkShowGanttBarFrm->setChecked(settings.ShowBarFrame);
}

void TPertSetfmCtr::StoreGanttPage(Tpertsetfm &form, Tpertgra &document)
{
    TPertsetGanttPage &p = form.GanttPage;
    TGanttSet settings = document.GetGanttSet();
    settings.TitleFont.Assign(p.titleFont);
    settings.TitleScreenColor = p.clboxTitleganttShow->Selected();
    settings.TitlePrintColor = p.clboxTitleganttPrint->Selected();
    ShownLevel = p.cbbSelganttlevel->currentIndex();
    ReadGanttRowStyle(form);
    settings.RowStyles = RowStyles;
    settings.WholeBarSetting = form.IsWholeBarSetting();
    settings.SetActualGantt(p.chkActualGantt->isChecked());
    ReadBar(p.actual, settings.ActualBarStyle);
    settings.PrintNamePrefix = p.chkWorknamePrtFix->isChecked();
    settings.ShowBarFrame = p.chkShowGanttBarFrm->isChecked();
    document.SetGanttSet(settings);

    ::gantt look;
    document.GetGanttRecord(look);
    look.titleUnderline = p.chkgTitleUnderline->isChecked();
    look.titleFrame = p.chkgTitleFrame->isChecked();
    look.childRowBorders = p.chkShowChildFrm->isChecked();
    document.SetGanttRecord(look);
}

void TPertSetfmCtr::ShowGanttRowStyle(Tpertsetfm &form, int level)
{
    if (RowStyles.empty())
        return;
    if (level < 0 || size_t(level) >= RowStyles.size())
        level = 0;
    const TGanttRowStyle &rowStyle = RowStyles[size_t(level)];
    TPertsetGanttPage &p = form.GanttPage;
    WorkStyle.Assign(rowStyle.barStyles[barclass::Critical]);
    for (size_t i = 0; i < p.bars.size(); ++i)
        ShowBar(p.bars[i], rowStyle.barStyles[i]);
    p.clboxTextganttShow->SetSelected(rowStyle.textScreenColor);
    p.clboxTextganttPrint->SetSelected(rowStyle.textPrintColor);
    p.workFont = rowStyle.font.Font();
}

void TPertSetfmCtr::ReadGanttRowStyle(Tpertsetfm &form)
{
    // What the page does not show takes a new row style's defaults.
    const TPertsetGanttPage &p = form.GanttPage;
    TGanttRowStyle read;
    for (size_t i = 0; i < p.bars.size(); ++i)
        ReadBar(p.bars[i], read.barStyles[i]);
    read.font.Assign(p.workFont);
    read.textScreenColor = p.clboxTextganttShow->Selected();
    read.textPrintColor = p.clboxTextganttPrint->Selected();
    read.SetAllBarTexts(WorkStyle);
    if (form.IsWholeBarSetting()) {
        for (TGanttRowStyle &rowStyle : RowStyles)
            rowStyle = read;
    } else if (ShownLevel >= 0 && size_t(ShownLevel) < RowStyles.size()) {
        RowStyles[size_t(ShownLevel)] = read;
    }
}

void TPertSetfmCtr::EditWorkStyle(Tpertsetfm &form, Tpertgra &document)
{
    std::vector<TGanttShowData> columns;
    document.AddResourceUsageColumns(columns);
    TfmGanttStyleSet editor(&form, &WorkStyle, columns, TViewMode::Gantt);
    editor.SetTabVisible(TfmGanttStyleSet::tabGanttstyle, false);
    editor.exec();
}
