/*
 * Tests what surrounds the drawing in a project window: scrolling to a work, the timers for
 * progress and for a linked sheet, the budget import page, set-up and closing, and the resource
 * panel. The fixtures build on PertfmTest, whose SetUp has to run first because they work on its
 * window and host. Whatever would wait or ask a user is replaced: pauses are recorded, the file
 * dialog returns a prepared path, the clock is fixed and messages are collected. Timer and button
 * handlers are called directly, so no test waits for a tick. Scroll positions are worked out from
 * the document's own geometry, not from fixed pixel numbers.
 */
#include "PertfmPopupFixture.h"

#include "dialogs/resource/BudgetTreeWidget.h"
#include "dialogs/settings/FmProgress.h"
#include "foundation/PertDrawMode.h"
#include "foundation/Rectdb.h"
#include "foundation/widgets/StringGridView.h"
#include "gantt/Gantt.h"
#include "model/PertReslist.h"
#include "model/RecSource.h"
#include "model/Workdata.h"
#include "platform/WorkbookWriter.h"
#include "support/BudgetDbf.h"
#include "support/NotifyRecorder.h"
#include "tools/ProgramObjects.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <tuple>

namespace {

// The part of a work's line ScrollWorkIntoView keeps in view, in paint-box pixels.
TRectdb NetworkExtentOf(const Tedge &work, double zoom)
{
    // The four points are filled in by reference and are not yet zoomed.
    TPosition2D p2, p3, p4, p5;
    work.GetLinePoints(p2, p3, p4, p5);
    // Runs from the x of p2 to the x of p5 at the height of p3. Top and bottom are equal, so the
    // extent has a width but no height.
    TRectdb extent(p2.x, p3.y, p5.x, p3.y);
    TPertDrawMode mode;
    mode.zoomX = zoom;
    mode.zoomY = zoom;
    // ApplyZoom changes its arguments in place, so each corner goes through it exactly once.
    mode.ApplyZoom(extent.left, extent.top);
    mode.ApplyZoom(extent.right, extent.bottom);
    return extent;
}

// A small project window with the scroll positions at their ends.
class ScrollingAWorkIntoView : public PertfmTest
{
protected:
    void Scroll(Tedge *work, int h, int v)
    {
        // Both bars are put at a known start first, so the result doesn't depend on where an
        // earlier call left them.
        hbar()->setValue(h);
        vbar()->setValue(v);
        window->ScrollWorkIntoView(work);
    }
    int BoxWidth() const { return window->GetScrollBox()->width(); }
};

TEST_F(ScrollingAWorkIntoView, ANarrowWorkRightOfTheViewEndsTwentyFivePixelsInsideTheRightEdge)
{
    open(1, 40);
    Tedge *work = WorkNamed(*window->GetDocument(), QStringLiteral("E30"));
    ASSERT_NE(work, nullptr);
    const TRectdb extent = NetworkExtentOf(*work, window->GetZoom());
    // The three conditions make the case valid: the work fits into the view, it lies well beyond
    // the right edge, and the bar can move far enough to reach it.
    ASSERT_LT(extent.right - extent.left, BoxWidth());
    ASSERT_GT(extent.right, BoxWidth() + 100);
    ASSERT_GT(hbar()->maximum(), extent.right);
    Scroll(work, 0, 0);
    // With a box 600 wide and a right end at 1000, the end must appear at 575, so the bar stands
    // at 425. The tolerance of 1 allows for the bar's whole pixels.
    EXPECT_NEAR(extent.right - hbar()->value(), BoxWidth() - 25, 1.0);
}

TEST_F(ScrollingAWorkIntoView, AWorkWiderThanTheViewIsCentred)
{
    open(1, 40);
    // At this zoom the work becomes wider than the box. The window is refreshed before the extent
    // and the range of the bar are read, as both depend on the zoom.
    window->SetZoom(200.0);
    window->Tpertfm::Refresh();
    Tedge *work = WorkNamed(*window->GetDocument(), QStringLiteral("E20"));
    ASSERT_NE(work, nullptr);
    const TRectdb extent = NetworkExtentOf(*work, window->GetZoom());
    ASSERT_GT(extent.right - extent.left, BoxWidth());
    // Starts from both ends, because the centred position must not depend on the side the view
    // comes from.
    for (int start : {0, hbar()->maximum()}) {
        Scroll(work, start, 0);
        // For an extent from 500 to 1500 and a box 600 wide, the middle at 1000 must appear at
        // 300, which puts the bar at 700.
        EXPECT_NEAR((extent.left + extent.right) / 2 - hbar()->value(), BoxWidth() / 2.0, 1.0) << start;
    }
}

TEST_F(ScrollingAWorkIntoView, InTheGanttViewTheFixedColumnsAndTheTopBandStayClear)
{
    open(0, 40);
    Tpertgra &document = *window->GetDocument();
    Tedge *work = WorkNamed(document, QStringLiteral("E10"));
    ASSERT_NE(work, nullptr);
    TRectdb row;
    // The rectangle is in unscrolled coordinates; the bar's value is subtracted from it below to
    // get the place on screen.
    ASSERT_TRUE(window->GetHeader()->GetGanttRowRect(document.GetGantt().GetRowIndexOfEdge(work), row));
    double fixedWidth = 0.0;
    double fixedHeight = 0.0;
    window->GetFixedColumnsSize(fixedWidth, fixedHeight);
    int bandWidth = 0;
    int band = 0;
    window->GetTopBandSize(bandWidth, band);
    ASSERT_GT(fixedWidth, 0.0);
    // This and the next condition keep both expected bar values above zero. Otherwise a bar would
    // stop at its lower end and the distances below could not come out.
    ASSERT_GT(row.left - fixedWidth - 5, 0.0);
    ASSERT_GT(row.top - band - 25, 0.0);

    // Coming from the far right and the bottom, the bar lands right of the fixed
    // columns and its row below the top band.
    Scroll(work, hbar()->maximum(), vbar()->maximum());
    // With row.left 400 and fixed columns 150 wide, the bar must stand at 245, so that the row
    // starts at 155, five pixels past the columns.
    EXPECT_NEAR(row.left - hbar()->value(), fixedWidth + 5, 1.0);
    // With row.top 600 and a band of 60, the bar must stand at 515, so that the row starts 25
    // pixels below the band.
    EXPECT_NEAR(row.top - vbar()->value(), band + 25, 1.0);
}

// A project window whose progress pauses take no time and look at the progress window.
class ProgressPausePertfm : public CountingPertfm
{
public:
    using CountingPertfm::CountingPertfm;

