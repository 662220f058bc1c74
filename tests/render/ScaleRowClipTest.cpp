// A scale row drawn for a window of the axis shows in that window the same pixels as
// the row drawn over its whole length: the cells, ticks and numbers passed over
// because they lie outside the clip draw nothing inside it.

#include "ScaleRowFixture.h"

#include "platform/PainterCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// The image, the row and the clip all use this height, so a window only ever cuts the row
// horizontally.
constexpr int RowHeight = 20;

using DrawRow
    = std::function<void(const Tprojectscale &, const FakeScaleDocument &, TGridLine &, const TPertDrawMode &)>;

// The callable hides the differing arguments of the drawing methods, so one loop can run them all.
// The name only labels a failure.
struct RowKind
{
    const char *name;
    DrawRow draw;
};

double First(const FakeScaleDocument &document)
{
    return document.calendar.GetStartDate();
}

// This may fall in the middle of a day, as scaleDays can end in a half.
double Last(const FakeScaleDocument &document)
{
    return First(document) + document.scaleDays;
}

// The x is in screen pixels. The 100 pixels before the axis start let a random window begin, or
// even lie wholly, to the left of the row.
const TPosition2D RowOrigin(100.0, 0.0);

TScaleGridSet DaySet(int dayMode, int alignment)
{
    TScaleGridSet set;
    set.dayMode = dayMode;
    set.dayAlignment = alignment;
    return set;
}

// The mode and alignment are captured by value because the returned function is stored in Kinds
// and runs long after this call has ended.
DrawRow Days(int dayMode, int alignment)
{
    return [dayMode, alignment](
               const Tprojectscale &row, const FakeScaleDocument &d, TGridLine &lines, const TPertDrawMode &mode) {
        row.DrawDays(First(d), Last(d), DaySet(dayMode, alignment), 1.0, RowOrigin, lines, false, d, mode);
    };
}

// Project weeks and project months share one method and differ only in the period length passed, 7
// or 30 days. The entries made by Days() likewise share DrawDays and differ in mode and alignment.
const RowKind Kinds[] = {
    {"project days",
        [](const Tprojectscale &row, const FakeScaleDocument &d, TGridLine &lines, const TPertDrawMode &mode) {
            row.DrawProjectDays(First(d), Last(d), 1.0, RowOrigin, lines, false, d, mode);
        }},
    {"project weeks",
        [](const Tprojectscale &row, const FakeScaleDocument &d, TGridLine &lines, const TPertDrawMode &mode) {
            row.DrawProjectPeriods(First(d), Last(d), 7.0, RowOrigin, lines, false, d, mode);
        }},
    {"project months",
        [](const Tprojectscale &row, const FakeScaleDocument &d, TGridLine &lines, const TPertDrawMode &mode) {
            row.DrawProjectPeriods(First(d), Last(d), 30.0, RowOrigin, lines, false, d, mode);
        }},
    {"years",
        [](const Tprojectscale &row, const FakeScaleDocument &d, TGridLine &lines, const TPertDrawMode &mode) {
            row.DrawYears(First(d), Last(d), RowOrigin, lines, false, d, mode);
        }},
    {"months",
        [](const Tprojectscale &row, const FakeScaleDocument &d, TGridLine &lines, const TPertDrawMode &mode) {
            row.DrawMonths(First(d), Last(d), true, RowOrigin, lines, false, d, mode);
        }},
    {"hours",
        [](const Tprojectscale &row, const FakeScaleDocument &d, TGridLine &lines, const TPertDrawMode &mode) {
            row.DrawHours(First(d), Last(d), RowOrigin, lines, false, d, mode);
        }},
    {"days", Days(0, 0)},
    {"weekdays", Days(1, 0)},
    {"ten-day periods", Days(2, 0)},
    {"days by month", Days(0, 1)},
    {"ten-day periods by month", Days(2, 1)},
};

// A draw has two results, the painted pixels and the lines it adds for the grid, and a clipped
// draw has to agree with the whole one in both.
struct Drawn
{
    QImage image;
    TGridLine lines;
};

