// The page "打印设置" of the property settings dialog.
#include "dialogs/settings/PertSetfmCtr.h"
#include "dialogs/settings/Pertsetfm.h"
#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcPrinter.h"
#include "model/GanttSet.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace {

// Offsets are held in screen pixels and shown in whole millimetres.
QString PixelsAsMmText(double pixels)
{
    return QString::number(std::floor(ScreenPixelsToMm(pixels) + 0.5));
}

double BoxMm(const QLineEdit *box)
{
    return BoxWholeNumber(box, 0);
}

// Moves a number box of the form's grid, with its caption, into `group` at column
// `col` and row `row` of a two-column grid.
void PlaceNumberBox(QLineEdit *box, QWidget *group, int col, int row)
{
    const QPoint captionAt = box->pos() + QPoint(-120, 4);
    for (QLabel *label : box->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (label->pos() == captionAt) {
            label->setParent(group);
            label->move(10 + col * 155, 26 + row * 30);
            label->show();
        }
    box->setParent(group);
    box->setGeometry(90 + col * 155, 22 + row * 30, 55, 21);
    box->show();
}

} // namespace

void Tpertsetfm::BuildPrintPage()
{
    QWidget *page = PageControl()->widget(printtab);
    TPertsetPrintPage &p = PrintPage;
    const auto box = [page](const char *name) { return page->findChild<QLineEdit *>(QLatin1String(name)); };
    p.topintervaledit = box("topintervaledit");
    p.leftintervaledit = box("leftintervaledit");
    p.gantttopintervaledit = box("gantttopintervaledit");
    p.ganttleftintervaledit = box("ganttleftintervaledit");
    p.printbilixedit = box("printbilixedit");
    p.printbiliyedit = box("printbiliyedit");
    // The offsets take at most three characters.
    for (QLineEdit *offset : {p.topintervaledit, p.leftintervaledit, p.gantttopintervaledit, p.ganttleftintervaledit})
        offset->setMaxLength(3);
    p.edtPrtleftinv = AddNumberBox(printtab, "edtPrtleftinv", QStringLiteral("页左边距"), QStringLiteral("0"));
    p.edtPrttopinv = AddNumberBox(printtab, "edtPrttopinv", QStringLiteral("页上边距"), QStringLiteral("0"));
    p.edtPrtrightinv = AddNumberBox(printtab, "edtPrtrightinv", QStringLiteral("页右边距"), QStringLiteral("0"));
    p.edtPrtbotinv = AddNumberBox(printtab, "edtPrtbotinv", QStringLiteral("页下边距"), QStringLiteral("0"));
    // Margins and offsets are stored as whole millimetres: any other text is refused on OK.
    m_wholeNumberBoxes.insert(m_wholeNumberBoxes.end(),
        {p.topintervaledit, p.leftintervaledit, p.ganttleftintervaledit, p.gantttopintervaledit, p.edtPrtleftinv,
            p.edtPrttopinv, p.edtPrtrightinv, p.edtPrtbotinv});

    auto *margins = AddPageGroup(page, QStringLiteral("页面设置(单位：mm)"), {16, 12, 320, 90});
    PlaceNumberBox(p.edtPrtleftinv, margins, 0, 0);
    PlaceNumberBox(p.edtPrttopinv, margins, 1, 0);
    PlaceNumberBox(p.edtPrtrightinv, margins, 0, 1);
    PlaceNumberBox(p.edtPrtbotinv, margins, 1, 1);
    auto *network = AddPageGroup(page, QStringLiteral("网络图边框与页边距离(毫米)"), {346, 12, 320, 90});
    PlaceNumberBox(p.topintervaledit, network, 0, 0);
    PlaceNumberBox(p.leftintervaledit, network, 1, 0);
    auto *ganttOffsets = AddPageGroup(page, QStringLiteral("横道图边框与页边距离(毫米)"), {16, 110, 320, 90});
    PlaceNumberBox(p.gantttopintervaledit, ganttOffsets, 0, 0);
    PlaceNumberBox(p.ganttleftintervaledit, ganttOffsets, 1, 0);
    auto *scale = AddPageGroup(page, QStringLiteral("打印比例设置"), {346, 110, 320, 90});
    PlaceNumberBox(p.printbilixedit, scale, 0, 0);
    PlaceNumberBox(p.printbiliyedit, scale, 1, 0);
    p.printbilix_yckb = AddPageCheck(scale, "printbilix_yckb", QStringLiteral("横纵比例相等"), {10, 56, 150, 20});
    auto *ruler = AddPageGroup(page, QStringLiteral("横道图打印标尺："), {16, 208, 650, 48});
    p.chkScalePage = AddPageCheck(ruler, "chkScalePage", QStringLiteral("每页显示标尺"), {10, 20, 150, 20});
    p.chkExplainPage = AddPageCheck(ruler, "chkExplainPage", QStringLiteral("按标尺分别显示图注说明"), {170, 20, 230, 20});
    p.btnPrtSetup = AddPageButton(page, "btnPrtSetup", QStringLiteral("纸张设置"), {16, 266, 90, 25});
    connect(p.btnPrtSetup, &QPushButton::clicked, this, &Tpertsetfm::btnPrtSetupClick);
}

