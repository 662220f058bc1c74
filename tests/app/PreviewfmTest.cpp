/*
 * Tests the print preview from opening it to printing from it, and at the end the whole path from
 * opening a project to previewing it in a freshly started program. The document's print scale
 * decides how many page columns and rows there are; the preview records them as tiles, places them
 * on a grey ground and shows one page row at a time unless paging is switched off. Replacement
 * progress windows log how many pages a recording or print job announces, which is how the tests
 * count jobs. The fixtures swap process-wide printers, dialogs and sinks, and take the windows
 * down before they put the former ones back.
 */
#include "app/Previewfm.h"

#include "app/PertMain.h"
#include "app/Pertfm.h"
#include "foundation/LcDrawConvert.h"
#include "foundation/LcPrinter.h"
#include "foundation/PertInifile.h"
#include "network/Pertgra.h"
#include "platform/IniFile.h"
#include "platform/Notify.h"
#include "platform/PrintJob.h"
#include "platform/RecordingCanvas.h"
#include "support/NotifyRecorder.h"
#include "support/SampleMainWindow.h"
#include "tools/ProgramObjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// What the print jobs and the page recording told their progress window.
struct ProgressLog
{
    // Filled by setMaximum, so its size tells how many recordings or jobs ran and its entries how
    // many pages they announced.
    std::vector<int> maxima;
    std::vector<QString> hints;
    int steps = 0;
    // The window's cancel button is pressed once this many steps were shown; -1 never.
    int cancelAfter = -1;
};

// Page columns and rows as printing counts them, on the paper of the document's print set-up.
std::pair<int, int> PageCountsOf(const Tpertgra &document)
{
    // The document's paper and orientation are written to the shared printer first, because the
    // page counts are worked out from that device. The printer keeps them after the call.
    LcPrintDevMode mode;
    document.GetPrintDevMode(mode);
    SharedPrinter()->WriteDevMode(mode);
    double width = 0.0, height = 0.0;
    document.GetScaledDrawingSize(width, height);
    int across = 0, down = 0;
    Tpertgra::TPageRowRanges ranges;
    document.GetPageCounts(*SharedPrinter(), width, height, across, down, ranges);
    return {across, down};
}

// A new object is made for a job, while the log belongs to the fixture and gathers what they all
// report. The log must outlive them, as it is held by reference.
class RecordingProgress : public printjob::Progress
{
public:
    explicit RecordingProgress(ProgressLog &log)
        : m_log(log)
    { }
    void setMaximum(int maximum) override { m_log.maxima.push_back(maximum); }
    // Two counts are kept: the log's runs on over several jobs, while m_taken belongs to this
    // window and decides about cancelling.
    void stepBy(int steps) override
    {
        m_log.steps += steps;
        m_taken += steps;
    }
    void setHint(const QString &text) override { m_log.hints.push_back(text); }
    void refresh() override { }
    // With cancelAfter at 2 the answer is false after 0 and 1 steps and true from the second on.
    // The default of -1 fails the first test and so does not cancel.
    bool cancelled() const override { return m_log.cancelAfter >= 0 && m_taken >= m_log.cancelAfter; }

private:
    ProgressLog &m_log;
    int m_taken = 0;
};

