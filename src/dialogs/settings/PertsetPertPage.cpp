// The page " 网络图属性" of the property settings dialog.
#include "dialogs/settings/PertsetPertPage.h"

#include "dialogs/settings/PertsetColorSchemes.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "network/Pertgra.h"
#include "render/Pertgrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <iterator>
#include <utility>
#include <vector>

namespace {

// Arrowheads of emptied boxes.
constexpr int EmptyArrowLength = 10;
// Both values match the texts BuildLayout gives the two boxes at first, "10" and "5", so clearing
// a box brings back its initial size.
constexpr int EmptyArrowWidth = 5;

// The text of an arrowhead box, which becomes `fallback` when it is empty.
int ArrowBoxNumber(QLineEdit *box, int fallback)
{
    // The box is refilled before it is read, so the page shows the number that gets stored. Blanks
    // count as empty, while a typed "0" is kept as 0.
    if (box->text().trimmed().isEmpty())
        box->setText(QString::number(fallback));
    return BoxWholeNumber(box, fallback);
}

} // namespace

// Makes the number boxes with their ranges first, then the other controls, then the layout, and
// connects the signals last. BuildLayout relies on the controls made here, and the scheme switches
// rely on the colour boxes BuildLayout makes.
TPertsetPertPage::TPertsetPertPage(TPertsetColorSchemes &schemes)
    : m_schemes(schemes)
{
    const QString zero = QStringLiteral("0");
    // Going through AddCaptionedBox gives each box the buddy caption that AddLabelledBox looks up
    // when the grid is filled.
    const auto box = [this, &zero](const char *name, const QString &caption) {
        return AddCaptionedBox(this, name, caption, zero);
    };
    arrayfenzuwidthedit = box("arrayfenzuwidthedit", QStringLiteral("区域说明宽度："));
    pencriticaledit = box("pencriticaledit", QStringLiteral("关键工作"));
    pengeneraledit = box("pengeneraledit", QStringLiteral("一般工作"));
    pentimedicedit = box("pentimedicedit", QStringLiteral("时差线"));
    penfuzhuedit = box("penfuzhuedit", QStringLiteral("辅助工作"));
    penguaqiedit = box("penguaqiedit", QStringLiteral("挂起工作"));
    topframeedit = box("topframeedit", QStringLiteral("上边框"));
    bottomframeedit = box("bottomframeedit", QStringLiteral("下边框"));
    rightframeedit = box("rightframeedit", QStringLiteral("右边框"));
    nametoscaleinvedit = box("nametoscaleinvedit", QStringLiteral("标题与边框间距："));
    vertex_r_xedit = box("vertex_r_xedit", QStringLiteral("节点半径:X"));
    vertex_r_yedit = box("vertex_r_yedit", QStringLiteral("Y"));
    scalenamewidthedit = box("scalenamewidthedit", QStringLiteral("左边框"));
    // Widths, margins and sizes the drawing can live with.
    for (QLineEdit *width : {pencriticaledit, pengeneraledit, pentimedicedit, penfuzhuedit, penguaqiedit})
        KeepRange(width, 0, 20, false);
    for (QLineEdit *distance : {topframeedit, bottomframeedit, rightframeedit, nametoscaleinvedit})
        KeepRange(distance, 0, 500, false);
    KeepRange(arrayfenzuwidthedit, 0, 1000, false);
    KeepRange(vertex_r_xedit, 0, 100, true);
    KeepRange(vertex_r_yedit, 0, 100, true);
    KeepRange(scalenamewidthedit, 0, 1000, true);

    projectnameedit = Named(new QPlainTextEdit(this), "projectnameedit");
    displayrdb = Named(new QRadioButton(QStringLiteral("屏幕色显示"), this), "displayrdb");
    printrdb = Named(new QRadioButton(QStringLiteral("打印色显示"), this), "printrdb");
    lblPertback = Named(new QLabel(QStringLiteral("背景色"), this), "lblPertback");
    clboxPertback = AddPageColorBox(this, "clboxPertback");
    BuildLayout();

    // A scheme's switch runs when its button becomes checked, by a click or by the program.
    displayrdb->setChecked(true);
    // Connected after the first setChecked, so that building the page runs no switch. Otherwise
    // displayrdbClick would copy the colours of the unfilled boxes into the print scheme before
    // Load has run. Both buttons emit toggled on a change, and the one losing its check returns at
    // once.
    connect(displayrdb, &QRadioButton::toggled, this, &TPertsetPertPage::displayrdbClick);
    connect(printrdb, &QRadioButton::toggled, this, &TPertsetPertPage::printrdbClick);
    // The activated signal comes from the planner's own pick, not from a change made by the
    // program. That is why ShowScreenColors, which fills this box itself, calls ShowBackColor as
    // well.
    connect(clboxPertback, &QComboBox::activated, this, &TPertsetPertPage::clboxPertbackChange);
}

