/*
 * Fills each entry with a lambda that forwards to the document passed in, so a new set is callable
 * at once and holds no document.
 */
#include "app/PertfmLinks.h"

#include "network/Pertgra.h"

TPertfmLinks::TPertfmLinks()
    : findOverlappingWork([](Tpertgra &document) { return document.FindOverlappingWork(); })
    , findRedundantDummyWorks([](Tpertgra &document) { return document.FindRedundantDummyWorks(); })
    , dragWorkToRow([](Tpertgra &document, Tedge &work, double y) { return document.DragWorkToRow(&work, y); })
    , addToSelection([](Tpertgra &document, Tedge &work) { document.AddToSelection(&work); })
{ }