    // What one pause saw: the length asked for and the title, maximum and value of the progress
    // window at that moment.
    struct Pause
    {
        int milliseconds = 0;
        QString caption;
        int maximum = 0;
        int value = 0;
    };
    std::vector<Pause> pauses;

protected:
    // Notes the request and returns at once, without sleeping.
    void PauseForProgress(int milliseconds) override
    {
        // The -1 values stay if no progress window is visible, which sets that case apart from a
        // bar that stands at 0.
        Pause pause {milliseconds, {}, -1, -1};
        // The progress window isn't handed over, so it is searched for among the top-level
        // widgets; hidden ones don't count.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *progress = dynamic_cast<TfmProgress *>(widget); progress && progress->isVisible()) {
                pause.caption = progress->windowTitle();
                pause.maximum = progress->Bar()->maximum();
                pause.value = progress->Bar()->value();
            }
        pauses.push_back(pause);
    }
};

class ProgressRefreshTimer : public PertfmTest
{
protected:
    void SetUp() override
    {
        PertfmTest::SetUp();
        // Has to be set before the window is built, as the timer is already running when the
        // constructor returns.
        ini.set(QStringLiteral("ProgfreshTime"), QStringLiteral("5"));
        progressWindow = std::make_unique<ProgressPausePertfm>(&host, MakeSmallProject(1));
        timer = progressWindow->findChild<QTimer *>(QStringLiteral("tmrProgfresh"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(timer->isActive());
        // The setting counts minutes: 5 becomes 300000 milliseconds.
        ASSERT_EQ(timer->interval(), 5 * 60000);
    }

    std::unique_ptr<ProgressPausePertfm> progressWindow;
    // Belongs to progressWindow and is valid only as long as that window lives.
    QTimer *timer = nullptr;
};

TEST_F(ProgressRefreshTimer, WithTheProgressLineShownItReadsTheDateInThreeStepsAndRunsAgain)
{
    Tpertgra &document = *progressWindow->GetDocument();
    document.SetVanguardLineShown(true);
    // Starts from zero, so the date checked below can only come from the handler.
    document.SetVanguardDate(0.0);
    // The fraction is part of a day: 0.375 of 24 hours is nine o'clock. The date line has to take
    // over the time as well as the day.
    const double clock = datetime::encodeDate(2025, 6, 2) + 0.375;
    const datetime::NowSource previous = datetime::setNowSource([clock] { return clock; });
    progressWindow->tmrProgfreshTimer();
    // The clock is put back before the first check, because a failing ASSERT leaves the test at
    // once and would carry the fixed time into other tests.
    datetime::setNowSource(previous);

    EXPECT_DOUBLE_EQ(document.GetVanguardDate(), clock);
    EXPECT_EQ(progressWindow->recalculations, 1);
    ASSERT_EQ(progressWindow->pauses.size(), 3u);
    // The bar reads 0, 1 and 3 at the three pauses; no pause falls on 2.
    const int values[] = {0, 1, 3};
    for (size_t i = 0; i < 3; ++i) {
        const ProgressPausePertfm::Pause &pause = progressWindow->pauses[i];
        EXPECT_EQ(pause.milliseconds, 1000) << i;
        EXPECT_EQ(pause.caption, QStringLiteral("正在定时读取完成情况...")) << i;
        EXPECT_EQ(pause.maximum, 3) << i;
        EXPECT_EQ(pause.value, values[i]) << i;
    }
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5 * 60000);
}

TEST_F(ProgressRefreshTimer, WithoutTheProgressLineItOnlyRunsAgain)
{
    progressWindow->GetDocument()->SetVanguardLineShown(false);
    progressWindow->tmrProgfreshTimer();
    // With the line hidden no progress is shown and nothing is recalculated, but the timer must
    // keep going at the same interval.
    EXPECT_TRUE(progressWindow->pauses.empty());
    EXPECT_EQ(progressWindow->recalculations, 0);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5 * 60000);
}

