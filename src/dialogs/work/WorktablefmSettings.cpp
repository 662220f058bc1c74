// The work-properties dialog's work settings page: the work's own network drawing
// style, its Gantt bar and slope line styles, its Gantt row height.

#include "dialogs/work/Worktablefm.h"

#include "dialogs/IntegerText.h"
#include "dialogs/settings/FmGanttStyleSet.h"
#include "dialogs/work/WorktablefmCtr.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcPenStyle.h"
#include "foundation/widgets/LcShape.h"
#include "foundation/widgets/PlatformDialogs.h"
#include "model/Workdata.h"
#include "network/Pertgra.h"
#include "platform/Notify.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>

namespace {

// Row heights up to this are too low to show a bar.
constexpr double LowestGanttRowHeight = 10.0;

} // namespace

const std::vector<Tworktablefm::TLineStyleEntry> &Tworktablefm::LineStyleEntries()
{
    // The table is built once, on the first call, and the reference stays valid. Its order
    // matters: LoadWorkSettings uses an entry's position as the index in the combo box, so the box
    // must list the same texts in the same order.
    static const std::vector<TLineStyleEntry> entries = {{QStringLiteral("实线"), penstyle::psSolid},
        {QStringLiteral("虚线"), penstyle::psDot}, {QStringLiteral("破折线"), penstyle::psDash},
        {QStringLiteral("破折线+点"), penstyle::psDashDot}, {QStringLiteral("破折线+点+点"), penstyle::psDashDotDot},
        {QStringLiteral("不绘制"), penstyle::psClear}};
    return entries;
}

void Tworktablefm::LoadWorkSettings(const Tworkdata &record)
{
    TPertWorkStyle style;
    record.GetWorkStyle(style);
    customckb->setChecked(style.customFont);
    m_workFont = style.font.Font();
    worklinewidthckb->setChecked(style.customWidth);
    worklineclckb->setChecked(style.customColor);
    worklinestyleckb->setChecked(style.customLineStyle);
    // Widths count from 1 and the combo box from 0: width 3 selects index 2. A width outside the
    // list selects the first entry, and StoreWorkSettings adds the 1 again.
    const int widthIndex = style.width - 1;
    worklinewidthcob->setCurrentIndex(widthIndex >= 0 && widthIndex < worklinewidthcob->count() ? widthIndex : 0);
    workpensp->PenColor = style.color;
    workpensp->Brush.color = style.color;
    // The sample is as thick as the line, across the middle of its panel.
    const int thickness = std::max(1, style.width);
    workpensp->setGeometry(workpensp->x(), (pnlworkpencl->height() - thickness) / 2, workpensp->width(), thickness);
    const std::vector<TLineStyleEntry> &entries = LineStyleEntries();
    // The style is matched by its text. One that is not in the table leaves the sample's pen and
    // the combo box as they were.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == style.lineStyle) {
            workpensp->PenStyle = entries[i].penStyle;
            worklinestylecob->setCurrentIndex(int(i));
        }
    workpensp->update();
    chkCustomNameWidth->setChecked(style.customMilestoneWidth);
    edtCustomNameWidth->setText(FormatNumber(style.milestoneWidth, 6, 2, false));
    // Only the size of the stored height is shown, without its sign; StoreWorkSettings likewise
    // writes a positive height.
    edtGanttRowHeight->setText(FormatNumber(std::fabs(record.GetGanttRowHeight()), 6, 2, false));
    chkGanttStyle->setChecked(record.HasCustomGanttStyle());
    chkIsTimeout->setChecked(record.noRestDays);
}

