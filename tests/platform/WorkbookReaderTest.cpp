/*
 * Opens workbooks through tables::Table and compares chosen cells by record, column, kind and
 * value. Small builder functions describe the expected cells; ExpectCells opens one sheet, checks
 * its column names and record count, and then moves to the record of each expected cell. One list
 * of expected cells serves both the xlsx and the xls files, so the two formats must agree in
 * everything but the formula result. The last test does the same for workbooks that count their
 * dates from 1904.
 */
#include "platform/DateTime.h"
#include "platform/Tables.h"

#include <gtest/gtest.h>

#include <optional>

// Workbooks written by other programs (tests/data/make_workbooks.py) read cell by
// cell: dates as dates, texts that look like numbers as texts, numbers as numbers.
namespace {

using tables::Kind;

QString Fixture(const char *name)
{
    return QStringLiteral(LC_TEST_DATA_DIR "/workbooks/") + QString::fromUtf8(name);
}

// Gives a day count with the time as its fraction: Date(2024, 5, 6, 12) is 0.5 more than
// Date(2024, 5, 6).
double Date(int year, int month, int day, int hour = 0, int minute = 0)
{
    return datetime::encode({year, month, day, hour, minute, 0, 0});
}

// The row is a record number from 0, without the header. Text cells use only the text, Number
// cells only the number, and DateTime cells both.
struct Cell
{
    // Inside this struct the name Kind means this enum and hides tables::Kind.
    enum Kind { Empty, Text, Number, DateTime };
    int row;
    const char *column;
    Kind kind;
    QString text;
    double number = 0.0;
};

Cell Text(int row, const char *column, const char *text)
{
    return {row, column, Cell::Text, QString::fromUtf8(text)};
}
Cell Number(int row, const char *column, double number)
{
    return {row, column, Cell::Number, QString(), number};
}
// A date is checked twice, as a day count and as the text shown for it, so the caller passes both.
Cell Dated(int row, const char *column, double days, const char *text)
{
    return {row, column, Cell::DateTime, QString::fromUtf8(text), days};
}
Cell Empty(int row, const char *column)
{
    return {row, column, Cell::Empty, QString()};
}

void ExpectCells(const QString &file, const QString &sheet, const QStringList &columns, int rows,
    const std::vector<Cell> &cells)
{
    SCOPED_TRACE(file.toStdString() + " " + sheet.toStdString());
    tables::Table table({Kind::Workbook, file, {}}, sheet);
    ASSERT_NO_THROW(table.Open());
    QStringList names;
    for (int i = 0; i < table.FieldCount(); ++i)
        names << table.FieldName(i);
    EXPECT_EQ(names, columns);
    // Fatal, because MoveTo below relies on the expected records being there.
    ASSERT_EQ(table.RecordCount(), rows);
    // Only the listed cells are compared; a cell missing from the list is not checked at all.
    for (const Cell &cell : cells) {
        const QString column = QString::fromUtf8(cell.column);
        SCOPED_TRACE("row " + std::to_string(cell.row) + " " + cell.column);
        table.MoveTo(cell.row);
        const QVariant value = table.FieldValue(column);
        double days = 0.0;
        const bool isDate = tables::isDateValue(value, days);
        switch (cell.kind) {
        case Cell::Empty:
            EXPECT_FALSE(value.isValid()) << table.FieldText(column).toStdString();
            break;
        case Cell::Text:
            // The text alone cannot prove the kind: "12" would look the same if it had been read
            // as a number.
            EXPECT_EQ(value.typeId(), QMetaType::QString);
            EXPECT_EQ(table.FieldText(column), cell.text);
            break;
        case Cell::Number:
            // A date also converts to a double, so the number comparison alone would let a date
            // pass.
            EXPECT_FALSE(isDate);
            EXPECT_DOUBLE_EQ(value.toDouble(), cell.number);
            break;
        case Cell::DateTime:
            ASSERT_TRUE(isDate) << table.FieldText(column).toStdString();
            // A millionth of a day is about 0.09 seconds, enough to absorb rounding in fractions
            // such as 8.5 / 24.
            EXPECT_NEAR(days, cell.number, 1e-6);
            EXPECT_NEAR(value.toDouble(), cell.number, 1e-6);
            EXPECT_EQ(table.FieldText(column), cell.text);
            break;
        }
    }
}

// Compared as an ordered list, so the order here has to be that of the sheet.
const QStringList WorkColumns {QStringLiteral("名称"), QStringLiteral("开始"), QStringLiteral("完成"),
    QStringLiteral("工期"), QStringLiteral("编号"), QStringLiteral("备注"), QStringLiteral("时刻"),
    QStringLiteral("比例"), QStringLiteral("公式")};

// Without a value the formula cell is expected to be empty; with one, it is expected to hold that
// text. The other cells are the same for all books.
std::vector<Cell> WorkCells(std::optional<const char *> formulaResult)
{
    std::vector<Cell> cells {
        Text(0, "名称", "挖土"),
        Dated(0, "开始", Date(2024, 5, 1), "2024-05-01"),
        Dated(0, "完成", Date(2024, 5, 3, 17, 30), "2024-05-03 17:30:00"),
        Number(0, "工期", 3),
        Text(0, "编号", "007"),
        Text(0, "备注", "土方"),
        Dated(0, "时刻", 8.5 / 24.0, "08:30:00"),
        Number(0, "比例", 0.5),
        // The empty row inside the data is a record of empty cells.
        Empty(1, "名称"),
        Empty(1, "开始"),
        Text(2, "名称", "垫层"),
        Dated(2, "开始", Date(2024, 5, 6), "2024-05-06"),
        Dated(2, "完成", Date(2024, 5, 9), "2024-05-09"),
        Number(2, "工期", 2.5),
        Text(2, "编号", "010"),
        Text(2, "备注", "合并的备注"),
        Number(2, "比例", 1234.5),
        Text(3, "名称", "回填"),
        Dated(3, "开始", Date(2024, 5, 10, 8), "2024-05-10 08:00:00"),
        // A date typed as text stays the text.
        Text(3, "完成", "2024-05-12"),
        Number(3, "工期", 0),
        Text(3, "编号", "12"),
        // The lower cell of the merge holds nothing.
        Empty(3, "备注"),
        Number(3, "比例", 7),
    };
    if (formulaResult)
        cells.push_back(Text(0, "公式", *formulaResult));
    else
        cells.push_back(Empty(0, "公式"));
    return cells;
}

TEST(WorkbookReader, WorkbooksOfOtherProgramsReadCellByCell)
{
    const struct
    {
        const char *file;
        // openpyxl writes a formula without its result; the old format's text
        // results are not read.
        std::optional<const char *> formulaResult;
    } books[] = {
        {"openpyxl.xlsx", std::nullopt},
        {"libreoffice/openpyxl.xlsx", "挖土段"},
        {"libreoffice/openpyxl.xls", std::nullopt},
    };
    for (const auto &book : books) {
        const QString file = Fixture(book.file);
        tables::Connection connection({Kind::Workbook, file, {}});
        EXPECT_EQ(connection.tableNames(), (QStringList {QStringLiteral("工作$"), QStringLiteral("说明$")}))
            << book.file;
        ExpectCells(file, QStringLiteral("工作$"), WorkColumns, 4, WorkCells(book.formulaResult));
        ExpectCells(file, QStringLiteral("说明$"),
            {QStringLiteral("说明"), QStringLiteral("F2"), QStringLiteral("F3")}, 2,
            {Number(0, "说明", 1), Number(0, "F3", 3), Number(1, "F2", 5.5)});
    }
}

TEST(WorkbookReader, DatesCountedFrom1904ReadAsTheSameDays)
{
    // For the same day, a workbook counting from 1904 stores a number 1462 lower than one counting
    // from 1900. The reader has to make up the difference to arrive at the Date() values used for
    // the other books.
    for (const char *book : {"openpyxl-1904.xlsx", "libreoffice/openpyxl-1904.xls"})
        ExpectCells(Fixture(book), QStringLiteral("工作$"), {QStringLiteral("名称"), QStringLiteral("开始")}, 2,
            {Dated(0, "开始", Date(2024, 5, 1), "2024-05-01"),
                Dated(1, "开始", Date(2024, 5, 6, 12), "2024-05-06 12:00:00")});
}

} // namespace
