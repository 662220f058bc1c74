// The page "打印设置" of the property settings dialog.
#include "dialogs/settings/PertsetPrintPage.h"

#include "dialogs/settings/PertsetPageControls.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcPrinter.h"
#include "foundation/widgets/DialogControls.h"
#include "model/GanttSet.h"
#include "model/PertgraSet.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

namespace {

// Offsets are held in screen pixels and shown in whole millimetres.
QString PixelsAsMmText(double pixels)
{
    // Adding 0.5 before the floor rounds to the nearest whole millimetre: 12.4 shows as 12 and
    // 12.5 as 13.
    return QString::number(std::floor(ScreenPixelsToMm(pixels) + 0.5));
}

// Serves the boxes that hold millimetres, with 0 as the second argument; StorePrintScale passes
// the stored scale there instead. The result is a double because it goes into conversions and
// margins that work in doubles.
double BoxMm(const QLineEdit *box)
{
    return BoxWholeNumber(box, 0);
}

} // namespace

// Only btnPrtSetupClick uses the kept pointer, and it tests it for null; Load and Store work on
// the document they are handed.
TPertsetPrintPage::TPertsetPrintPage(Tpertgra *document)
    : m_document(document)
{
    QWidget *page = this;
    const QString zero = QStringLiteral("0");
    std::vector<QLabel *> captions;
    // Makes a box and its caption but places neither. The caption is tied to its box as a buddy
    // and kept in `captions`, which is how `group` finds it again below.
    const auto box = [page, &captions](const char *name, const QString &caption, const QString &designed) {
        auto *edit = Named(new QLineEdit(designed, page), name);
        edit->setMaximumWidth(55);
        auto *label = new QLabel(caption, page);
        label->setBuddy(edit);
        captions.push_back(label);
        return edit;
    };
    topintervaledit = box("topintervaledit", QStringLiteral("上图框边距"), zero);
    leftintervaledit = box("leftintervaledit", QStringLiteral("左图框边距"), zero);
    ganttleftintervaledit = box("ganttleftintervaledit", QStringLiteral("左图框边距"), zero);
    gantttopintervaledit = box("gantttopintervaledit", QStringLiteral("上图框边距"), zero);
    printbilixedit = box("printbilixedit", QStringLiteral("横向 100："), QStringLiteral("100"));
    printbiliyedit = box("printbiliyedit", QStringLiteral("纵向 100："), QStringLiteral("100"));
    // The offsets take at most three characters.
    for (QLineEdit *offset : {topintervaledit, leftintervaledit, gantttopintervaledit, ganttleftintervaledit})
        offset->setMaxLength(3);
    edtPrtleftinv = box("edtPrtleftinv", QStringLiteral("页左边距"), zero);
    edtPrttopinv = box("edtPrttopinv", QStringLiteral("页上边距"), zero);
    edtPrtrightinv = box("edtPrtrightinv", QStringLiteral("页右边距"), zero);
    edtPrtbotinv = box("edtPrtbotinv", QStringLiteral("页下边距"), zero);
    // Whole millimetres and scales the drawing can live with.
    for (QLineEdit *offset : {topintervaledit, leftintervaledit, gantttopintervaledit, ganttleftintervaledit})
        KeepRange(offset, 0, 999, true);
    for (QLineEdit *scale : {printbilixedit, printbiliyedit})
        KeepRange(scale, 1, 1000, true);
    for (QLineEdit *margin : {edtPrtleftinv, edtPrttopinv, edtPrtrightinv, edtPrtbotinv})
        KeepRange(margin, 0, 100, true);

    // Four groups of two columns of labelled boxes, then the ruler flags.
    auto *column = new QVBoxLayout(page);
    auto *groups = new QGridLayout;
    // Lays the boxes out two to a row, each with its caption on the left. The third box has index
    // 2, so its caption goes to row 1, column 0 and the box to row 1, column 1; the fourth takes
    // columns 2 and 3. The grid is returned so that a caller can add more rows.
    const auto group = [page, groups, &captions](
                           const QString &caption, int row, int col, std::initializer_list<QLineEdit *> boxes) {
        auto *frame = new QGroupBox(caption, page);
        auto *grid = new QGridLayout(frame);
        int index = 0;
        for (QLineEdit *edit : boxes) {
            // The search goes by buddy, so the order in which the boxes were created need not
            // match the order in a group.
            for (QLabel *label : captions)
                if (label->buddy() == edit)
                    grid->addWidget(label, index / 2, (index % 2) * 2);
            grid->addWidget(edit, index / 2, (index % 2) * 2 + 1);
            ++index;
        }
        groups->addWidget(frame, row, col);
        return grid;
    };
    group(QStringLiteral("页面设置(单位：mm)"), 0, 0, {edtPrtleftinv, edtPrttopinv, edtPrtrightinv, edtPrtbotinv});
    group(QStringLiteral("网络图边框与页边距离(毫米)"), 0, 1, {topintervaledit, leftintervaledit});
    group(QStringLiteral("横道图边框与页边距离(毫米)"), 1, 0, {gantttopintervaledit, ganttleftintervaledit});
    QGridLayout *scale = group(QStringLiteral("打印比例设置"), 1, 1, {printbilixedit, printbiliyedit});
    // The check box needs the group frame as its parent, and the layout's parentWidget() is that
    // frame. The two scale boxes fill row 0 over four columns, so the check box spans the four
    // columns of row 1.
    printbilix_yckb = AddPageCheck(scale->parentWidget(), "printbilix_yckb", QStringLiteral("横纵比例相等"));
    scale->addWidget(printbilix_yckb, 1, 0, 1, 4);
    column->addLayout(groups);
    auto *ruler = new QGroupBox(QStringLiteral("横道图打印标尺："), page);
    chkScalePage = AddPageCheck(ruler, "chkScalePage", QStringLiteral("每页显示标尺"));
    chkExplainPage = AddPageCheck(ruler, "chkExplainPage", QStringLiteral("按标尺分别显示图注说明"));
    AddPageRow(new QVBoxLayout(ruler), {chkScalePage, chkExplainPage, nullptr});
    column->addWidget(ruler);
    btnPrtSetup = AddPageButton(page, "btnPrtSetup", QStringLiteral("纸张设置"));
    AddPageRow(column, {btnPrtSetup, nullptr});
    column->addStretch();
    connect(btnPrtSetup, &QPushButton::clicked, this, &TPertsetPrintPage::btnPrtSetupClick);
}

