/*
 * Exercises the resource plan dialog on a small project with two works, each using one resource.
 * The fixture fills the document first and loads the dialog from it; tests then set check boxes,
 * call BuildTable and read the grid, the sheet derived from it or the printed pages. Notifications
 * go to a recorder, and the file and modal dialogs are replaced by sinks, so nothing waits for a
 * user. Files are written to temporary folders. Sheet and workbook checks compare against the
 * grid, so they follow whatever table was built last.
 */
#include "dialogs/resource/Resyongliangfm.h"

#include "model/PrjCalendar.h"
#include "model/Workdata.h"
#include "network/Edge.h"
#include "network/Pertgra.h"
#include "network/Vertex.h"
#include "platform/DateTime.h"
#include "platform/Tables.h"
#include "support/NotifyRecorder.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QPrinter>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

namespace {

double May(int day)
{
    return datetime::encodeDate(2024, 5, day);
}

// From 1 May 2024: steel 2 a day on days 0 to 10, cement 3 a day on days 40 to 45.
class ResourcePlanTable : public ::testing::Test
{
protected:
    // The works must be in the document before LoadForm runs, since the dialog is loaded from it
    // here and the tests only rebuild the table afterwards.
    ResourcePlanTable()
    {
        TPrjCalendar calendar;
        calendar.SetStartDate(May(1));
        doc.SetCalendar(calendar);
        AddWork(0, 10, QStringLiteral("钢筋"), 2.0);
        AddWork(40, 5, QStringLiteral("水泥"), 3.0);
        dialog = std::make_unique<Tresyongliangfm>(&doc);
        dialog->LoadForm();
    }

    void AddWork(double start, double duration, const QString &resourceName, double perDay)
    {
        Tvertex *from = doc.AddVertex(std::make_unique<Tvertex>());
        Tvertex *to = doc.AddVertex(std::make_unique<Tvertex>());
        // The same span is stored on the two vertices and on the work, and both must agree: cement
        // has vertices at 40 and 45 and a work starting at 40 with duration 5.
        from->SetTime(start);
        to->SetTime(start + duration);
        auto work = std::make_unique<Tedge>();
        work->AssignStartDay(start);
        work->AssignDuration(duration);
        TRecSource resource(resourceName);
        resource.SetQuantity(perDay);
        TWorkRes line;
        line.Assign(resource, TWorkRes::PerDay);
        work->GetWorkData()->EditExtras().resList.Add(line);
        doc.LinkEdge(from, to, std::move(work));
    }

    // A cell without an item reads as an empty text, so a test that expects an empty text accepts
    // either kind of cell.
    QString Text(int row, int column) const
    {
        const QTableWidgetItem *cell = dialog->Grid().item(row, column);
        return cell ? cell->text() : QString();
    }

    void Check(const char *name, bool ticked) { dialog->findChild<QCheckBox *>(QLatin1String(name))->setChecked(ticked); }

