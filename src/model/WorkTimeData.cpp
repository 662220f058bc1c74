/*
 * Measures, draws and stores a small table of six captions in two rows and three columns, ES over
 * EF, LS over LF and TF over FF, and keeps the flags that choose what is shown. Captions are set
 * as texts or formatted from dates and numbers; Measure then derives the column widths and the
 * size, and both Draw and the size getters rest on it. Show flags and captions are numbered in
 * different orders, and CaptionOfFlag translates wherever the two meet. Loading goes by version,
 * with separate entries for old records that carry none.
 */
#include "model/WorkTimeData.h"

#include "foundation/LcDrawFunc.h"
#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "foundation/LcTexts.h"
#include "foundation/LcTime.h"
#include "foundation/PertDrawMode.h"
#include "platform/LcCanvas.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t ShowModeVersion = 3;
constexpr std::int32_t BoxVersion = 3;

// Caption slot of each show flag (flags ES, EF, LS, LF, TF, FF; captions ES, LS, EF, LF, TF, FF).
constexpr std::array<int, 6> CaptionOfFlag = {0, 2, 1, 3, 4, 5};

// Device pixels are whole: truncated toward zero.
int toPixel(double value)
{
    return static_cast<int>(value);
}

constexpr int PenSolid = 0;
constexpr int PenClear = 5;
constexpr int BrushSolid = 0;
constexpr int BrushClear = 1;

} // namespace

// TTimeDataShowMode

void TTimeDataShowMode::SetDefaults()
{
    flags = {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0};
}

std::array<bool, 6> TTimeDataShowMode::GetParameterFlags() const
{
    std::array<bool, 6> shown {};
    // The parameter flags are the first six of the array, and a byte other than 0 counts as shown.
    for (size_t i = 0; i < shown.size(); ++i)
        shown[i] = flags[i] != 0;
    return shown;
}

void TTimeDataShowMode::SetParameterFlags(const std::array<bool, 6> &shown)
{
    for (size_t i = 0; i < shown.size(); ++i)
        flags[i] = shown[i] ? 1 : 0;
}

void TTimeDataShowMode::GetLineOptions(bool &connectingLine, bool &nonCriticalOnly) const
{
    connectingLine = flags[ConnectingLine] != 0;
    nonCriticalOnly = flags[NonCriticalOnly] != 0;
}

void TTimeDataShowMode::SetLineOptions(bool connectingLine, bool nonCriticalOnly)
{
    flags[ConnectingLine] = connectingLine ? 1 : 0;
    flags[NonCriticalOnly] = nonCriticalOnly ? 1 : 0;
}

void TTimeDataShowMode::GetDateParts(bool &year, bool &month, bool &day) const
{
    year = flags[DateYear] != 0;
    month = flags[DateMonth] != 0;
    day = flags[DateDay] != 0;
}

bool TTimeDataShowMode::IsMonthDayOnly() const
{
    return flags[DateYear] == 0 && flags[DateMonth] == 1 && flags[DateDay] == 1;
}

void TTimeDataShowMode::SetMonthDayOnly(bool monthDayOnly)
{
    // Only the year depends on the argument. False therefore gives the full date, not whatever
    // parts were chosen before.
    flags[DateYear] = monthDayOnly ? 0 : 1;
    flags[DateMonth] = 1;
    flags[DateDay] = 1;
}

void TTimeDataShowMode::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(ShowModeVersion);
    for (std::uint8_t flag : flags)
        out.writeByte(flag);
}

void TTimeDataShowMode::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // These versions leave the flags as they are; nothing past the version number is read.
    if (version == 0 || version == 1)
        return;
    for (int i = 0; i < ProjectDayNumbers; ++i)
        flags[size_t(i)] = in.readByte();
    // A version 2 record ends before this flag, which then keeps the value it had.
    if (version > 2)
        flags[ProjectDayNumbers] = in.readByte();
}

void TTimeDataShowMode::LoadOldFromFile(ByteReader &in)
{
    // The old record has no version and holds only the first 8 flags; the rest keep what they held
    // before the call.
    for (size_t i = 0; i < 8; ++i)
        flags[i] = in.readByte();
}

