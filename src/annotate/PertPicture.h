#pragma once

#include "annotate/AnchoredObject.h"

// A picture placed on a chart. The document and the Gantt chart own their pictures;
// the picture and its record come with the pictures.
class TPertPicture : public TAnchoredObject
{
};