// The sample project in a shown main window, printing on a fake printer; the print
// dialogs are answered OK and every other modal dialog with Cancel.
class Preview : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The replacements are in place before the window is made, and what they replace is kept
        // for TearDown.
        m_previousPrinter = printer::setCurrent(std::make_unique<printer::FakePrinter>());
        // True stands for OK. The count lets a test tell that the dialog was asked for.
        m_previousDialog = printjob::setPrintDialog([this](QPrinter *) {
            ++printDialogs;
            return true;
        });
        // Makes one progress object per job, all writing to the same log.
        m_previousProgress = printjob::setProgressFactory([this] { return std::make_unique<RecordingProgress>(log); });
        // The dialogs are not run: the sink notes the name and gives modalAnswer, which a test can
        // change on the way.
        m_previousModal = notify::setModalSink([this](const QString &name, const notify::ModalShow &) {
            modalDialogs.push_back(name);
            return modalAnswer;
        });
        // No file chosen, as if the file dialog had been cancelled.
        m_previousFiles = notify::setFileSink([](const notify::FileRequest &) -> std::optional<QString> { return std::nullopt; });
        sample = std::make_unique<TSampleMainWindow>();
        project = sample->Window().GetActiveProjectWindow();
        ASSERT_NE(project, nullptr);
        document = project->GetDocument();
    }
    void TearDown() override
    {
        // The preview holds references to the window and the document, so it goes before them.
        preview.reset();
        sample.reset();
        // Override cursors form a stack for the whole application; what is left on it would reach
        // the next test.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        notify::setFileSink(std::move(m_previousFiles));
        notify::setModalSink(std::move(m_previousModal));
        printjob::setProgressFactory(std::move(m_previousProgress));
        printjob::setPrintDialog(std::move(m_previousDialog));
        printer::setCurrent(std::move(m_previousPrinter));
    }

    // The whole style is read, changed in two fields and written back, so the other settings in it
    // stay as they are.
    void setPrintScale(int x, int y)
    {
        TPertShowStyle style = document->PertgraSetRef().GetShowStyle();
        style.PrintScaleX = x;
        style.PrintScaleY = y;
        document->PertgraSetRef().SetShowStyle(style);
    }
    std::pair<int, int> printScale() const
    {
        // The document gives the scale as doubles; the cases compare whole percentages, so the
        // fractions are cut off.
        double x = 0.0, y = 0.0;
        document->PertgraSetRef().GetPrintScale(x, y);
        return {int(x), int(y)};
    }
    std::pair<int, int> pageCounts() const { return PageCountsOf(*document); }
    void showNetwork()
    {
        sample->Window().GetButton(QStringLiteral("btnPertSw"))->click();
        ASSERT_NE(document->GetViewMode(), TViewMode::Gantt);
    }
    // The Gantt view with a vertical print scale that cuts it into `rows` page rows.
    void showGanttOnPageRows(int rows)
    {
        // Tries vertical scales from 10 upwards and stops at the first that gives the wanted
        // number of page rows, which leaves that scale set in the document. For 3 rows it passes
        // the scales that give 1 and 2. Should the count jump past the wanted number, the loop
        // runs to 2999 and the test fails with a message.
        sample->Window().GetButton(QStringLiteral("btnGanttSw"))->click();
        ASSERT_EQ(document->GetViewMode(), TViewMode::Gantt);
        for (int scale = 10; scale < 3000; ++scale) {
            setPrintScale(10, scale);
            if (pageCounts().second == rows)
                return;
        }
        FAIL() << "no print scale gives " << rows << " page rows";
    }
    Tpreviewfm &open()
    {
        // The new preview is built before the assignment destroys an old one, so tests that open
        // several reset the old one first. Processing the events lets the layout settle before
        // sizes are read.
        preview = std::make_unique<Tpreviewfm>(sample->Window(), *document);
        preview->show();
        QApplication::processEvents();
        return *preview;
    }
    template <class T> T *control(const char *name) const { return preview->findChild<T *>(QLatin1String(name)); }
    void click(const char *name)
    {
        QToolButton *button = control<QToolButton>(name);
        ASSERT_NE(button, nullptr) << name;
        // A real click reaches only an enabled button, so a test that clicks also shows that the
        // button can be used.
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString pageCountText() const { return control<QLabel>("lblPageCount")->text(); }
    // The page rows of the recorded tiles, in order.
    static std::vector<int> rowsOf(const Tpreviewfm::TPreviewTiles &tiles)
    {
        // Tiles know their page as column and row, counted from 0; the row is what tells the shown
        // group.
        std::vector<int> rows;
        for (const auto &tile : tiles) {
            int column = 0, row = 0;
            tile->GetPage(column, row);
            rows.push_back(row);
        }
        return rows;
    }
    // Grabs the paint box itself, so pixel positions count from its own corner and not from that
    // of the window.
    QImage paintBoxImage() const { return preview->GetPaintBox()->grab().toImage(); }

    ProgressLog log;
    int printDialogs = 0;
    std::vector<QString> modalDialogs;
    notify::Answer modalAnswer = notify::Answer::Cancel;
    NotifyRecorder messages;
    std::unique_ptr<TSampleMainWindow> sample;
    Tpertfm *project = nullptr;
    Tpertgra *document = nullptr;
    std::unique_ptr<Tpreviewfm> preview;

private:
    // What was installed before the test, given back by TearDown.
    std::unique_ptr<printer::Printer> m_previousPrinter;
    printjob::DialogRunner m_previousDialog;
    printjob::ProgressFactory m_previousProgress;
    notify::ModalSink m_previousModal;
    notify::FileSink m_previousFiles;
};

// The colour of a bare sheet; Grey is the ground around the sheets.
const QRgb White = qRgb(255, 255, 255);
const QRgb Grey = qRgb(128, 128, 128);

