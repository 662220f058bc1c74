// The page " 网络图属性" of the property settings dialog: title, fonts, the two
// colour schemes, line widths, nodes, arrowheads and the frame distances.
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"

#include "foundation/widgets/DigitKeyFilter.h"
#include "foundation/widgets/LcColorBox.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "network/Pertgra.h"
#include "render/Pertgrid.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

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
    const auto besideWidth = [page, this](const char *widthBox, const char *name) {
        QLineEdit *width = NumberBox(widthBox);
        TDigitKeyFilter::Install(width, 1);
        return Placed(new TLcColorBox(page), name, width->geometry().right() + 6, width->y(), 100);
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
    const auto check = [page](const QString &caption, const char *name, int x, int y) {
        return Placed(new QCheckBox(caption, page), name, x, y, 160);
    };
    c.chkEdgeArrowbsClear = check(QStringLiteral("工作线箭头空心"), "chkEdgeArrowbsClear", 340, 208);
    c.blprojectnameckb = check(QStringLiteral("始终显示工程名称"), "blprojectnameckb", 16, 236);
    c.chkpTitleUnderline = check(QStringLiteral("绘制标题下划线"), "chkpTitleUnderline", 180, 236);
    c.chkpTitleFrame = check(QStringLiteral("绘制标题边框"), "chkpTitleFrame", 340, 236);
    c.chkCrdbline = check(QStringLiteral("关键线路双线显示"), "chkCrdbline", 500, 236);
    AddCaption(page, QStringLiteral("网络计划标题名称"), 16, 258);
    projectnameedit->setGeometry(16, 282, 300, 50);
    c.ckbendlabel = check(QStringLiteral("画结束标记"), "ckbendlabel", 16, 342);
    c.blworkdurckb = check(QStringLiteral("显示工作时间"), "blworkdurckb", 180, 342);
    c.chkTimedicfalsework = check(QStringLiteral("虚工作显示时差"), "chkTimedicfalsework", 340, 342);
    c.chkShowGridStart_End = check(QStringLiteral("网络图起始-结束标识线"), "chkShowGridStart_End", 500, 342);

    const auto fontButton = [page, this](const QString &caption, const char *name, int x, auto handler) {
        auto *button = Placed(new QPushButton(caption, page), name, x, 368, 120);
        connect(button, &QPushButton::clicked, this, handler);
    };
    fontButton(QStringLiteral("标题名称字体"), "prjnamefontbtn", 16, &Tpertsetfm::prjnamefontbtnClick);
    fontButton(QStringLiteral("工作名称字体"), "Worknamefontbtn", 180, &Tpertsetfm::WorknamefontbtnClick);
    fontButton(QStringLiteral("节点编号字体"), "Vertexfontbtn", 340, &Tpertsetfm::VertexfontbtnClick);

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
    LoadPrintScale(general);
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
    StorePrintScale(general);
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
