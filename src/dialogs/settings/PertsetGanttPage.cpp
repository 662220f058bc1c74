// The page "横道图属性" of the property settings dialog.
#include "dialogs/settings/PertsetGanttPage.h"

#include "dialogs/settings/FmGanttStyleSet.h"
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/GanttSet.h"
#include "network/Pertgra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Colours are plain integers with the red component in the lowest byte, so 0x0000FF is red here,
// whereas Qt's own RGB values would read it as blue.
constexpr std::int32_t Black = 0x000000;
constexpr std::int32_t Red = 0x0000FF;

// Replaces the sample's whole brush, so only the brush style comes from the settings and the
// sample is drawn in black whatever the bar's two colours are. The shape then holds the style:
// ReadBar takes it back from there.
void ShowFill(TLcShape *shape, std::int32_t brushStyle)
{
    shape->Brush = {brushStyle, Black};
    shape->update();
}

// Counterpart of ReadBar: the same four values go out to the controls here and come back there, so
// a value added to one needs adding to the other.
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

// The two gap boxes are created before BuildLayout because it places them in the grid at once. The
// page keeps a reference to the working state, which must outlive it, and the document pointer may
// be null.
TPertsetGanttPage::TPertsetGanttPage(QWidget *dialog, TPertSetfmCtr &working, Tpertgra *document)
    : m_working(working)
    , m_document(document)
{
    ganttnametoscaleinvedit
        = AddCaptionedBox(this, "ganttnametoscaleinvedit", QStringLiteral("标题与边框间距："), QStringLiteral("0"));
    ganttrightframeedit
        = AddCaptionedBox(this, "ganttrightframeedit", QStringLiteral("图与右边框距："), QStringLiteral("0"));
    BuildLayout(dialog);
    KeepRange(ganttnametoscaleinvedit, 0, 500, false);
    KeepRange(ganttrightframeedit, 0, 500, false);
}