// The linked sheet's timer on the small project, whose names key a quantity column.
class LinkedSheetTimer : public PertfmTest
{
protected:
    void SetUp() override
    {
        PertfmTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Only the path is set here. Whether a workbook exists at it is up to each test.
        book = folder.filePath(QStringLiteral("quantities.xlsx"));
        Tgantt &chart = window->GetDocument()->GetGantt();
        for (const TGanttShowData &column : chart.GetColumns()) {
            // Column 3, 0 is the key matched with the sheet's 名称 column, and column 4, 0 receives
            // the numbers under 数量.
            if (column.IsColumn(3, 0))
                chart.excelImport.keyColumn = column;
            if (column.IsColumn(4, 0))
                chart.excelImport.targetColumn = column;
        }
        chart.excelImport.workbookPath = book;
        chart.excelImport.sheetName = QStringLiteral("Sheet1");
        // These two headings must be spelled exactly as in the first row the test writes to the
        // workbook.
        chart.excelImport.keySheetColumn = QStringLiteral("名称");
        chart.excelImport.importSheetColumn = QStringLiteral("数量");
        timer = window->findChild<QTimer *>(QStringLiteral("tmrExcelImport"));
        ASSERT_NE(timer, nullptr);
    }

    QTemporaryDir folder;
    QString book;
    NotifyRecorder messages;
    QTimer *timer = nullptr;
};

TEST_F(LinkedSheetTimer, RecalculatesOnlyWhenTheSheetWasReadAndAlwaysRunsAgain)
{
    struct Case
    {
        bool sheetThere;
        int recalculations;
    };
    for (const Case &c : {Case {true, 1}, Case {false, 0}}) {
        // The folder is shared by both cases, so the workbook of the first must go before the
        // second can stand for a missing sheet.
        QFile::remove(book);
        if (c.sheetThere) {
            workbook::Sheet content;
            // Each entry is a row, a column and a text. Row 1 holds the two headings and row 2
            // gives the work A the quantity 7.
            for (const auto &[row, column, text] : {std::tuple {1, 1, "名称"}, {1, 2, "数量"}, {2, 1, "A"}, {2, 2, "7"}})
                content.ranges.push_back({row, column, column, QString::fromUtf8(text), {}});
            workbook::write(book, content);
        }
        // Zeroed for each case, so the expected number is that of one tick.
        window->recalculations = 0;
        window->tmrExcelImportTimer();
        EXPECT_EQ(window->recalculations, c.recalculations) << c.sheetThere;
        EXPECT_TRUE(timer->isActive()) << c.sheetThere;
    }
    // Checked after both cases: the tick without a workbook must not have wiped the 7 read before.
    EXPECT_DOUBLE_EQ(WorkNamed(*window->GetDocument(), QStringLiteral("A"))->GetWorkData()->GetQuantity(), 7.0);
}

