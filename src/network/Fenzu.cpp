/*
 * Keeps a vertical stack of text bands, draws it as a column with separator lines, finds the band
 * or separator at a position, and reads and writes it all. A band stores only its height, so each
 * position comes from adding heights downward from an origin. Drawing and hit testing repeat that
 * sum and agree only when given the same origin. Saving writes a version number before the column
 * and before each band, and loading uses it to choose the layout to read.
 */
#include "network/Fenzu.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcDrawFunc.h"
#include "foundation/LcFile.h"
#include "foundation/LcNumbers.h"
#include "foundation/PertDrawMode.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cmath>

Tfenzu::Tfenzu()
    : text(QStringLiteral("说明"))
{
    font.SetFont(QStringLiteral("宋体"), 10, 0x00FFFF);
}

bool Tfenzu::IsEqual(const Tfenzu &other) const
{
    return height == other.height && text == other.text && font == other.font && reserved == other.reserved
        && printColor == other.printColor && separatorShown == other.separatorShown;
}

void Tfenzu::SetHeight(double value)
{
    // A smaller value is ignored and the old height stays; NaN fails the comparison too. Loading
    // assigns the height directly, so this limit covers only changes made through the setter.
    if (value >= 6.0)
        height = value;
}

void Tfenzu::SaveToFile(ByteWriter &out) const
{
    // The version number comes first, and the fields after it must keep the order that case 4 and
    // ReadFontAndFlags read them in.
    out.writeInt32(4);
    out.writeDouble(height);
    WriteWideString(out, text);
    font.SaveToFile(out);
    out.writeInt32(reserved);
    out.writeInt32(printColor);
    out.writeBool(separatorShown);
}

void Tfenzu::LoadFromFile(ByteReader &in)
{
    // Versions 3 and 4 end alike but differ before the font: version 3 has extra bytes on both
    // sides of the height and holds its text in a code page instead of as a wide string.
    switch (in.readInt32()) {
    case 4:
        height = in.readFiniteDouble(height);
        text = ReadWideString(in);
        ReadFontAndFlags(in);
        break;
    case 3:
        in.skip(16); // a point of the old layout
        height = in.readFiniteDouble(height);
        in.skip(8);
        text = ReadCodePageString(in);
        ReadFontAndFlags(in);
        break;
    case 2:
        ReadVersion2Body(in);
        break;
    default:
        break;
    }
}

void Tfenzu::ReadFontAndFlags(ByteReader &in)
{
    font.LoadFromFile(in);
    reserved = in.readInt32();
    printColor = in.readInt32();
    separatorShown = in.readBool();
}

void Tfenzu::LoadOldFromFile(ByteReader &in)
{
    ReadVersion2Body(in);
}

// Here the separator flag comes before the print colour, the reverse of ReadFontAndFlags, and
// reserved is not in the record, so it keeps its value.
void Tfenzu::ReadVersion2Body(ByteReader &in)
{
    in.skip(16);
    height = in.readFiniteDouble(height);
    in.skip(8);
    QByteArray bytes;
    ReadLegacyTextLabel(in, bytes, font);
    text = codepage::toUnicode(bytes);
    separatorShown = in.readBool();
    printColor = in.readInt32();
}

Tfenzuarray::Tfenzuarray()
    : m_origin(MmToScreenPixels(5.0), MmToScreenPixels(20.0))
{ }

bool Tfenzuarray::IsEqual(const Tfenzuarray &other) const
{
    // Equal counts must be settled first, because the loop indexes both arrays with the same i.
    if (m_bands.size() != other.m_bands.size())
        return false;
    for (std::size_t i = 0; i < m_bands.size(); ++i)
        if (!m_bands[i].IsEqual(other.m_bands[i]))
            return false;
    return m_origin.x == other.m_origin.x && m_origin.y == other.m_origin.y && m_reserved == other.m_reserved
        && m_columnWidth == other.m_columnWidth;
}

void Tfenzuarray::SetBand(int index, const Tfenzu &band)
{
    if (index >= 0 && index < GetCount())
        m_bands[std::size_t(index)].Assign(band);
}

void Tfenzuarray::InsertBand(int index, const Tfenzu &band)
{
    // Unlike the other index checks, this one accepts index equal to the count, which appends the
    // band.
    if (index >= 0 && index <= GetCount())
        m_bands.insert(m_bands.begin() + index, band);
}

void Tfenzuarray::RemoveBand(int index)
{
    if (index >= 0 && index < GetCount())
        m_bands.erase(m_bands.begin() + index);
}

void Tfenzuarray::SetBandHeight(int index, double height)
{
    if (index >= 0 && index < GetCount())
        m_bands[std::size_t(index)].SetHeight(height);
}

double Tfenzuarray::GetBandTop(int index, const TPosition2D &origin) const
{
    if (index < 0 || index >= GetCount())
        return -1.0;
    double top = origin.y;
    // With heights 30 and 40 and origin.y 20, band 1 starts at 50.
    for (int i = 0; i < index; ++i)
        top += m_bands[std::size_t(i)].height;
    return top;
}

