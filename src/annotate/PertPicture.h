#pragma once

// A picture placed on a chart. The document and the Gantt chart own their pictures;
// the picture, its anchor and its record come with the pictures.
class TPertPicture
{ };
