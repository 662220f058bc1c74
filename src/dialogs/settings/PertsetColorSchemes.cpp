/*
 * Holds the colour settings between reading them from a document and writing them to a record.
 * Take replaces the whole set; Give copies it into a record the caller supplies.
 */
#include "dialogs/settings/PertsetColorSchemes.h"

#include "network/Pertgra.h"

void TPertsetColorSchemes::Take(const Tpertgra &document)
{
    const ::pertgra record = document.GetPertgraRecord();
    ScreenColorStyle = record.screenColorStyle;
    PrintColorStyle = record.printColorStyle;
    // The auxiliary and suspended colours come from the document's getters, where 0 asks for the
    // screen colour and 6 for the print colour.
    AuxiliaryScreenColor = document.GetAuxiliaryWorkColor(0);
    AuxiliaryPrintColor = document.GetAuxiliaryWorkColor(6);
    SuspendedScreenColor = document.GetSuspendedWorkColor(0);
    SuspendedPrintColor = document.GetSuspendedWorkColor(6);
    TitleScreenColor = record.titleScreenColor;
    TitlePrintColor = record.titlePrintColor;
    WorkNameScreenColor = record.workFontScreenColor;
    WorkNamePrintColor = record.workFontPrintColor;
}

// Sets only the colour fields and leaves the rest of the record alone, so the caller should pass a
// filled record and store it afterwards.
void TPertsetColorSchemes::Give(::pertgra &record) const
{
    record.screenColorStyle = ScreenColorStyle;
    record.printColorStyle = PrintColorStyle;
    record.titleScreenColor = TitleScreenColor;
    record.titlePrintColor = TitlePrintColor;
    record.workFontScreenColor = WorkNameScreenColor;
    record.workFontPrintColor = WorkNamePrintColor;
    record.auxiliaryScreenColor = AuxiliaryScreenColor;
    record.auxiliaryPrintColor = AuxiliaryPrintColor;
    record.suspendedScreenColor = SuspendedScreenColor;
    record.suspendedPrintColor = SuspendedPrintColor;
}
