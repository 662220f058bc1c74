/*
 * Checks the Gantt view's own state: its defaults and reset, paging, equality and copying,
 * heights, the annotations and pictures placed on it, and cell styles. Most tests work on a bare
 * Tgantt with rows from FillRows, and only the last one goes through a whole document. Look
 * settings are changed through ChangeGanttLook, the remaining fields directly. A recurring theme
 * is which fields belong to the view's content, and so take part in IsEqual and Assign, and which
 * are working state that each view keeps for itself.
 */
#include "gantt/Gantt.h"

#include "foundation/LcDrawConvert.h"
#include "network/Edge.h"
#include "network/NetworkFixture.h"
#include "network/PertgraTestAccess.h"
#include "platform/Dpi.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::unique_ptr<TBiaoZhu> Annotation(double x, double width, const QString &text = QStringLiteral("标注"))
{
    auto annotation = std::make_unique<TBiaoZhu>(0, 0, 0, 0, width, 20);
    annotation->position = TPosition2D(x, 10);
    annotation->SetText(text);
    return annotation;
}

// The image is empty, so pictures from here differ in their width alone, which is what the order
// comparison relies on.
std::unique_ptr<TPertPicture> Picture(double width)
{
    return std::make_unique<TPertPicture>(0, 0, 0, 0, width, 30, QImage(), QStringLiteral(".bmp"));
}

// Rows of the given heights stacked from y, row i headed by works[i].
void FillRows(Tgantt &view, std::array<Tedge, 4> &works, const std::vector<double> &heights, double y)
{
    // Takes at most four heights, one for each entry of works. The rows keep plain pointers into
    // that array, so it has to outlive their use.
    view.rows.Clear();
    for (std::size_t i = 0; i < heights.size(); ++i) {
        auto row = std::make_unique<TGanttEdgeRow>();
        row->work = &works[i];
        row->position = TPosition2D(view.GetOriginX(), y);
        row->SetHeight(heights[i]);
        y += heights[i];
        view.rows.AddRow(std::move(row));
    }
}

} // namespace

TEST(Gantt, NewViewOriginFollowsTheScreenAndTheResetOriginDoesNot)
{
    struct Case
    {
        int dpi;
        int x, y;
    };
    // The origin 18, 75 at 96 dpi grows by 120/96 = 1.25: 22.5 is rounded to 23 and 93.75 to 94.
    for (const Case &c : {Case {96, 18, 75}, Case {120, 23, 94}}) {
        SCOPED_TRACE(c.dpi);
        // Has to be in place before the view is built, since the constructor takes the origin from
        // the screen's dpi.
        const dpi::ScopedScreenDpi screen(c.dpi);
        Tgantt view;
        EXPECT_EQ(view.GetOrigin().x, c.x);
        EXPECT_EQ(view.GetOrigin().y, c.y);
        EXPECT_EQ(view.grid.leftMargin, c.y);

        ChangeGanttLook(view, [&](::gantt &look) { look.title = QStringLiteral("横道"); });
        view.columns[0].shown = true;
        ChangeGanttLook(view, [&](::gantt &look) { look.titleFrame = true; });
        view.page = 3;
        Tedge work;
        view.selection.push_back(&work);
        view.annotations.push_back(Annotation(0, 40));
        // This and the scale below are moved off their defaults, so the reset has something to
        // undo.
        view.grid.borderWidth = 1;
        view.timeAxis.DefaultScale = 9.0;
        // Puts origin, page frame and time axis back to fixed defaults, 50 and 100 at either dpi.
        // Title, shown columns, page, selection and annotations stay as they were.
        view.ResetView();
        EXPECT_EQ(view.GetOrigin().x, 50);
        EXPECT_EQ(view.GetOrigin().y, 100);
        EXPECT_EQ(view.grid.leftMargin, 100);
        EXPECT_EQ(view.grid.borderWidth, 5);
        EXPECT_TRUE(view.timeAxis.IsEqual(Tlistdurinterval_x()));
        EXPECT_EQ(view.GetTitle(), QStringLiteral("横道"));
        EXPECT_TRUE(view.columns[0].shown);
        EXPECT_TRUE(view.IsTitleFramed());
        EXPECT_EQ(view.page, 3);
        EXPECT_EQ(view.selection.size(), 1u);
        EXPECT_EQ(view.annotations.size(), 1u);
    }
}

