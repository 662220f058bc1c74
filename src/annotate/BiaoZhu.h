#pragma once

#include "annotate/AnchoredObject.h"

// A text-box annotation of a chart. The document and the Gantt chart own their
// annotations; the box and its record come with the annotations.
class TBiaoZhu : public TAnchoredObject
{
};
