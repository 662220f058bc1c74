// The page " 网络图属性" of the property settings dialog: title, fonts, the two
// colour schemes, line widths, nodes, arrowheads and the frame distances.
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"

#include "foundation/widgets/DialogControls.h"
#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "network/Pertgra.h"
#include "render/Pertgrid.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Arrowheads of emptied boxes.
constexpr int EmptyArrowLength = 10;
constexpr int EmptyArrowWidth = 5;

// The text of an arrowhead box, which becomes `fallback` when it is empty.
int ArrowBoxNumber(QLineEdit *box, int fallback)
{
    if (box->text().trimmed().isEmpty())
        box->setText(QString::number(fallback));
    return BoxNumberOr(box, fallback);
}

} // namespace

void Tpertsetfm::BuildNetworkPage()
{
    QWidget *page = m_pages[perttab];
    TNetworkPageControls &c = NetworkPage;
    // Colour boxes beside their line-width boxes; the boxes take a digit each.
    std::vector<std::pair<QLineEdit *, TLcColorBox *>> beside;
    const auto besideWidth = [page, &beside, this](const char *widthBox, const char *name) {
        QLineEdit *width = NumberBox(widthBox);
        TDigitKeyFilter::Install(width, 1);
        auto *colour = Named(new TLcColorBox(page), name);
        beside.emplace_back(width, colour);
        return colour;
    };
    c.clboxCriPertline = besideWidth("pencriticaledit", "clboxCriPertline");
    c.clboxGenPertline = besideWidth("pengeneraledit", "clboxGenPertline");
    c.clboxtimedicPertline = besideWidth("pentimedicedit", "clboxtimedicPertline");
    c.clboxFuzhuwork = besideWidth("penfuzhuedit", "clboxFuzhuwork");
    c.clboxGuaqiwork = besideWidth("penguaqiedit", "clboxGuaqiwork");
    for (const char *name : {"topframeedit", "bottomframeedit", "rightframeedit", "nametoscaleinvedit"})
        TDigitKeyFilter::Install(NumberBox(name), 3);
    for (const char *name : {"vertex_r_xedit", "vertex_r_yedit"})
        TDigitKeyFilter::Install(NumberBox(name), 2);
    c.edtEdgeArrow_L = AddNumberBox(perttab, "edtEdgeArrow_L", QStringLiteral("箭头长度"), QStringLiteral("10"));
    c.edtEdgeArrow_H = AddNumberBox(perttab, "edtEdgeArrow_H", QStringLiteral("箭头高度"), QStringLiteral("5"));
    TDigitKeyFilter::Install(c.edtEdgeArrow_L, 2);
    TDigitKeyFilter::Install(c.edtEdgeArrow_H, 2);

    // Two halves of caption, box and colour box, the number boxes filling them row by row.
    auto *grid = new QGridLayout(page);
    grid->setColumnMinimumWidth(3, 16);
    grid->setColumnStretch(3, 1);
    const std::vector<QLineEdit *> &boxes = m_boxesOnPage[perttab];
    for (std::size_t i = 0; i < boxes.size(); ++i)
        AddLabelledBox(*grid, boxes[i], int(i / 2), int(i % 2) * 4);
    const int numberRows = int((boxes.size() + 1) / 2);
    for (const auto &[width, colour] : beside) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        grid->getItemPosition(grid->indexOf(width), &row, &col, &rowSpan, &colSpan);
        grid->addWidget(colour, row, col + 1);
    }

    // The rows below the boxes: four quarters, the first of each half and the rest of it.
    const auto quarter = [grid](QWidget *widget, int row, int index) {
        grid->addWidget(widget, row, (index / 2) * 4 + index % 2, 1, index % 2 ? 2 : 1);
    };
    const auto check
        = [page](const QString &caption, const char *name) { return Named(new QCheckBox(caption, page), name); };
    c.chkEdgeArrowbsClear = check(QStringLiteral("工作线箭头空心"), "chkEdgeArrowbsClear");
    grid->addWidget(c.chkEdgeArrowbsClear, numberRows - 1, 4, 1, 3);
    const int titleRow = numberRows;
    c.blprojectnameckb = check(QStringLiteral("始终显示工程名称"), "blprojectnameckb");
    c.chkpTitleUnderline = check(QStringLiteral("绘制标题下划线"), "chkpTitleUnderline");
    c.chkpTitleFrame = check(QStringLiteral("绘制标题边框"), "chkpTitleFrame");
    c.chkCrdbline = check(QStringLiteral("关键线路双线显示"), "chkCrdbline");
    quarter(c.blprojectnameckb, titleRow, 0);
    quarter(c.chkpTitleUnderline, titleRow, 1);
    quarter(c.chkpTitleFrame, titleRow, 2);
    quarter(c.chkCrdbline, titleRow, 3);
    grid->addWidget(new QLabel(QStringLiteral("网络计划标题名称"), page), titleRow + 1, 0, 1, 3);
    grid->addWidget(displayrdb, titleRow + 1, 4);
    grid->addWidget(printrdb, titleRow + 1, 5, 1, 2);
    projectnameedit->setMinimumHeight(50);
    projectnameedit->setMaximumHeight(QWIDGETSIZE_MAX);
    grid->addWidget(projectnameedit, titleRow + 2, 0, 2, 3);
    grid->addWidget(lblPertback, titleRow + 2, 4);
    grid->addWidget(clboxPertback, titleRow + 2, 5, 1, 2);
    const int flagsRow = titleRow + 4;
    c.ckbendlabel = check(QStringLiteral("画结束标记"), "ckbendlabel");
    c.blworkdurckb = check(QStringLiteral("显示工作时间"), "blworkdurckb");
    c.chkTimedicfalsework = check(QStringLiteral("虚工作显示时差"), "chkTimedicfalsework");
    c.chkShowGridStart_End = check(QStringLiteral("网络图起始-结束标识线"), "chkShowGridStart_End");
    quarter(c.ckbendlabel, flagsRow, 0);
    quarter(c.blworkdurckb, flagsRow, 1);
    quarter(c.chkTimedicfalsework, flagsRow, 2);
    quarter(c.chkShowGridStart_End, flagsRow, 3);

    int buttonIndex = 0;
    const auto fontButton
        = [page, this, &quarter, &buttonIndex, flagsRow](const QString &caption, const char *name, auto handler) {
              auto *button = Named(new QPushButton(caption, page), name);
              quarter(button, flagsRow + 1, buttonIndex++);
              connect(button, &QPushButton::clicked, this, handler);
          };
    fontButton(QStringLiteral("标题名称字体"), "prjnamefontbtn", &Tpertsetfm::prjnamefontbtnClick);
    fontButton(QStringLiteral("工作名称字体"), "Worknamefontbtn", &Tpertsetfm::WorknamefontbtnClick);
    fontButton(QStringLiteral("节点编号字体"), "Vertexfontbtn", &Tpertsetfm::VertexfontbtnClick);
    grid->setRowStretch(flagsRow + 2, 1);

    // A scheme's switch runs when its button becomes checked, by a click or by the program.
    displayrdb->setChecked(true);
    connect(displayrdb, &QRadioButton::toggled, this, &Tpertsetfm::displayrdbClick);
    connect(printrdb, &QRadioButton::toggled, this, &Tpertsetfm::printrdbClick);
    connect(clboxPertback, &QComboBox::activated, this, &Tpertsetfm::clboxPertbackChange);
}