TEST_F(Preview, ADrawingThatFitsOnePageLiesOnAWhiteSheetAtTheOffsets)
{
    showNetwork();
    // At 2 percent the drawing is small enough for a single page.
    setPrintScale(2, 2);
    open();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("预览"));
    EXPECT_EQ(pageCountText(), QStringLiteral("总页数:1(横向：1，纵向：1)"));
    ASSERT_EQ(preview->GetPageTiles().size(), 1u);
    // Strip tiles appear in the Gantt tests below; a network view has none.
    EXPECT_TRUE(preview->GetStripTiles().empty());

    const QImage image = paintBoxImage();
    const int width = int(MmToScreenPixels(preview->GetPageWidthMm()));
    const int height = int(MmToScreenPixels(preview->GetPageHeightMm()));
    ASSERT_GE(image.height(), 20 + height);
    // The sheet starts at x 50 and y 20. Points just inside must be white and points just outside
    // grey: x 49 and y 19 lie one pixel before the sheet.
    EXPECT_EQ(image.pixel(50, 20), White);
    EXPECT_EQ(image.pixel(49, 20 + height / 2), Grey);
    EXPECT_EQ(image.pixel(50 + width / 2, 19), Grey);
    EXPECT_EQ(image.pixel(50 + width - 1, 20 + height - 1), White);
    // One pixel beyond the first outside column, which leaves room for the rounding of the page
    // width.
    EXPECT_EQ(image.pixel(50 + width + 1, 20 + height / 2), Grey);

    // The dotted frame at the print margins: black and white pixels alternate down its left side.
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    document->GetPrintMargins(left, top, right, bottom);
    // The left margin is in millimetres and is converted at screen resolution, then counted from
    // the sheet's edge at 50.
    const int frameX = 50 + int(MmToScreenPixels(left));
    int black = 0;
    int white = 0;
    for (int y = 20 + height / 2; y < 20 + height / 2 + 40; ++y) {
        black += image.pixel(frameX, y) == qRgb(0, 0, 0) ? 1 : 0;
        white += image.pixel(frameX, y) == White ? 1 : 0;
    }
    // Forty pixels of the line are sampled. Even dots would give about 20 of either colour, so a
    // bound of 10 allows for antialiasing and phase, while a solid line fails one of the two
    // checks.
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 10);
}

TEST_F(Preview, NextPageStepsThroughThePageRowsOfTheGanttViewWithTheirRowNumbers)
{
    showGanttOnPageRows(3);
    open();
    const int columns = preview->GetPageColumns();
    ASSERT_GT(columns, 0);
    EXPECT_EQ(preview->GetPageRows(), 3);
    // One tile per page column, all on row 0, and a single strip tile for the row on show.
    EXPECT_EQ(rowsOf(preview->GetPageTiles()), std::vector<int>(std::size_t(columns), 0));
    EXPECT_EQ(rowsOf(preview->GetStripTiles()), std::vector<int> {0});
    EXPECT_FALSE(preview->GetStripTiles()[0]->GetMeta().GetMetafile().isNull());

    // What is expected after three presses, starting from group 0: row 1, row 2, and row 2 again,
    // because the last of three rows is reached and a further press changes nothing.
    const std::vector<int> shown[] = {std::vector<int>(std::size_t(columns), 1), std::vector<int>(std::size_t(columns), 2),
        std::vector<int>(std::size_t(columns), 2)};
    const int groups[] = {1, 2, 2};
    for (int press = 0; press < 3; ++press) {
        click("btnNextPage");
        EXPECT_EQ(preview->GetShownGroup(), groups[press]) << press;
        EXPECT_EQ(rowsOf(preview->GetPageTiles()), shown[press]) << press;
        EXPECT_EQ(rowsOf(preview->GetStripTiles()), std::vector<int> {groups[press]}) << press;
    }
    // Going back from 2 gives 1: the press without effect at the end was not counted.
    click("btnPrePage");
    EXPECT_EQ(preview->GetShownGroup(), 1);
}