// The page becomes the parent of the controls, while the dialog is handed to the two font dialogs.
// Connections come last, once the controls they use exist.
void TPertsetGanttPage::BuildLayout(QWidget *dialog)
{
    QWidget *page = this;
    const auto caption = [page](const QString &text) { return new QLabel(text, page); };

    auto *column = new QVBoxLayout(page);
    auto *gaps = new QGridLayout;
    AddLabelledBox(*gaps, ganttnametoscaleinvedit, 0, 0);
    AddLabelledBox(*gaps, ganttrightframeedit, 0, 3);
    // Columns 2 and 5 take the spare width, which keeps the two boxes, placed from columns 0 and
    // 3, from being pulled wide.
    gaps->setColumnStretch(2, 1);
    gaps->setColumnStretch(5, 1);
    column->addLayout(gaps);

    QLabel *titleCaption = caption(QStringLiteral("横道图标题名称  名称："));
    ganttnameedit = AddPageMemo(page, "ganttnameedit");
    // Two lines of the title, as designed, at any font.
    ganttnameedit->setMinimumHeight(46);
    // The limit grows with the font but never drops below the minimum height: a line spacing of 14
    // gives 44, so 46 applies, while a spacing of 20 gives 56.
    ganttnameedit->setMaximumHeight(std::max(46, 2 * ganttnameedit->fontMetrics().lineSpacing() + 16));
    chkgTitleUnderline = AddPageCheck(page, "chkgTitleUnderline", QStringLiteral("绘制标题下划线"));
    chkgTitleFrame = AddPageCheck(page, "chkgTitleFrame", QStringLiteral("绘制标题边框"));
    ganttnamefontbtn = AddPageButton(page, "ganttnamefontbtn", QStringLiteral("字体"));
    ganttnamefontdlg = CreateFontDialog(dialog, "ganttnamefontdlg");
    QLabel *titleScreen = caption(QStringLiteral("显示色："));
    clboxTitleganttShow = AddPageColorBox(page, "clboxTitleganttShow");
    QLabel *titlePrint = caption(QStringLiteral("打印色："));
    clboxTitleganttPrint = AddPageColorBox(page, "clboxTitleganttPrint");
    auto *title = new QHBoxLayout;
    title->addWidget(titleCaption, 0, Qt::AlignTop);
    title->addWidget(ganttnameedit, 1);
    auto *titleStyle = new QVBoxLayout;
    AddPageRow(titleStyle, {chkgTitleUnderline, chkgTitleFrame, ganttnamefontbtn});
    AddPageRow(titleStyle, {titleScreen, clboxTitleganttShow, titlePrint, clboxTitleganttPrint});
    title->addLayout(titleStyle);
    column->addLayout(title);

    QGroupBox *mode = Named(new QGroupBox(QStringLiteral("横道条设置"), page), "rgSetGanttMode");
    // Index 0 means one setting for all levels and index 1 a setting per level; IsWholeBarSetting
    // and SetWholeBarSetting depend on this order. Sharing the group box as parent makes the two
    // buttons exclude each other.
    rgSetGanttMode[0] = new QRadioButton(QStringLiteral("整体设置"), mode);
    rgSetGanttMode[1] = new QRadioButton(QStringLiteral("按层设置"), mode);
    cbbSelganttlevel = Named(new QComboBox(mode), "cbbSelganttlevel");
    cbbSelganttlevel->setMinimumWidth(100);
    auto *modeRow = new QHBoxLayout(mode);
    modeRow->addWidget(rgSetGanttMode[0]);
    modeRow->addWidget(rgSetGanttMode[1]);
    modeRow->addWidget(cbbSelganttlevel);
    // The row is kept in a variable because the background colour and print colour controls are
    // appended to it further down.
    auto *modeLine = AddPageRow(column, {mode});

    // Caption, height, screen colour, print colour and fill sample of each bar style.
    auto *barGrid = new QGridLayout;
    // Column 0 belongs to the row captions, so the headers start at column 1.
    int headerColumn = 1;
    for (const QString &text :
        {QStringLiteral("高度"), QStringLiteral("显示色"), QStringLiteral("打印色"), QStringLiteral("填充样式")})
        barGrid->addWidget(caption(text), 0, headerColumn++);
    // The caption of one bar row and the object names given to its four controls.
    struct TBarRow
    {
        const char *caption;
        const char *height;
        const char *screen;
        const char *print;
        const char *fill;
    };
    // The rows before the last must follow the order of a row style's barStyles, since
    // ShowRowStyle and ReadRowStyle pair bars[i] with barStyles[i]. The last row is the actual
    // work bar, which belongs to no level.
    static constexpr std::array<TBarRow, ShownBarStyles + 1> rows {{
        {"关键工作：", "Criganttheightedt", "CriganttShowcl", "Criganttprintcl", "Criganttbsshp"},
        {"一般工作：", "Genganttheightedt", "Genganttshowcl", "Genganttprintcl", "Genganttbsshp"},
        {"里程碑：", "Milganttheightedt", "Milganttshowcl", "Milganttprintcl", "Milganttbsshp"},
        {"挂起工作：", "Guaqiganttheightedt", "Guaqishowcl", "Guaqiprtcl", "Guaqibsshp"},
        {"实际工作：", "Actualganttheightedt", "Actualganttshowcl", "Actualganttprtcl", "Actualganttbsshp"},
    }};
    for (size_t i = 0; i < rows.size(); ++i) {
        // Grid row 0 holds the headers, so the entry with index 0 lands in row 1.
        const int row = int(i) + 1;
        barGrid->addWidget(caption(QString::fromUtf8(rows[i].caption)), row, 0);
        // An index past the end of bars selects the separate actual bar: indexes 0 to 3 fill bars
        // and index 4 fills actual.
        TGanttBarControls &bar = i < bars.size() ? bars[i] : actual;
        bar.height = AddDigitBox(page, rows[i].height, QStringLiteral("0"));
        bar.height->setMaximumWidth(50);
        bar.screenColor = AddPageColorBox(page, rows[i].screen);
        bar.printColor = AddPageColorBox(page, rows[i].print);
        bar.fill = Named(new TLcShape(TLcShape::Kind::Rectangle, page), rows[i].fill);
        bar.fill->setMinimumSize(60, 18);
        barGrid->addWidget(bar.height, row, 1);
        barGrid->addWidget(bar.screenColor, row, 2);
        barGrid->addWidget(bar.printColor, row, 3);
        barGrid->addWidget(bar.fill, row, 4);
    }

    Textganttfontbtn = AddPageButton(page, "Textganttfontbtn", QStringLiteral("正文字体"));
    ganttworkfontdlg = CreateFontDialog(dialog, "ganttworkfontdlg");
    QLabel *textScreen = caption(QStringLiteral("显示色："));
    clboxTextganttShow = AddPageColorBox(page, "clboxTextganttShow");
    QLabel *textPrint = caption(QStringLiteral("打印色："));
    clboxTextganttPrint = AddPageColorBox(page, "clboxTextganttPrint");
    QGroupBox *texts = new QGroupBox(QStringLiteral("条形图文本"), page);
    butSetGanttText = AddPageButton(texts, "butSetGanttText", QStringLiteral("设置"));
    (new QVBoxLayout(texts))->addWidget(butSetGanttText);
    auto *textStyle = new QGridLayout;
    textStyle->addWidget(Textganttfontbtn, 0, 0, 1, 2);
    textStyle->addWidget(textScreen, 1, 0);
    textStyle->addWidget(clboxTextganttShow, 1, 1);
    textStyle->addWidget(textPrint, 2, 0);
    textStyle->addWidget(clboxTextganttPrint, 2, 1);
    textStyle->addWidget(texts, 3, 0, 1, 2);
    textStyle->setRowStretch(4, 1);
    auto *barLine = new QHBoxLayout;
    barLine->addLayout(barGrid);
    barLine->addSpacing(16);
    barLine->addLayout(textStyle);
    barLine->addStretch();
    column->addLayout(barLine);

    chkShowGanttBarFrm = AddPageCheck(page, "chkShowGanttBarFrm", QStringLiteral("显示条形图边框"));
    chkGanttPaging = AddPageCheck(page, "chkGanttPaging", QStringLiteral("横道图分页显示"));
    edtmaxShowRows = AddDigitBox(page, "edtmaxShowRows", QStringLiteral("0"));
    edtmaxShowRows->setMaximumWidth(50);
    QLabel *rowsCaption = caption(QStringLiteral("行"));
    chkShowChildFrm = AddPageCheck(page, "chkShowChildFrm", QStringLiteral("显示子工作边框"));
    chkActualGantt = AddPageCheck(page, "chkActualGantt", QStringLiteral("计划与实际工作时间对比"));
    chkWorknamePrtFix = AddPageCheck(page, "chkWorknamePrtFix", QStringLiteral("打印输出显示工作名称前缀"));
    AddPageRow(column, {chkShowGanttBarFrm, chkGanttPaging, edtmaxShowRows, rowsCaption, chkShowChildFrm, nullptr});
    AddPageRow(column, {chkActualGantt, chkWorknamePrtFix, nullptr});
    column->addStretch();

    // The font buttons work on titleFont and workFont, which the page holds itself; they reach the
    // settings through Store and ReadRowStyle.
    connect(ganttnamefontbtn, &QPushButton::clicked, this, [this] { ExecFontDialog(*ganttnamefontdlg, titleFont); });
    connect(Textganttfontbtn, &QPushButton::clicked, this, [this] { ExecFontDialog(*ganttworkfontdlg, workFont); });
    QLabel *backCaption = caption(QStringLiteral("屏幕背景色"));
    clboxGanttBack = AddPageColorBox(page, "clboxGanttBack");
    chkShowprtcl = AddPageCheck(page, "chkShowprtcl", QStringLiteral("按打印色显示"));
    modeLine->addSpacing(16);
    modeLine->addWidget(backCaption);
    modeLine->addWidget(clboxGanttBack);
    modeLine->addWidget(chkShowprtcl);
    modeLine->addStretch();

    connect(butSetGanttText, &QPushButton::clicked, this, &TPertsetGanttPage::butSetGanttTextClick);
    // The clicked signal comes after the button's state has changed, so IsWholeBarSetting already
    // returns the new choice and the call brings the level box into line. It is not emitted by
    // setChecked, so Load does not set this off.
    for (QRadioButton *item : rgSetGanttMode)
        connect(item, &QRadioButton::clicked, this, [this] { SetWholeBarSetting(IsWholeBarSetting()); });
    // The activated signal is sent for the user's choice, not for changes made in code. Otherwise
    // refilling the box in Load would run the handler and write the previously shown bars into the
    // freshly loaded row styles.
    connect(cbbSelganttlevel, &QComboBox::activated, this, &TPertsetGanttPage::cbbSelganttlevelSelect);
    // This check and the background colour below take no part in Load or Store. Their changes go
    // out through callbacks, and an unset callback means the click has no further effect.
    connect(chkShowprtcl, &QCheckBox::clicked, this, [this] {
        if (OnSchemeChosen)
            OnSchemeChosen(chkShowprtcl->isChecked());
    });
    connect(clboxGanttBack, &QComboBox::activated, this, [this] {
        if (OnBackColorChosen)
            OnBackColorChosen(clboxGanttBack->Selected());
    });
    // The five fill samples act as buttons. Mouse tracking delivers move events without a pressed
    // button, which the hover outline in eventFilter needs.
    for (TGanttBarControls *bar : {&bars[0], &bars[1], &bars[2], &bars[3], &actual}) {
        TLcShape *shape = bar->fill;
        shape->setToolTip(QStringLiteral("设置填充样式"));
        shape->setMouseTracking(true);
        shape->installEventFilter(this);
        // The pointer is captured by value because the loop variable is gone by the time of a
        // click. The edit changes the shape's own brush, and the style enters the settings when
        // ReadBar next runs.
        connect(shape, &TLcShape::MousePressed, this, [shape] {
            EditBrushStyle(shape->Brush, Black);
            shape->update();
        });
    }
}

