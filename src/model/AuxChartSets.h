#pragma once

#include "foundation/LcFont.h"
#include "foundation/LcPenStyle.h"
#include "platform/Bytes.h"

#include <QString>

#include <cstdint>
#include <vector>

// Settings of the charts drawn beside or below the network chart. Plain values:
// copies are deep, equality is each class's own, and each has a versioned record.
// Colours are 0x00BBGGRR, lengths millimetres.

// The title block of an auxiliary chart.
class TPrjTitle
{
public:
    TPrjTitle() { Reset(); }

    // Every member but the text lines.
    void Reset();
    bool IsEqual(const TPrjTitle &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    std::vector<QString> Lines;
    TLcFont Font;
    std::int32_t PrintColor = 0;
    std::int32_t ScreenColor = 0xFF00FF;
    double FrameDistance = 5.0;
    bool Underline = false;
    bool Frame = false;
};

// The resource chart "资源曲线图" under the network or Gantt chart.
class TResgraSet
{
public:
    TResgraSet() { Reset(); }

    void Reset();
    // The gap and the scale count take no part.
    bool IsEqual(const TResgraSet &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    TPrjTitle Title;
    double Height = 25.0;
    // Part of the height kept free: the value axis spans the height minus the gap.
    double Gap = 10.0;
    bool UnderNetwork = true;
    bool UnderGantt = true;
    std::int32_t ScaleCount = 4;
    std::int32_t ShowValues = 0;
    // 1 by month, 2 by day, 3 by hour.
    std::int32_t TimeUnit = 2;
    TLcBrushStyle Fill;
    TLcPenStyle Line;
};

// The schedule slope chart "进度计划斜率图".
class TXielvgraSet
{
public:
    TXielvgraSet() { Reset(); }

    void Reset();
    bool IsEqual(const TXielvgraSet &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    TPrjTitle Title;
    TLcFont WorkNameFont;
    std::int32_t WorkNameScreenColor = 0x00FFFF;
    std::int32_t WorkNamePrintColor = 0;
    double Height = 120.0;
    std::int32_t ScaleCount = 10;
    bool ShowResourceChart = false;
    double TopDistance = 5.0;
};

// The project management curve "工程管理曲线".
class TProjectLineSet
{
public:
    TProjectLineSet() { Reset(); }

    void Reset();
    bool IsEqual(const TProjectLineSet &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);

    TPrjTitle Title;
    double ScaleLineHeight = 120.0;
    double TopDistance = 5.0;
    std::int32_t ScaleCount = 10;
    // The curve by earliest and latest start times.
    TLcPenStyle EsLsPen;
    TLcPenStyle PlanPen;
    TLcPenStyle ActualPen;
    bool ShowEsLs = false;
    bool ShowPlan = true;
    bool ShowActual = true;
};
