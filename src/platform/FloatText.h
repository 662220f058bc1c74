#pragma once

#include <QString>

// The general number text of tables and edit fields: the fewest significant digits
// (at most 15) that read back as the same double, "." as the decimal separator, no
// trailing zeros; fixed notation for decimal exponents from -4 to 14, otherwise
// scientific ("1E20", "1E-5"). 2.5 gives "2.5", -1.0 gives "-1".
QString FloatToStr(double value);
