/*
 * Tests the chart that shows each real work as a box and each dependency as a connector. Some
 * tests build a full network and let the document collect the boxes, passing over dummy works;
 * others use a hand-built net, where links are added first and layout then hands the boxes to the
 * chart. Placement is checked by hand and against a slow recursive model on random nets. The
 * drawing tests record canvas calls and compare pixels. A box is 40 by 20 mm with the first at 20
 * and 40 mm, and columns follow 60 mm apart.
 */
#include "LinkedNetwork.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/PertDrawMode.h"
#include "network/AovPert.h"
#include "platform/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <map>
#include <random>

namespace {

using Boxes = std::vector<std::unique_ptr<TAovVertex>>;

// Works for hand-built nets: box i shows works[i].
struct Net
{
    // The vector gets its final size here and must not grow later, because boxes refer to works by
    // address. Making the boxes in work order is what lets box i stand for works[i].
    explicit Net(int count)
        : works(size_t(count))
    {
        for (auto &work : works)
            boxes.BoxOf(&work);
    }
    // Links in the order given; each new link goes in front.
    void link(int from, int to) { boxes.list[size_t(from)]->AddSuccessor(boxes, &works[size_t(to)]); }
    // Valid after layout, since until then the chart has no boxes and they are still in the
    // collecting list.
    TAovVertex *box(int i) const { return pert.GetBoxes()[size_t(i)].get(); }
    void layout()
    {
        // The list is moved out, so links have to be added before this and layout can run once for
        // a net. The boxes themselves stay at their addresses, which keeps links and saved box
        // pointers good.
        pert.Assign(std::move(boxes.list));
        pert.Layout();
    }

    std::vector<Tworkdata> works;
    TAovBoxes boxes;
    TAovPert pert;
};

// The placement written as its definition: every chain walked from every root.
struct RecursivePlacement
{
    std::map<const TAovVertex *, int> column;
    std::map<const TAovVertex *, int> row;