// Writes to the document as soon as the set-up is confirmed, without waiting for Store. The
// printer is tested before the document, so the warning can also appear in a dialog that has no
// document.
void TPertsetPrintPage::btnPrtSetupClick()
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
    // Leaving here keeps the document's paper as it was, although the shared printer has already
    // been given the document's mode.
    if (!printer->RunPageSetup())
        return;
    printer->ReadDevMode(mode);
    m_document->SetPrintDevMode(mode);
}

void TPertsetPrintPage::LoadPrintScale(const TPertShowStyle &style)
{
    printbilixedit->setText(QString::number(style.PrintScaleX));
    printbiliyedit->setText(QString::number(style.PrintScaleY));
    printbilix_yckb->setChecked(style.EqualPrintScales);
}

void TPertsetPrintPage::StorePrintScale(TPertShowStyle &style) const
{
    // The flag is read first because it decides where the vertical scale comes from. With the box
    // ticked, a horizontal 80 and a vertical 120 are both stored as 80, and the vertical text is
    // not read.
    style.EqualPrintScales = printbilix_yckb->isChecked();
    style.PrintScaleX = BoxWholeNumber(printbilixedit, style.PrintScaleX);
    // Must follow the assignment of PrintScaleX, since equal scales copy the new value and not the
    // old one.
    style.PrintScaleY = style.EqualPrintScales ? style.PrintScaleX : BoxWholeNumber(printbiliyedit, style.PrintScaleY);
}

void TPertsetPrintPage::Load(Tpertgra &document)
{
    const TGanttSet &settings = document.GetGanttSet();
    ::gantt record;
    document.GetGanttRecord(record);
    chkScalePage->setChecked(settings.ScaleOnEveryPage);
    chkExplainPage->setChecked(settings.ExplainPerScale);
    // The network's offsets come from the document's network origin, the Gantt chart's from its
    // record; both are held in pixels and go through the same rounding.
    const TPosition2D origin = document.GetNetworkOrigin();
    leftintervaledit->setText(PixelsAsMmText(origin.x));
    topintervaledit->setText(PixelsAsMmText(origin.y));
    gantttopintervaledit->setText(PixelsAsMmText(record.originY));
    ganttleftintervaledit->setText(PixelsAsMmText(record.originX));
    double left = 0, top = 0, right = 0, bottom = 0;
    // The margins need no conversion from pixels and are shown without the rounding the offsets
    // get.
    document.GetPrintMargins(left, top, right, bottom);
    edtPrtleftinv->setText(QString::number(left));
    edtPrttopinv->setText(QString::number(top));
    edtPrtrightinv->setText(QString::number(right));
    edtPrtbotinv->setText(QString::number(bottom));
    LoadPrintScale(document.GetPertgraRecord().showStyle);
}

void TPertsetPrintPage::Store(Tpertgra &document)
{
    // The settings, the Gantt record and the network record are fetched whole, changed only in the
    // fields this page shows, and written back, so their other fields keep their values.
    TGanttSet settings = document.GetGanttSet();
    ::gantt record;
    document.GetGanttRecord(record);
    settings.ScaleOnEveryPage = chkScalePage->isChecked();
    settings.ExplainPerScale = chkExplainPage->isChecked();
    document.SetNetworkOrigin(MmToScreenPixels(BoxMm(leftintervaledit)), MmToScreenPixels(BoxMm(topintervaledit)));
    // The Gantt chart's offsets are whole pixels.
    record.originX = TruncToPixel(MmToScreenPixels(BoxMm(ganttleftintervaledit)));
    record.originY = TruncToPixel(MmToScreenPixels(BoxMm(gantttopintervaledit)));
    LcPrintDevMode mode;
    // SetPrintSetup takes the paper along with the margins. The current mode is read back so that
    // orientation, paper size and form name pass through unchanged, including a choice
    // btnPrtSetupClick has just put into this document.
    document.GetPrintDevMode(mode);
    document.SetPrintSetup(BoxMm(edtPrtleftinv), BoxMm(edtPrttopinv), BoxMm(edtPrtrightinv), BoxMm(edtPrtbotinv),
        mode.Orientation, mode.PaperSize, mode.FormName);
    document.SetGanttRecord(record);
    document.SetGanttSet(settings);
    ::pertgra look = document.GetPertgraRecord();
    StorePrintScale(look.showStyle);
    document.SetPertgraRecord(look);
}