// TWorkTimeData

void TWorkTimeData::SetDefaults()
{
    left = 0.0;
    bottom = 0.0;
    slotWidth = 0.0;
    reserve = 0.0;
    font = TLcFont();
    penColor = 0xFFFFFF;
    brushColor = 0;
    captions = {QStringLiteral("ES"), QStringLiteral("LS"), QStringLiteral("EF"), QStringLiteral("LF"),
        QStringLiteral("TF"), QStringLiteral("FF")};
    showFlags.fill(true);
}

void TWorkTimeData::Assign(const TWorkTimeData &other)
{
    left = other.left;
    bottom = other.bottom;
    slotWidth = other.slotWidth;
    reserve = other.reserve;
    font = other.font;
    penColor = other.penColor;
    brushColor = other.brushColor;
    captions = other.captions;
    showFlags = other.showFlags;
}

bool TWorkTimeData::IsEqual(const TWorkTimeData &other) const
{
    // Positions are compared exactly, without a tolerance. The fields are the ones Assign copies,
    // so a new field belongs in both.
    return left == other.left && bottom == other.bottom && slotWidth == other.slotWidth && reserve == other.reserve
        && font == other.font && penColor == other.penColor && brushColor == other.brushColor
        && captions == other.captions && showFlags == other.showFlags;
}

void TWorkTimeData::SetFont(const TPlatformFont *platformFont)
{
    // Null keeps the present font.
    if (platformFont)
        font.Assign(*platformFont);
}

void TWorkTimeData::SetCaptions(
    const QString &es, const QString &ls, const QString &ef, const QString &lf, const QString &tf, const QString &ff)
{
    captions = {es, ls, ef, lf, tf, ff};
}

void TWorkTimeData::SetValues(
    double es, double ls, double ef, double lf, double tf, double ff, const TTimeDataShowMode &mode)
{
    bool year = false;
    bool month = false;
    bool day = false;
    mode.GetDateParts(year, month, day);
    // The arguments follow caption order, ES, LS, EF, LF. The date parts apply to these four; TF
    // and FF are formatted as numbers.
    SetCaptions(FormatDateParts(es, year, month, day), FormatDateParts(ls, year, month, day),
        FormatDateParts(ef, year, month, day), FormatDateParts(lf, year, month, day), FormatNumber(tf, 4, 2, false),
        FormatNumber(ff, 4, 2, false));
}

void TWorkTimeData::SetShowFlags(const std::array<bool, 6> &shown)
{
    showFlags = shown;
}

bool TWorkTimeData::IsCaptionShown(int caption) const
{
    // Searches the table from caption back to flag: caption 1 (LS) is found at flag 2. A caption
    // outside 0 to 5 counts as hidden.
    for (size_t flag = 0; flag < CaptionOfFlag.size(); ++flag)
        if (CaptionOfFlag[flag] == caption)
            return showFlags[flag];
    return false;
}

double TWorkTimeData::CaptionWidth(const TPertDrawMode &mode, int caption) const
{
    // A column with both captions hidden thus collapses to width 0. A shown caption needs a
    // canvas, which Measure checks before calling.
    if (!IsCaptionShown(caption))
        return 0.0;
    return mode.canvas->textWidth(captions[size_t(caption)]);
}

