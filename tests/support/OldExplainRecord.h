/*
 * Serialises an explanation block field by field into a ByteWriter. The small helpers write
 * counted text lists, runs of 32-bit integers, fonts and title bars, and the record writer at the
 * end strings them together. These functions add no field names or tags, so the order of the calls
 * is the layout and must match what the readers expect.
 */
#pragma once

#include "annotate/Pertexplain.h"
#include "foundation/LcFile.h"
#include "platform/Bytes.h"

#include <initializer_list>

// Writers of the explanation block's old record layouts, for the tests of its readers.

inline void WriteCodePageLines(ByteWriter &out, const QStringList &lines)
{
    // The count goes first so that a reader knows how many strings follow; an empty list is a lone
    // zero.
    out.writeInt32(std::int32_t(lines.size()));
    for (const QString &line : lines)
        WriteCodePageString(out, line);
}

inline void WriteInts(ByteWriter &out, std::initializer_list<std::int32_t> values)
{
    for (std::int32_t value : values)
        out.writeInt32(value);
}

inline void WriteLegacyFont(ByteWriter &out, const TLcFont &font)
{
    out.writeInt32(font.Font().color());
    WriteCodePageString(out, font.Font().name());
    out.writeInt32(font.Font().size());
}

inline void WriteOldTitleBar(ByteWriter &out, const TTitleBar &bar)
{
    WriteInts(out, {bar.Reserved1, bar.Reserved2});
    // Left cells come before right ones, each list led by its own count: left {a, b} and right {}
    // give 2, a, b, 0.
    for (const std::vector<QByteArray> *cells : {&bar.LeftCells, &bar.RightCells}) {
        out.writeInt32(std::int32_t(cells->size()));
        for (const QByteArray &cell : *cells)
            WriteByteString(out, cell);
    }
    WriteLegacyFont(out, bar.Font);
    out.writeBool(bar.Shown);
    out.writeDouble(bar.LeftWidth);
    out.writeDouble(bar.RightWidth);
    // A fixed zero taken from no member of the bar; without it everything after the bar would
    // shift.
    out.writeDouble(0.0);
}

// The old project format's record with the parts that file version `parts` holds:
// 0 the first seventeen texts only, 1 also the last texts and flags, 2 everything.
inline void WriteOldExplainRecord(ByteWriter &o, const Tpertexplain &b, int parts)
{
    WriteInts(o, {b.Placement, b.Width, b.Height, b.NotesLeftMargin, b.NotesRightMargin});
    WriteCodePageLines(o, b.Notes);
    WriteLegacyFont(o, b.NotesFont);
    WriteInts(o, {b.NotesColor, b.NotesPrintColor});
    WriteCodePageLines(o, b.TitleMemo);
    WriteLegacyFont(o, b.TitleFont);
    WriteInts(o, {b.TitleColor, b.TitlePrintColor});
    for (int i = 0; i < 17; ++i)
        WriteCodePageString(o, b.TitleTexts[std::size_t(i)]);
    // The parts add up: a value of 2 passes this test too, so its record holds these texts and
    // flags before the styles and bars below.
    if (parts >= 1) {
        WriteCodePageString(o, b.TitleTexts[17]);
        WriteCodePageString(o, b.TitleTexts[18]);
        for (bool flag : {b.AutoStartTime, b.AutoEndTime, b.AutoDuration})
            o.writeBool(flag);
    }
    if (parts >= 2) {
        o.writeInt32(b.TitleStyle);
        // The right bar precedes the left one, the reverse of the cell lists inside each bar.
        WriteOldTitleBar(o, b.RightTitleBar);
        WriteOldTitleBar(o, b.LeftTitleBar);
        o.writeDouble(0.0);
        o.writeDouble(b.Tuli.Width);
        o.writeDouble(b.Tuli.Height);
        for (bool flag : {b.Tuli.ShowSuspended, b.Tuli.ShowAuxiliary, b.Tuli.ShowDummy})
            o.writeBool(flag);
    }
}