    explicit RecursivePlacement(const Boxes &boxes)
    {
        for (const auto &box : boxes) {
            column[box.get()] = -1;
            row[box.get()] = -1;
        }
        // Each root starts on the row below the largest one its predecessors' branches have
        // reached, so separate branches do not overlap.
        int next = 0;
        for (const auto &box : boxes)
            if (box->GetPredecessorCount() == 0) {
                setColumn(box.get(), 0);
                next = assignRow(box.get(), next, next) + 1;
            }
    }
    // A box ends up in the column of the longest chain leading to it. A chain that is not deeper
    // than the known column stops here; a deeper one pushes the successors along again. This ends
    // just because the nets have no cycle.
    void setColumn(const TAovVertex *box, int depth)
    {
        if (depth <= column[box])
            return;
        column[box] = depth;
        for (const TAovLink &link : box->GetLinks())
            setColumn(link.target, depth + 1);
    }
    // Walks the whole branch again at each call, including boxes placed earlier through another
    // parent. That is slow but leaves no room for a stale result.
    int largestReachable(const TAovVertex *box)
    {
        int largest = row[box];
        for (const TAovLink &link : box->GetLinks())
            largest = std::max(largest, largestReachable(link.target));
        return largest;
    }
    // b is the first row free for the successors and a the row to take when they do not reach b.
    // For two new successors under a root at 0, the first gets row 0, the second gets 1, and the
    // parent takes b = 0 beside the first. If the successors were placed higher up before, max
    // stays below b and the box takes a.
    int assignRow(const TAovVertex *box, int a, int b)
    {
        if (row[box] < 0) {
            int max = -1;
            int nextA = b;
            int nextB = b;
            for (const TAovLink &link : box->GetLinks()) {
                max = std::max(max, assignRow(link.target, nextA, nextB));
                // The next successor may start below everything reached so far, while its fallback
                // is the row just under the sibling before it. The two differ when that sibling's
                // branch reaches further down.
                nextB = max + 1;
                nextA = row[link.target] + 1;
            }
            row[box] = max >= b ? b : a;
        }
        // Also returned for a box placed earlier, so a second parent learns how far down the
        // shared branch goes.
        return largestReachable(box);
    }
};

std::pair<int, int> cell(const TAovVertex *box)
{
    return {box->GetPos().column, box->GetPos().row};
}

TEST(AovPert, NetworkWithoutRealWorksHasNoBoxesAndTheOriginAsExtent)
{
    TestNetwork empty;
    TestNetwork dummies;
    Tvertex *a = dummies.node(0);
    Tvertex *b = dummies.node(0);
    Tvertex *c = dummies.node(0);
    linkWork(dummies, a, b, DummyKind);
    linkWork(dummies, b, c, DummyKind);
    for (TestNetwork *net : {&empty, &dummies}) {
        net->recalculate();
        net->doc.LayoutAovPert();
        EXPECT_TRUE(net->doc.GetAovPert().GetBoxes().empty());
        double l = 0, t = 0, r = 0, bottom = 0;
        net->doc.GetAovPert().GetExtent(l, t, r, bottom);
        // With no boxes the extent shrinks to the corner where the first box would start, so right
        // equals left and bottom equals top.
        EXPECT_EQ(std::vector<double>({l, t, r, bottom}), std::vector<double>({20.0, 40.0, 20.0, 40.0}));
    }
}

TEST(AovPert, OneWorkSitsInTheFirstCell)
{
    TestNetwork net;
    Tedge *work = linkWork(net, net.node(0), net.node(3));
    net.recalculate();
    net.doc.LayoutAovPert();
    ASSERT_EQ(net.doc.GetAovPert().GetBoxes().size(), 1u);
    const TAovVertex *box = net.doc.GetAovPert().GetBoxes()[0].get();
    EXPECT_EQ(box->GetWork(), work->GetWorkData());
    EXPECT_EQ(cell(box), std::make_pair(0, 0));
    double x = 0, y = 0;
    box->GetCenter(x, y);
    EXPECT_DOUBLE_EQ(x, 40.0);
    EXPECT_DOUBLE_EQ(y, 50.0);
    double l = 0, t = 0, r = 0, b = 0;
    net.doc.GetAovPert().GetExtent(l, t, r, b);
    EXPECT_DOUBLE_EQ(r, 60.0);
    EXPECT_DOUBLE_EQ(b, 60.0);
}

TEST(AovPert, SuccessorThroughTwoDummyPathsGetsTwoLinks)
{
    TestNetwork net;
    Tvertex *n0 = net.node(0);
    Tvertex *n1 = net.node(1);
    Tvertex *n2 = net.node(1);
    Tvertex *n3 = net.node(1);
    Tvertex *n4 = net.node(1);
    Tvertex *n5 = net.node(2);
    Tedge *first = linkWork(net, n0, n1);
    linkWork(net, n1, n2, DummyKind);
    linkWork(net, n1, n3, DummyKind);
    linkWork(net, n2, n4, DummyKind);
    linkWork(net, n3, n4, DummyKind);
    Tedge *last = linkWork(net, n4, n5);
    net.recalculate();
    net.doc.LayoutAovPert();
    const Boxes &boxes = net.doc.GetAovPert().GetBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    const TAovVertex *from = TAovPert::FindVertexOfWork(boxes, first->GetWorkData());
    const TAovVertex *to = TAovPert::FindVertexOfWork(boxes, last->GetWorkData());
    ASSERT_TRUE(from && to);
    // Links are counted by path and not by successor: n2 and n3 each lead to n4, so the same work
    // is linked twice and its predecessor count is 2 as well. Merging one of them without the
    // other would upset a layout that counts predecessors.
    EXPECT_EQ(std::distance(from->GetLinks().begin(), from->GetLinks().end()), 2);
    EXPECT_EQ(to->GetPredecessorCount(), 2);
    EXPECT_EQ(cell(to), std::make_pair(1, 0));
}

TEST(AovPert, LastCollectedSuccessorKeepsTheParentsRow)
{
    Net net(3);
    net.link(0, 1);
    // New links go in front, so box 2 is visited first and takes row 0 beside its parent, which
    // leaves row 1 for box 1.
    net.link(0, 2); // collected last: first link
    net.layout();
    EXPECT_EQ(cell(net.box(0)), std::make_pair(0, 0));
    EXPECT_EQ(cell(net.box(2)), std::make_pair(1, 0));
    EXPECT_EQ(cell(net.box(1)), std::make_pair(1, 1));
}

TEST(AovPert, SecondRootSitsBelowTheFirstBranchAndLeavesTheSharedSuccessor)
{
    // Roots 0 and 2 both lead to 1; 0 also to 3, below 1.
    Net net(4);
    net.link(0, 3);
    net.link(0, 1);
    net.link(2, 1);
    net.layout();
    EXPECT_EQ(cell(net.box(0)), std::make_pair(0, 0));
    EXPECT_EQ(cell(net.box(1)), std::make_pair(1, 0));
    EXPECT_EQ(cell(net.box(3)), std::make_pair(1, 1));
    // The first root's branch fills rows 0 and 1, so root 2 starts at 2. Its successor is already
    // on row 0, above that, so the root keeps row 2 and box 1 is not moved.
    EXPECT_EQ(cell(net.box(2)), std::make_pair(0, 2));
}

TEST(AovPert, LayoutEqualsTheRecursiveDefinitionOnSmallNets)
{
    // The fixed seed makes the generator give the same numbers on each run, so a failing trial can
    // be repeated.
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        const int count = 2 + int(random() % 8);
        Net net(count);
        // Links only forwards, so the net has no cycle; some pairs twice, in any order.
        std::vector<std::pair<int, int>> links;
        // A draw of 0 to 2 gives no link, 3 gives one and 4 gives two. The unsigned counter stops
        // at 2 and so cannot wrap below zero.
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                for (unsigned k = random() % 5; k >= 3; --k)
                    links.emplace_back(i, j);
        std::shuffle(links.begin(), links.end(), random);
        for (const auto &[from, to] : links)
            net.link(from, to);
        // Has to be built before layout, which empties the list. Its maps are keyed by box
        // address, and those addresses still hold afterwards.
        const RecursivePlacement expected(net.boxes.list);
        net.layout();
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE(testing::Message() << "trial " << trial << " box " << i);
            EXPECT_EQ(net.box(i)->GetPos().column, expected.column.at(net.box(i)));
            EXPECT_EQ(net.box(i)->GetPos().row, expected.row.at(net.box(i)));
        }
    }
}

