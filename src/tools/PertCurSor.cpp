/*
 * Draws the program's own cursors and switches the application's override cursor. The named
 * setters pass a cursor number to SetScreenCursor, which resolves it and shows the cursor;
 * GetScreenCursor goes the other way, so a caller can save the number and put it back later. Own
 * cursors come from the instance that ProgramCursors returns, and without one they fall back to
 * the arrow.
 */
#include "tools/PertCurSor.h"

#include "tools/ProgramObjects.h"

#include <QBitmap>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

constexpr int CursorSize = 32;
constexpr int HotSpot = 16;

// Qt needs a GUI application for bitmaps and cursors; under a plain QCoreApplication, or none, the
// cast gives null and the screen cursor is left alone.
bool HasScreen()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

// The four pictures: black strokes with a white rim on a transparent square, drawn
// round the hot spot in the middle.
void DrawPicture(QPainter &painter, std::int16_t number)
{
    switch (number) {
    case TPertCurSor::GanttBar: // a bar with a pointer above it
        painter.drawRect(4, 12, 24, 8);
        painter.drawLine(16, 2, 16, 10);
        break;
    case TPertCurSor::GanttLink: // two bars joined by a link
        painter.drawRect(2, 6, 12, 6);
        painter.drawRect(18, 20, 12, 6);
        painter.drawLine(14, 9, 24, 9);
        painter.drawLine(24, 9, 24, 19);
        break;
    case TPertCurSor::CellPrefix: // the expand marker, a boxed plus
        painter.drawRect(9, 9, 14, 14);
        painter.drawLine(12, 16, 20, 16);
        painter.drawLine(16, 12, 16, 20);
        break;
    default: // a crossed-out line
        painter.drawLine(4, 16, 28, 16);
        painter.drawLine(8, 8, 24, 24);
        painter.drawLine(8, 24, 24, 8);
        break;
    }
}

// A monochrome cursor: the bitmap holds the strokes, the mask their rim as well.
QCursor MakeCursor(std::int16_t number)
{
    QImage strokes(CursorSize, CursorSize, QImage::Format_Mono);
    QImage rim(CursorSize, CursorSize, QImage::Format_Mono);
    // A new QImage has undefined pixels, so both are cleared before drawing.
    strokes.fill(0);
    rim.fill(0);
    {
        QPainter painter(&rim);
        // Three pixels against one for the strokes leave a rim of one pixel on either side. The
        // inner scope ends the painter before the image is read.
        painter.setPen(QPen(Qt::color1, 3));
        DrawPicture(painter, number);
    }
    {
        QPainter painter(&strokes);
        painter.setPen(QPen(Qt::color1, 1));
        DrawPicture(painter, number);
    }
    // Where both bitmaps are set Qt shows black, where the mask alone is set white, and elsewhere
    // the screen shows through.
    return QCursor(QBitmap::fromImage(strokes), QBitmap::fromImage(rim), HotSpot, HotSpot);
}

QCursor StandardCursor(std::int16_t number)
{
    // Undoes StandardNumber: -13 gives 13, the pointing hand. A positive number, which arrives
    // here when no own cursors are registered, turns negative and ends as the arrow.
    const int shape = -int(number);
    if (shape < 0 || shape > int(Qt::LastCursor))
        return QCursor(Qt::ArrowCursor);
    return QCursor(Qt::CursorShape(shape));
}

void SetShape(Qt::CursorShape shape)
{
    TPertCurSor::SetScreenCursor(TPertCurSor::StandardNumber(shape));
}

} // namespace

TPertCurSor::TPertCurSor()
{
    if (!HasScreen())
        return;
    for (std::int16_t number = 1; number <= CustomCount; ++number)
        m_cursors[std::size_t(number - 1)] = MakeCursor(number);
}

QCursor TPertCurSor::GetCursor(std::int16_t number) const
{
    if (number < 1 || number > CustomCount)
        return QCursor(Qt::ArrowCursor);
    return m_cursors[std::size_t(number - 1)];
}

