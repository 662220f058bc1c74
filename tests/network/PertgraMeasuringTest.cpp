#include "NetworkFixture.h"
#include "PertgraTestAccess.h"

#include "platform/Dpi.h"
#include "platform/LcCanvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Name = QStringLiteral("基础开挖");
// Planted over the measured widths: a canvas that answers with it answers from them.
constexpr int Planted = 4321;

// Plants the width of the name into every font's widths that hold it; whether any did.
bool Plant(std::vector<TMeasuredWidths> &widths)
{
    bool planted = false;
    for (TMeasuredWidths &font : widths)
        if (font.widths.contains(Name)) {
            font.widths.insert(Name, Planted);
            planted = true;
        }
    return planted;
}

// Whether every font's widths that hold the name answer with the planted width, and one does.
bool AnswersPlanted(const std::vector<TMeasuredWidths> &widths)
{
    bool found = false;
    for (const TMeasuredWidths &font : widths)
        if (font.widths.contains(Name)) {
            if (font.widths.value(Name) != Planted)
                return false;
            found = true;
        }
    return found;
}

} // namespace

// A document that replaces another (an undo step, a file opened in its window) starts
// measuring with what the other measured: its passes, its helpers and its window thread.
TEST(PertgraMeasuring, AReplacementStartsWithTheWidthsItsPredecessorMeasured)
{
    const dpi::ScopedScreenDpi screenDpi {96};
    TestNetwork net;
    Tvertex *n0 = net.node(0);
    Tvertex *n1 = net.node(3);
    net.work(n0, n1, 0, 3, Name);
    net.work(n1, net.node(5), 3, 2, QStringLiteral("B"));
    net.recalculate();
    net.doc.SetViewMode(TViewMode::TimeScaledNetwork);
    net.doc.Relayout();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());
    ASSERT_TRUE(Plant(TPertgraTestAccess::PassWidths(net.doc)));
    TLcCanvas *window = net.doc.GetTextMetrics();
    window->setFont(TPlatformFont());
    window->textWidth(Name);
    std::vector<TMeasuredWidths> windowWidths = window->takeMeasuredWidths();
    ASSERT_TRUE(Plant(windowWidths));
    window->adoptMeasuredWidths(std::move(windowWidths));
    const TPassShares *helpers = TPertgraTestAccess::Shares(net.doc);

    std::unique_ptr<Tpertgra> replacement = Tpertgra::Clone(net.doc);
    replacement->TakeMeasuringOf(net.doc);
    EXPECT_EQ(TPertgraTestAccess::Shares(*replacement), helpers);
    EXPECT_NE(TPertgraTestAccess::Shares(net.doc), helpers);
    TLcCanvas *replacementWindow = replacement->GetTextMetrics();
    replacementWindow->setFont(TPlatformFont());
    EXPECT_EQ(replacementWindow->textWidth(Name), Planted);
    // The replacement's pass measures with the widths its predecessor's pass left.
    replacement->Relayout();
    ASSERT_TRUE(replacement->WaitForGeometryPass());
    EXPECT_TRUE(AnswersPlanted(TPertgraTestAccess::PassWidths(*replacement)));

    // The predecessor measures afresh, on helpers of its own.
    net.doc.Relayout();
    ASSERT_TRUE(net.doc.WaitForGeometryPass());
    EXPECT_FALSE(AnswersPlanted(TPertgraTestAccess::PassWidths(net.doc)));
    TLcCanvas *predecessorWindow = net.doc.GetTextMetrics();
    predecessorWindow->setFont(TPlatformFont());
    EXPECT_NE(predecessorWindow->textWidth(Name), Planted);
}
