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
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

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

    // Four groups of two columns of labelled boxes, then the ruler flags.
    auto *column = new QVBoxLayout(page);
    auto *groups = new QGridLayout;
    const auto group = [this, page, groups](const QString &caption, int row, int col,
                           std::initializer_list<QLineEdit *> boxes) {
        auto *frame = new QGroupBox(caption, page);
        auto *grid = new QGridLayout(frame);
        int index = 0;
        for (QLineEdit *box : boxes) {
            box->setMaximumWidth(55);
            AddLabelledBox(*grid, box, index / 2, (index % 2) * 2);
            ++index;
        }
        groups->addWidget(frame, row, col);
        return grid;
    };
    group(QStringLiteral("页面设置(单位：mm)"), 0, 0, {p.edtPrtleftinv, p.edtPrttopinv, p.edtPrtrightinv, p.edtPrtbotinv});
    group(QStringLiteral("网络图边框与页边距离(毫米)"), 0, 1, {p.topintervaledit, p.leftintervaledit});
    group(QStringLiteral("横道图边框与页边距离(毫米)"), 1, 0, {p.gantttopintervaledit, p.ganttleftintervaledit});
    QGridLayout *scale = group(QStringLiteral("打印比例设置"), 1, 1, {p.printbilixedit, p.printbiliyedit});
    p.printbilix_yckb = AddPageCheck(scale->parentWidget(), "printbilix_yckb", QStringLiteral("横纵比例相等"));
    scale->addWidget(p.printbilix_yckb, 1, 0, 1, 4);
    column->addLayout(groups);
    auto *ruler = new QGroupBox(QStringLiteral("横道图打印标尺："), page);
    p.chkScalePage = AddPageCheck(ruler, "chkScalePage", QStringLiteral("每页显示标尺"));
    p.chkExplainPage = AddPageCheck(ruler, "chkExplainPage", QStringLiteral("按标尺分别显示图注说明"));
    AddPageRow(new QVBoxLayout(ruler), {p.chkScalePage, p.chkExplainPage, nullptr});
    column->addWidget(ruler);
    p.btnPrtSetup = AddPageButton(page, "btnPrtSetup", QStringLiteral("纸张设置"));
    AddPageRow(column, {p.btnPrtSetup, nullptr});
    column->addStretch();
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