// Lays the page out on seven columns: caption, box and colour box in 0 to 2, a gap in 3, and the
// same again in 4 to 6. The fifteen number boxes take rows 0 to 7, and the title, flags and font
// buttons follow below. Row numbers are derived from the box count, so adding a box moves the
// lower part down.
void TPertsetPertPage::BuildLayout()
{
    // Colour boxes beside their line-width boxes; the boxes take a digit each.
    std::vector<std::pair<QLineEdit *, TLcColorBox *>> beside;
    // The colour box is only remembered here, because its place depends on the cell its width box
    // gets later.
    const auto besideWidth = [this, &beside](QLineEdit *width, const char *name) {
        TDigitKeyFilter::Install(width, 1);
        TLcColorBox *colour = AddPageColorBox(this, name);
        beside.emplace_back(width, colour);
        return colour;
    };
    clboxCriPertline = besideWidth(pencriticaledit, "clboxCriPertline");
    clboxGenPertline = besideWidth(pengeneraledit, "clboxGenPertline");
    clboxtimedicPertline = besideWidth(pentimedicedit, "clboxtimedicPertline");
    clboxFuzhuwork = besideWidth(penfuzhuedit, "clboxFuzhuwork");
    clboxGuaqiwork = besideWidth(penguaqiedit, "clboxGuaqiwork");
    for (QLineEdit *distance : {topframeedit, bottomframeedit, rightframeedit, nametoscaleinvedit})
        TDigitKeyFilter::Install(distance, 3);
    for (QLineEdit *radius : {vertex_r_xedit, vertex_r_yedit})
        TDigitKeyFilter::Install(radius, 2);
    // These two are not given to KeepRange, so Check does not look at them. ArrowBoxNumber fills
    // in an emptied one when the draw options are stored.
    edtEdgeArrow_L = AddCaptionedBox(this, "edtEdgeArrow_L", QStringLiteral("箭头长度"), QStringLiteral("10"));
    edtEdgeArrow_H = AddCaptionedBox(this, "edtEdgeArrow_H", QStringLiteral("箭头高度"), QStringLiteral("5"));
    TDigitKeyFilter::Install(edtEdgeArrow_L, 2);
    TDigitKeyFilter::Install(edtEdgeArrow_H, 2);

    // Two halves of caption, box and colour box, the number boxes filling them row by row.
    auto *grid = new QGridLayout(this);
    // The gap column has the only column stretch, so extra width goes between the halves instead
    // of into the boxes.
    grid->setColumnMinimumWidth(3, 16);
    grid->setColumnStretch(3, 1);
    // The order here is the order on the page: even indexes go to the left half, odd ones to the
    // right. Index 3, pentimedicedit, lands on row 1 with its caption in column 4 and the box in
    // column 5.
    QLineEdit *const boxes[] = {arrayfenzuwidthedit, pencriticaledit, pengeneraledit, pentimedicedit,
        penfuzhuedit, penguaqiedit, topframeedit, bottomframeedit, rightframeedit, nametoscaleinvedit, vertex_r_xedit,
        vertex_r_yedit, scalenamewidthedit, edtEdgeArrow_L, edtEdgeArrow_H};
    for (std::size_t i = 0; i < std::size(boxes); ++i)
        AddLabelledBox(*grid, boxes[i], int(i / 2), int(i % 2) * 4);
    // Rounds up for an odd count: 15 boxes need (15 + 1) / 2 = 8 rows.
    const int numberRows = int((std::size(boxes) + 1) / 2);
    for (const auto &[width, colour] : beside) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        // Reads back the cell the loop above assigned, so it must run after that loop. For
        // pencriticaledit, index 1, this gives row 0 and column 5, and its colour box goes to
        // column 6.
        grid->getItemPosition(grid->indexOf(width), &row, &col, &rowSpan, &colSpan);
        grid->addWidget(colour, row, col + 1);
    }

    // The rows below the boxes: four quarters, the first of each half and the rest of it.
    const auto quarter = [grid](QWidget *widget, int row, int index) {
        // Index 0 goes to column 0, 1 to columns 1 and 2, 2 to column 4, and 3 to columns 5 and 6,
        // so the gap column stays free.
        grid->addWidget(widget, row, (index / 2) * 4 + index % 2, 1, index % 2 ? 2 : 1);
    };
    const auto check = [this](const QString &caption, const char *name) { return AddPageCheck(this, name, caption); };
    chkEdgeArrowbsClear = check(QStringLiteral("工作线箭头空心"), "chkEdgeArrowbsClear");
    // Uses the right half of the last number row, which is free because the count of boxes is odd.
    // With an even count this check box would share its cells with the last number box.
    grid->addWidget(chkEdgeArrowbsClear, numberRows - 1, 4, 1, 3);
    const int titleRow = numberRows;
    blprojectnameckb = check(QStringLiteral("始终显示工程名称"), "blprojectnameckb");
    chkpTitleUnderline = check(QStringLiteral("绘制标题下划线"), "chkpTitleUnderline");
    chkpTitleFrame = check(QStringLiteral("绘制标题边框"), "chkpTitleFrame");
    chkCrdbline = check(QStringLiteral("关键线路双线显示"), "chkCrdbline");
    quarter(blprojectnameckb, titleRow, 0);
    quarter(chkpTitleUnderline, titleRow, 1);
    quarter(chkpTitleFrame, titleRow, 2);
    quarter(chkCrdbline, titleRow, 3);
    grid->addWidget(new QLabel(QStringLiteral("网络计划标题名称"), this), titleRow + 1, 0, 1, 3);
    grid->addWidget(displayrdb, titleRow + 1, 4);
    grid->addWidget(printrdb, titleRow + 1, 5, 1, 2);
    projectnameedit->setMinimumHeight(50);
    projectnameedit->setMaximumHeight(QWIDGETSIZE_MAX);
    grid->addWidget(projectnameedit, titleRow + 2, 0, 2, 3);
    grid->addWidget(lblPertback, titleRow + 2, 4);
    grid->addWidget(clboxPertback, titleRow + 2, 5, 1, 2);
    // The title caption is on row 9 and the memo spans rows 10 and 11, so with titleRow at 8 the
    // flags start on row 12.
    const int flagsRow = titleRow + 4;
    ckbendlabel = check(QStringLiteral("画结束标记"), "ckbendlabel");
    blworkdurckb = check(QStringLiteral("显示工作时间"), "blworkdurckb");
    chkTimedicfalsework = check(QStringLiteral("虚工作显示时差"), "chkTimedicfalsework");
    chkShowGridStart_End = check(QStringLiteral("网络图起始-结束标识线"), "chkShowGridStart_End");
    quarter(ckbendlabel, flagsRow, 0);
    quarter(blworkdurckb, flagsRow, 1);
    quarter(chkTimedicfalsework, flagsRow, 2);
    quarter(chkShowGridStart_End, flagsRow, 3);

    int buttonIndex = 0;
    // Each call takes the next quarter of the row under the flags, as buttonIndex is captured by
    // reference and counts up. The order of the three calls is therefore the order of the buttons.
    const auto fontButton = [this, &quarter, &buttonIndex](
                                const QString &caption, const char *name, void (TPertsetPertPage::*handler)()) {
        QPushButton *button = AddPageButton(this, name, caption);
        quarter(button, flagsRow + 1, buttonIndex++);
        connect(button, &QPushButton::clicked, this, handler);
    };
    fontButton(QStringLiteral("标题名称字体"), "prjnamefontbtn", &TPertsetPertPage::prjnamefontbtnClick);
    fontButton(QStringLiteral("工作名称字体"), "Worknamefontbtn", &TPertsetPertPage::WorknamefontbtnClick);
    fontButton(QStringLiteral("节点编号字体"), "Vertexfontbtn", &TPertsetPertPage::VertexfontbtnClick);
    // Row 14 is empty and has the only row stretch, so spare height gathers below the buttons on
    // row 13.
    grid->setRowStretch(flagsRow + 2, 1);
}