TWorkTimeData::Layout TWorkTimeData::Measure(const TPertDrawMode &mode) const
{
    Layout l;
    l.rx = mode.DpiRatioX();
    l.ry = mode.DpiRatioY();
    // The rightmost column in use sets the number of gaps: with TF or FF shown it is 3 even if the
    // middle column is hidden, which matches the fixed offsets in Draw.
    int gaps = 1;
    if (IsCaptionShown(CaptionLS) || IsCaptionShown(CaptionLF))
        gaps = 2;
    if (IsCaptionShown(CaptionTF) || IsCaptionShown(CaptionFF))
        gaps = 3;
    // Without a canvas there is nothing to measure the captions on.
    if (mode.canvas) {
        // Widths depend on the font, so it is set before measuring. It stays on the canvas, and
        // Draw relies on that for its texts.
        mode.canvas->setFont(font.Font());
        l.c1 = std::max(CaptionWidth(mode, CaptionES), CaptionWidth(mode, CaptionEF));
        l.c2 = std::max(CaptionWidth(mode, CaptionLS), CaptionWidth(mode, CaptionLF));
        l.c3 = std::max(CaptionWidth(mode, CaptionTF), CaptionWidth(mode, CaptionFF));
        // Both rows count even when ES or EF is hidden, so the flags do not change the height.
        l.height = double(mode.canvas->textHeight(captions[CaptionES]))
            + double(mode.canvas->textHeight(captions[CaptionEF]));
    }
    // Columns of 60, 50 and 30 with 3 gaps at ratio 1 give a width of 143; two text rows of 12
    // give a height of 24 + 2 = 26.
    l.width = l.c1 + l.c2 + l.c3 + gaps * l.rx;
    l.height += 2.0 * l.ry;
    return l;
}

double TWorkTimeData::GetWidth(const TPertDrawMode &mode) const
{
    return Measure(mode).width;
}

double TWorkTimeData::GetHeight(const TPertDrawMode &mode) const
{
    return Measure(mode).height;
}

double TWorkTimeData::GetColumnsWidth(const TPertDrawMode &mode) const
{
    const Layout l = Measure(mode);
    return l.c1 + l.c2 + l.c3;
}

double TWorkTimeData::GetTextHeight(const TPertDrawMode &mode) const
{
    // Takes off the two line widths Measure added: 26 - 2 = 24 for the two text rows.
    return Measure(mode).height - 2.0 * mode.DpiRatioY();
}

void TWorkTimeData::Draw(const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas)
        return;
    const Layout l = Measure(mode);
    // Centres the table in its slot: left 100, slot 200 and width 143 give 100 + 57 / 2 = 128.5. A
    // table wider than its slot sticks out equally on both sides.
    const double x0 = left + (slotWidth - l.width) / 2.0;
    const double y = bottom;
    // The table stands on its bottom edge and y grows downward: bottom 300 and height 26 put the
    // top at 274.
    const double top = y - l.height;

    // The background has to be filled before the lines and texts, or it would cover them.
    if (mode.kind == 0) {
        canvas->setPen(TCanvasPen {penColor, 1, PenClear, TPenMode::Copy});
        canvas->setBrush(TCanvasBrush {brushColor, BrushSolid});
        canvas->fillRect(TIntRect {toPixel(x0), toPixel(top), toPixel(x0 + l.width), toPixel(y)});
    } else if (mode.kind == 3) {
        // Kind 3 draws nothing but this frame, and only here does the method apply the zoom to its
        // coordinates.
        double x1 = x0;
        double y1 = top;
        double x2 = x0 + l.width;
        double y2 = y;
        mode.ApplyZoom(x1, y1);
        mode.ApplyZoom(x2, y2);
        DrawFocusRectangle(canvas, x1, y1, x2, y2);
        return;
    }

    // The pen mode stays as the caller set it, except on screen (set above).
    TCanvasPen pen = canvas->pen();
    pen.style = PenSolid;
    pen.color = penColor;
    // The horizontal line takes its thickness from the vertical ratio, the dividers further down
    // from the horizontal one, so each fits its own axis.
    pen.width = toPixel(l.ry);
    canvas->setPen(pen);
    TCanvasBrush brush = canvas->brush();
    brush.style = BrushClear;
    canvas->setBrush(brush);
    canvas->setBackgroundTransparent(true);

    const double middle = y - l.height / 2.0;
    canvas->moveTo(toPixel(x0), toPixel(middle));
    canvas->lineTo(toPixel(x0 + l.width), toPixel(middle));

    pen.width = toPixel(l.rx);
    canvas->setPen(pen);

    // One line width below the middle line: with bottom 300, height 26 and ratio 1 the line lies
    // at 287 and the lower texts start at 288.
    const double lowerRow = y + l.ry - l.height / 2.0;
    const auto text = [&](int caption, double x, double ty) {
        if (IsCaptionShown(caption))
            canvas->textOut(toPixel(x), toPixel(ty), captions[size_t(caption)]);
    };
    const auto divider = [&](double x) {
        canvas->moveTo(toPixel(x), toPixel(y));
        canvas->lineTo(toPixel(x), toPixel(top));
    };
    const bool column1 = IsCaptionShown(CaptionES) || IsCaptionShown(CaptionEF);
    const bool column2 = IsCaptionShown(CaptionLS) || IsCaptionShown(CaptionLF);
    const bool column3 = IsCaptionShown(CaptionTF) || IsCaptionShown(CaptionFF);

    text(CaptionES, x0, top);
    text(CaptionEF, x0, lowerRow);
    // With the middle column hidden c2 is 0, and this divider stands between the first and third
    // columns.
    if (column1 && (column2 || column3))
        divider(x0 + l.c1);
    text(CaptionLS, x0 + l.c1 + l.rx, top);
    text(CaptionLF, x0 + l.c1 + l.rx, lowerRow);
    // With x0 128.5, columns of 60 and 50 and ratio 1, the dividers stand at 188.5 and 239.5 and
    // the texts after them start at 189.5 and 240.5.
    if (column2 && column3)
        divider(x0 + l.c1 + l.c2 + l.rx);
    text(CaptionTF, x0 + l.c1 + l.c2 + 2.0 * l.rx, top);
    text(CaptionFF, x0 + l.c1 + l.c2 + 2.0 * l.rx, lowerRow);
}

