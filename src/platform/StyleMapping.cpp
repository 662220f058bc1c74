/*
 * Two stateless switches turn integer style codes into Qt's pen and brush enums, with the default
 * branch taking code 0 as well as negative and out-of-range ones.
 */
#include "platform/StyleMapping.h"

Qt::PenStyle QtPenStyle(std::int32_t code)
{
    switch (code) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

Qt::BrushStyle QtBrushStyle(std::int32_t code)
{
    switch (code) {
    case 1:
        // Code 1 means no fill here but a dashed line for pens.
        return Qt::NoBrush;
    case 2:
        return Qt::HorPattern;
    case 3:
        return Qt::VerPattern;
    case 4:
        return Qt::FDiagPattern;
    case 5:
        return Qt::BDiagPattern;
    case 6:
        return Qt::CrossPattern;
    case 7:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}
