#pragma once

#include "model/PertLineStyle.h"
#include "platform/Bytes.h"

#include <QString>

// One of the user's own line styles in the network legend.
class TCusPertTuli
{
public:
    TPertLineStyle GetLineStyle() const { return LineStyle; }
    void SetLineStyle(const TPertLineStyle &style) { LineStyle = style; }
    bool IsEqual(const TCusPertTuli &other) const;

    void SaveToFile(ByteWriter &out) const;
    void LoadFromFile(ByteReader &in);
    // Version, name count and the line style's version at least.
    static constexpr qsizetype MinRecordSize = 12;

    QString Name = QStringLiteral("自定义样式1");
    TPertLineStyle LineStyle;
};