void TWorkTimeData::SaveToFile(ByteWriter &out) const
{
    // The order of the writes must match ReadBody.
    out.writeInt32(BoxVersion);
    out.writeDouble(left);
    out.writeDouble(bottom);
    out.writeDouble(slotWidth);
    out.writeDouble(reserve);
    font.SaveToFile(out);
    out.writeInt32(penColor);
    out.writeInt32(brushColor);
    for (const QString &caption : captions)
        WriteByteString(out, ToStdString(caption));
    // The flags follow the captions' order in the file.
    for (int caption = 0; caption < 6; ++caption)
        out.writeBool(IsCaptionShown(caption));
}

void TWorkTimeData::LoadFromFile(ByteReader &in)
{
    const std::int32_t version = in.readInt32();
    // Versions 3 and 2 differ only in how the font is stored. With another version nothing more is
    // read and the box keeps its values.
    if (version == 3)
        ReadBody(in, false);
    else if (version == 2)
        ReadBody(in, true);
}

void TWorkTimeData::LoadOldFromFile(ByteReader &in)
{
    // The old record has the same body as version 2, without the number in front.
    ReadBody(in, true);
}

void TWorkTimeData::ReadBody(ByteReader &in, bool legacyFont)
{
    left = in.readFiniteDouble(left);
    bottom = in.readFiniteDouble(bottom);
    slotWidth = in.readFiniteDouble(slotWidth);
    reserve = in.readFiniteDouble(reserve);
    if (legacyFont)
        ReadLegacyFont(in, font.Font());
    else
        font.LoadFromFile(in);
    penColor = in.readInt32();
    brushColor = in.readInt32();
    // A caption equal to the one there keeps it: the defaults are shared constants,
    // so a large project of unplaced works holds no copies of them.
    for (QString &caption : captions) {
        QString read = ReadCodePageString(in);
        if (read != caption)
            caption = std::move(read);
    }
    // The file holds the flags by caption, so they are gathered first and then placed by flag: the
    // second one read (LS) goes to showFlags[2]. Reading straight into showFlags would swap LS and
    // EF.
    std::array<bool, 6> inCaptionOrder {};
    for (bool &flag : inCaptionOrder)
        flag = in.readBool();
    for (size_t flag = 0; flag < CaptionOfFlag.size(); ++flag)
        showFlags[flag] = inCaptionOrder[size_t(CaptionOfFlag[flag])];
}
