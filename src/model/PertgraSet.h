#pragma once

#include "foundation/LcFont.h"
#include "model/AuxChartSets.h"
#include "platform/Bytes.h"

#include <QString>

#include <cstdint>

// Page margins, orientation and paper of the network chart's printout.
class TPertPrtSetup
{
public:
    TPertPrtSetup() { Reset(); }

    void Reset();
    void SetMargins(double left, double top, double right, double bottom);
    bool IsEqual(const TPertPrtSetup &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    double LeftMargin = 10.0;
    double TopMargin = 10.0;
    double RightMargin = 10.0;
    double BottomMargin = 10.0;
    // 0 portrait, 1 landscape.
    std::int32_t Orientation = 1;
    // The printer's paper size code (9 is A4).
    std::int32_t PaperSize = 9;
    QString FormName = QStringLiteral("A4");
};

// One block of drawing values: 38 slots of 4 bytes, stored slot by slot in this
// order. Lengths are screen pixels, colours 0x00BBGGRR. Every slot starts at 0;
// the resets of TPertgraSet give the defaults.
struct TPertShowStyle
{
    std::int32_t RowHeight = 0;
    // Kept, copied and stored; not compared.
    std::int32_t Reserved1 = 0;
    std::int32_t Reserved2 = 0;
    std::uint32_t Reserved3 = 0; // bit pattern of a single-precision value
    std::int32_t Reserved4 = 0;
    std::int32_t StartRow = 0;
    std::int32_t NodeSpacing = 0;
    std::int32_t NodeRadiusX = 0;
    std::int32_t NodeRadiusY = 0;
    std::int32_t CriticalColor = 0;
    std::int32_t OrdinaryColor = 0;
    std::int32_t FloatLineColor = 0;
    std::int32_t SpareColor1 = 0;
    std::int32_t SpareColor2 = 0;
    std::int32_t MilestoneColor = 0;
    std::int32_t NodeNumberColor = 0;
    std::int32_t BackColor = 0;
    std::int32_t RightExtension = 0;
    std::int32_t CriticalLineWidth = 0;
    std::int32_t OrdinaryLineWidth = 0;
    std::int32_t FloatLineWidth = 0;
    std::int32_t DummyLineWidth = 0;
    std::int32_t ResourceLineWidth = 0;
    std::int32_t MilestoneLineWidth = 0;
    bool ShowWorkTimes = false;
    // Read from older records only, where the resource chart lived in the block.
    std::int32_t OldResChartHeight = 0;
    std::int32_t OldResChartGap = 0;
    std::int32_t OldResScaleCount = 0;
    std::int32_t SpareValue1 = 0;
    std::int32_t SpareValue2 = 0;
    std::int32_t PrintScaleX = 0;
    std::int32_t PrintScaleY = 0;
    bool EqualPrintScales = false;
    std::int32_t NodeGap = 0;
    std::int32_t DateFlagSize = 0;
    std::int32_t SpareValue3 = 0;
    std::int32_t FloatWaveSize = 0;
    bool ScreenColorsShown = false;

    static constexpr int SlotCount = 38;
    static constexpr int ByteSize = SlotCount * 4;

    // Compares every slot but the reserved ones (2 to 5) and the old resource chart ones (26 to 28).
    bool operator==(const TPertShowStyle &other) const;

    // Each slot as a little-endian 32-bit value; a flag is its slot's first byte,
    // true when not 0, and is written as 1 or 0 with three zero bytes.
    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
};

// How a project document draws and prints its network chart and the charts around it.
class TPertgraSet
{
public:
    TPertgraSet() { Reset(); }

    // Leaves the print set-up and the three auxiliary charts alone.
    void Reset();
    void ResetShowStyle();
    void ResetScreenColors();
    void ResetPrintColors();
    // The node date mode takes no part.
    bool IsEqual(const TPertgraSet &other) const;

    double GetResChartHeight() const { return Resgra.Height; }
    void SetResChartHeight(double heightMm) { Resgra.Height = heightMm; }
    void GetNodeRadius(double &x, double &y) const;
    double GetNodeRadiusX() const { return ShowStyle.NodeRadiusX; }
    double GetArrowNodeGap() const { return ShowStyle.NodeGap; }
    void SetShowStyle(const TPertShowStyle &style) { ShowStyle = style; }
    TPertShowStyle GetShowStyle() const { return ShowStyle; }
    // The print colour block for the output kinds that draw in print colours (6 to 9).
    TPertShowStyle GetColorStyle(int outputKind) const;
    bool GetShowPrintColors() const { return !ShowStyle.ScreenColorsShown; }
    void SetShowPrintColors(bool show) { ShowStyle.ScreenColorsShown = !show; }
    std::int32_t GetBackColor() const { return ShowStyle.BackColor; }
    void SetBackColor(std::int32_t color) { ShowStyle.BackColor = color; }
    // White for the output kinds that draw in print colours.
    std::int32_t GetDrawBackColor(int outputKind) const;
    void GetArrowStyle(int &length, int &width, bool &hollow) const;
    void SetArrowStyle(int length, int width, bool hollow);
    void GetPrintScale(double &x, double &y) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    TLcFont WorkNameFont;
    TPertPrtSetup PrtSetup;
    TPertShowStyle ShowStyle; // general values
    TPertShowStyle ScreenStyle; // screen colours
    TPertShowStyle PrintStyle; // print colours
    TXielvgraSet Xielvgra;
    TProjectLineSet ProjectLine;
    TResgraSet Resgra;
    bool DummyShowFloat = false;
    bool HollowArrow = false;
    std::int32_t ArrowLength = 10;
    std::int32_t ArrowWidth = 8;
    // 0 none, 1 calendar date, 2 project day; not stored.
    std::int32_t NodeDateMode = 0;

private:
    void TakeOldResourceChart();
};