void Tpertsetfm::btnPrtSetupClick()
{
    TLcPrinter *printer = SharedPrinter();
    if (!printer || !printer->CheckInstalled()) {
        notify::show(QStringLiteral("请检查打印机安装是否正常！"), QStringLiteral("警告"), notify::Icon::Warning);
        return;
    }
    if (!m_document)
        return;
    // The set-up starts from the document's paper and goes back into it when confirmed.
    LcPrintDevMode mode;
    m_document->GetPrintDevMode(mode);
    printer->WriteDevMode(mode);
    if (!printer->RunPageSetup())
        return;
    printer->ReadDevMode(mode);
    m_document->SetPrintDevMode(mode);
}

void Tpertsetfm::LoadPrintScale(const TPertShowStyle &style)
{
    PrintPage.printbilixedit->setText(QString::number(style.PrintScaleX));
    PrintPage.printbiliyedit->setText(QString::number(style.PrintScaleY));
    PrintPage.printbilix_yckb->setChecked(style.EqualPrintScales);
}

void Tpertsetfm::StorePrintScale(TPertShowStyle &style) const
{
    style.EqualPrintScales = PrintPage.printbilix_yckb->isChecked();
    style.PrintScaleX = BoxWholeNumber(PrintPage.printbilixedit, style.PrintScaleX);
    style.PrintScaleY
        = style.EqualPrintScales ? style.PrintScaleX : BoxWholeNumber(PrintPage.printbiliyedit, style.PrintScaleY);
}

void TPertSetfmCtr::LoadPageSettings(Tpertsetfm &form, Tpertgra &document)
{
    TPertsetPrintPage &p = form.PrintPage;
    const TGanttSet &settings = document.GetGanttSet();
    ::gantt record;
    document.GetGanttRecord(record);
    p.chkScalePage->setChecked(settings.ScaleOnEveryPage);
    p.chkExplainPage->setChecked(settings.ExplainPerScale);
    const TPosition2D origin = document.GetNetworkOrigin();
    p.leftintervaledit->setText(PixelsAsMmText(origin.x));
    p.topintervaledit->setText(PixelsAsMmText(origin.y));
    p.gantttopintervaledit->setText(PixelsAsMmText(record.originY));
    p.ganttleftintervaledit->setText(PixelsAsMmText(record.originX));
    double left = 0, top = 0, right = 0, bottom = 0;
    document.GetPrintMargins(left, top, right, bottom);
    p.edtPrtleftinv->setText(QString::number(left));
    p.edtPrttopinv->setText(QString::number(top));
    p.edtPrtrightinv->setText(QString::number(right));
    p.edtPrtbotinv->setText(QString::number(bottom));
}

void TPertSetfmCtr::StorePageSettings(Tpertsetfm &form, Tpertgra &document)
{
    const TPertsetPrintPage &p = form.PrintPage;
    TGanttSet settings = document.GetGanttSet();
    ::gantt record;
    document.GetGanttRecord(record);
    settings.ScaleOnEveryPage = p.chkScalePage->isChecked();
    settings.ExplainPerScale = p.chkExplainPage->isChecked();
    document.SetNetworkOrigin(MmToScreenPixels(BoxMm(p.leftintervaledit)), MmToScreenPixels(BoxMm(p.topintervaledit)));
    // The Gantt chart's offsets are whole pixels.
    record.originX = TruncToPixel(MmToScreenPixels(BoxMm(p.ganttleftintervaledit)));
    record.originY = TruncToPixel(MmToScreenPixels(BoxMm(p.gantttopintervaledit)));
    LcPrintDevMode mode;
    document.GetPrintDevMode(mode);
    document.SetPrintSetup(BoxMm(p.edtPrtleftinv), BoxMm(p.edtPrttopinv), BoxMm(p.edtPrtrightinv),
        BoxMm(p.edtPrtbotinv), mode.Orientation, mode.PaperSize, mode.FormName);
    document.SetGanttRecord(record);
    document.SetGanttSet(settings);
}