TEST_F(LinkedSheetTimer, ATickAfterTheWindowClosedReadsNothing)
{
    window->FormClose();
    // Calls the handler as a late tick would; it must return without a recalculation and without a
    // message.
    window->tmrExcelImportTimer();
    EXPECT_EQ(window->recalculations, 0);
    EXPECT_TRUE(messages.empty());
}

// A progress that fails while the import reads its rows.
class FailingProgress : public TImportProgress
{
public:
    void Start(int) override { }
    // Breaks the import off at the first step it reports, from inside the reading loop.
    void Step() override { throw std::runtime_error("read failed"); }
    void Finish() override { }
};

// The budget page's open button with the file dialog answered.
class BudgetImportPage : public PertfmTest
{
protected:
    void SetUp() override
    {
        PertfmTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Every request is kept for later checks. An empty optional plays the cancelled dialog.
        // The sink captures this fixture, so it must not outlive it.
        previousFiles = notify::setFileSink([this](const notify::FileRequest &request) -> std::optional<QString> {
            requests.push_back(request);
            return chosen;
        });
        // A load ends with a message, which needs an answer.
        messages.answerWith(notify::Answer::Ok);
    }
    void TearDown() override
    {
        // The former sink is put back while the fixture still exists.
        notify::setFileSink(previousFiles);
        PertfmTest::TearDown();
    }

    QString WriteDbf(const QString &name) const
    {
        const QString path = folder.filePath(name);
        // An item row starts with "1" and the rows "A" and "B" after it are its resources. The
        // first item thus has two and the second none. The last number is the quantity and the one
        // before it the value shown in the resource list's fourth column.
        EXPECT_TRUE(WriteBudgetDbf(path,
            {{QStringLiteral("1"), {}, QStringLiteral("土方开挖"), QStringLiteral("m3"), 0.0, 120.0},
                {QStringLiteral("A"), QStringLiteral("R01"), QStringLiteral("综合工日"), QStringLiteral("工日"), 85.0,
                    30.0},
                {QStringLiteral("B"), QStringLiteral("M07"), QStringLiteral("中砂"), QStringLiteral("m3"), 60.0, 4.5},
                {QStringLiteral("1"), {}, QStringLiteral("混凝土垫层"), QStringLiteral("m3"), 0.0, 18.0}}));
        return path;
    }
    QString CopyMdb(const QString &name) const
    {
        const QString path = folder.filePath(name);
        // A copy can carry any name the test needs and leaves the shared data file alone.
        // QFile::copy doesn't overwrite, so a name can be used only once per folder.
        EXPECT_TRUE(QFile::copy(QStringLiteral(LC_TEST_DATA_DIR "/tables/budget.mdb"), path));
        return path;
    }
    void Open(const QString &path)
    {
        // The path reaches the window by way of the file sink, which returns it when the button
        // asks.
        chosen = path;
        window->opengcxxbutClick();
    }
    QTreeWidget &Tree() const { return *window->GetBudgetTree(); }
    // Needs a loaded tree: the items hang below a single root, and without it there is nothing to
    // take a child from.
    QTreeWidgetItem *Item(int index) const { return Tree().topLevelItem(0)->child(index); }

    QTemporaryDir folder;
    NotifyRecorder messages;
    notify::FileSink previousFiles;
    std::vector<notify::FileRequest> requests;
    std::optional<QString> chosen;
};