TEST(Gantt, PageRowRange)
{
    struct Case
    {
        bool paged;
        int perPage;
        int page;
        int first, last;
    };
    // A page starts at (page - 1) * perPage and ends perPage - 1 later, so page 2 of 300 rows is
    // 300 to 599. Without paging both ends are -1, whatever the page. A count of -5 is taken as 1,
    // which makes page 3 the single row 2. For the largest count the end of page 2 would be
    // 4294967293 and is held at 2147483647.
    const Case cases[] = {
        {true, 300, 1, 0, 299},
        {true, 300, 2, 300, 599},
        {false, 300, 1, -1, -1},
        {false, 300, 4, -1, -1},
        // A damaged file's count below 1 still pages one row at a time.
        {true, 0, 1, 0, 0},
        {true, -5, 3, 2, 2},
        // No overflow past the largest index.
        {true, 2147483647, 2, 2147483647, 2147483647},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.paged << " " << c.perPage << " " << c.page);
        Tgantt view;
        view.settings.PagedDisplay = c.paged;
        view.settings.MaxRowsPerPage = c.perPage;
        view.page = c.page;
        // Neither bound is expected to be 7, so a bound left unwritten would show.
        int first = 7, last = 7;
        view.GetPageRowRange(first, last);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last);
        // The correction of a count below 1 applies to the calculation only; the stored setting is
        // not rewritten.
        EXPECT_EQ(view.settings.MaxRowsPerPage, c.perPage);
    }
}

TEST(Gantt, DerivedStateTakesNoPartInEqualityOrCopy)
{
    Tgantt a;
    Tgantt b;
    Tedge work;
    std::array<Tedge, 4> works;
    // From here b gets a selection, rows, header cells, a page and import data, and still has to
    // equal the untouched a.
    b.selection.push_back(&work);
    b.currentWork = &work;
    FillRows(b, works, {20}, 0);
    b.headerCells.resize(2);
    b.page = 4;
    b.excelImport.sheetName = QStringLiteral("Sheet1");
    EXPECT_TRUE(a.IsEqual(b));

    ChangeGanttLook(a, [&](::gantt &look) { look.title = QStringLiteral("另一个"); });
    ChangeGanttLook(a, [&](::gantt &look) { look.originY = 3; });
    ChangeGanttLook(a, [&](::gantt &look) { look.childRowBorders = false; });
    a.grid.borderWidth = 2;
    a.timeAxis.DefaultScale = 4.0;
    a.columns.pop_back();
    a.annotations.push_back(Annotation(5, 40));
    EXPECT_FALSE(a.IsEqual(b));

    // Takes over the content of a, while the working state that b was given above must survive.
    b.Assign(a);
    EXPECT_TRUE(b.IsEqual(a));
    EXPECT_EQ(b.page, 4);
    EXPECT_EQ(b.selection.size(), 1u);
    EXPECT_EQ(b.currentWork, &work);
    EXPECT_EQ(b.rows.GetCount(), 1);
    EXPECT_EQ(b.excelImport.sheetName, QStringLiteral("Sheet1"));
    ASSERT_EQ(b.annotations.size(), 1u);
    // The annotation is a copy of its own, so the two views do not share one object.
    EXPECT_NE(b.annotations[0].get(), a.annotations[0].get());
}

TEST(Gantt, AssignKeepsThePageFramesReservedFields)
{
    Tgantt source;
    source.grid.reservedValue = 2.5;
    source.grid.reservedCount = 7;
    source.grid.borderWidth = 3;
    Tgantt copy;
    // Differs from the source's values, so a copy of the reserved fields would be noticed. The
    // border width shows that the rest of the frame is copied.
    copy.grid.reservedValue = 1.5;
    copy.grid.reservedCount = 5;
    copy.Assign(source);
    EXPECT_EQ(copy.grid.borderWidth, 3);
    EXPECT_EQ(copy.grid.reservedValue, 1.5);
    EXPECT_EQ(copy.grid.reservedCount, 5);
}