void Tpertsetfm::printrdbClick()
{
    if (!printrdb->isChecked())
        return;
    // The background has no print colour on this page.
    KeepScreenColors();
    ShowPrintColors();
    clboxPertback->hide();
    lblPertback->setEnabled(false);
    if (GanttPage.chkShowprtcl)
        GanttPage.chkShowprtcl->setChecked(true);
}

void Tpertsetfm::displayrdbClick()
{
    if (!displayrdb->isChecked())
        return;
    KeepPrintColors();
    ShowScreenColors();
    clboxPertback->show();
    lblPertback->setEnabled(true);
    if (GanttPage.chkShowprtcl)
        GanttPage.chkShowprtcl->setChecked(false);
}

void Tpertsetfm::chkShowprtclClick()
{
    // Checking a radio button runs its own switch.
    if (GanttPage.chkShowprtcl->isChecked())
        printrdb->setChecked(true);
    else
        displayrdb->setChecked(true);
}

void Tpertsetfm::clboxPertbackChange()
{
    GanttPage.clboxGanttBack->SetSelected(clboxPertback->Selected());
}

void Tpertsetfm::clboxGanttBackChange()
{
    clboxPertback->SetSelected(GanttPage.clboxGanttBack->Selected());
}

void Tpertsetfm::LoadNetworkPage()
{
    TNetworkPageControls &c = NetworkPage;
    const ::pertgra record = m_document->GetPertgraRecord();
    const TPertShowStyle &general = record.showStyle;
    projectnameedit->setPlainText(record.title);
    NumberBox("nametoscaleinvedit")->setText(QString::number(record.titleGap));
    c.titleFont = record.titleFont.Font();
    c.blprojectnameckb->setChecked(record.alwaysShowTitle);
    c.workFont = record.workFont.Font();

    NumberBox("pencriticaledit")->setText(QString::number(general.CriticalLineWidth));
    NumberBox("pengeneraledit")->setText(QString::number(general.OrdinaryLineWidth));
    NumberBox("pentimedicedit")->setText(QString::number(general.FloatLineWidth));
    NumberBox("vertex_r_xedit")->setText(QString::number(general.NodeRadiusX));
    NumberBox("vertex_r_yedit")->setText(QString::number(general.NodeRadiusY));
    NumberBox("penfuzhuedit")->setText(QString::number(m_document->GetAuxiliaryLineWidth()));
    NumberBox("penguaqiedit")->setText(QString::number(m_document->GetSuspendedLineWidth()));
    c.blworkdurckb->setChecked(general.ShowWorkTimes);

    c.nodeFont = record.nodeFont.Font();
    TimePage.chkinTimeout->setChecked(record.durationsIncludeRestDays);
    c.chkCrdbline->setChecked(record.criticalDoubleLine);

    if (const Tpertgrid *frame = m_document->GetCurrentGrid()) {
        const TPertgridSet values = frame->GetSettings();
        const TScaleRowSettings &first = values.rows[Tpertgrid::ProjectDaysRow];
        TimePage.pertframeedit->setText(QString::number(values.borderWidth));
        TimePage.scalelineedit->setText(QString::number(first.lineWidth));
        TimePage.scaleheightedit->setText(QString::number(first.height));
        NumberBox("scalenamewidthedit")->setText(QString::number(first.nameColumnWidth));
        NumberBox("topframeedit")->setText(QString::number(values.topMargin));
        NumberBox("bottomframeedit")->setText(QString::number(values.bottomMargin));
        NumberBox("rightframeedit")->setText(QString::number(values.rightMargin));
        ShowPageFrame(*frame, values);
    }
    ShowColorScheme();
    c.ckbendlabel->setChecked(m_document->IsEndMarkerShown());
    NumberBox("arrayfenzuwidthedit")->setText(QString::number(m_document->GetBandColumnWidth()));
    PrintPage->LoadPrintScale(general);
    LoadGanttTitleAndColumns();
}

