/*
 * Exercises printing and picture export of a four-work network without paper. Single pages are
 * drawn on recording canvases, whole jobs go to a PDF file whose pages are counted, and pictures
 * are written to a temporary directory and read back as bytes. The job fixture replaces the
 * current printer, the print dialog and the progress factory, all shared by the whole program, and
 * puts them back in TearDown. A layout has to be built before anything is drawn or printed.
 */
#include "render/ViewFixture.h"

#include "support/NotifyRecorder.h"
#include "support/PdfPages.h"

#include "foundation/LcDrawConvert.h"
#include "foundation/LcPrinter.h"
#include "foundation/PertDrawMode.h"
#include "platform/PrintJob.h"
#include "platform/Printer.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Progress that records what the page loop tells it and stops after `stopAfter` steps.
class RecordingProgress : public printjob::Progress
{
public:
    // Lives outside the progress object, because the factory hands that object over as a
    // unique_ptr and a test reads the results after the job. A maximum still at -1 means that
    // setMaximum was not called.
    struct Log
    {
        int maximum = -1;
        int steps = 0;
        QStringList hints;
        int stopAfter = -1;
        // A page loop that fails at this step, as a page that cannot be drawn would.
        int failAt = -1;
    };
    explicit RecordingProgress(Log &log)
        : m_log(log)
    { }
    void setMaximum(int maximum) override { m_log.maximum = maximum; }
    void stepBy(int steps) override
    {
        // Counted before the check, so failAt = 1 throws on the first step and that step remains
        // in the log.
        m_log.steps += steps;
        if (m_log.steps == m_log.failAt)
            throw std::runtime_error("page failed");
    }
    void setHint(const QString &text) override { m_log.hints << text; }
    void refresh() override { }
    // A negative stopAfter never cancels; otherwise the answer stays true once the count is
    // reached.
    bool cancelled() const override { return m_log.stopAfter >= 0 && m_log.steps >= m_log.stopAfter; }

private:
    Log &m_log;
};