TEST(Gantt, PictureCountAndOrderMakeViewsUnequal)
{
    Tgantt a;
    Tgantt b;
    a.pictures.push_back(Picture(10));
    EXPECT_FALSE(a.IsEqual(b));
    a.pictures.push_back(Picture(20));
    b.pictures.push_back(Picture(20));
    // Now a holds widths 10, 20 and b holds 20, 10: the same pictures and the same count, so only
    // the order can make them unequal.
    b.pictures.push_back(Picture(10));
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(a.PicturesEqual(b));
    b.AssignPictures(a);
    EXPECT_TRUE(a.PicturesEqual(b));
}

TEST(Gantt, AssignFromItselfKeepsTheObjects)
{
    Tgantt view;
    view.annotations.push_back(Annotation(5, 40, QStringLiteral("甲")));
    view.pictures.push_back(Picture(10));
    ChangeGanttLook(view, [&](::gantt &look) { look.title = QStringLiteral("自身"); });
    // Clearing the target before copying would empty the source too, as both are the same object
    // here.
    view.Assign(view);
    ASSERT_EQ(view.annotations.size(), 1u);
    EXPECT_EQ(view.annotations[0]->GetText(), QStringLiteral("甲"));
    EXPECT_EQ(view.pictures.size(), 1u);
    EXPECT_EQ(view.GetTitle(), QStringLiteral("自身"));
}

TEST(Gantt, FooterHeightNeedsTheScaleOnEveryPage)
{
    Tgantt view;
    // Gives the bottom scale a height, so the zeros below come from the setting and not from an
    // empty frame.
    view.grid.bottomRowFlags.fill(true);
    view.grid.explain.Placement = 2;
    ASSERT_GT(view.grid.GetBottomScaleHeight(), 0.0);
    // Without the scale on every page, footer, header and frame all report 0, even though the
    // bottom rows have a height.
    view.settings.ScaleOnEveryPage = false;
    EXPECT_EQ(view.GetFooterHeight(), 0.0);
    EXPECT_EQ(view.GetHeaderBottom(), 0.0);
    EXPECT_EQ(view.GetFrameHeight(), 0.0);

    view.settings.ScaleOnEveryPage = true;
    const double bottomRows = view.grid.GetBottomScaleHeight();
    EXPECT_DOUBLE_EQ(view.GetFooterHeight(), bottomRows + 5);
    view.settings.ExplainPerScale = true;
    // The explanation's height is added only once ExplainPerScale is on; before that the footer is
    // the bottom rows plus 5.
    EXPECT_DOUBLE_EQ(view.GetFooterHeight(), bottomRows + view.grid.GetExplainBottomHeight() + 5);
    EXPECT_DOUBLE_EQ(view.GetHeaderBottom(), view.GetOriginY() + view.grid.GetTopScaleHeight());
}

TEST(Gantt, RowCentreOfTheRowHeadedByTheWork)
{
    Tgantt view;
    std::array<Tedge, 4> works;
    FillRows(view, works, {20, 30}, 0);
    // Makes works[2] a later segment behind works[0]. FillRows was given two heights, so it has no
    // row of its own.
    works[0].SetNextSegment(&works[2]);
    // Rows are measured from the passed origin 7 plus the top scale. Row 0 is 20 high with its
    // centre at 10, and row 1 is 30 high with its centre at 20 + 15 = 35.
    const double top = 7 + view.grid.GetTopScaleHeight();
    EXPECT_DOUBLE_EQ(view.GetRowCentreY(7, works[0]), top + 10);
    EXPECT_DOUBLE_EQ(view.GetRowCentreY(7, works[1]), top + 35);
    // A later segment of a chain heads no row.
    EXPECT_EQ(view.GetRowCentreY(7, works[2]), 0.0);
    EXPECT_DOUBLE_EQ(view.GetRowsHeight(), 50.0);
}