TEST_F(BudgetImportPage, TheOpenButtonTakesLowerCaseDbfAndEitherCaseMdb)
{
    struct Case
    {
        QString name;
        bool loads;
    };
    // For dbf only the lower-case ending loads; for mdb all lower or all upper case does, but not
    // a mixture.
    const Case cases[] = {
        {QStringLiteral("a.dbf"), true},
        {QStringLiteral("b.DBF"), false},
        {QStringLiteral("c.mdb"), true},
        {QStringLiteral("d.MDB"), true},
        {QStringLiteral("e.Mdb"), false},
    };
    for (const Case &c : cases) {
        // Emptied first, so the count below shows what this case has loaded.
        Tree().clear();
        // Ignores case here on purpose of the file's content: b.DBF is a real dBASE file, so its
        // refusal comes from the name alone.
        const bool dbase = c.name.endsWith(QLatin1String("dbf"), Qt::CaseInsensitive);
        Open(dbase ? WriteDbf(c.name) : CopyMdb(c.name));
        EXPECT_EQ(Tree().topLevelItemCount(), c.loads ? 1 : 0) << c.name.toStdString();
        if (c.loads) {
            EXPECT_GT(Tree().topLevelItem(0)->childCount(), 0) << c.name.toStdString();
        }
        // The flag must be down after a refused file just as after a loaded one.
        EXPECT_FALSE(window->IsBusy()) << c.name.toStdString();
    }
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().name, QStringLiteral("opdlggc"));
    EXPECT_EQ(requests.front().filter, QStringLiteral("All(*.mdb;*.dbf)|*.mdb;*.dbf|mdb|*.mdb|dbf|*.dbf"));
}

TEST_F(BudgetImportPage, ACancelledDialogLoadsNothing)
{
    Open(WriteDbf(QStringLiteral("a.dbf")));
    ASSERT_EQ(Tree().topLevelItemCount(), 1);
    // Without a value the sink answers as a cancelled dialog does, and the tree of the first load
    // has to stay.
    chosen.reset();
    window->opengcxxbutClick();
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
    EXPECT_EQ(Item(0)->text(0), QStringLiteral("土方开挖"));
}

TEST_F(BudgetImportPage, TheWindowRefusesToCloseWhileTheBudgetLoads)
{
    // The message at the end of the load comes while the import still runs.
    std::optional<bool> closedDuringLoad;
    // setSink returns the sink used until now, which is kept and put back after the load. Calling
    // close() from inside the message is what puts the attempt in the middle of the import.
    const notify::Sink recorder = notify::setSink([&](const notify::Message &message) {
        if (message.text == QStringLiteral("数据读入完成！"))
            closedDuringLoad = window->close();
        return notify::Answer::Ok;
    });
    Open(WriteDbf(QStringLiteral("a.dbf")));
    notify::setSink(recorder);
    // An empty value would mean that the message never came; that is told apart from a close that
    // was refused.
    ASSERT_TRUE(closedDuringLoad.has_value());
    EXPECT_FALSE(*closedDuringLoad);
    // The refusal has to come before anything is taken down, so the document is still there.
    EXPECT_NE(window->GetDocument(), nullptr);
    EXPECT_FALSE(window->IsBusy());
    EXPECT_TRUE(window->close());
}

TEST_F(BudgetImportPage, AFailureWhileReadingEndsTheImportQuietlyAndLowersTheBusyFlag)
{
    // The next import gets a progress object that throws, which fails the reading although the
    // file itself is good.
    host.makeImportProgress = [] { return std::make_unique<FailingProgress>(); };
    Open(WriteDbf(QStringLiteral("a.dbf")));
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    // Neither an error nor the message of a finished load may appear.
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(window->IsBusy());
    EXPECT_FALSE(TBudgetTreeWidget(&Tree()).IsImporting());
    // Back to the usual progress: a second import must work, which it could not if the first had
    // left the window busy.
    host.makeImportProgress = nullptr;
    Open(WriteDbf(QStringLiteral("b.dbf")));
    EXPECT_EQ(Tree().topLevelItemCount(), 1);
}

