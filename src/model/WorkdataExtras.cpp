/*
 * Builds, copies and compares the out-of-line part of a work record, above all to answer whether
 * such a part still holds nothing but defaults. The answer comes in steps of rising cost: legacy
 * resources, single members by value, emptiness of the lists, and last a byte comparison of the
 * whole saved form. Every step but the first measures against one shared default instance.
 * Copying, member comparison and byte form each name the members by hand, so a new member has to
 * be added to each of them.
 */
#include "model/WorkdataExtras.h"

#include "foundation/LcFile.h"
#include "model/GanttColumnList.h"

#include <bit>

TWorkdataExtras::TWorkdataExtras()
{
    // These defaults are not in the header's initialisers. Defaults() is built by this same
    // constructor, so changing a value here also changes what IsDefault accepts as unset.
    font.SetFont(QStringLiteral("宋体"), 9, 0xFFFF);
    lineStyle = QStringLiteral("实线");
    freeLabelRect.SetCorners(0.0, 12.0, 24.0, 0.0);
}

const TWorkdataExtras &TWorkdataExtras::Defaults()
{
    // Built at the first call and handed out by reference from then on; the language runs this
    // construction once even if several threads arrive together.
    static const TWorkdataExtras defaults;
    return defaults;
}

// The target's own legacyResources are neither replaced nor cleared, so a target that has some
// still fails IsDefault after the defaults are copied over it.
void TWorkdataExtras::AssignFrom(const TWorkdataExtras &other)
{
    if (this == &other)
        return;
    font = other.font;
    customFont = other.customFont;
    customWidth = other.customWidth;
    customColor = other.customColor;
    customLineStyle = other.customLineStyle;
    customSlopeLine = other.customSlopeLine;
    milestoneWidth = other.milestoneWidth;
    lineWidth = other.lineWidth;
    lineColor = other.lineColor;
    lineStyle = other.lineStyle;
    slopeLineStyle = other.slopeLineStyle;
    freeLabelRect = other.freeLabelRect;
    actualDuration = other.actualDuration;
    actualStart = other.actualStart;
    placeMode = other.placeMode;
    namePosition = other.namePosition;
    priority = other.priority;
    groupNumber = other.groupNumber;
    deliveryDate = other.deliveryDate;
    startOffset = other.startOffset;
    ownGanttStyle = other.ownGanttStyle;
    ganttStyle.Assign(other.ganttStyle);
    showDataList = other.showDataList;
    resList = other.resList;
    laodongLiang = other.laodongLiang;
    gclCal = other.gclCal;
    extraText1 = other.extraText1;
    groupName = other.groupName;
    extraText2 = other.extraText2;
    extraText3 = other.extraText3;
}

// Used for comparison, not as the file's layout, so the order is free as long as both sides come
// from this function. legacyResources are not written, which is why IsDefault has to test them
// separately.
QByteArray TWorkdataExtras::ExactBytes() const
{
    ByteWriter out;
    font.SaveToFile(out);
    for (bool flag : {customFont, customWidth, customColor, customLineStyle, customSlopeLine})
        out.writeBool(flag);
    for (double value : {milestoneWidth, freeLabelRect.left, freeLabelRect.top, freeLabelRect.right,
             freeLabelRect.bottom, actualDuration, actualStart, deliveryDate, startOffset})
        out.writeDouble(value);
    for (std::int32_t value : {lineWidth, lineColor, ownGanttStyle, placeMode, namePosition, priority, groupNumber})
        out.writeInt32(value);
    TLcFile::WriteStringList({lineStyle, extraText1, groupName, extraText2, extraText3}, out);
    slopeLineStyle.SaveToFile(out);
    ganttStyle.SaveToFile(out);
    SaveColumnList(showDataList, out);
    resList.SaveToFile(out);
    laodongLiang.SaveToFile(out);
    gclCal.SaveToFile(out);
    return out.take();
}