// Draws the hover outline of the fill samples. It consumes nothing itself: each event goes on to
// the base class, whose result is returned.
bool TPertsetGanttPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (IsBarStyleShape(watched) && (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::Leave)) {
        // The cast is valid because IsBarStyleShape has matched the object against the page's own
        // fill shapes.
        auto *shape = static_cast<TLcShape *>(watched);
        // Enter and move both count as hovering, giving a red outline of width 2; leaving restores
        // black and width 1.
        const bool hovered = type != QEvent::Leave;
        shape->PenWidth = hovered ? 2 : 1;
        shape->PenColor = hovered ? Red : Black;
        shape->update();
    }
    return TPertsetPage::eventFilter(watched, event);
}

bool TPertsetGanttPage::IsBarStyleShape(const QObject *watched) const
{
    if (watched == actual.fill)
        return true;
    return std::any_of(
        bars.begin(), bars.end(), [watched](const TGanttBarControls &bar) { return bar.fill == watched; });
}

void TPertsetGanttPage::cbbSelganttlevelSelect(int level)
{
    // The bars shown so far go into their level (every level when set as a whole) first.
    ReadRowStyle();
    // ShownLevel changes only after ReadRowStyle, which uses it as the target. Going from level 0
    // to 2 stores the bars in entry 0 and then shows entry 2; the other order would put level 0's
    // bars into entry 2.
    m_working.ShownLevel = level;
    ShowRowStyle(level);
}

