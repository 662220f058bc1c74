/*
 * Carries out the settings dialog's work on the explanation block and passes some calls on to the
 * form's pages. The title grid and the legends are edited in separate dialogs that hold their own
 * copies, which are assigned back to Explain only when accepted; the document is changed only by
 * StoreExplanationBlock.
 */
#include "dialogs/settings/PertSetfmCtr.h"

#include "dialogs/settings/FmEditTilanGrid.h"
#include "dialogs/settings/Pertsetfm.h"
#include "dialogs/settings/Tulieditfm.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "model/GanttSet.h"
#include "network/Pertgra.h"
#include "render/Pertgrid.h"

#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace {

int TruncatedScreenPixels(double mm)
{
    return TruncToPixel(MmToScreenPixels(mm));
}

} // namespace

// The two pages' steps as the form's callers reach them through the controller.

void TPertSetfmCtr::StoreExplanationBlock(Tpertsetfm &form, Tpertgra &document)
{
    form.ExplainPage.Store(document);
}

void TPertSetfmCtr::ShowGanttRowStyle(Tpertsetfm &form, int level)
{
    form.GanttPage.ShowRowStyle(level);
}

void TPertSetfmCtr::EditTitleGrid()
{
    TPlatformFont font = Explain.TitleFont.Font();
    font.setColor(0x000000);
    Explain.TilanGrid.SetFont(font);
    TfmEditTilanGrid editor(nullptr, Explain.TilanGrid);
    // The grid takes its font from the title font, so the editor's own font button is hidden.
    if (auto *fontButton = editor.findChild<QPushButton *>(QStringLiteral("btnFont")))
        fontButton->hide();
    if (editor.exec() == QDialog::Accepted)
        Explain.TilanGrid.Assign(editor.TilanGrid);
}

void TPertSetfmCtr::PaintTitleGridPreview(TLcCanvas &canvas, QWidget &paintBox) const
{
    TPlatformFont font = Explain.TitleFont.Font();
    font.setColor(0x000000);
    canvas.setFont(font);
    canvas.setPen({0x000000, 1, 0});
    const double pixel = CanvasPixelsXToMm(&canvas, 1);
    // The grid starts 2 mm in, and one pixel is added for its line. A grid 100 mm wide with a 0.25
    // mm pixel puts the right edge at 102.25, and the box becomes 104.25 mm wide.
    const double width = Explain.TilanGrid.GetWidth(pixel) + pixel + 2;
    const double height = Explain.TilanGrid.GetHeight(pixel) + pixel + 2;
    const QSize size(TruncatedScreenPixels(width + 2), TruncatedScreenPixels(height + 2));
    // Resizing only on a real change avoids needless repaints of the box.
    if (paintBox.size() != size)
        paintBox.resize(size);
    canvas.setBrush({0xFFFFFF, 0});
    canvas.rectangle({TruncatedScreenPixels(2), TruncatedScreenPixels(2), TruncatedScreenPixels(width),
        TruncatedScreenPixels(height)});
    Explain.TilanGrid.Draw(2, 2, width, pixel, &canvas);
}

void TPertSetfmCtr::EditLegends(const Tpertgra &document)
{
    // The editor gets a pointer to this copy, so it must be declared before the editor and outlive
    // it.
    const TGanttSet settings = document.GetGanttSet();
    TfmTuliedit editor(nullptr, Explain.Tuli, &settings);
    const TViewMode viewMode = document.GetViewMode();
    editor.pageTuliedit->setCurrentIndex(viewMode == TViewMode::Gantt || viewMode == TViewMode::SlopeChart
            ? TfmTuliedit::tabGanttTuliedit
            : TfmTuliedit::tabPertTuli);
    if (editor.exec() == QDialog::Accepted)
        Explain.Tuli.Assign(editor.Tuli);
}