QByteArray ReadAll(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened reads as empty, so the caller's comparison fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PrintOutput : public FourWorkNetwork
{
protected:
    void SetUp() override
    {
        FourWorkNetwork::SetUp();
        // Margins in millimetres, the first and third at the sides. A4 is 210 by 297, so 190 by
        // 277 remain, the size one test passes to DrawPage.
        net.doc.SetPrintSetup(10, 10, 10, 10, 0, 9, QStringLiteral("A4"));
    }

    // The Gantt view with its table rows built.
    void ganttLayout()
    {
        net.doc.SetViewMode(TViewMode::Gantt);
        net.doc.Refresh();
        ASSERT_TRUE(net.doc.WaitForGeometryPass());
    }

    // Whether a recorded call was clipped to a region ending at `bottomMm` on the paper.
    static bool ClippedTo(const TRecordingCanvas &canvas, double bottomMm)
    {
        const double bottom = MmToCanvasPixelsX(&canvas, bottomMm);
        // QRect's bottom() is the last row inside the rectangle, so 1 is added to get the edge.
        // One pixel of tolerance absorbs rounding.
        for (const TCanvasRecord &r : canvas.records())
            if (r.clip && !r.clip->isEmpty() && std::abs(r.clip->boundingRect().bottom() + 1 - bottom) <= 1.0)
                return true;
        return false;
    }

    // Must be declared before the printer, which is constructed from it.
    printer::FakePrinter fake;
    TLcPrinter printer {fake};
};

TEST_F(PrintOutput, OnlyThePageOutputKindsDrawTheViewItself)
{
    layout(1);
    for (const int kind : {0, 6, 7, 8, 9}) {
        TRecordingCanvas canvas;
        TPertDrawMode mode;
        mode.Set(&canvas, kind, 100, 100);
        net.doc.DrawPage({}, 0, 0, 0, 190, 277, mode);
        // Kinds 0 and 6 must record nothing here, and 7, 8 and 9 must record something.
        EXPECT_EQ(canvas.records().empty(), kind < 7) << kind;
        // The page's clip is given back.
        EXPECT_FALSE(canvas.clipRegion().has_value()) << kind;
    }
}

TEST_F(PrintOutput, GanttPagesRepeatTheHeaderAndFooterBetweenRanges)
{
    ganttLayout();
    ASSERT_GE(net.doc.GetGanttRows().GetCount(), 4);
    const double ky = 1.0;
    const double header = ScreenPixelsToMm(net.doc.GetGantt().GetHeaderBottom()) * ky;
    const double footer = ScreenPixelsToMm(net.doc.GetGantt().GetFooterHeight()) * ky;
    ASSERT_GT(header, 0.0);
    ASSERT_GT(footer, 0.0);
    // Three ranges make three page rows: the first carries only the footer, the middle one both,
    // the last only the header. Row 3 lies past the ranges and gets neither, and so does a table
    // that fits in a single range.
    const struct
    {
        Tpertgra::TPageRowRanges ranges;
        int row;
        bool header;
        bool footer;
    } cases[] = {
        {{{0, 0}, {1, 1}, {2, 3}}, 0, false, true},
        {{{0, 0}, {1, 1}, {2, 3}}, 1, true, true},
        {{{0, 0}, {1, 1}, {2, 3}}, 2, true, false},
        {{{0, 0}, {1, 1}, {2, 3}}, 3, false, false},
        {{{0, 3}}, 0, false, false},
        {{{0, 3}}, 1, false, false},
    };
    for (const auto &c : cases) {
        double x = 0, y = 0, w = 0, h = 0;
        net.doc.GetPageRect(printer, c.ranges, c.row, 0, x, y, w, h);
        // Kind 6 draws the page furniture without the view.
        TRecordingCanvas canvas;
        TPertDrawMode mode;
        mode.Set(&canvas, 6, 100, 100);
        net.doc.DrawPage(c.ranges, c.row, x, y, w, h, mode);
        // The height from GetPageRect covers the content alone. On row 1 the header therefore ends
        // at 10 + header and the footer at 10 + header + h + footer; on row 0, without a header,
        // the footer ends at 10 + h + footer.
        const double contentTop = 10.0 + (c.header ? header : 0.0);
        EXPECT_EQ(ClippedTo(canvas, 10.0 + header), c.header) << c.row;
        EXPECT_EQ(ClippedTo(canvas, contentTop + h + footer), c.footer) << c.row;
        EXPECT_EQ(canvas.records().empty(), !c.header && !c.footer) << c.row;
    }
}

TEST_F(PrintOutput, ExplanationBlockPerPageNeverReadsAMissingRow)
{
    ganttLayout();
    TGanttSet set = net.doc.GetGanttSet();
    set.ScaleOnEveryPage = true;
    set.ExplainPerScale = true;
    net.doc.SetGanttSet(set);
    net.doc.GetGanttGrid()->GetExplain().Placement = 1;
    net.doc.GetGanttGrid()->GetExplain().Width = 200;
    // With ranges, on a tail page, and without any range (the exported picture).
    for (const Tpertgra::TPageRowRanges &ranges :
        {Tpertgra::TPageRowRanges {{0, 1}, {2, 3}}, Tpertgra::TPageRowRanges {}}) {
        // With two ranges, row 2 is past the end; with none, every row is. The block must be drawn
        // all the same, so a lookup of the row's range has to allow for its absence.
        for (const int row : {0, 1, 2}) {
            TRecordingCanvas canvas;
            TPertDrawMode mode;
            mode.Set(&canvas, 6, 100, 100);
            net.doc.DrawPageExplainBlock(ranges, row, 10, 10, 0, 190, 287, mode);
            EXPECT_FALSE(canvas.records().empty()) << row;
            EXPECT_FALSE(canvas.clipRegion().has_value());
        }
    }
    // Other views draw the block with the view.
    layout(1);
    TRecordingCanvas canvas;
    TPertDrawMode mode;
    mode.Set(&canvas, 6, 100, 100);
    net.doc.DrawPageExplainBlock({}, 0, 10, 10, 0, 190, 287, mode);
    EXPECT_TRUE(canvas.records().empty());
}

// Prints through the program's printer into a PDF file.
class PrintJob : public PrintOutput
{
protected:
    void SetUp() override
    {
        PrintOutput::SetUp();
        // The replaced printer is handed back and kept for TearDown. What current() returns next
        // must have a QPrinter behind it, since only that can be pointed at a PDF file.
        m_previousPrinter = printer::setCurrent(nullptr);
        QPrinter *qt = printer::current().qtPrinter();
        ASSERT_NE(qt, nullptr);
        pdf = dir.filePath(QStringLiteral("job.pdf"));
        qt->setOutputFormat(QPrinter::PdfFormat);
        qt->setOutputFileName(pdf);
        pdfPrinter = std::make_unique<TLcPrinter>(printer::current());
        // This callback and the progress factory capture the fixture, so neither may stay
        // installed after it is destroyed.
        m_previousDialog = printjob::setPrintDialog([this](QPrinter *) {
            ++dialogs;
            return dialogAnswer;
        });
        m_previousProgress = printjob::setProgressFactory([this] { return std::make_unique<RecordingProgress>(log); });
        // Side margins that leave 30 mm across, so the network takes several pages.
        net.doc.SetPrintSetup(90, 10, 90, 10, 0, 9, QStringLiteral("A4"));
        layout(1);
    }
    void TearDown() override
    {
        printjob::setPrintDialog(m_previousDialog);
        printjob::setProgressFactory(m_previousProgress);
        // Released before the current printer is replaced, because it was built on that printer.
        pdfPrinter.reset();
        printer::setCurrent(std::move(m_previousPrinter));
    }
    // Takes the expected page count from the document itself, so the tests don't depend on a fixed
    // drawing width.
    int pagesAcross()
    {
        double w = 0, h = 0;
        net.doc.GetScaledDrawingSize(w, h);
        int across = 0, down = 0;
        Tpertgra::TPageRowRanges ranges;
        net.doc.GetPageCounts(*pdfPrinter, w, h, across, down, ranges);
        return across;
    }

    QTemporaryDir dir;
    QString pdf;
    std::unique_ptr<TLcPrinter> pdfPrinter;
    RecordingProgress::Log log;
    int dialogs = 0;
    bool dialogAnswer = true;
    NotifyRecorder messages;

private:
    std::unique_ptr<printer::Printer> m_previousPrinter;
    printjob::DialogRunner m_previousDialog;
    printjob::ProgressFactory m_previousProgress;
};

TEST_F(PrintJob, OnePageRowPrintsEveryColumnOfIt)
{
    const int across = pagesAcross();
    ASSERT_GE(across, 2);
    // The same first and last row selects one page row, and each column of it is a page.
    ASSERT_TRUE(net.doc.Print(*pdfPrinter, 0, 0));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(PdfPageCount(pdf), across);
    EXPECT_EQ(log.maximum, across);
    EXPECT_EQ(log.steps, across);
    ASSERT_EQ(log.hints.size(), across);
    EXPECT_EQ(log.hints.front(), QStringLiteral("总页数%1，当前页：1").arg(across));
    // arg() replaces both markers with the same number, so with three columns the last hint must
    // read total 3, current 3.
    EXPECT_EQ(log.hints.back(), QStringLiteral("总页数%1，当前页：%1").arg(across));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrintJob, StopDuringTheFirstPageEndsTheJobAfterIt)
{
    log.stopAfter = 1;
    // Stopping is not a failure: Print still returns true and the finished page stays in the file.
    // The single hint shows that no second page was begun.
    ASSERT_TRUE(net.doc.Print(*pdfPrinter, -1, -1));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    EXPECT_EQ(log.hints, QStringList {QStringLiteral("总页数%1，当前页：1").arg(log.maximum)});
}

TEST_F(PrintJob, AFailedPageAbortsTheJobAndFreesThePrinter)
{
    log.failAt = 1;
    // The exception thrown by the first step must not leave Print; it becomes a false result and
    // one message.
    EXPECT_FALSE(net.doc.Print(*pdfPrinter, 0, 0));
    EXPECT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(log.steps, 1);
    // The next job prints on the same printer.
    log = RecordingProgress::Log();
    // The log was assigned in place, so the factory's reference still holds, and failAt is back at
    // -1.
    ASSERT_TRUE(net.doc.Print(*pdfPrinter, 0, 0));
    EXPECT_EQ(PdfPageCount(pdf), pagesAcross());
}

TEST_F(PrintJob, CancelledDialogPrintsNothing)
{
    dialogAnswer = false;
    EXPECT_FALSE(net.doc.Print(*pdfPrinter, -1, -1));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(pdf));
    // The progress was never given a maximum, so the refusal came before the page loop.
    EXPECT_EQ(log.maximum, -1);
}

