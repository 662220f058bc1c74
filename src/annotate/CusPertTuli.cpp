#include "annotate/CusPertTuli.h"

bool TCusPertTuli::IsEqual(const TCusPertTuli &other) const
{
    return Name == other.Name && LineStyle.IsEqual(other.LineStyle);
}