void Tpertsetfm::StoreNetworkPage()
{
    const TNetworkPageControls &c = NetworkPage;
    ::pertgra record = m_document->GetPertgraRecord();
    KeepColorScheme();
    record.title = projectnameedit->toPlainText().trimmed();
    record.titleGap = BoxNumberOr(NumberBox("nametoscaleinvedit"), record.titleGap);
    record.titleFont.Assign(c.titleFont);
    record.alwaysShowTitle = c.blprojectnameckb->isChecked();
    record.workFont.Assign(c.workFont);

    TPertShowStyle &general = record.showStyle;
    general.ScreenColorsShown = displayrdb->isChecked();
    general.CriticalLineWidth = BoxNumberOr(NumberBox("pencriticaledit"), general.CriticalLineWidth);
    general.OrdinaryLineWidth = BoxNumberOr(NumberBox("pengeneraledit"), general.OrdinaryLineWidth);
    general.FloatLineWidth = BoxNumberOr(NumberBox("pentimedicedit"), general.FloatLineWidth);
    general.NodeRadiusX = BoxNumberOr(NumberBox("vertex_r_xedit"), general.NodeRadiusX);
    general.NodeRadiusY = BoxNumberOr(NumberBox("vertex_r_yedit"), general.NodeRadiusY);
    general.ShowWorkTimes = c.blworkdurckb->isChecked();
    general.BackColor = clboxPertback->Selected();
    PrintPage->StorePrintScale(general);
    record.nodeFont.Assign(c.nodeFont);

    m_document->SetAuxiliaryLineWidth(
        BoxNumberOr(NumberBox("penfuzhuedit"), m_document->GetAuxiliaryLineWidth()));
    m_document->SetSuspendedLineWidth(
        BoxNumberOr(NumberBox("penguaqiedit"), m_document->GetSuspendedLineWidth()));

    record.screenColorStyle = ScreenColorStyle;
    record.printColorStyle = PrintColorStyle;
    record.titleScreenColor = TitleScreenColor;
    record.titlePrintColor = TitlePrintColor;
    record.workFontScreenColor = WorkNameScreenColor;
    record.workFontPrintColor = WorkNamePrintColor;
    record.criticalDoubleLine = c.chkCrdbline->isChecked();

    record.auxiliaryScreenColor = AuxiliaryScreenColor;
    record.auxiliaryPrintColor = AuxiliaryPrintColor;
    record.suspendedScreenColor = SuspendedScreenColor;
    record.suspendedPrintColor = SuspendedPrintColor;

    if (Tpertgrid *frame = m_document->GetCurrentGrid()) {
        TPertgridSet values = frame->GetSettings();
        values.topMargin = BoxNumberOr(NumberBox("topframeedit"), values.topMargin);
        values.bottomMargin = BoxNumberOr(NumberBox("bottomframeedit"), values.bottomMargin);
        values.rightMargin = BoxNumberOr(NumberBox("rightframeedit"), values.rightMargin);
        frame->SetSettings(values);
    }
    m_document->SetPertgraRecord(record);
    m_document->SetEndMarkerShown(c.ckbendlabel->isChecked());
    m_document->SetBandColumnWidth(
        BoxNumberOr(NumberBox("arrayfenzuwidthedit"), int(m_document->GetBandColumnWidth())));
}