void Tworktablefm::StoreWorkSettings(Tworkdata &record) const
{
    TPertWorkStyle style;
    // The record's present style is read first, so parts of it without a control here are written
    // back as they were.
    record.GetWorkStyle(style);
    style.customFont = customckb->isChecked();
    style.font.Assign(m_workFont);
    style.customWidth = worklinewidthckb->isChecked();
    style.customColor = worklineclckb->isChecked();
    style.customLineStyle = worklinestyleckb->isChecked();
    style.width = worklinewidthcob->currentIndex() + 1;
    style.lineStyle = worklinestylecob->currentText();
    // The sample holds the chosen colour: loading and the colour button both put it there, and it
    // is stored whether or not the custom colour box is ticked.
    style.color = workpensp->PenColor;
    style.customMilestoneWidth = chkCustomNameWidth->isChecked();
    // With the box unticked the width is stored as 0, whatever number the edit still shows.
    style.milestoneWidth = style.customMilestoneWidth ? FloatOfText(edtCustomNameWidth->text()) : 0.0;
    record.SetWorkStyle(style);
    record.SetGanttStyle(chkGanttStyle->isChecked(), m_controller->ganttStyle);
    const double height = std::fabs(FloatOfText(edtGanttRowHeight->text()));
    // Heights of 10 or less are stored as 10: an entry of 8 becomes 10, while 25 stays 25.
    record.SetGanttRowHeight(height > LowestGanttRowHeight ? height : LowestGanttRowHeight);
    TWorkdataExtras &extras = record.EditExtras();
    extras.slopeLineStyle = m_controller->slopeLineStyle;
    extras.customSlopeLine = m_controller->customSlopeLine;
    record.noRestDays = chkIsTimeout->isChecked();
}

void Tworktablefm::edtGanttRowHeightExit()
{
    // A blank height becomes 8, which passes the range check of 1 to 500; StoreWorkSettings then
    // raises it to the lowest height of 10.
    if (edtGanttRowHeight->text().trimmed().isEmpty())
        edtGanttRowHeight->setText(QStringLiteral("8"));
}

void Tworktablefm::btnLineColorClick()
{
    // The dialog works on a local copy of the colour, so cancelling leaves the sample as it was.
    std::int32_t colour = workpensp->PenColor;
    const notify::Answer answer = notify::runModal(QStringLiteral("TColorDialog"), [this, &colour] {
        QColorDialog *dialog = CreateColorDialog(this, "ColorDialog1");
        const bool picked = ExecColorDialog(*dialog, colour);
        // Each click creates a new colour dialog with this window as parent; deleting it here
        // keeps them from piling up until the window closes.
        delete dialog;
        return picked ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    if (answer != notify::Answer::Ok)
        return;
    // Pen and brush change together, as on loading, so the sample stays in one colour.
    workpensp->PenColor = colour;
    workpensp->Brush.color = colour;
    workpensp->update();
}

void Tworktablefm::fontsetbtnClick()
{
    notify::runModal(QStringLiteral("TFontDialog"), [this] {
        // The font dialog works on m_workFont, which StoreWorkSettings writes into the style;
        // whether the work uses it is a separate flag, set by customckb.
        return PickWithFontDialog(this, m_workFont) ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void Tworktablefm::butGanttStyleClick()
{
    std::vector<TGanttShowData> columns;
    // The editor also receives the resource usage columns of the facade's document; without a
    // document it gets an empty list.
    if (m_controller->facadeDocument)
        m_controller->facadeDocument->AddResourceUsageColumns(columns);
    notify::runModal(QStringLiteral("TfmGanttStyleSet"), [this, &columns] {
        // The editor is given the controller's style and not the work's. The record receives it in
        // StoreWorkSettings, together with the state of chkGanttStyle.
        TfmGanttStyleSet editor(this, &m_controller->ganttStyle, columns, TViewMode::Gantt);
        editor.pgcGanttset->setCurrentIndex(0);
        return editor.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
}

void Tworktablefm::btnXielvgraStyleClick()
{
    // The editor is created outside the lambda because its check box is still read after the
    // dialog has closed. The check box is separate from the line style, so it is set before and
    // fetched after by hand.
    TfmGanttStyleSet editor(nullptr, &m_controller->slopeLineStyle, TViewMode::SlopeChart);
    editor.chkCusXielv->setChecked(m_controller->customSlopeLine);
    notify::runModal(QStringLiteral("TfmGanttStyleSet"), [&editor] {
        return editor.exec() == QDialog::Accepted ? notify::Answer::Ok : notify::Answer::Cancel;
    });
    m_controller->customSlopeLine = editor.chkCusXielv->isChecked();
}