// Opens the text editor on WorkStyle, which ShowRowStyle filled from the shown level. The result
// reaches the row styles only when ReadRowStyle passes WorkStyle to SetAllBarTexts. Without a
// document there are no columns to offer, so nothing opens.
void TPertsetGanttPage::butSetGanttTextClick()
{
    if (!m_document)
        return;
    std::vector<TGanttShowData> columns;
    m_document->AddResourceUsageColumns(columns);
    TfmGanttStyleSet editor(window(), &m_working.WorkStyle, columns, TViewMode::Gantt);
    editor.SetTabVisible(TfmGanttStyleSet::tabGanttstyle, false);
    editor.exec();
}

bool TPertsetGanttPage::IsWholeBarSetting() const
{
    return rgSetGanttMode[0]->isChecked();
}

void TPertsetGanttPage::SetWholeBarSetting(bool whole)
{
    // In an exclusive pair, unchecking one button does not select the other, so the code picks the
    // button to check.
    rgSetGanttMode[whole ? 0 : 1]->setChecked(true);
    cbbSelganttlevel->setEnabled(!whole);
}

// Handles the title text and the two gaps, which Load leaves alone; StoreTitle is its counterpart.
void TPertsetGanttPage::LoadTitle(const Tpertgra &document)
{
    ::gantt record;
    document.GetGanttRecord(record);
    ganttnameedit->setPlainText(record.title);
    ganttnametoscaleinvedit->setText(QString::number(record.titleGap));
    ganttrightframeedit->setText(QString::number(record.secondLayoutValue));
}

