#pragma once

// A text-box annotation of a chart. The document and the Gantt chart own their
// annotations; the box, its anchor and its record come with the annotations.
class TBiaoZhu
{ };