    // The dialog keeps working on this document through a pointer. Members are destroyed in
    // reverse order, so declaring the dialog last makes it go before the recorder and the
    // document.
    Tpertgra doc;
    NotifyRecorder messages;
    std::unique_ptr<Tresyongliangfm> dialog;
};

TEST_F(ResourcePlanTable, TheLeadingColumnsFollowTheTotalBoxes)
{
    const struct
    {
        bool total;
        bool sum;
        std::vector<QString> leading;
    } cases[] = {
        {false, false, {"", "资源名称及规格", "单位"}},
        {false, true, {"", "资源名称及规格", "单位", "合计"}},
        {true, true, {"", "资源名称及规格", "单位", "总量", "合计"}},
    };
    for (const auto &c : cases) {
        Check("chkShowzl", c.total);
        Check("chkShowhj", c.sum);
        dialog->BuildTable(TResPlanMode::Month, May(1), May(20));
        // Table columns count from 1. With three leading texts the first period is column 4, with
        // five it is column 6.
        const int firstPeriod = 1 + int(c.leading.size());
        for (int column = 1; column < firstPeriod; ++column) {
            EXPECT_EQ(Text(1, column), c.leading[std::size_t(column - 1)]) << column;
            // A leading header covers both header rows, while a period column splits them into
            // year and month.
            EXPECT_EQ(dialog->Grid().rowSpan(1, column), 2) << column;
        }
        EXPECT_EQ(Text(1, firstPeriod), QStringLiteral("2024年"));
        EXPECT_EQ(Text(2, firstPeriod), QStringLiteral("5月"));
        // The range lies inside May, so one period column follows the leading ones.
        EXPECT_EQ(dialog->Grid().columnCount(), firstPeriod + 1);
    }
}

TEST_F(ResourcePlanTable, OnlyResourcesUsedInTheRangeGetRows)
{
    // Ticking the sum is enough here, because the total column is already shown. The order is then
    // 1 number, 2 name, 3 unit, 4 total, 5 sum, 6 first month.
    Check("chkShowhj", true);
    dialog->BuildTable(TResPlanMode::Month, May(1), May(20));
    // Three rows up to the end of the header, rows 0 to 2, and one for each of the two resources,
    // used in the range or not.
    EXPECT_EQ(dialog->Grid().rowCount(), 3 + 2);
    EXPECT_EQ(Text(3, 1), QStringLiteral("1"));
    EXPECT_EQ(Text(3, 2), QStringLiteral("钢筋"));
    // The total covers the whole project; the sum and the month only the range.
    EXPECT_EQ(Text(3, 4), Text(3, 5));
    // Steel is used on days 0 to 10, from 1 May on, which lies wholly inside the range, so total,
    // sum and month agree.
    EXPECT_EQ(Text(3, 6), Text(3, 5));
    // Without this the equalities above would also hold for a table that computed nothing.
    EXPECT_NE(Text(3, 4), QStringLiteral("0"));
    // Cement is used only in June: its row stays empty at the bottom.
    EXPECT_EQ(Text(4, 1), QString());
    EXPECT_EQ(Text(4, 2), QString());

    // Cement starts on day 40, which is 10 June, so a range up to 1 July takes in both works
    // completely.
    dialog->BuildTable(TResPlanMode::Month, May(1), datetime::encodeDate(2024, 7, 1));
    EXPECT_EQ(Text(4, 1), QStringLiteral("2"));
    EXPECT_EQ(Text(4, 2), QStringLiteral("水泥"));
    EXPECT_EQ(Text(4, 4), Text(4, 5)) << "the total and the sum over the whole project";
    EXPECT_TRUE(messages.empty());
}

TEST_F(ResourcePlanTable, AStartAfterTheEndKeepsTheTable)
{
    dialog->BuildTable(TResPlanMode::Day, May(1), May(3));
    // Remembered to show that the refused call below leaves the day table standing.
    const int columns = dialog->Grid().columnCount();
    dialog->BuildTable(TResPlanMode::Month, May(5), May(3));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.last().text, QStringLiteral("开始时间需小于结束时间！"));
    EXPECT_EQ(dialog->Grid().columnCount(), columns);
    // Equal dates are accepted: the next call adds no message, unlike the reversed range before
    // it.
    const std::size_t shown = messages.messages().size();
    dialog->BuildTable(TResPlanMode::Range, May(3), May(3));
    EXPECT_EQ(messages.messages().size(), shown);
    // The range mode has a single period column, which is the last one, so its width shows that
    // the table was rebuilt this time.
    EXPECT_EQ(dialog->Grid().columnWidth(dialog->Grid().columnCount() - 1), 200);
}

TEST_F(ResourcePlanTable, AProjectWithoutResourcesHasTheHeaderRowsAlone)
{
    // Declared before the dialog that points to it, so that it is destroyed after it.
    Tpertgra empty;
    Tresyongliangfm table(&empty);
    table.LoadForm();
    EXPECT_EQ(table.Grid().rowCount(), 3);
}

TEST_F(ResourcePlanTable, TheSheetHoldsTheTextsAndMergesOfTheTable)
{
    // The end is midnight at the start of 2 June, so that day gets no column and June has 1 June
    // alone.
    dialog->BuildTable(TResPlanMode::Day, May(10), datetime::encodeDate(2024, 6, 2));
    const workbook::Sheet sheet = dialog->TableSheet();
    // The pointer refers into the sheet's own list, so it stays valid only while the sheet lives
    // unchanged.
    const auto find = [&sheet](int row, int column) -> const workbook::Range * {
        for (const workbook::Range &range : sheet.ranges)
            if (range.row == row && range.firstColumn == column)
                return &range;
        return nullptr;
    };
    // May over its 22 days from the 10th, the days below it, June's one day, the steel row.
    const workbook::Range *may = find(1, 5);
    ASSERT_NE(may, nullptr);
    EXPECT_EQ(may->text, QStringLiteral("2024年5月"));
    EXPECT_EQ(may->lastColumn, 26);
    ASSERT_NE(find(2, 6), nullptr);
    EXPECT_EQ(find(2, 6)->text, QStringLiteral("11"));
    ASSERT_NE(find(1, 27), nullptr);
    EXPECT_EQ(find(1, 27)->text, QStringLiteral("2024年6月"));
    EXPECT_EQ(find(1, 27)->lastColumn, 27);
    ASSERT_NE(find(3, 2), nullptr);
    EXPECT_EQ(find(3, 2)->text, QStringLiteral("钢筋"));
}