void Tpertsetfm::ShowScreenColors()
{
    const TNetworkPageControls &c = NetworkPage;
    c.clboxCriPertline->SetSelected(ScreenColorStyle.CriticalColor);
    c.clboxGenPertline->SetSelected(ScreenColorStyle.OrdinaryColor);
    c.clboxtimedicPertline->SetSelected(ScreenColorStyle.FloatLineColor);
    c.clboxFuzhuwork->SetSelected(AuxiliaryScreenColor);
    c.clboxGuaqiwork->SetSelected(SuspendedScreenColor);
    clboxPertback->SetSelected(ScreenColorStyle.BackColor);
    if (GanttPage.clboxGanttBack)
        GanttPage.clboxGanttBack->SetSelected(ScreenColorStyle.BackColor);
}

void Tpertsetfm::ShowPrintColors()
{
    const TNetworkPageControls &c = NetworkPage;
    c.clboxCriPertline->SetSelected(PrintColorStyle.CriticalColor);
    c.clboxGenPertline->SetSelected(PrintColorStyle.OrdinaryColor);
    c.clboxtimedicPertline->SetSelected(PrintColorStyle.FloatLineColor);
    c.clboxFuzhuwork->SetSelected(AuxiliaryPrintColor);
    c.clboxGuaqiwork->SetSelected(SuspendedPrintColor);
}

void Tpertsetfm::KeepScreenColors()
{
    const TNetworkPageControls &c = NetworkPage;
    ScreenColorStyle.CriticalColor = c.clboxCriPertline->Selected();
    ScreenColorStyle.OrdinaryColor = c.clboxGenPertline->Selected();
    ScreenColorStyle.FloatLineColor = c.clboxtimedicPertline->Selected();
    AuxiliaryScreenColor = c.clboxFuzhuwork->Selected();
    SuspendedScreenColor = c.clboxGuaqiwork->Selected();
    ScreenColorStyle.BackColor = clboxPertback->Selected();
}

