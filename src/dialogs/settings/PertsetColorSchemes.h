#pragma once

#include "model/PertgraSet.h"

#include <cstdint>

class Tpertgra;
struct pertgra;

// The network's two colour schemes as the property settings dialog edits them: the
// line, node and background colours and the colours of the auxiliary and suspended
// works, the title and the work names, each for the screen and for print. The pages
// change these copies; the document gets them with the network record on OK.
struct TPertsetColorSchemes
{
    // The document's colours into the copies.
    void Take(const Tpertgra &document);
    // The copies into the record.
    void Give(::pertgra &record) const;

    TPertShowStyle ScreenColorStyle;
    TPertShowStyle PrintColorStyle;
    std::int32_t AuxiliaryScreenColor = 0;
    std::int32_t AuxiliaryPrintColor = 0;
    std::int32_t SuspendedScreenColor = 0;
    std::int32_t SuspendedPrintColor = 0;
    std::int32_t TitleScreenColor = 0;
    std::int32_t TitlePrintColor = 0;
    std::int32_t WorkNameScreenColor = 0;
    std::int32_t WorkNamePrintColor = 0;
};
