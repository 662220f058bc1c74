#pragma once

#include "model/PertLineStyle.h"

#include <QString>

// One line of a chart legend of custom line styles: a name and the line style it shows.
class TCusPertTuli
{
public:
    QString Name;
    TPertLineStyle LineStyle;
};
