#pragma once

#include "foundation/LcFont.h"
#include "foundation/PertPosition.h"
#include "platform/Bytes.h"

#include <QString>

#include <cstdint>
#include <vector>

class TPertDrawMode;

// One horizontal band of the network views: its height (world pixels), the text
// shown in the band column and whether a separator line marks its lower edge.
class Tfenzu
{
public:
    Tfenzu();

    void Assign(const Tfenzu &other) { *this = other; }
    bool IsEqual(const Tfenzu &other) const;
    double GetHeight() const { return height; }
    // Heights below 6 are ignored.
    void SetHeight(double value);

    void SaveToFile(ByteWriter &out) const;
    // Versions 2 to 4; any other version leaves the defaults and reads nothing more.
    void LoadFromFile(ByteReader &in);
    // The version 2 layout without its version.
    void LoadOldFromFile(ByteReader &in);

    double height = 100.0;
    QString text;
    TLcFont font; // its colour is the screen colour
    std::int32_t reserved = 0;
    std::int32_t printColor = 0;
    bool separatorShown = true;

private:
    void ReadVersion2Body(ByteReader &in);
    // Font, reserved value, print colour and separator flag of versions 3 and 4.
    void ReadFontAndFlags(ByteReader &in);
};

// The bands of a document from top to bottom, the width of the band column (0: no
// bands shown) and the origin point (top left, world pixels) of the network views.
class Tfenzuarray
{
public:
    Tfenzuarray();

    void Assign(const Tfenzuarray &other) { *this = other; }
    bool IsEqual(const Tfenzuarray &other) const;

    TPosition2D GetOrigin() const { return m_origin; }
    void SetOrigin(const TPosition2D &point) { m_origin = point; }
    double GetColumnWidth() const { return m_columnWidth; }
    void SetColumnWidth(double width) { m_columnWidth = width; }

    // List operations; an index outside the list changes nothing (InsertBand at the
    // count appends).
    int GetCount() const { return int(m_bands.size()); }
    const Tfenzu &GetBand(int index) const { return m_bands[std::size_t(index)]; }
    void SetBand(int index, const Tfenzu &band);
    void AddBand(const Tfenzu &band) { m_bands.push_back(band); }
    void InsertBand(int index, const Tfenzu &band);
    void RemoveBand(int index);
    void SetBandHeight(int index, double height);
    // Top of the band from the origin's y; -1 outside the list.
    double GetBandTop(int index, const TPosition2D &origin) const;

    // Strictly inside the column in x.
    bool IsInColumn(const TPosition2D &point) const;
    // The first band whose span, both ends included, holds y, tops from startY; -1 for none.
    int BandAtY(double startY, double y) const;
    int BandAtPoint(const TPosition2D &point, const TPosition2D &origin) const;
    // The first band with a shown separator less than 5 from y.
    int SeparatorAtY(const TPosition2D &origin, double y) const;

    // The column border, each band's text and the separators up to `rightDevice`.
    // The frame height and the border width are millimetres.
    void Draw(const TPosition2D &origin, double frameHeightMm, double rightDevice, double borderWidthMm,
        std::int32_t borderColor, const TPertDrawMode &mode) const;

    void SaveToFile(ByteWriter &out) const;
    // Below version 2 nothing more is read and the list stays as it was.
    void LoadFromFile(ByteReader &in);
    // The list without its version; its bands in the version 2 layout.
    void LoadOldFromFile(ByteReader &in);

private:
    void ReadBody(ByteReader &in, bool oldBands);

    TPosition2D m_origin;
    double m_columnWidth = 0.0;
    double m_reserved = 0.0;
    std::vector<Tfenzu> m_bands;
};