void Tpertsetfm::KeepPrintColors()
{
    const TNetworkPageControls &c = NetworkPage;
    PrintColorStyle.CriticalColor = c.clboxCriPertline->Selected();
    PrintColorStyle.OrdinaryColor = c.clboxGenPertline->Selected();
    PrintColorStyle.FloatLineColor = c.clboxtimedicPertline->Selected();
    AuxiliaryPrintColor = c.clboxFuzhuwork->Selected();
    SuspendedPrintColor = c.clboxGuaqiwork->Selected();
}

void Tpertsetfm::ShowColorScheme()
{
    if (displayrdb->isChecked())
        ShowScreenColors();
    else
        ShowPrintColors();
}

void Tpertsetfm::KeepColorScheme()
{
    if (displayrdb->isChecked())
        KeepScreenColors();
    else
        KeepPrintColors();
}

void Tpertsetfm::RunFontDialog(const char *name, TPlatformFont &font, std::int32_t *schemeColor)
{
    const std::unique_ptr<QFontDialog> dialog(CreateFontDialog(this, name));
    TPlatformFont picked = font;
    if (schemeColor)
        picked.setColor(*schemeColor);
    if (!ExecFontDialog(*dialog, picked))
        return;
    font = picked;
    if (schemeColor)
        *schemeColor = picked.color();
}

void Tpertsetfm::prjnamefontbtnClick()
{
    RunFontDialog("projectnamefontdlg", NetworkPage.titleFont,
        displayrdb->isChecked() ? &TitleScreenColor : &TitlePrintColor);
}

void Tpertsetfm::WorknamefontbtnClick()
{
    RunFontDialog("workfontdlg", NetworkPage.workFont,
        displayrdb->isChecked() ? &WorkNameScreenColor : &WorkNamePrintColor);
}

void Tpertsetfm::VertexfontbtnClick()
{
    RunFontDialog("vertexfontdlg", NetworkPage.nodeFont,
        displayrdb->isChecked() ? &ScreenColorStyle.NodeNumberColor : &PrintColorStyle.NodeNumberColor);
}

void TPertSetfmCtr::LoadNetworkDrawOptions(Tpertsetfm &form, Tpertgra &document)
{
    TNetworkPageControls &c = form.NetworkPage;
    c.chkpTitleFrame->setChecked(document.IsTitleFramed());
    c.chkpTitleUnderline->setChecked(document.IsTitleUnderlined());
    const TPertgraSet settings = document.GetPertgraSet();
    c.chkTimedicfalsework->setChecked(settings.DummyShowFloat);
    int length = 0;
    int width = 0;
    bool hollow = false;
    settings.GetArrowStyle(length, width, hollow);
    c.edtEdgeArrow_L->setText(QString::number(length));
    c.edtEdgeArrow_H->setText(QString::number(width));
    c.chkEdgeArrowbsClear->setChecked(hollow);
}

void TPertSetfmCtr::StoreNetworkDrawOptions(Tpertsetfm &form, Tpertgra &document)
{
    const TNetworkPageControls &c = form.NetworkPage;
    ::pertgra look = document.GetPertgraRecord();
    look.titleUnderline = c.chkpTitleUnderline->isChecked();
    look.titleFrame = c.chkpTitleFrame->isChecked();
    document.SetPertgraRecord(look);
    TPertgraSet settings = document.GetPertgraSet();
    settings.DummyShowFloat = c.chkTimedicfalsework->isChecked();
    const int length = ArrowBoxNumber(c.edtEdgeArrow_L, EmptyArrowLength);
    const int width = ArrowBoxNumber(c.edtEdgeArrow_H, EmptyArrowWidth);
    settings.SetArrowStyle(length, width, c.chkEdgeArrowbsClear->isChecked());
    document.SetPertgraSet(settings);
}