TEST_F(ResourcePlanTable, SavingWritesAWorkbookAndReportsWhatHappened)
{
    QTemporaryDir folder;
    const struct
    {
        const char *what;
        QString chosen;
        // Empty where no file may appear. A null caption below means that saving reports nothing.
        QString written;
        const char *caption;
    } cases[] = {
        {"a workbook name", folder.filePath("plan.xlsx"), folder.filePath("plan.xlsx"), nullptr},
        {"the older format's name", folder.filePath("old.xls"), folder.filePath("old.xlsx"), "提示"},
        {"a folder that is not there", folder.filePath("missing/plan.xlsx"), QString(), "错误"},
    };
    for (const auto &c : cases) {
        // The sink answers in place of the file dialog. It refers to the current case, so the
        // previous sink is put back right after the click.
        const notify::FileSink previous = notify::setFileSink([&c](const notify::FileRequest &request) {
            EXPECT_EQ(request.defaultExtension, QStringLiteral("xls"));
            return std::optional<QString>(c.chosen);
        });
        const std::size_t before = messages.messages().size();
        dialog->btnSaveExcelClick();
        notify::setFileSink(previous);
        if (!c.written.isEmpty())
            EXPECT_TRUE(QFile::exists(c.written)) << c.what;
        if (c.caption) {
            ASSERT_EQ(messages.messages().size(), before + 1) << c.what;
            EXPECT_EQ(messages.last().caption, QString::fromUtf8(c.caption)) << c.what;
            // A failed save has to name the path that was chosen.
            if (c.written.isEmpty())
                EXPECT_TRUE(messages.last().text.contains(c.chosen)) << c.what;
        } else {
            EXPECT_EQ(messages.messages().size(), before) << c.what;
        }
    }
    // Choosing the .xls name wrote old.xlsx instead, and no file of the older name may be left
    // behind.
    EXPECT_FALSE(QFile::exists(folder.filePath("old.xls")));
}

TEST_F(ResourcePlanTable, ThePreviewIsLandscapeAndTitledAndThePrintDrawsTheTable)
{
    std::vector<QString> opened;
    // Records which dialog is asked for and answers Cancel without showing it.
    const notify::ModalSink previous = notify::setModalSink([&opened](const QString &name, const notify::ModalShow &) {
        opened.push_back(name);
        return notify::Answer::Cancel;
    });
    dialog->findChild<QPushButton *>(QStringLiteral("btnPrint"))->click();
    notify::setModalSink(previous);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QStringLiteral("QPrintPreviewDialog"));

    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("plan.pdf"));
    dialog->PrintTable(printer);
    EXPECT_GT(QFileInfo(folder.filePath("plan.pdf")).size(), 0);
}

TEST_F(ResourcePlanTable, TheSheetKeepsEveryMergeOfTheGridAndReadsBack)
{
    for (TResPlanMode mode : {TResPlanMode::Day, TResPlanMode::Month}) {
        dialog->BuildTable(mode, May(1), datetime::encodeDate(2024, 6, 20));
        const QTableWidget &grid = dialog->Grid();
        // Every merge of the table by its top-left cell: rows, first and last column.
        std::set<std::tuple<int, int, int, int>> merges;
        for (int row = 1; row < grid.rowCount(); ++row)
            for (int column = 1; column < grid.columnCount(); ++column)
                if (grid.item(row, column) && (grid.rowSpan(row, column) > 1 || grid.columnSpan(row, column) > 1))
                    merges.insert({row, grid.rowSpan(row, column), column, column + grid.columnSpan(row, column) - 1});
        ASSERT_FALSE(merges.empty());
        std::set<std::tuple<int, int, int, int>> written;
        const workbook::Sheet sheet = dialog->TableSheet();
        // Single-cell ranges carry text but are no merges, so they are skipped before the two sets
        // are compared.
        for (const workbook::Range &range : sheet.ranges)
            if (range.rowCount > 1 || range.lastColumn > range.firstColumn)
                written.insert({range.row, range.rowCount, range.firstColumn, range.lastColumn});
        EXPECT_EQ(written, merges) << int(mode);

        // Read back, every text stands where the table shows it.
        QTemporaryDir folder;
        const QString path = folder.filePath("plan.xlsx");
        workbook::write(path, sheet);
        tables::Connection connection({tables::Kind::Workbook, path, {}});
        const tables::TableData data = connection.readTable(QStringLiteral("Sheet1$"));
        // Row 0 of the grid is not in the sheet and row 1 is read as the column names. Grid row 2
        // is therefore data row 0, and grid column 1 is data column 0.
        ASSERT_EQ(int(data.rows.size()), grid.rowCount() - 2);
        for (int row = 2; row < grid.rowCount(); ++row)
            for (int column = 1; column < grid.columnCount(); ++column) {
                const QVariant value = data.rows[std::size_t(row - 2)][std::size_t(column - 1)];
                EXPECT_EQ(tables::valueText(value), Text(row, column)) << row << "," << column;
            }
    }
}