TEST(AovPert, ThirtyStagesOfBranchesThatMeetAgainLayOutAtOnce)
{
    // Stage i: joint -> short -> next joint, and joint -> long1 -> long2 -> next joint;
    // 2^30 chains from the first joint to the last.
    const int stages = 30;
    // One first joint and four boxes for each stage: the short work, the two long ones and the
    // next joint, 121 in all.
    Net net(1 + stages * 4);
    int joint = 0;
    for (int i = 0; i < stages; ++i) {
        const int shortWork = 1 + i * 4;
        const int long1 = shortWork + 1;
        const int long2 = shortWork + 2;
        const int next = shortWork + 3;
        net.link(joint, shortWork);
        net.link(joint, long1);
        net.link(long1, long2);
        net.link(shortWork, next);
        net.link(long2, next);
        joint = next;
    }
    QElapsedTimer timer;
    timer.start();
    net.layout();
    // The limit of one second is generous for 121 boxes but out of reach for a layout that follows
    // each of the 2^30 chains, as the recursive model does.
    EXPECT_LT(timer.elapsed(), 1000);
    // The longer branch decides: each stage adds long1, long2 and the next joint, so the last
    // joint is in column 3 × 30 = 90.
    EXPECT_EQ(net.box(joint)->GetPos().column, 3 * stages);
    EXPECT_EQ(net.box(joint)->GetPos().row, 0);
}

TEST(AovPert, HitTestIsStrictlyInsideTheBox)
{
    Net net(2);
    net.link(0, 1);
    net.layout();
    // Box 0 spans 20..60 mm across and 40..60 mm down; box 1 starts at 80 mm.
    const struct
    {
        double xMm;
        double yMm;
        int box; // -1 none
    } cases[] = {
        {20.0, 50.0, -1},
        {60.0, 50.0, -1},
        {40.0, 40.0, -1},
        {40.0, 60.0, -1},
        {20.5, 59.5, 0},
        {70.0, 50.0, -1},
        {81.0, 41.0, 1},
    };
    // The first four points lie on the edges of box 0 and must miss. The fifth is half a
    // millimetre inside a corner, and 70 mm falls in the gap between the boxes.
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.xMm << ", " << c.yMm);
        const TPosition2D point(MmToScreenPixels(c.xMm), MmToScreenPixels(c.yMm));
        const TAovVertex *expected = c.box < 0 ? nullptr : net.box(c.box);
        EXPECT_EQ(net.pert.FindVertexAtPoint(point), expected);
        EXPECT_EQ(net.box(0)->ContainsPoint(point), c.box == 0);
    }
}