void TPertsetGanttPage::StoreTitle(Tpertgra &document)
{
    // The fields this page does not show (the frame, the origin, the table line) stay.
    ::gantt record;
    document.GetGanttRecord(record);
    // Blanks and line breaks at both ends are dropped, so a title of spaces alone is stored as
    // empty.
    record.title = ganttnameedit->toPlainText().trimmed();
    record.titleGap = BoxWholeNumber(ganttnametoscaleinvedit, record.titleGap);
    record.secondLayoutValue = BoxWholeNumber(ganttrightframeedit, record.secondLayoutValue);
    document.SetGanttRecord(record);
}

// Fills the page and replaces the working row styles with the document's. Later level switches
// change that working copy, and the document gets it back in Store.
void TPertsetGanttPage::Load(Tpertgra &document)
{
    const Tgantt &chart = document.GetGantt();
    const TGanttSet &settings = document.GetGanttSet();
    titleFont = settings.TitleFont.Font();
    clboxTitleganttShow->SetSelected(settings.TitleScreenColor);
    clboxTitleganttPrint->SetSelected(settings.TitlePrintColor);
    chkgTitleUnderline->setChecked(chart.IsTitleUnderlined());
    chkgTitleFrame->setChecked(chart.IsTitleFramed());
    SetWholeBarSetting(settings.WholeBarSetting);

    m_working.RowStyles = settings.RowStyles;
    cbbSelganttlevel->clear();
    // Item index and index in RowStyles are the same number, which the level handler and Store
    // rely on; only the label counts from one, so index 0 reads "第1层".
    for (size_t level = 0; level < m_working.RowStyles.size(); ++level)
        cbbSelganttlevel->addItem(QStringLiteral("第%1层").arg(level + 1));
    cbbSelganttlevel->setCurrentIndex(0);
    m_working.ShownLevel = 0;
    // With no row styles this returns at once and the bar controls keep what they showed.
    ShowRowStyle(0);

    chkShowChildFrm->setChecked(chart.HasChildRowBorders());
    chkActualGantt->setChecked(settings.GetActualGantt());
    // The actual work bar comes from the settings directly, as there is one for the whole chart
    // and none per level.
    actual.height->setText(QString::number(settings.ActualBarStyle.height));
    actual.screenColor->SetSelected(settings.ActualBarStyle.screenColor);
    actual.printColor->SetSelected(settings.ActualBarStyle.printColor);
    ShowFill(actual.fill, settings.ActualBarStyle.brushStyle);
    chkWorknamePrtFix->setChecked(settings.PrintNamePrefix);
    chkShowGanttBarFrm->setChecked(settings.ShowBarFrame);
    chkGanttPaging->setChecked(settings.PagedDisplay);
    edtmaxShowRows->setText(QString::number(settings.MaxRowsPerPage));
}