// The row drawn on a white image as wide as the axis, with the clip given in device
// pixels (whole when left and right are equal).
Drawn DrawClipped(const RowKind &kind, const Tprojectscale &row, const FakeScaleDocument &document, int width,
    int clipLeft, int clipRight)
{
    // The canvas keeps the full width for a clipped draw too, so a pixel has the same x in both
    // images. Only the mode gets the clip, and the canvas itself is not narrowed.
    TPainterCanvas canvas(QSize(width, RowHeight), 96, 96);
    canvas.setBrush(TCanvasBrush {0xFFFFFF, 0});
    canvas.fillRect(TIntRect {0, 0, width, RowHeight});
    TPertDrawMode mode;
    mode.Set(&canvas, 0, 100.0, 100.0);
    mode.SetClipRect(clipLeft, 0, clipRight, RowHeight);
    Drawn drawn;
    drawn.lines.SetSpan(0.0, 100.0);
    kind.draw(row, document, drawn.lines, mode);
    canvas.finish();
    // The copy is taken after finish() and gives the result its own pixels, since the canvas is
    // destroyed on return.
    drawn.image = canvas.image()->copy();
    return drawn;
}

// The positions are in millimetres and the bounds in pixels, so the bounds are converted first. At
// 96 dpi a window from 100 to 200 keeps 26.46 to 52.92 mm, both edges included. The list is passed
// by value, which leaves the caller's lines intact.
std::vector<double> LinesWithin(std::vector<double> xs, int left, int right)
{
    std::erase_if(xs, [&](double x) { return x < ScreenPixelsToMm(left) || x > ScreenPixelsToMm(right); });
    return xs;
}

class ScaleRowWindow : public ::testing::TestWithParam<int>
{
};

// The parameter seeds the generator that picks the axis and the windows. Each kind of row is drawn
// once whole and then for four windows, and each window is compared with the same columns of the
// whole drawing.
TEST_P(ScaleRowWindow, ShowsWhatTheWholeRowShowsThere)
{
    dpi::ScopedScreenDpi screenDpi {96};
    std::mt19937 random {unsigned(GetParam())};
    FakeScaleDocument document;
    // At 96 dpi these run from about 0.15 to 26 pixels a day, so days are narrower than a pixel at
    // one end and wide cells at the other.
    const double dayWidths[] = {0.04, 0.2, 0.33, 0.9, 2.5, 7.0};
    document.SetDayWidthMm(dayWidths[random() % std::size(dayWidths)]);
    // The length is 60 to 459 days, with half a day added in about half of the cases so that the
    // row ends inside a day.
    document.scaleDays = 60.0 + double(random() % 400) + (random() % 2 == 0 ? 0.5 : 0.0);
    if (random() % 2 == 0) {
        // A stretch of the axis at another scale.
        const double from = First(document) + double(random() % 40);
        // The stretch is 5 to 34 days long and has 0.5, 1.5, 2.5 or 3.5 times the default scale.
        document.axis.AddInterval(from, from + 5.0 + double(random() % 30),
            document.axis.GetDefaultScalePerDay(document.calendar) * (0.5 + double(random() % 4)), 1,
            document.calendar);
    }
    // Two more days and 40 pixels leave room after the row's end, so a window can also lie across
    // or beyond it.
    const int width = int(document.DateToX(RowOrigin.x, Last(document) + 2.0)) + 40;
    for (const RowKind &kind : Kinds) {
        SCOPED_TRACE(kind.name);
        Tprojectscale row = MakeRow(QStringLiteral("行"));
        row.Height = RowHeight;
        row.AddsGridLines = true;
        row.AddsDivisionLines = true;
        const Drawn whole = DrawClipped(kind, row, document, width, 0, width);
        for (int window = 0; window < 4; ++window) {
            const int left = int(random() % unsigned(width));
            // As left is below width, right is at least left + 1. The window is never empty and is
            // at most 400 pixels wide.
            const int right = std::min(width, left + 1 + int(random() % 400));
            SCOPED_TRACE(testing::Message() << "window " << left << " to " << right << " of " << width);
            const Drawn part = DrawClipped(kind, row, document, width, left, right);
            EXPECT_EQ(
                part.image.copy(left, 0, right - left, RowHeight), whole.image.copy(left, 0, right - left, RowHeight));
            // Both lists are filtered because a clipped draw may still add lines outside its
            // window, and only those inside have to match.
            EXPECT_EQ(LinesWithin(part.lines.gridLines, left, right), LinesWithin(whole.lines.gridLines, left, right));
            EXPECT_EQ(LinesWithin(part.lines.divisionLines, left, right),
                LinesWithin(whole.lines.divisionLines, left, right));
        }
    }
}

// The end of the range is excluded, so the seeds are 1 to 30.
INSTANTIATE_TEST_SUITE_P(GeneratedAxes, ScaleRowWindow, ::testing::Range(1, 31));

} // namespace
