#pragma once

// The page frame around a drawing: time-scale rows, grid lines, borders and the
// explanation block. The documents and the Gantt chart own one each; its settings
// and drawing come with the page frame itself.
class Tpertgrid
{ };