TEST_F(BudgetImportPage, ASelectedItemShowsItsQuantityAndItsResources)
{
    Open(WriteDbf(QStringLiteral("a.dbf")));
    QTreeWidget &quantity = *window->GetBudgetQuantityList();
    QTreeWidget &resources = *window->GetBudgetResourceList();
    // Making the item current is enough to fill both lists; no click is needed.
    Tree().setCurrentItem(Item(0));
    ASSERT_EQ(quantity.topLevelItemCount(), 1);
    // The number is shown without a useless fraction: 120.0 becomes 120, while 4.5 further down
    // keeps its digit.
    EXPECT_EQ(quantity.topLevelItem(0)->text(0), QStringLiteral("120"));
    EXPECT_EQ(quantity.topLevelItem(0)->text(1), QStringLiteral("m3"));
    ASSERT_EQ(resources.topLevelItemCount(), 2);
    // The columns are name, quantity, unit and the row's first number, so 30 comes before 85
    // although the file has them the other way round.
    const QStringList first {QStringLiteral("综合工日"), QStringLiteral("30"), QStringLiteral("工日"), QStringLiteral("85")};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(resources.topLevelItem(0)->text(column), first[column]) << column;
    EXPECT_EQ(resources.topLevelItem(1)->text(0), QStringLiteral("中砂"));
    EXPECT_EQ(resources.topLevelItem(1)->text(1), QStringLiteral("4.5"));
    window->ShowWorkPanel();
    window->GetWorkPanel()->setCurrentIndex(1);
    window->TreegcDblClick();
    window->GetWorkPanel()->grab().save(QStringLiteral("/tmp/t9_budgetpage.png"));

    // The root carries no record: the lists stay.
    Tree().setCurrentItem(Tree().topLevelItem(0));
    EXPECT_EQ(resources.topLevelItemCount(), 2);
    Tree().setCurrentItem(Item(1));
    EXPECT_EQ(quantity.topLevelItem(0)->text(0), QStringLiteral("18"));
    // An item without resources empties the list; the two rows of the first item must not stay
    // behind.
    EXPECT_EQ(resources.topLevelItemCount(), 0);
}

TEST_F(BudgetImportPage, ADoubleClickMovesTheMarkAndAnImportDropsIt)
{
    Open(WriteDbf(QStringLiteral("a.dbf")));
    QTreeWidgetItem *first = Item(0);
    QTreeWidgetItem *second = Item(1);
    // Expanded beforehand, so that the collapsed state checked below is the work of the handler.
    first->setExpanded(true);
    Tree().setCurrentItem(first);
    // The handler takes the tree's current item, which is why the item is made current first.
    window->TreegcDblClick();
    EXPECT_EQ(host.markedBudgetNode, first);
    // The image index has three states: 1 for the marked node, 0 for one that has lost the mark
    // and -1 for one that never had it.
    EXPECT_EQ(Tpertfm::BudgetNodeImageIndex(*first), 1);
    EXPECT_FALSE(first->isExpanded());
    EXPECT_EQ(Tpertfm::BudgetNodeImageIndex(*second), -1);

    Tree().setCurrentItem(second);
    window->TreegcDblClick();
    EXPECT_EQ(host.markedBudgetNode, second);
    EXPECT_EQ(Tpertfm::BudgetNodeImageIndex(*first), 0);
    EXPECT_EQ(Tpertfm::BudgetNodeImageIndex(*second), 1);

    // The mouse's double click on a node with children leaves it collapsed too.
    window->ShowWorkPanel();
    // The page is brought to the front and the events are processed, so that the tree is laid out
    // and the rectangle asked for below is real.
    window->GetWorkPanel()->setCurrentIndex(1);
    QApplication::processEvents();
    QTreeWidgetItem *root = Tree().topLevelItem(0);
    ASSERT_TRUE(root->isExpanded());
    const QPointF point = Tree().visualItemRect(root).center();
    // The sequence Qt delivers for a double click: the second press arrives as the double click
    // itself, followed by its own release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
             QEvent::MouseButtonRelease}) {
        // In a release event the button is named as the cause but no longer counted among those
        // held down.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, point, Tree().viewport()->mapToGlobal(point), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(Tree().viewport(), &event);
    }
    EXPECT_EQ(host.markedBudgetNode, root);
    // A tree widget by default toggles a node on a double click. If that came on top of the
    // handler's own collapsing, the root would end up open again.
    EXPECT_FALSE(root->isExpanded());
    EXPECT_EQ(Tpertfm::BudgetNodeImageIndex(*second), 0);

    // The nodes go with a new import; the mark must not outlive them.
    Open(WriteDbf(QStringLiteral("b.dbf")));
    // The host keeps a plain pointer to the node. From here on first, second and root point to
    // deleted items as well.
    EXPECT_EQ(host.markedBudgetNode, nullptr);
}

