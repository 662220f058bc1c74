#pragma once

#include <QCursor>

#include <array>
#include <cstdint>

// The program's cursor set and the screen cursor. Cursor numbers follow the
// platform's convention: 0 and below are the standard shapes (minus the shape's
// value), 1 to 4 the program's own cursors, registered by the one instance made at
// start (`ProgramCursors`). The screen cursor is the application's override cursor;
// none counts as the default arrow.
class TPertCurSor
{
public:
    enum : std::int16_t { GanttBar = 1, GanttLink = 2, CellPrefix = 3, DeleteLine = 4 };
    static constexpr int CustomCount = 4;

    TPertCurSor();
    TPertCurSor(const TPertCurSor &) = delete;
    TPertCurSor &operator=(const TPertCurSor &) = delete;

    // A registered cursor 1 to 4; the arrow for any other number.
    QCursor GetCursor(std::int16_t number) const;
    // The resource names of the four own cursors, by number.
    static const char *ResourceName(std::int16_t number);

    static std::int16_t StandardNumber(Qt::CursorShape shape) { return std::int16_t(-int(shape)); }
    // The number of the screen cursor now shown.
    static std::int16_t GetScreenCursor();
    static void SetScreenCursor(std::int16_t number);

    static void SetDefaultCursor();
    static void SetDragCursor();
    static void SetHandCursor();
    static void SetCrossCursor();
    static void SetStartEndCursor();
    static void SetEndEndCursor();
    static void SetMoveWorkCursor();
    static void SetMoveRowsCursor();
    static void SetBandCursor();
    static void SetBandLineCursor();
    static void SetMoveObjectCursor();
    static void SetResizeObjectCursor();
    static void SetLabelMoveCursor();
    static void SetLabelSizeCursor();
    static void SetCellPrefixCursor();
    static void SetSplitCursor();
    static void SetGanttBarCursor();
    static void SetBarEdgeCursor();
    static void SetGanttLinkCursor();
    static void SetDeleteCursor();
    static void SetColumnEdgeCursor();

private:
    std::array<QCursor, CustomCount> m_cursors;
};