TEST_F(Preview, ClearingVerticalPagingShowsEveryPageRowAndDisablesPaging)
{
    showGanttOnPageRows(3);
    open();
    // Moves off the first group, so that the return to 0 below is a real change.
    click("btnNextPage");
    QCheckBox *paging = control<QCheckBox>("chkPageingY");
    QTest::mouseClick(paging, Qt::LeftButton);
    EXPECT_FALSE(paging->isChecked());
    // Without paging there is one group that holds the three rows, so its number is 0 and the
    // tiles number columns times 3. With 2 columns that makes 6.
    EXPECT_EQ(preview->GetShownGroup(), 0);
    EXPECT_EQ(preview->GetRowsPerGroup(), 3);
    const int columns = preview->GetPageColumns();
    EXPECT_EQ(int(preview->GetPageTiles().size()), columns * 3);
    // The strip is recorded once per row, in order from the top.
    EXPECT_EQ(rowsOf(preview->GetStripTiles()), (std::vector<int> {0, 1, 2}));
    for (const char *name : {"cbbPageNumY", "btnNextPage", "btnPrePage", "btnPrtCurPage"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    // The paint area holds the three page rows one under the other.
    const double pageHeight = int(MmToScreenPixels(preview->GetPageHeightMm()));
    // Only a lower bound, because the offset at the top and the gaps between pages come on top of
    // the page heights.
    EXPECT_GE(preview->GetPaintBox()->height(), int(3 * pageHeight));

    // A second click brings back one row per group and the paging controls with it.
    QTest::mouseClick(paging, Qt::LeftButton);
    EXPECT_EQ(preview->GetRowsPerGroup(), 1);
    EXPECT_EQ(int(preview->GetPageTiles().size()), columns);
    for (const char *name : {"cbbPageNumY", "btnNextPage", "btnPrePage", "btnPrtCurPage"})
        EXPECT_TRUE(control<QWidget>(name)->isEnabled()) << name;
}

TEST_F(Preview, ThePageListFollowsTheButtonsAndChoosesTheGroup)
{
    showGanttOnPageRows(3);
    open();
    QComboBox *list = control<QComboBox>("cbbPageNumY");
    // Until it is opened for the first time the list holds just its title; showing the popup fills
    // in the page numbers.
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentText(), QStringLiteral("纵向页"));
    list->showPopup();
    list->hidePopup();
    ASSERT_EQ(list->count(), 3);
    // The captions count from 1 and the groups from 0, so the entry "3" at index 2 stands for
    // group 2.
    EXPECT_EQ(list->itemText(2), QStringLiteral("3"));
    list->setCurrentIndex(2);
    // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so it is
    // sent by hand.
    emit list->activated(2);
    EXPECT_EQ(preview->GetShownGroup(), 2);
    EXPECT_EQ(rowsOf(preview->GetStripTiles()), std::vector<int> {2});
    click("btnPrePage");
    EXPECT_EQ(preview->GetShownGroup(), 1);
    // The list follows the button as well, so the two ways of paging stay in step.
    EXPECT_EQ(list->currentIndex(), 1);
}

TEST_F(Preview, ThePrintScaleButtonsChangeTheDocumentAndRelayout)
{
    struct Case
    {
        const char *button;
        std::pair<int, int> before;
        std::pair<int, int> after;
    };
    // SpeedButton7 takes 2 off both scales and SpeedButton6 adds 2. From {2, 100} the first would
    // bring x to 0, so neither value changes, not even y, which has room. btnNormaScale sets both
    // to 100.
    const Case cases[] = {
        {"SpeedButton7", {2, 100}, {2, 100}},
        {"SpeedButton7", {40, 60}, {38, 58}},
        {"SpeedButton6", {2, 100}, {4, 102}},
        {"SpeedButton6", {1000, 1000}, {1002, 1002}},
        {"btnNormaScale", {30, 250}, {100, 100}},
    };
    for (const Case &c : cases) {
        setPrintScale(c.before.first, c.before.second);
        open();
        click(c.button);
        EXPECT_EQ(printScale(), c.after) << c.button;
        // The counts are worked out again from the document, so the preview is compared with a
        // fresh calculation and not with its own figures.
        const auto [across, down] = pageCounts();
        EXPECT_EQ(preview->GetPageColumns(), across) << c.button;
        EXPECT_EQ(preview->GetPageRows(), down) << c.button;
        // With paging on, one page row is recorded, hence as many tiles as there are columns.
        EXPECT_EQ(int(preview->GetPageTiles().size()), across) << c.button;
        preview.reset();
        // The scale stays with the document after the preview has gone.
        EXPECT_EQ(printScale(), c.after) << c.button;
    }
}

TEST_F(Preview, TheStretchButtonsChangeTheDocumentsScalesAndRelayout)
{
    struct Case
    {
        const char *button;
        bool gantt;
        bool acrossGrows;
    };
    // Addxbut is tried in a network view and must widen the drawing; Addybut is tried in the Gantt
    // view and must make it taller.
    const Case cases[] = {{"Addxbut", false, true}, {"Addybut", true, false}};
    for (const Case &c : cases) {
        if (c.gantt)
            showGanttOnPageRows(2);
        else
            showNetwork();
        open();
        double width = 0.0, height = 0.0;
        document->GetScaledDrawingSize(width, height);
        // Opening the preview has already logged a recording, so the later check counts from here.
        const std::size_t rebuilds = log.maxima.size();
        // The click is made with Shift held, and the drawing is expected to grow in the button's
        // direction.
        QTest::mouseClick(control<QToolButton>(c.button), Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
        double newWidth = 0.0, newHeight = 0.0;
        document->GetScaledDrawingSize(newWidth, newHeight);
        EXPECT_GT(c.acrossGrows ? newWidth : newHeight, c.acrossGrows ? width : height) << c.button;
        // One new recording of the pages, counted afresh.
        EXPECT_EQ(log.maxima.size(), rebuilds + 1) << c.button;
        const auto [across, down] = pageCounts();
        EXPECT_EQ(preview->GetPageColumns(), across) << c.button;
        EXPECT_EQ(preview->GetPageRows(), down) << c.button;
        preview.reset();
    }
}

// Scrolled to the bottom at full size, then small enough that the pages fit: the bar
// goes and the paint area starts at the top, not cut off above it.
TEST_F(Preview, ARatioAtWhichThePagesFitShowsTheirTops)
{
    showNetwork();
    setPrintScale(300, 300);
    open();
    // Paging is switched off to put the page rows under one another, which makes the paint area
    // tall enough to scroll.
    QTest::mouseClick(control<QCheckBox>("chkPageingY"), Qt::LeftButton);
    QScrollBar *across = control<QScrollBar>("Scrlbr_H");
    QScrollBar *down = control<QScrollBar>("Scrlbr_V");
    // There has to be a good way to scroll, or the bottom position would hardly differ from the
    // top.
    ASSERT_GE(down->maximum(), 200);
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    QComboBox *ratio = control<QComboBox>("cbbviewbili");
    // Whether the pages fit at 40% depends on the size of the screen, so the loop takes both
    // outcomes; at 10% they have to fit, as checked at the end.
    for (const char *percent : {"40%", "10%"}) {
        SCOPED_TRACE(percent);
        ratio->setCurrentText(QString::fromLatin1(percent));
        QWidget *box = preview->GetPaintBox();
        if (box->height() <= down->height()) {
            // isVisibleTo asks whether the bar itself was hidden within the preview, whatever the
            // state of the windows above it.
            EXPECT_FALSE(down->isVisibleTo(preview.get()));
            EXPECT_EQ(box->y(), 0);
        } else {
            // While the pages do not fit, the paint area is shifted up by exactly the value of the
            // bar.
            EXPECT_EQ(box->y(), -down->value());
        }
        if (box->width() <= across->width())
            EXPECT_EQ(box->x(), 0);
    }
    EXPECT_LE(preview->GetPaintBox()->height(), down->height()) << "the pages fit at 10%";
}

TEST_F(Preview, TheRatioScalesThePositionsAndThePaintAreaAndTheWheelScrolls)
{
    showNetwork();
    setPrintScale(300, 300);
    open();
    // All page rows at once, so the paint area stays taller than the view also at half size.
    QTest::mouseClick(control<QCheckBox>("chkPageingY"), Qt::LeftButton);
    ASSERT_GE(preview->GetRowsPerGroup(), 3);
    QScrollBar *across = control<QScrollBar>("Scrlbr_H");
    QScrollBar *down = control<QScrollBar>("Scrlbr_V");
    // The values set below, 180 and 120, must lie within the bars' ranges, as a scroll bar clips
    // what is beyond them.
    ASSERT_GE(across->maximum(), 200);
    ASSERT_GE(down->maximum(), 200);
    across->setValue(180);
    down->setValue(120);
    // Scrolling moves the paint area itself, by the negative of the bar values.
    EXPECT_EQ(preview->GetPaintBox()->pos(), QPoint(-180, -120));

    QComboBox *ratio = control<QComboBox>("cbbviewbili");
    EXPECT_EQ(ratio->currentText(), QStringLiteral("100%"));
    ratio->setCurrentText(QStringLiteral("50%"));
    EXPECT_DOUBLE_EQ(preview->GetDisplayRatio(), 0.5);
    // The positions shrink with the ratio: 180 becomes 90 and 120 becomes 60, so the same spot of
    // the drawing stays at the upper left.
    EXPECT_EQ(across->value(), 90);
    EXPECT_EQ(down->value(), 60);
    const QSizeF extent = preview->GetPreviewExtent();
    // The width is the scaled extent but no less than the visible width. The height needs no such
    // bound here, since three or more page rows stay taller than the view.
    EXPECT_EQ(preview->GetPaintBox()->width(), std::max(int(extent.width() * 0.5), across->width()));
    EXPECT_EQ(preview->GetPaintBox()->height(), int(extent.height() * 0.5));

    // Small enough, the paint area keeps the visible width.
    ratio->setCurrentText(QStringLiteral("10%"));
    EXPECT_EQ(preview->GetPaintBox()->width(), across->width());

    ratio->setCurrentText(QStringLiteral("100%"));
    down->setValue(0);
    // Sends the event straight to the box around the pages. A delta of 120 is one notch of the
    // wheel in Qt, positive when turned away from the user.
    const auto wheel = [this](int delta) {
        QWidget *box = control<QWidget>("preScbox");
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(box, &event);
    };
    // At the top a notch upwards has nowhere to go and the bar stays at 0.
    wheel(120);
    EXPECT_EQ(down->value(), 0);
    // One notch down moves the bar by 26, and the paint area follows.
    wheel(-120);
    EXPECT_EQ(down->value(), 26);
    EXPECT_EQ(preview->GetPaintBox()->y(), -26);
    // Down and up again ends where it began, so a notch has the same size in both directions.
    wheel(-120);
    wheel(120);
    EXPECT_EQ(down->value(), 26);
}

TEST_F(Preview, CancellingTheRecordingKeepsThePagesRecordedSoFar)
{
    showNetwork();
    setPrintScale(400, 400);
    // There must be more pages than the two recorded, or cancelling would cut nothing off.
    ASSERT_GT(pageCounts().first, 3);
    // Set before the preview opens, because opening it runs the recording.
    log.cancelAfter = 2;
    open();
    // The step that reached the limit counts as done: its page is kept, and no further one is
    // recorded.
    EXPECT_EQ(preview->GetPageTiles().size(), 2u);
    ASSERT_FALSE(log.hints.empty());
    // The first hint names the number of page columns and the page in work, counted from 1.
    EXPECT_EQ(log.hints[0], QStringLiteral("显示页数") + QString::number(preview->GetPageColumns())
            + QStringLiteral("，当前页：1"));
    // Both recorded pages are on show, the third place stays empty.
    control<QComboBox>("cbbviewbili")->setCurrentText(QStringLiteral("30%"));
    const QImage image = paintBoxImage();
    // From one sheet to the next it is the page width plus a gap of 10. At 30% the first sheet
    // starts at 50 * 0.3 = 15, so x 18 lies within it, and y 9 lies below its top edge at 20 * 0.3
    // = 6.
    const double step = MmToScreenPixels(preview->GetPageWidthMm()) + 10.0;
    const int y = int(30 * 0.3);
    EXPECT_EQ(image.pixel(int(50 * 0.3) + 3, y), White);
    EXPECT_EQ(image.pixel(int((50 + step) * 0.3) + 3, y), White);
    // The place of the third page shows the ground, as nothing was recorded for it.
    EXPECT_EQ(image.pixel(int((50 + 2 * step) * 0.3) + 3, y), Grey);
}

TEST_F(Preview, TheNetworkViewsLeaveTheBandEmptyAndTouchingTilesAreDrawn)
{
    showNetwork();
    // Wide enough for several page columns, so that there is something to scroll sideways.
    setPrintScale(300, 100);
    open();
    EXPECT_TRUE(preview->GetStripTiles().empty());
    const QImage image = paintBoxImage();
    // The 50 pixels left of the first sheet are sampled every 7 pixels; anything drawn there would
    // show as a colour other than grey.
    for (int y = 20; y < 200; y += 7)
        for (int x = 0; x < 50; x += 7)
            ASSERT_EQ(image.pixel(x, y), Grey) << x << "," << y;

    // Scrolled so that the first column's right edge (gap included) is the visible left.
    QScrollBar *across = control<QScrollBar>("Scrlbr_H");
    // Where the first column ends, gap included: 50 + page width + 10. The second column begins at
    // the same place, so the two tiles touch here.
    const int touching = int(50 + MmToScreenPixels(preview->GetPageWidthMm()) + 10);
    ASSERT_GE(across->maximum(), touching + 1);
    // Draws on a recording canvas and collects the left edges of the pictures, which shows the
    // tiles that DrawTiles lets through for the present scroll position.
    const auto drawnColumns = [this] {
        TRecordingCanvas canvas;
        preview->DrawTiles(preview->GetPageTiles(), 50.0, 20.0, canvas);
        std::vector<int> lefts;
        for (const TCanvasRecord &record : canvas.records())
            if (record.op == QLatin1String("picture"))
                lefts.push_back(record.args[0]);
        return lefts;
    };
    across->setValue(touching);
    std::vector<int> lefts = drawnColumns();
    ASSERT_FALSE(lefts.empty());
    // A tile whose right edge just touches the visible left is still drawn, so the first picture
    // is the one at 50.
    EXPECT_EQ(lefts.front(), 50);
    across->setValue(touching + 1);
    lefts = drawnColumns();
    ASSERT_FALSE(lefts.empty());
    // One pixel further it is out of sight and left out, and the second column comes first.
    EXPECT_EQ(lefts.front(), touching);
}

TEST_F(Preview, PrintingTheShownPageRowOrEveryPage)
{
    showGanttOnPageRows(3);
    open();
    const int columns = preview->GetPageColumns();
    click("btnNextPage");
    // The recordings made by opening and by turning the page are dropped, so that the one entry
    // left is the print job's.
    log.maxima.clear();
    click("btnPrtCurPage");
    EXPECT_EQ(printDialogs, 1);
    ASSERT_EQ(log.maxima.size(), 1u);
    // The shown page row alone: one page per column.
    EXPECT_EQ(log.maxima[0], columns);

    log.maxima.clear();
    click("printerbut");
    EXPECT_EQ(printDialogs, 2);
    ASSERT_EQ(log.maxima.size(), 1u);
    // The other button prints the three page rows, whichever is on show. With 2 columns that is 6
    // pages.
    EXPECT_EQ(log.maxima[0], columns * 3);
}

TEST_F(Preview, ThePrintSettingsRelayoutOnlyWhenConfirmed)
{
    setPrintScale(100, 100);
    open();
    // Kept for comparison: after the cancelled dialog the number of tiles must still be this one.
    const std::size_t tiles = preview->GetPageTiles().size();
    // A cancelled dialog leaves the preview as it was, even though the document changed meanwhile.
    setPrintScale(2, 2);
    click("Printadjbut");
    ASSERT_EQ(modalDialogs.size(), 1u);
    // The sink answers in place of the dialog, so its noted name is what tells that the settings
    // were asked for.
    EXPECT_EQ(modalDialogs[0], QStringLiteral("Tpertsetfm:p"));
    EXPECT_EQ(preview->GetPageTiles().size(), tiles);
    modalAnswer = notify::Answer::Ok;
    click("Printadjbut");
    // Confirmed, the preview reads the scale of 2 that was set before and comes down to a single
    // page.
    EXPECT_EQ(preview->GetPageTiles().size(), 1u);
    EXPECT_EQ(pageCountText(), QStringLiteral("总页数:1(横向：1，纵向：1)"));
}

TEST_F(Preview, TheRulerStepListIsFilledAsTheMainWindowsAndCloseEndsThePreview)
{
    open();
    QComboBox *steps = control<QComboBox>("cbbScalestep");
    ASSERT_EQ(steps->count(), 9);
    EXPECT_EQ(steps->itemText(0), QStringLiteral("1时/格"));
    // The box shows its title at first and not one of the steps.
    EXPECT_EQ(steps->currentText(), QStringLiteral("标尺步长"));
    click("closebut");
    // Closing hides the preview; the object stays with the fixture until TearDown.
    EXPECT_FALSE(preview->isVisible());
}

// The tool strip wraps rather than squeezing its tools when the screen the preview fills
// is narrower than one row of them, at the dialogs' font and half as large again.
TEST_F(Preview, EveryToolShowsItsWholeCaptionOnANarrowScreen)
{
    open();
    // The test says something only on a screen too narrow for one row, so this is checked first.
    ASSERT_LT(preview->width(), 1200) << "a screen narrower than the tools in one row";
    for (const double scale : {1.0, 1.5}) {
        // Gives sizes of 12 and 18 pixels. The events are processed afterwards so that the strip
        // is laid out anew before widths are read.
        QFont font = preview->font();
        font.setPixelSize(int(12 * scale));
        preview->setFont(font);
        QApplication::processEvents();
        for (const QAbstractButton *tool : preview->findChildren<QAbstractButton *>()) {
            // Hidden tools have no meaningful width, and those without text have no caption to cut
            // off.
            if (!tool->isVisible() || tool->text().isEmpty())
                continue;
            EXPECT_GE(tool->width(), tool->sizeHint().width()) << scale << ": " << tool->objectName().toStdString();
        }
        // A label is measured against its text as it stands, since the text can change after the
        // layout was made.
        for (const QLabel *label : {control<QLabel>("lblShowprv"), control<QLabel>("lblPageCount")})
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << scale << ": " << label->objectName().toStdString();
        // The strip is two levels above the close button. However many rows it wraps into, its
        // lower edge must not reach into the pages.
        const QWidget *strip = control<QToolButton>("closebut")->parentWidget()->parentWidget();
        EXPECT_LE(strip->geometry().bottom(), control<QWidget>("preScbox")->y()) << scale << ": above the pages";
    }
}

// The program with its settings folder of its own, printing on a fake printer; the
// open dialog names the sample project.
class RecentFilesAndPreviewInTheProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The settings folder is found through APPDATA, so the variable has to point to the
        // temporary folder before a window is started.
        m_previousAppData = qgetenv("APPDATA");
        qputenv("APPDATA", settingsDir.path().toLocal8Bit());
        m_previousPrinter = printer::setCurrent(std::make_unique<printer::FakePrinter>());
        m_previousProgress = printjob::setProgressFactory({});
        // Requests are told apart by name: the open dialog gets the sample, and others are treated
        // as cancelled.
        notify::setFileSink([](const notify::FileRequest &request) -> std::optional<QString> {
            if (request.name == QLatin1String("OpenDialog1"))
                return QStringLiteral(LC_SAMPLE_PROJECT);
            return std::nullopt;
        });
        notify::setModalSink([this](const QString &name, const notify::ModalShow &show) {
            // Only the preview is run for real, and only when it comes with a way to show it.
            if (name != QLatin1String("Tpreviewfm") || !show)
                return notify::Answer::Cancel;
            // Looked at and closed from inside the preview's own loop.
            QTimer::singleShot(0, [this] {
                auto *preview = dynamic_cast<Tpreviewfm *>(QApplication::activeModalWidget());
                // Without an active preview nothing is noted, and previewsShown gives that away in
                // the test.
                if (!preview)
                    return;
                ++previewsShown;
                // The figures are copied out now, since the preview may be gone when the trigger
                // returns to the test.
                shownPageCount = preview->findChild<QLabel *>(QStringLiteral("lblPageCount"))->text();
                shownTiles = int(preview->GetPageTiles().size());
                // With this variable set, a picture of the preview is saved for looking at; the
                // result of the test does not depend on it.
                if (const QByteArray png = qgetenv("LC_PREVIEW_PNG"); !png.isEmpty())
                    preview->grab().save(QString::fromLocal8Bit(png));
                preview->close();
            });
            return show();
        });
    }
    void TearDown() override
    {
        // The window is closed while the sinks and the fake printer are still there for it.
        closeWindow();
        notify::setFileSink({});
        notify::setModalSink({});
        printjob::setProgressFactory(std::move(m_previousProgress));
        printer::setCurrent(std::move(m_previousPrinter));
        qputenv("APPDATA", m_previousAppData);
    }

    void startWindow()
    {
        // The shared program objects must exist before the main window is built; closeWindow takes
        // them down in the opposite order.
        CreateProgramObjects();
        window = std::make_unique<TfmPertMain>();
        // Stopped so that it does not fire in the middle of a test.
        window->GetWebTimer()->stop();
        window->resize(1024, 768);
        window->show();
    }
    void closeWindow()
    {
        // TearDown also calls this after a test that closed the window itself or did not start
        // one.
        if (!window)
            return;
        // The project windows are deleted first, while the main window and the shared objects
        // still exist.
        qDeleteAll(window->GetMdiArea()->subWindowList());
        window.reset();
        DestroyProgramObjects();
    }
    void trigger(const QString &caption)
    {
        QAction *action = window->FindMenuAction(caption);
        ASSERT_NE(action, nullptr) << qPrintable(caption);
        action->trigger();
    }
    // The File menu's recent entries, found by the data they hold.
    std::vector<QAction *> recentEntries() const
    {
        // Entries are told by their data and not by their place, so the lookup holds when other
        // commands are added, as long as those carry no data.
        std::vector<QAction *> entries;
        for (QAction *action : window->GetFileMenu()->actions())
            if (action->data().isValid())
                entries.push_back(action);
        return entries;
    }

    QTemporaryDir settingsDir;
    NotifyRecorder messages;
    std::unique_ptr<TfmPertMain> window;
    int previewsShown = 0;
    int shownTiles = 0;
    QString shownPageCount;

private:
    QByteArray m_previousAppData;
    std::unique_ptr<printer::Printer> m_previousPrinter;
    printjob::ProgressFactory m_previousProgress;
};