TEST_F(PrintJob, NoPrintableRoomOrScaleIsRefusedWithAMessage)
{
    // Side margins of 120 mm each need 240, more than the 210 mm width of A4.
    net.doc.SetPrintSetup(120, 10, 120, 10, 0, 9, QStringLiteral("A4"));
    EXPECT_FALSE(net.doc.Print(*pdfPrinter, -1, -1));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(messages.messages().size(), 1u);

    // The margins are valid again, so the second refusal can only come from the zero scale.
    net.doc.SetPrintSetup(10, 10, 10, 10, 0, 9, QStringLiteral("A4"));
    TPertShowStyle style = net.doc.GetShowStyle();
    style.PrintScaleX = 0;
    net.doc.SetShowStyle(style);
    EXPECT_FALSE(net.doc.Print(*pdfPrinter, -1, -1));
    EXPECT_FALSE(QFile::exists(pdf));
    // Messages add up over the test: one for the margins, one for the scale.
    EXPECT_EQ(messages.messages().size(), 2u);
}

class PictureExport : public FourWorkNetwork
{
protected:
    void SetUp() override
    {
        FourWorkNetwork::SetUp();
        layout(1);
        // The tests export at the document's own paper size, which is read after the layout.
        net.doc.GetPaperSize(width, height);
    }
    QString file(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    NotifyRecorder messages;
    double width = 0;
    double height = 0;
};

TEST_F(PictureExport, FormatFollowsTheExtension)
{
    // The upper-case JPG shows that the extension's case is ignored. The offset is there for
    // formats whose mark isn't at the start, such as emf at byte 40.
    const struct
    {
        const char *name;
        QByteArray magic;
        qsizetype at;
    } cases[] = {
        {"a.JPG", QByteArray("\xFF\xD8\xFF"), 0},
        {"a.bmp", QByteArray("BM"), 0},
        {"a.png", QByteArray("\x89PNG"), 0},
        {"a.emf", QByteArray(" EMF"), 40},
        {"a.wmf", QByteArray("\xD7\xCD\xC6\x9A"), 0},
    };
    for (const auto &c : cases) {
        const QString name = file(QString::fromLatin1(c.name));
        ASSERT_TRUE(net.doc.SaveAsPicture(width, height, name)) << c.name;
        const QByteArray bytes = ReadAll(name);
        // mid() returns fewer bytes when the file is too short, so a truncated file fails here.
        EXPECT_EQ(bytes.mid(c.at, c.magic.size()), c.magic) << c.name;
    }
    // The bitmap is the truncated pixel size at 32 bits per pixel.
    const QByteArray bmp = ReadAll(file(QStringLiteral("a.bmp")));
    // In the BMP header the bits per pixel are at offset 28, the width at 18 and the height at 22,
    // all little-endian.
    EXPECT_EQ(qFromLittleEndian<std::uint16_t>(bmp.constData() + 28), 32u);
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bmp.constData() + 18), int(MmToScreenPixels(width)));
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bmp.constData() + 22), int(MmToScreenPixels(height)));
    // The drawing reached the bitmap: not every pixel is white.
    const QImage image(file(QStringLiteral("a.png")));
    ASSERT_FALSE(image.isNull());
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(drawn);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PictureExport, UnknownExtensionWritesNothingAndSaysSo)
{
    EXPECT_FALSE(net.doc.SaveAsPicture(width, height, file(QStringLiteral("a.gif"))));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // The false result is the only sign here: no message is raised, unlike the failures in the
    // next test.
    EXPECT_TRUE(messages.empty());
}

TEST_F(PictureExport, FailuresAreReportedAndLeaveNoFile)
{
    // The directories in this path don't exist, and saving must not create the file.
    const QString missing = file(QStringLiteral("no/such/a.png"));
    EXPECT_FALSE(net.doc.SaveAsPicture(width, height, missing));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(messages.messages().size(), 1u);
    // Far beyond what a bitmap or a 16-bit metafile can hold.
    for (const char *name : {"big.png", "big.wmf"}) {
        // 100000 mm is about 378000 pixels at 96 dpi, while a signed 16-bit coordinate ends at
        // 32767.
        EXPECT_FALSE(net.doc.SaveAsPicture(100000, 100000, file(QString::fromLatin1(name)))) << name;
        EXPECT_FALSE(QFile::exists(file(QString::fromLatin1(name))));
    }
    // One message for the missing directory and one for each oversized picture.
    EXPECT_EQ(messages.messages().size(), 3u);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