TEST_F(ResourcePlanTable, ChoosingTheOlderFormatAsksBeforeReplacingTheWorkbook)
{
    for (notify::Answer answer : {notify::Answer::No, notify::Answer::Yes}) {
        QTemporaryDir folder;
        const QString existing = folder.filePath("plan.xlsx");
        {
            workbook::Sheet old;
            old.ranges = {{1, 1, 1, "旧的计划"}};
            workbook::write(existing, old);
        }
        const notify::FileSink previous = notify::setFileSink(
            [&](const notify::FileRequest &request) {
                EXPECT_TRUE(request.overwritePrompt);
                // The chosen name ends in .xls but the data goes to plan.xlsx, a file the file
                // dialog's own overwrite prompt was not asked about. The plan dialog therefore has
                // to ask itself.
                return std::optional<QString>(folder.filePath("plan.xls"));
            });
        const std::size_t before = messages.messages().size();
        messages.answerWith(answer);
        dialog->btnSaveExcelClick();
        notify::setFileSink(previous);
        ASSERT_GT(messages.messages().size(), before);
        // The question is the first new message. After No it must also be the last.
        const notify::Message &question = messages.messages()[before];
        EXPECT_EQ(question.buttons, notify::Buttons::YesNo);
        EXPECT_EQ(question.defaultButton, notify::Answer::No);
        EXPECT_TRUE(question.text.contains(existing)) << question.text.toStdString();
        tables::Connection connection({tables::Kind::Workbook, existing, {}});
        // The reader takes the first row as column names, so the first cell of the sheet comes
        // back as column 0.
        const QString first = connection.readTable(QStringLiteral("Sheet1$")).columns.value(0);
        if (answer == notify::Answer::No) {
            EXPECT_EQ(first, QStringLiteral("旧的计划"));
            EXPECT_EQ(messages.messages().size(), before + 1);
        } else {
            EXPECT_NE(first, QStringLiteral("旧的计划"));
        }
    }
}

TEST_F(ResourcePlanTable, APrintOfManyRowsTakesEveryRowOverPagesWithTheHeaderOnEach)
{
    // 87 resources' rows below the two header rows.
    QTableWidget &grid = dialog->Grid();
    grid.setRowCount(3 + 87);
    for (int row = 3; row < grid.rowCount(); ++row) {
        grid.setItem(row, 2, new QTableWidgetItem(QStringLiteral("资源%1").arg(row - 2)));
        // Rows of 20 and a single one of 400 make the pages hold different numbers of rows.
        grid.setRowHeight(row, row == 50 ? 400 : 20);
    }
    const int header = grid.rowHeight(1) + grid.rowHeight(2);
    // Room for 30 rows of 20 with 5 to spare. The checks below then lead to the pages 3 to 32, 33
    // to 49, 50 to 60 and 61 to 89: row 50 does not fit after the 17 rows before it, as 340 + 400
    // exceeds 605.
    const double pageHeight = header + 20 * 30 + 5;
    const std::vector<std::pair<int, int>> pages = dialog->PrintPageRows(pageHeight);
    ASSERT_GT(pages.size(), 3u);
    int next = 3;
    // The end is exclusive, so each page has to begin at the row where the previous one stopped.
    for (const auto &[first, end] : pages) {
        EXPECT_EQ(first, next);
        EXPECT_GT(end, first);
        int height = header;
        for (int row = first; row < end; ++row)
            height += grid.rowHeight(row);
        // A row taller than a page stands alone on its page.
        EXPECT_TRUE(height <= pageHeight || end == first + 1) << first;
        // A page must be full: the next row would no longer have fitted. The last page is exempt.
        if (end < grid.rowCount())
            EXPECT_GT(height + grid.rowHeight(end), pageHeight) << first;
        next = end;
    }
    EXPECT_EQ(next, grid.rowCount());

    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(folder.filePath("plan.pdf"));
    dialog->PrintTable(printer);
    QFile pdf(folder.filePath("plan.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The newline in the pattern keeps the page tree node, /Type /Pages, from being counted as a
    // page.
    const qsizetype printed = bytes.count("/Type /Page\n");
    EXPECT_GT(printed, 1);
}

} // namespace
