#pragma once

#include "model/PertLineStyle.h"

#include <QString>

// One of the user's own line styles in the network legend.
class TCusPertTuli
{
public:
    TPertLineStyle GetLineStyle() const { return LineStyle; }
    void SetLineStyle(const TPertLineStyle &style) { LineStyle = style; }
    bool IsEqual(const TCusPertTuli &other) const;

    QString Name = QStringLiteral("自定义样式1");
    TPertLineStyle LineStyle;
};