// Switches the shared colour boxes from the screen scheme to the print scheme. The screen colours
// must be kept before the print ones are shown, since the same boxes hold both and the planner's
// unsaved picks would be lost.
void TPertsetPertPage::printrdbClick()
{
    if (!printrdb->isChecked())
        return;
    // The background has no print colour on this page.
    KeepScreenColors();
    ShowPrintColors();
    // The hidden box still holds the screen background, and Store reads BackColor from it
    // whichever scheme is shown.
    clboxPertback->hide();
    lblPertback->setEnabled(false);
    if (OnSchemeShown)
        OnSchemeShown(true);
}

// The reverse of printrdbClick, with the same need to keep before showing. ShowScreenColors
// reports the background first, and OnSchemeShown is told of the scheme after that.
void TPertsetPertPage::displayrdbClick()
{
    if (!displayrdb->isChecked())
        return;
    KeepPrintColors();
    ShowScreenColors();
    clboxPertback->show();
    lblPertback->setEnabled(true);
    if (OnSchemeShown)
        OnSchemeShown(false);
}

void TPertsetPertPage::clboxPertbackChange()
{
    ShowBackColor(clboxPertback->Selected());
}

// Passes the colour to the listener, if one is set, and leaves the page's own box alone.
void TPertsetPertPage::ShowBackColor(std::int32_t color) const
{
    if (OnBackColorShown)
        OnBackColorShown(color);
}