namespace {

// Doubles compared as the file keeps them, by their bits (so -0.0 and NaN count).
bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(const TRectdb &a, const TRectdb &b)
{
    return SameBits(a.left, b.left) && SameBits(a.top, b.top) && SameBits(a.right, b.right)
        && SameBits(a.bottom, b.bottom);
}

// The bar's five text lists are not compared here. HasNoLists looks at them, and if one has
// entries the byte form decides.
bool SameSavedForm(const TGanttgraStyle &a, const TGanttgraStyle &b)
{
    return a.shape == b.shape && a.brushStyle == b.brushStyle && a.penStyle == b.penStyle && SameBits(a.height, b.height)
        && a.screenColor == b.screenColor && a.printColor == b.printColor && a.thirdColor == b.thirdColor
        && a.fourthValue == b.fourthValue && a.font == b.font;
}

bool SameSavedForm(const TLaodongLiang &a, const TLaodongLiang &b)
{
    return SameBits(a.labourQuantity, b.labourQuantity) && SameBits(a.unitsPerShift, b.unitsPerShift)
        && SameBits(a.shifts, b.shifts) && a.labourUnit == b.labourUnit
        && SameBits(a.productivity.quantity, b.productivity.quantity)
        && SameBits(a.productivity.days, b.productivity.days);
}

// progressItems is left to HasNoLists and the byte form in the same way.
bool SameSavedForm(const TgclCal &a, const TgclCal &b)
{
    return SameBits(a.multiplier, b.multiplier) && SameBits(a.addend, b.addend)
        && SameBits(a.plannedQuantity, b.plannedQuantity) && SameBits(a.manualFinishRatio, b.manualFinishRatio)
        && a.quantityUnit == b.quantityUnit;
}

} // namespace

// True does not yet mean equal, as the lists are left out. A member forgotten here would be missed
// altogether when the lists are empty, because IsDefault then answers without building the bytes,
// and a set value could be dropped as default.
bool TWorkdataExtras::SameFixedMembers(const TWorkdataExtras &other) const
{
    const TWorkdataExtras &o = other;
    return font == o.font && customFont == o.customFont && customWidth == o.customWidth
        && customColor == o.customColor && customLineStyle == o.customLineStyle
        && customSlopeLine == o.customSlopeLine && SameBits(milestoneWidth, o.milestoneWidth)
        && lineWidth == o.lineWidth && lineColor == o.lineColor && lineStyle == o.lineStyle
        && slopeLineStyle.IsEqual(o.slopeLineStyle) && SameBits(freeLabelRect, o.freeLabelRect)
        && placeMode == o.placeMode && namePosition == o.namePosition && ownGanttStyle == o.ownGanttStyle
        && SameSavedForm(ganttStyle, o.ganttStyle) && SameSavedForm(laodongLiang, o.laodongLiang)
        && SameSavedForm(gclCal, o.gclCal) && SameBits(actualDuration, o.actualDuration)
        && SameBits(actualStart, o.actualStart) && priority == o.priority && groupNumber == o.groupNumber
        && SameBits(deliveryDate, o.deliveryDate) && SameBits(startOffset, o.startOffset)
        && extraText1 == o.extraText1 && groupName == o.groupName && extraText2 == o.extraText2
        && extraText3 == o.extraText3;
}

bool TWorkdataExtras::HasNoLists() const
{
    const TGanttgraStyle &bar = ganttStyle;
    return showDataList.empty() && resList.Count() == 0 && gclCal.progressItems.empty() && bar.leftTexts.empty()
        && bar.aboveTexts.empty() && bar.rightTexts.empty() && bar.belowTexts.empty() && bar.insideTexts.empty();
}

bool TWorkdataExtras::IsDefault() const
{
    if (!legacyResources.empty())
        return false;
    // Members first: one that differs decides it without building the saved form,
    // which the lists still need.
    const TWorkdataExtras &defaults = Defaults();
    if (!SameFixedMembers(defaults))
        return false;
    // With no lists on either side, the members just compared are all there is.
    if (HasNoLists() && defaults.HasNoLists())
        return true;
    // The defaults' bytes are built once, by the first object that gets this far; the object's own
    // are built at each such call.
    static const QByteArray defaultBytes = defaults.ExactBytes();
    return ExactBytes() == defaultBytes;
}