bool Tfenzuarray::IsInColumn(const TPosition2D &point) const
{
    return m_origin.x < point.x && point.x < m_origin.x + m_columnWidth;
}

int Tfenzuarray::BandAtY(double startY, double y) const
{
    double top = startY;
    for (int i = 0; i < GetCount(); ++i) {
        const double bottom = top + m_bands[std::size_t(i)].height;
        // Both edges count, so a shared edge belongs to the upper band: with heights 30 and 40
        // from 20, y = 50 gives band 0.
        if (top <= y && y <= bottom)
            return i;
        top = bottom;
    }
    return -1;
}

int Tfenzuarray::BandAtPoint(const TPosition2D &point, const TPosition2D &origin) const
{
    // The horizontal test uses the stored origin, while the band search starts from the caller's
    // origin.y.
    return IsInColumn(point) ? BandAtY(origin.y, point.y) : -1;
}

int Tfenzuarray::SeparatorAtY(const TPosition2D &origin, double y) const
{
    double bottom = origin.y;
    for (int i = 0; i < GetCount(); ++i) {
        const Tfenzu &band = m_bands[std::size_t(i)];
        bottom += band.height;
        // A hidden separator cannot be hit, though its band's height still counts. With a line at
        // 50, y = 54 hits and y = 55 does not.
        if (band.separatorShown && std::fabs(bottom - y) < 5.0)
            return i;
    }
    return -1;
}

void Tfenzuarray::Draw(const TPosition2D &origin, double frameHeightMm, double rightDevice, double borderWidthMm,
    std::int32_t borderColor, const TPertDrawMode &mode) const
{
    TLcCanvas *canvas = mode.canvas;
    if (!canvas || SameDouble(m_columnWidth, 0.0, 8))
        return;
    // The border never gets thinner than the truncated DPI ratio, however small the width in
    // millimetres.
    const int width = std::max(TruncToPixel(MmToCanvasPixelsX(canvas, borderWidthMm)), TruncToPixel(mode.DpiRatio()));
    const TCanvasPen pen {borderColor, width, 0, TPenMode::Copy, false};
    const auto deviceX = [canvas](double px) { return TruncToPixel(ScreenToCanvasPixelsXViaMm(canvas, px)); };
    const double right = origin.x + m_columnWidth;

    canvas->setPen(pen);
    TCanvasBrush brush = canvas->brush();
    brush.style = 1;
    SelectCanvasBrush(canvas, brush);
    canvas->moveTo(deviceX(right), deviceX(origin.y));
    canvas->lineTo(deviceX(right), deviceX(origin.y + MmToScreenPixels(frameHeightMm)));

    double top = origin.y;
    for (const Tfenzu &band : m_bands) {
        TPlatformFont font = band.font.Font();
        if (mode.IsOffScreenOutput())
            font.setColor(band.printColor);
        canvas->setFont(font);
        canvas->setTextColor(font.color());
        // Edges are converted from the running pixel sum, not added up in device units, so
        // rounding does not build up and neighbouring bands meet on the same device pixel.
        const TIntRect rect {deviceX(origin.x), deviceX(top), deviceX(right), deviceX(top + band.height)};
        DrawTextCentredInRect(canvas, rect, band.text, 1, false);
        if (band.separatorShown) {
            canvas->setPen(pen);
            canvas->moveTo(deviceX(origin.x), deviceX(top + band.height));
            // The separator runs on to rightDevice, which is already in device units and is
            // therefore only truncated.
            canvas->lineTo(TruncToPixel(rightDevice), deviceX(top + band.height));
        }
        top += band.height;
    }
}

void Tfenzuarray::SaveToFile(ByteWriter &out) const
{
    out.writeInt32(2);
    out.writeDouble(m_origin.x);
    out.writeDouble(m_origin.y);
    out.writeDouble(m_reserved);
    out.writeDouble(m_columnWidth);
    out.writeInt32(GetCount());
    for (const Tfenzu &band : m_bands)
        band.SaveToFile(out);
}

void Tfenzuarray::LoadFromFile(ByteReader &in)
{
    if (in.readInt32() < 2)
        return;
    ReadBody(in, false);
}

void Tfenzuarray::LoadOldFromFile(ByteReader &in)
{
    ReadBody(in, true);
}

void Tfenzuarray::ReadBody(ByteReader &in, bool oldBands)
{
    m_origin.x = in.readFiniteDouble(m_origin.x);
    m_origin.y = in.readFiniteDouble(m_origin.y);
    m_reserved = in.readFiniteDouble(m_reserved);
    m_columnWidth = in.readFiniteDouble(m_columnWidth);
    // Each band record holds at least its version and height.
    const qsizetype count = TLcFile::ReadCount(in, 12);
    // Bands are appended to those already held, and the loop stops early once the reader has
    // passed the end of the data.
    for (qsizetype i = 0; i < count && !in.pastEnd(); ++i) {
        Tfenzu band;
        if (oldBands)
            band.LoadOldFromFile(in);
        else
            band.LoadFromFile(in);
        m_bands.push_back(band);
    }
}