void TPertsetPertPage::Load(Tpertgra &document)
{
    // Comes before any colour is shown, because the colour boxes are filled from m_schemes and not
    // from the record.
    m_schemes.Take(document);
    const ::pertgra record = document.GetPertgraRecord();
    const TPertShowStyle &general = record.showStyle;
    projectnameedit->setPlainText(record.title);
    nametoscaleinvedit->setText(QString::number(record.titleGap));
    titleFont = record.titleFont.Font();
    blprojectnameckb->setChecked(record.alwaysShowTitle);
    workFont = record.workFont.Font();

    pencriticaledit->setText(QString::number(general.CriticalLineWidth));
    pengeneraledit->setText(QString::number(general.OrdinaryLineWidth));
    pentimedicedit->setText(QString::number(general.FloatLineWidth));
    vertex_r_xedit->setText(QString::number(general.NodeRadiusX));
    vertex_r_yedit->setText(QString::number(general.NodeRadiusY));
    penfuzhuedit->setText(QString::number(document.GetAuxiliaryLineWidth()));
    penguaqiedit->setText(QString::number(document.GetSuspendedLineWidth()));
    blworkdurckb->setChecked(general.ShowWorkTimes);

    nodeFont = record.nodeFont.Font();
    chkCrdbline->setChecked(record.criticalDoubleLine);

    // Without a current grid the margin boxes keep the text they have, and Store skips the margins
    // in the same case.
    if (const Tpertgrid *frame = document.GetCurrentGrid()) {
        const TPertgridSet values = frame->GetSettings();
        scalenamewidthedit->setText(QString::number(values.rows[Tpertgrid::ProjectDaysRow].nameColumnWidth));
        topframeedit->setText(QString::number(values.topMargin));
        bottomframeedit->setText(QString::number(values.bottomMargin));
        rightframeedit->setText(QString::number(values.rightMargin));
    }
    // Must come before ShowDocumentScheme. That call may run a switch, which first copies the
    // boxes into the scheme being left. Filling the boxes from the new document's colours makes
    // that copy harmless; with old box contents it would overwrite the colours just taken.
    ShowColorScheme();
    ckbendlabel->setChecked(document.IsEndMarkerShown());
    arrayfenzuwidthedit->setText(QString::number(document.GetBandColumnWidth()));
    ShowDocumentScheme(document);
}

void TPertsetPertPage::ShowDocumentScheme(const Tpertgra &document)
{
    // Checking the print scheme runs its switch.
    if (document.IsPrintColorDisplay()) {
        printrdb->setChecked(true);
        return;
    }
    // On the first load this button is already checked, so setChecked emits nothing and
    // displayrdbClick does not run. The lines below therefore set the background controls and tell
    // the listener themselves.
    displayrdb->setChecked(true);
    clboxPertback->setVisible(true);
    lblPertback->setEnabled(true);
    if (OnSchemeShown)
        OnSchemeShown(false);
}