const char *TPertCurSor::ResourceName(std::int16_t number)
{
    switch (number) {
    case GanttBar:
        return "GanttbarCur";
    case GanttLink:
        return "GanttLinkCur";
    case CellPrefix:
        return "CELLPREFIXCUR";
    case DeleteLine:
        return "DElETELINECUR";
    default:
        return "";
    }
}

std::int16_t TPertCurSor::GetScreenCursor()
{
    if (!HasScreen())
        return 0;
    const QCursor *cursor = QGuiApplication::overrideCursor();
    if (!cursor)
        return 0;
    // A standard shape tells its number by itself, whereas bitmap cursors share one shape value
    // and have to be compared by picture.
    if (cursor->shape() != Qt::BitmapCursor)
        return StandardNumber(cursor->shape());
    // An own cursor is known by its picture, which every copy shares.
    if (const TPertCurSor *cursors = ProgramCursors())
        for (std::int16_t number = 1; number <= CustomCount; ++number)
            if (cursors->GetCursor(number).bitmap().cacheKey() == cursor->bitmap().cacheKey())
                return number;
    // A bitmap cursor that is none of the own four counts as the arrow.
    return 0;
}

void TPertCurSor::SetScreenCursor(std::int16_t number)
{
    if (!HasScreen())
        return;
    const TPertCurSor *cursors = ProgramCursors();
    const QCursor cursor = number > 0 && cursors ? cursors->GetCursor(number) : StandardCursor(number);
    // Qt stacks override cursors. Changing the top one instead of pushing another keeps the stack
    // from growing with each mouse move, and with no override an arrow needs no entry at all.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(cursor);
    else if (cursor.shape() != Qt::ArrowCursor)
        QGuiApplication::setOverrideCursor(cursor);
}

void TPertCurSor::SetDefaultCursor()
{
    SetShape(Qt::ArrowCursor);
}

void TPertCurSor::SetDragCursor()
{
    SetShape(Qt::DragMoveCursor);
}

void TPertCurSor::SetHandCursor()
{
    SetShape(Qt::PointingHandCursor);
}

void TPertCurSor::SetCrossCursor()
{
    SetShape(Qt::CrossCursor);
}

void TPertCurSor::SetStartEndCursor()
{
    SetShape(Qt::SizeFDiagCursor);
}

void TPertCurSor::SetEndEndCursor()
{
    SetShape(Qt::SizeBDiagCursor);
}

void TPertCurSor::SetMoveWorkCursor()
{
    SetShape(Qt::SplitVCursor);
}

void TPertCurSor::SetMoveRowsCursor()
{
    SetShape(Qt::SizeAllCursor);
}

void TPertCurSor::SetBandCursor()
{
    SetShape(Qt::IBeamCursor);
}

void TPertCurSor::SetBandLineCursor()
{
    SetShape(Qt::SplitVCursor);
}

// Shares its shape with SetMoveRowsCursor, so GetScreenCursor returns one number for both.
void TPertCurSor::SetMoveObjectCursor()
{
    SetShape(Qt::SizeAllCursor);
}

void TPertCurSor::SetResizeObjectCursor()
{
    SetShape(Qt::SizeFDiagCursor);
}

void TPertCurSor::SetLabelMoveCursor()
{
    SetShape(Qt::DragMoveCursor);
}

void TPertCurSor::SetLabelSizeCursor()
{
    SetShape(Qt::SizeHorCursor);
}

// An own picture, so the number goes straight to SetScreenCursor without passing through a Qt
// shape.
void TPertCurSor::SetCellPrefixCursor()
{
    SetScreenCursor(CellPrefix);
}

void TPertCurSor::SetSplitCursor()
{
    SetShape(Qt::SplitHCursor);
}

void TPertCurSor::SetGanttBarCursor()
{
    SetScreenCursor(GanttBar);
}

void TPertCurSor::SetBarEdgeCursor()
{
    SetShape(Qt::SizeHorCursor);
}

void TPertCurSor::SetGanttLinkCursor()
{
    SetScreenCursor(GanttLink);
}

void TPertCurSor::SetDeleteCursor()
{
    SetScreenCursor(DeleteLine);
}

void TPertCurSor::SetColumnEdgeCursor()
{
    SetShape(Qt::SplitHCursor);
}