class AovDrawing : public testing::Test
{
protected:
    AovDrawing()
    {
        // Text is measured as 10 pixels a character and 12 high, which makes the expected
        // positions independent of the fonts installed.
        canvas.setTextMeasure([](const QString &text) { return int(text.size()) * 10; }, 12);
        mode.Set(&canvas, 0, 100.0, 100.0);
    }
    // Clears the canvas first so that the records belong to this connector alone. They stay there
    // afterwards, which lets a test look up the arrowhead too.
    std::vector<TCanvasRecord> linkLines(const TAovVertex *from, const TAovVertex *to)
    {
        canvas.clear();
        TAovPert::DrawLink(mode, settings, from, to);
        return canvas.recordsOf(QStringLiteral("lineTo"));
    }

    TRecordingCanvas canvas;
    TPertDrawMode mode;
    TPertgraSet settings;
};

TEST_F(AovDrawing, ConnectorInOneRowIsOneStraightLineFromEdgeToEdge)
{
    Net net(2);
    net.link(0, 1);
    net.layout();
    const std::vector<TCanvasRecord> lines = linkLines(net.box(0), net.box(1));
    ASSERT_FALSE(lines.empty());
    const int y = int(MmToScreenPixels(50.0));
    int x = int(MmToScreenPixels(60.0));
    // One line may be recorded as several pieces. Each must start where the last one ended, at the
    // same height and without going back, so together they run from 60 mm to 80 mm.
    for (const TCanvasRecord &line : lines) {
        EXPECT_EQ(line.args[1], y);
        EXPECT_EQ(line.args[3], y);
        EXPECT_EQ(line.args[0], x);
        EXPECT_GE(line.args[2], x);
        x = line.args[2];
    }
    EXPECT_EQ(x, int(MmToScreenPixels(80.0)));
}

TEST_F(AovDrawing, ConnectorToALowerRowCutsEachCornerByEightPixels)
{
    // Box 0 at (0, 0) leads to box 2 at (2, 1) past box 1.
    Net net(3);
    net.link(0, 1);
    net.link(1, 2);
    net.link(0, 2);
    net.layout();
    ASSERT_EQ(cell(net.box(2)), std::make_pair(2, 0));
    // Layout leaves box 2 on row 0, so it is moved down by hand to get a connector that has to
    // change rows and pass under box 1.
    net.box(2)->Pos().row = 1;
    const std::vector<TCanvasRecord> lines = linkLines(net.box(0), net.box(2));
    std::vector<std::pair<int, int>> points;
    for (const TCanvasRecord &line : lines)
        points.emplace_back(line.args[2], line.args[3]);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::make_pair(lines[0].args[0], lines[0].args[1]), std::make_pair(226, 188));
    // The path leaves box 0 at its right edge and runs down the middle of the gap after it, x =
    // 264. It crosses between the rows at y = 245, goes down the gap before column 2 at x = 491
    // and ends on the left edge of box 2. Each corner is replaced by a slant, such as 256, 188 to
    // 264, 196.
    const std::vector<std::pair<int, int>> expected
        = {{256, 188}, {264, 196}, {264, 237}, {272, 245}, {483, 245}, {491, 253}, {491, 294}, {499, 302}, {529, 302}};
    EXPECT_EQ(points, expected);

    const std::vector<TCanvasRecord> heads = canvas.recordsOf(QStringLiteral("polygon"));
    ASSERT_EQ(heads.size(), 1u);
    // The tip touches the box where the line ends; the head is 10 pixels long and reaches 8 to
    // either side. It is filled with the pen colour unless the setting asks for a hollow one,
    // which takes the background colour.
    EXPECT_EQ(heads[0].args, (std::vector<int> {519, 294, 529, 302, 519, 310}));
    EXPECT_EQ(heads[0].pen.width, 1);
    EXPECT_EQ(heads[0].brush.color, heads[0].pen.color);

    settings.HollowArrow = true;
    linkLines(net.box(0), net.box(2));
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("polygon"))[0].brush.color, settings.GetDrawBackColor(0));
}