// Changes a copy of the document's record and puts it back whole, so fields this page does not
// show keep their values. A box without a readable whole number leaves the old value in place.
void TPertsetPertPage::Store(Tpertgra &document)
{
    ::pertgra record = document.GetPertgraRecord();
    // The boxes may hold picks made since the last switch. They must reach m_schemes before Give
    // hands the schemes to the record, or the shown scheme's latest colours would be lost.
    KeepColorScheme();
    record.title = projectnameedit->toPlainText().trimmed();
    record.titleGap = BoxWholeNumber(nametoscaleinvedit, record.titleGap);
    record.titleFont.Assign(titleFont);
    record.alwaysShowTitle = blprojectnameckb->isChecked();
    record.workFont.Assign(workFont);

    // A reference into the record, so what is set through it reaches the document with
    // SetPertgraRecord below.
    TPertShowStyle &general = record.showStyle;
    general.ScreenColorsShown = displayrdb->isChecked();
    general.CriticalLineWidth = BoxWholeNumber(pencriticaledit, general.CriticalLineWidth);
    general.OrdinaryLineWidth = BoxWholeNumber(pengeneraledit, general.OrdinaryLineWidth);
    general.FloatLineWidth = BoxWholeNumber(pentimedicedit, general.FloatLineWidth);
    general.NodeRadiusX = BoxWholeNumber(vertex_r_xedit, general.NodeRadiusX);
    general.NodeRadiusY = BoxWholeNumber(vertex_r_yedit, general.NodeRadiusY);
    general.ShowWorkTimes = blworkdurckb->isChecked();
    general.BackColor = clboxPertback->Selected();
    record.nodeFont.Assign(nodeFont);

    // These two widths have their own accessors on the document, so their fallbacks come from
    // there and they are stored at once, ahead of the record.
    document.SetAuxiliaryLineWidth(BoxWholeNumber(penfuzhuedit, document.GetAuxiliaryLineWidth()));
    document.SetSuspendedLineWidth(BoxWholeNumber(penguaqiedit, document.GetSuspendedLineWidth()));

    m_schemes.Give(record);
    record.criticalDoubleLine = chkCrdbline->isChecked();

    // The margins belong to the current grid. Its settings are read, changed and set back, so the
    // other grid settings stay as they were.
    if (Tpertgrid *frame = document.GetCurrentGrid()) {
        TPertgridSet values = frame->GetSettings();
        values.topMargin = BoxWholeNumber(topframeedit, values.topMargin);
        values.bottomMargin = BoxWholeNumber(bottomframeedit, values.bottomMargin);
        values.rightMargin = BoxWholeNumber(rightframeedit, values.rightMargin);
        frame->SetSettings(values);
    }
    document.SetPertgraRecord(record);
    document.SetEndMarkerShown(ckbendlabel->isChecked());
    document.SetBandColumnWidth(BoxWholeNumber(arrayfenzuwidthedit, int(document.GetBandColumnWidth())));
}

// Overwrites the six colour boxes, so any picks in them must have been kept first. The auxiliary
// and suspended colours are members of their own, outside ScreenColorStyle.
void TPertsetPertPage::ShowScreenColors()
{
    const TPertsetColorSchemes &s = m_schemes;
    clboxCriPertline->SetSelected(s.ScreenColorStyle.CriticalColor);
    clboxGenPertline->SetSelected(s.ScreenColorStyle.OrdinaryColor);
    clboxtimedicPertline->SetSelected(s.ScreenColorStyle.FloatLineColor);
    clboxFuzhuwork->SetSelected(s.AuxiliaryScreenColor);
    clboxGuaqiwork->SetSelected(s.SuspendedScreenColor);
    clboxPertback->SetSelected(s.ScreenColorStyle.BackColor);
    ShowBackColor(s.ScreenColorStyle.BackColor);
}

// Fills five boxes, one fewer than the screen scheme: the background box keeps its screen colour.
void TPertsetPertPage::ShowPrintColors()
{
    const TPertsetColorSchemes &s = m_schemes;
    clboxCriPertline->SetSelected(s.PrintColorStyle.CriticalColor);
    clboxGenPertline->SetSelected(s.PrintColorStyle.OrdinaryColor);
    clboxtimedicPertline->SetSelected(s.PrintColorStyle.FloatLineColor);
    clboxFuzhuwork->SetSelected(s.AuxiliaryPrintColor);
    clboxGuaqiwork->SetSelected(s.SuspendedPrintColor);
}

// Valid only while the boxes show the screen scheme; called after ShowPrintColors it would store
// print colours as screen ones.
void TPertsetPertPage::KeepScreenColors()
{
    TPertsetColorSchemes &s = m_schemes;
    s.ScreenColorStyle.CriticalColor = clboxCriPertline->Selected();
    s.ScreenColorStyle.OrdinaryColor = clboxGenPertline->Selected();
    s.ScreenColorStyle.FloatLineColor = clboxtimedicPertline->Selected();
    s.AuxiliaryScreenColor = clboxFuzhuwork->Selected();
    s.SuspendedScreenColor = clboxGuaqiwork->Selected();
    s.ScreenColorStyle.BackColor = clboxPertback->Selected();
}