TEST_F(BudgetImportPage, TheTreeDoesNotRepaintBetweenPressAndRelease)
{
    Open(WriteDbf(QStringLiteral("a.dbf")));
    QWidget *viewport = Tree().viewport();
    const QPoint point = Tree().visualItemRect(Item(0)).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, point);
    // Between press and release the tree has its updates switched off; the release must switch
    // them on again.
    EXPECT_FALSE(Tree().updatesEnabled());
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    EXPECT_TRUE(Tree().updatesEnabled());

    // A release the tree never sees (a drag took it) ends with the next plain move.
    QTest::mousePress(viewport, Qt::LeftButton, {}, point);
    // No button is held in this move, which is how the tree can tell that the release was missed.
    // In a real drag the left button would still be down.
    QMouseEvent move(QEvent::MouseMove, QPointF(point), viewport->mapToGlobal(QPointF(point)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(Tree().updatesEnabled());
}

// The window's set-up and closing.
class PertfmSetUpAndClose : public PertfmTest
{
};

TEST_F(PertfmSetUpAndClose, SetUpFillsTheWorkListAndHidesBothPanels)
{
    open(0);
    // The fixture's window shows the same small project in the same view, so its row list gives
    // the number to expect.
    const TListGanttEdgeRow &rows = window->GetHeader()->GetGanttRows();
    auto fresh = std::make_unique<CountingPertfm>(&host, MakeSmallProject(0));
    // One row more than the list has, for the heading.
    EXPECT_EQ(fresh->GetWorkGrid().RowCount(), rows.GetCount() + 1);
    // Holds if at least one of the first two rows has a text in column 1.
    EXPECT_FALSE(fresh->GetWorkGrid().Cell(1, 1).isEmpty() && fresh->GetWorkGrid().Cell(2, 1).isEmpty());
    fresh->resize(900, 600);
    fresh->show();
    EXPECT_FALSE(fresh->IsWorkPanelShown());
    EXPECT_FALSE(fresh->IsResourcePanelShown());
    // It opens as wide as it was set up.
    fresh->ShowWorkPanel();
    // The width must be 250 at the first showing and again after hiding, so hiding may not lose
    // it.
    EXPECT_EQ(fresh->GetWorkPanel()->width(), 250);
    fresh->HideWorkPanel();
    fresh->ShowWorkPanel();
    EXPECT_EQ(fresh->GetWorkPanel()->width(), 250);
}

TEST_F(PertfmSetUpAndClose, SetUpFillsTheBudgetTreeFromTheHandOffFile)
{
    QTemporaryDir folder;
    const QString handoff = folder.filePath(QStringLiteral("sjms-wljh.dbf"));
    ASSERT_TRUE(WriteBudgetDbf(handoff, {{QStringLiteral("1"), {}, QStringLiteral("土方开挖"), QStringLiteral("m3"), 0.0, 1.0}}));
    NotifyRecorder messages;
    // The program objects are created before the path is set and stay until the window is built,
    // because its constructor reads the hand-off file. The checks afterwards need only the tree.
    CreateProgramObjects();
    SetBudgetHandOffPath(handoff);
    auto fresh = std::make_unique<CountingPertfm>(&host, MakeSmallProject(1));
    DestroyProgramObjects();
    QTreeWidget &tree = *fresh->GetBudgetTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("土方开挖"));
    EXPECT_FALSE(fresh->IsBusy());
    fresh->show();
    // The file filled the tree, but that alone must not open the panel.
    EXPECT_FALSE(fresh->IsWorkPanelShown());
}