TEST_F(RecentFilesAndPreviewInTheProgram, TheOpenedSampleIsPreviewedAndListedFromTheNextStart)
{
    const QString sample = QStringLiteral(LC_SAMPLE_PROJECT);
    startWindow();
    // The settings folder is new, so no file has been remembered yet.
    EXPECT_TRUE(recentEntries().empty());
    trigger(QStringLiteral("打开"));
    Tpertfm *project = window->GetActiveProjectWindow();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->windowTitle(), sample);
    // The name is written to the settings as soon as the file is opened, not when the program
    // ends.
    EXPECT_EQ(ini::readString(TPertInifile::GetIniFileName(), QStringLiteral("menuname"), QStringLiteral("0"), {}),
        sample);

    const auto [across, down] = PageCountsOf(*project->GetDocument());
    ASSERT_GT(across * down, 0);

    // The command returns after the preview has closed, so the noted figures can be read straight
    // away.
    trigger(QStringLiteral("打印预览"));
    EXPECT_EQ(previewsShown, 1);
    // The total is columns times rows: 3 across and 2 down would read 6, 3 and 2.
    EXPECT_EQ(shownPageCount, QStringLiteral("总页数:%1(横向：%2，纵向：%3)").arg(across * down).arg(across).arg(down));
    // The preview starts with the first page row, so it holds one tile per column and not the
    // total.
    EXPECT_EQ(shownTiles, across);
    EXPECT_EQ(window->GetActiveProjectWindow(), project);

    // The next start lists the sample above the separator over "退出" and opens it from there.
    closeWindow();
    // A second start on the same settings folder. The window behind `project` is gone, so that
    // pointer is not used from here on.
    startWindow();
    const std::vector<QAction *> entries = recentEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0]->data().toString(), sample);
    const QList<QAction *> fileMenu = window->GetFileMenu()->actions();
    // The entry is located from the exit command backwards: the separator one place above it, the
    // recent file two places above.
    const qsizetype exitAt = fileMenu.indexOf(window->GetExitAction());
    ASSERT_GE(exitAt, 2);
    EXPECT_TRUE(fileMenu[exitAt - 1]->isSeparator());
    EXPECT_EQ(fileMenu[exitAt - 2], entries[0]);
    // The mnemonic mark is removed, so that the comparison does not depend on the shortcut letter.
    EXPECT_EQ(fileMenu[exitAt - 3]->text().remove(QLatin1Char('&')), QStringLiteral("关闭"));
    // Opening from the list does not go through the open dialog: the path comes from the entry's
    // data.
    entries[0]->trigger();
    ASSERT_NE(window->GetActiveProjectWindow(), nullptr);
    EXPECT_EQ(window->GetActiveProjectWindow()->GetDocument()->GetFileName(), sample);
}

} // namespace