// Leaves the BackColor of PrintColorStyle untouched, as the background box holds a screen colour.
void TPertsetPertPage::KeepPrintColors()
{
    TPertsetColorSchemes &s = m_schemes;
    s.PrintColorStyle.CriticalColor = clboxCriPertline->Selected();
    s.PrintColorStyle.OrdinaryColor = clboxGenPertline->Selected();
    s.PrintColorStyle.FloatLineColor = clboxtimedicPertline->Selected();
    s.AuxiliaryPrintColor = clboxFuzhuwork->Selected();
    s.SuspendedPrintColor = clboxGuaqiwork->Selected();
}

// The two radio buttons exclude each other, so displayrdb alone tells which scheme the boxes stand
// for.
void TPertsetPertPage::ShowColorScheme()
{
    if (displayrdb->isChecked())
        ShowScreenColors();
    else
        ShowPrintColors();
}

// Needed on storing because a switch keeps just the scheme it leaves, while the one on show lives
// in the boxes.
void TPertsetPertPage::KeepColorScheme()
{
    if (displayrdb->isChecked())
        KeepScreenColors();
    else
        KeepPrintColors();
}

// An accepted dialog changes titleFont and the title colour of the scheme on show; the other
// scheme keeps its own. Both stay with the page until Store hands them over.
void TPertsetPertPage::prjnamefontbtnClick()
{
    RunFontDialog(window(), "projectnamefontdlg", titleFont,
        displayrdb->isChecked() ? &m_schemes.TitleScreenColor : &m_schemes.TitlePrintColor);
}

void TPertsetPertPage::WorknamefontbtnClick()
{
    RunFontDialog(window(), "workfontdlg", workFont,
        displayrdb->isChecked() ? &m_schemes.WorkNameScreenColor : &m_schemes.WorkNamePrintColor);
}

// Unlike the title and work name colours, the node number colour is part of each scheme's style,
// so the pointer goes into that structure.
void TPertsetPertPage::VertexfontbtnClick()
{
    RunFontDialog(window(), "vertexfontdlg", nodeFont,
        displayrdb->isChecked() ? &m_schemes.ScreenColorStyle.NodeNumberColor
                                : &m_schemes.PrintColorStyle.NodeNumberColor);
}

void TPertsetPertPage::LoadDrawOptions(const Tpertgra &document)
{
    chkpTitleFrame->setChecked(document.IsTitleFramed());
    chkpTitleUnderline->setChecked(document.IsTitleUnderlined());
    const TPertgraSet settings = document.GetPertgraSet();
    chkTimedicfalsework->setChecked(settings.DummyShowFloat);
    int length = 0;
    int width = 0;
    bool hollow = false;
    // Fills the three variables above by reference. The second number is called width here and
    // goes to edtEdgeArrow_H, and StoreDrawOptions pairs them the same way.
    settings.GetArrowStyle(length, width, hollow);
    edtEdgeArrow_L->setText(QString::number(length));
    edtEdgeArrow_H->setText(QString::number(width));
    chkEdgeArrowbsClear->setChecked(hollow);
}

// Writes the title flags through the record and the rest through the TPertgraSet. Both are read
// afresh from the document, so values that Store has already put there are carried along.
void TPertsetPertPage::StoreDrawOptions(Tpertgra &document)
{
    ::pertgra look = document.GetPertgraRecord();
    look.titleUnderline = chkpTitleUnderline->isChecked();
    look.titleFrame = chkpTitleFrame->isChecked();
    document.SetPertgraRecord(look);
    TPertgraSet settings = document.GetPertgraSet();
    settings.DummyShowFloat = chkTimedicfalsework->isChecked();
    // With the length box emptied and "7" in the other, the arrow style becomes 10 by 7 and the
    // first box then shows 10.
    const int length = ArrowBoxNumber(edtEdgeArrow_L, EmptyArrowLength);
    const int width = ArrowBoxNumber(edtEdgeArrow_H, EmptyArrowWidth);
    settings.SetArrowStyle(length, width, chkEdgeArrowbsClear->isChecked());
    document.SetPertgraSet(settings);
}