TEST_F(PertfmSetUpAndClose, ClosingWaitsForTheAutoSaveThenDropsTheTreeTheDocumentAndTheToolsThenTheStatusLine)
{
    // Gives the tree one entry, so that its emptying can be seen. The list is filled by a lambda
    // because its entries own their data and can't be copied out of an initializer list.
    TBudgetTreeWidget(window->GetBudgetTree()).Replace([] {
        TBudgetEntries entries;
        entries.push_back({-1, std::make_unique<Tworkdata>()});
        return entries;
    }());
    window->SetHoverTool(std::make_unique<FakeTool>());

    // The auto-save writes until the window has looked once whether it is done.
    std::atomic<bool> released {false};
    TPertbakListCtr &history = window->GetHistory();
    history.SetWriter([&](const Tpertgra &) {
        // Holds the save open until the window has polled once. Only the poll callback sets the
        // flag, so a close that doesn't wait can't pass unnoticed.
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return true;
    });
    struct Seen
    {
        bool document = false;
        bool tree = false;
        bool hoverTool = false;
    };
    std::vector<Seen> whileWaiting;
    history.SetPollPause([&] {
        // Taken before the flag is set, so the first entry surely shows the window while the
        // writer is still busy: nothing may be gone yet.
        whileWaiting.push_back({window->GetDocument() != nullptr, window->GetBudgetTree()->topLevelItemCount() > 0,
            window->GetHoverTool() != nullptr});
        released = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    std::vector<Seen> atForget;
    // Records the same three things when the host is told to forget the window. By then all of
    // them must be gone, which fixes the order of the closing.
    host.onForget = [&] {
        atForget.push_back({window->GetDocument() != nullptr, window->GetBudgetTree()->topLevelItemCount() > 0,
            window->GetHoverTool() != nullptr});
    };
    // Puts a state into the history first, so that the save started next has something to write.
    ASSERT_TRUE(history.Push(*window->GetDocument()));
    ASSERT_TRUE(history.StartAutoSave());

    window->FormClose();
    EXPECT_FALSE(history.IsBusy());
    ASSERT_FALSE(whileWaiting.empty());
    EXPECT_TRUE(whileWaiting.front().document);
    EXPECT_TRUE(whileWaiting.front().tree);
    EXPECT_TRUE(whileWaiting.front().hoverTool);
    ASSERT_EQ(atForget.size(), 1u);
    EXPECT_FALSE(atForget.front().document);
    EXPECT_FALSE(atForget.front().tree);
    EXPECT_FALSE(atForget.front().hoverTool);
    // The callback refers to locals of this test, so it is removed before they go.
    host.onForget = nullptr;
}

// The resource panel on the small project with a library of three resources.
class ResourcePanel : public PertfmTest
{
protected:
    void SetUp() override
    {
        PertfmTest::SetUp();
        // Three resources and the heading give the four rows checked at the end.
        for (const char *name : {"钢筋", "水泥", "木材"})
            window->GetDocument()->AddLibraryEntry(TRecSource(QString::fromUtf8(name)), -1.0);
        window->ShowResourceConflicts();
        ASSERT_TRUE(window->IsResourcePanelShown());
        ASSERT_EQ(Grid().RowCount(), 4);
    }

    TStringGrid &Grid() const { return window->GetResourceGrid(); }
    // The last column holds the row's mark as text.
    QString Mark(int row) const { return Grid().Cell(Grid().ColCount() - 1, row); }
    const TRecSource *Shown() const { return window->GetDocument()->GetCurrentResource(); }
    QColor CellColour(int col, int row) const
    {
        TStringGridView *view = window->GetResourceGridView();
        const QRect cell = view->CellRect(col, row);
        // Reads the colour from the drawn picture, two pixels inside the cell's corner, to stay
        // clear of the border and the text.
        return view->viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
    }
};

TEST_F(ResourcePanel, TheShownRowIsMarkedByItsIndexAndDrawnInMoneyGreen)
{
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("pnlRight"))->width(), 350);
    EXPECT_EQ(window->GetConflictCountLabel()->text(), QStringLiteral("资源冲突数量为：0"));
    EXPECT_EQ(Grid().CurrentRow(), 1);
    // The shown row carries its index counted from 0, so row 1 has 0 and row 3 has 2; the others
    // have -1.
    EXPECT_EQ(Mark(1), QStringLiteral("0"));
    EXPECT_EQ(Mark(2), QStringLiteral("-1"));
    EXPECT_EQ(Mark(3), QStringLiteral("-1"));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->name, window->GetDocument()->GetAllocation().GetRowResource(1).name);

    Grid().SetCurrentCell(0, 3);
    // Brings the view in line with the grid after the current cell was set in code, before the
    // button acts on it.
    window->GetResourceGridView()->Sync();
    window->btnShowResConflictClick();
    EXPECT_EQ(Mark(1), QStringLiteral("-1"));
    EXPECT_EQ(Mark(2), QStringLiteral("-1"));
    EXPECT_EQ(Mark(3), QStringLiteral("2"));
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->name, window->GetDocument()->GetAllocation().GetRowResource(3).name);
    EXPECT_EQ(CellColour(1, 3), QColor(0xC0, 0xDC, 0xC0));
    // The row above is compared as well, so a grid painted green all over would fail.
    EXPECT_NE(CellColour(1, 2), QColor(0xC0, 0xDC, 0xC0));
    window->GetResourceGridView()->grab().save(QStringLiteral("/tmp/t9_resourcegrid.png"));

    window->btnCloseResConflictClick();
    // Closing the panel also ends the showing of a resource in the document.
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(window->IsResourcePanelShown());
}

} // namespace