TEST_F(AovDrawing, ConnectorIsCriticalOnlyBetweenTwoCriticalWorks)
{
    settings.ScreenStyle.CriticalColor = 0x0000FF;
    settings.ScreenStyle.CriticalLineWidth = 3;
    settings.ScreenStyle.OrdinaryColor = 0x00FF00;
    settings.ScreenStyle.OrdinaryLineWidth = 1;
    const struct
    {
        bool from;
        bool to;
        std::int32_t color;
        int width;
    } cases[] = {
        {true, true, 0x0000FF, 3},
        {true, false, 0x00FF00, 1},
        {false, true, 0x00FF00, 1},
    };
    // One critical end is not enough: the connector then keeps the ordinary colour and width.
    for (const auto &c : cases) {
        Net net(2);
        net.link(0, 1);
        net.works[0].critical = c.from;
        net.works[1].critical = c.to;
        net.layout();
        const std::vector<TCanvasRecord> lines = linkLines(net.box(0), net.box(1));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].pen.color, c.color);
        EXPECT_EQ(lines[0].pen.width, c.width);
    }
}

TEST_F(AovDrawing, BoxShowsNameDatesAndDurationBetweenSeparators)
{
    TestNetwork net;
    const TPrjCalendar calendar = net.doc.GetCalendar();
    // Whole durations are shown without decimals and others with two, so 8 gives 8 and 2.5 gives
    // 2.50.
    const struct
    {
        double start;
        double duration;
        QString durationText;
    } cases[] = {
        {1.0, 0.0, QStringLiteral("持续时间：0天")},
        {1.0, 8.0, QStringLiteral("持续时间：8天")},
        {2.0, 2.5, QStringLiteral("持续时间：2.50天")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.durationText.toStdString());
        Net one(1);
        Tworkdata &work = one.works[0];
        work.SetName(QStringLiteral("挖土"));
        work.SetStart(c.start);
        work.SetDuration(c.duration);
        one.layout();
        canvas.clear();
        one.box(0)->Draw(mode, settings, calendar, net.doc);

        // The start is read by the start rule 1 and the finish by the finish rule 2, just as the
        // box is expected to do.
        const double start = work.GetStartDate(calendar, 1);
        const double finish = work.GetFinishDate(calendar, 2);
        // Without duration the finish is the start's midnight, which the finish
        // reading would move back to the day before.
        const double shown
            = c.duration == 0.0 ? calendar.WorkTimeToClock(finish) : calendar.WorkTimeToFinishClock(finish);
        if (c.duration == 0.0) {
            // Makes sure the two readings really give different dates here; if they agreed, the
            // zero duration case would pass whichever one the box used.
            ASSERT_NE(calendar.FormatDate(shown), calendar.FormatDate(calendar.WorkTimeToFinishClock(finish)));
        }
        std::vector<QString> texts;
        for (const TCanvasRecord &text : canvas.recordsOf(QStringLiteral("textOut")))
            texts.push_back(text.text);
        EXPECT_EQ(texts,
            (std::vector<QString> {QStringLiteral("挖土"), QStringLiteral("开始时间：") + calendar.FormatDate(start),
                QStringLiteral("完成时间：") + calendar.FormatDate(shown), c.durationText}));
    }

    // Frame of the ordinary width, three separators below the first three lines.
    const std::vector<TCanvasRecord> frames = canvas.recordsOf(QStringLiteral("rectangle"));
    ASSERT_EQ(frames.size(), 1u);
    // The frame is the box of 20 to 60 mm across and 40 to 60 mm down in pixels, cut to whole
    // numbers: 75.6 becomes 75.
    EXPECT_EQ(frames[0].args, (std::vector<int> {75, 151, 226, 226}));
    EXPECT_EQ(frames[0].brush.style, 1);
    const std::vector<TCanvasRecord> separators = canvas.recordsOf(QStringLiteral("lineTo"));
    ASSERT_EQ(separators.size(), 3u);
    // Text starts at left + pen 1 + 2; each line is 12 high and 2 more to the next.
    EXPECT_EQ(canvas.recordsOf(QStringLiteral("textOut"))[1].args, (std::vector<int> {78, 168}));
    // The first text starts at 151 + 1 + 2 = 154 and is 12 high, which puts its separator at 166.
    // The line keeps 3 pixels from both sides of the frame, and later ones follow 14 pixels apart.
    EXPECT_EQ(separators[0].args, (std::vector<int> {78, 166, 223, 166}));
    EXPECT_EQ(separators[2].args[1], 166 + 2 * 14);
}

} // namespace