// Writes in three rounds: the settings, the chart record, then the settings again for paging. Each
// round fetches the current values first, so fields this page does not edit survive.
void TPertsetGanttPage::Store(Tpertgra &document)
{
    TGanttSet settings = document.GetGanttSet();
    settings.TitleFont.Assign(titleFont);
    settings.TitleScreenColor = clboxTitleganttShow->Selected();
    settings.TitlePrintColor = clboxTitleganttPrint->Selected();
    // The bars on the page must be read into RowStyles before that list is copied into the
    // settings, or the last edits would be lost. An empty level box gives -1, which ReadRowStyle's
    // range check turns away.
    m_working.ShownLevel = cbbSelganttlevel->currentIndex();
    ReadRowStyle();
    settings.RowStyles = m_working.RowStyles;
    settings.WholeBarSetting = IsWholeBarSetting();
    settings.SetActualGantt(chkActualGantt->isChecked());
    ReadBar(actual, settings.ActualBarStyle);
    settings.PrintNamePrefix = chkWorknamePrtFix->isChecked();
    settings.ShowBarFrame = chkShowGanttBarFrm->isChecked();
    document.SetGanttSet(settings);

    ::gantt look;
    document.GetGanttRecord(look);
    look.titleUnderline = chkgTitleUnderline->isChecked();
    look.titleFrame = chkgTitleFrame->isChecked();
    look.childRowBorders = chkShowChildFrm->isChecked();
    document.SetGanttRecord(look);

    // A fresh copy is taken instead of reusing the one above, so whatever the two calls before
    // left in the document is kept and only the two paging fields change.
    TGanttSet paging = document.GetGanttSet();
    paging.PagedDisplay = chkGanttPaging->isChecked();
    paging.MaxRowsPerPage = BoxWholeNumber(edtmaxShowRows, paging.MaxRowsPerPage);
    document.SetGanttSet(paging);
}

// Shows one level's style without changing ShownLevel, which the callers set themselves. A level
// outside the list falls back to the first: with three levels, both -1 and 3 show entry 0.
void TPertsetGanttPage::ShowRowStyle(int level)
{
    const std::vector<TGanttRowStyle> &rowStyles = m_working.RowStyles;
    if (rowStyles.empty())
        return;
    if (level < 0 || size_t(level) >= rowStyles.size())
        level = 0;
    const TGanttRowStyle &rowStyle = rowStyles[size_t(level)];
    // The critical bar's style stands for the whole level in the text editor. ReadRowStyle later
    // hands it to SetAllBarTexts for the level's bars together.
    m_working.WorkStyle.Assign(rowStyle.barStyles[barclass::Critical]);
    for (size_t i = 0; i < bars.size(); ++i)
        ShowBar(bars[i], rowStyle.barStyles[i]);
    clboxTextganttShow->SetSelected(rowStyle.textScreenColor);
    clboxTextganttPrint->SetSelected(rowStyle.textPrintColor);
    workFont = rowStyle.font.Font();
}

// Builds a complete row style from the page and puts it over the target entries, rather than
// patching the existing one. Callers must have ShownLevel on the level whose bars are on screen.
void TPertsetGanttPage::ReadRowStyle()
{
    // What the page does not show takes a new row style's defaults.
    TGanttRowStyle read;
    // ReadBar works on a new style here, so an empty height box yields the default height, not the
    // one the level had before.
    for (size_t i = 0; i < bars.size(); ++i)
        ReadBar(bars[i], read.barStyles[i]);
    read.font.Assign(workFont);
    read.textScreenColor = clboxTextganttShow->Selected();
    read.textPrintColor = clboxTextganttPrint->Selected();
    read.SetAllBarTexts(m_working.WorkStyle);
    std::vector<TGanttRowStyle> &rowStyles = m_working.RowStyles;
    // Set as a whole, every level receives the same style, so three differing levels become three
    // equal ones, and returning to the setting per level does not bring the differences back.
    if (IsWholeBarSetting()) {
        for (TGanttRowStyle &rowStyle : rowStyles)
            rowStyle = read;
    } else if (m_working.ShownLevel >= 0 && size_t(m_working.ShownLevel) < rowStyles.size()) {
        // Only the shown level is replaced. A ShownLevel outside the list, as with no levels at
        // all, writes nothing.
        rowStyles[size_t(m_working.ShownLevel)] = read;
    }
}