TEST(Gantt, DeletingObjectsAndTheirExtents)
{
    const dpi::ScopedScreenDpi screen(96);
    Tgantt view;
    EXPECT_EQ(view.GetObjectsMaxX(), 0.0);
    EXPECT_EQ(view.GetObjectsMaxY(), 0.0);
    view.annotations.push_back(Annotation(-500, 40, QStringLiteral("左")));
    // An object that ends left of zero does not pull the extent below 0, the value of an empty
    // view.
    EXPECT_EQ(view.GetObjectsMaxX(), 0.0);

    view.annotations.push_back(Annotation(10, 40, QStringLiteral("中")));
    view.annotations.push_back(Annotation(20, 40, QStringLiteral("右")));
    TBiaoZhu *middle = view.annotations[1].get();
    EXPECT_EQ(view.GetAnnotationAtPoint(Tpertgra(), TPosition2D(30, 20)), middle);
    // Only the named annotation goes; its neighbours keep their order. Asking again for one no
    // longer in the list answers false.
    EXPECT_TRUE(view.DeleteAnnotation(middle));
    ASSERT_EQ(view.annotations.size(), 2u);
    EXPECT_EQ(view.annotations[0]->GetText(), QStringLiteral("左"));
    EXPECT_EQ(view.annotations[1]->GetText(), QStringLiteral("右"));
    EXPECT_FALSE(view.DeleteAnnotation(middle));
    EXPECT_EQ(view.GetAnnotationAtPoint(Tpertgra(), TPosition2D(1000, 1000)), nullptr);

    view.pictures.push_back(Picture(400));
    // At 400 wide the picture reaches further than the annotations, so it alone sets the extent.
    EXPECT_DOUBLE_EQ(view.GetObjectsMaxX(), view.pictures[0]->GetRightMm());
    EXPECT_EQ(view.GetPictureAtPoint(Tpertgra(), TPosition2D(5, 20)), view.pictures[0].get());
    // A picture that the view does not hold is refused and the list is left alone.
    const TPertPicture stranger;
    EXPECT_FALSE(view.DeletePicture(&stranger));
    EXPECT_TRUE(view.DeletePicture(view.pictures[0].get()));
    EXPECT_TRUE(view.pictures.empty());
}

TEST(Gantt, CellStyleBordersOfChildRows)
{
    struct Case
    {
        int level;
        bool childBorders;
        int style;
    };
    // Level 0 keeps border style 0 in both settings. Deeper levels get 5 while child borders are
    // off and return to 0 when they are on.
    const Case cases[] = {{0, false, 0}, {0, true, 0}, {1, false, 5}, {1, true, 0}, {2, false, 5}};
    Tedge work;
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.childBorders);
        Tgantt view;
        ChangeGanttLook(view, [&](::gantt &look) { look.childRowBorders = c.childBorders; });
        ChangeGanttLook(view, [&](::gantt &look) { look.tableLineWidth = 2; });
        TGanttCell cell;
        view.SetCellStyle(work, view.columns[6], c.level, cell);
        EXPECT_EQ(cell.borderStyle, c.style);
        EXPECT_EQ(cell.borderWidth, 2.0);
        EXPECT_EQ(cell.borderColor, view.grid.screenColors[2]);
        // Fill and text colour come from the style of the row's level, while the border colour
        // above comes from the frame.
        const TGanttRowStyle row = view.settings.GetRowStyle(c.level);
        EXPECT_EQ(cell.fillColor, row.cellBackColor);
        EXPECT_EQ(cell.screenTextColor, row.textScreenColor);
    }
}

TEST(Gantt, ViewSettingsLeaveTheReservedFieldsEmpty)
{
    Tgantt view;
    // A value that has to come back in the record, which shows that it was filled from this view,
    // while the reserved fields stay 0.
    ChangeGanttLook(view, [&](::gantt &look) { look.secondLayoutValue = 31; });
    const ::gantt record = view.GetViewSettings();
    EXPECT_EQ(record.secondLayoutValue, 31);
    EXPECT_EQ(record.reserved1, 0);
    EXPECT_EQ(record.reserved2, 0);
}

TEST(Gantt, DocumentCopyTakesTheGanttObjects)
{
    TestNetwork net;
    net.doc.GetGantt().annotations.push_back(Annotation(5, 40, QStringLiteral("甲")));
    net.doc.GetGantt().subMode = 7;
    // Cloning the document has to carry its Gantt view along: the annotations, a view equal by
    // IsEqual, and subMode, which is checked by itself.
    const auto copy = Tpertgra::Clone(net.doc);
    ASSERT_EQ(copy->GetGantt().annotations.size(), 1u);
    EXPECT_TRUE(copy->GetGantt().IsEqual(net.doc.GetGantt()));
    EXPECT_EQ(copy->GetGantt().subMode, 7);
}
